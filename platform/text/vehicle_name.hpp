#pragma once
// How the engine and the front end tell vehicle names apart, so that a job
// the engine runs names the same vehicle in the front end: a name counts by
// its first 20 bytes (the name field of a vehicle library record and of the
// STANDARD/VEHICLE command), cut before a UTF-8 character that would not fit
// whole, and ASCII letters count without regard to case.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::size_t kVehicleNameBytes = 20;

// The part of a name that counts, in upper case.
[[nodiscard]] std::string vehicle_name_key(std::string_view name);

// True when two names name the same vehicle.
[[nodiscard]] bool same_vehicle_name(std::string_view a, std::string_view b);

}  // namespace platform

#pragma once
// The checks that every vehicle passes, whether it comes from a library or
// is typed in place: CHKTYPE for the three values of VEHICLE/TYPE and
// CHKUNIT for the seventeen of each VEHICLE/UNIT.

#include <span>
#include <string>
#include <string_view>

#include "engine/vehicles/vehicle.hpp"

namespace engine {

class Engine;

inline constexpr std::string_view kInvalidUnitCount = " ERROR: INVALID NUMBER OF VEHICLE UNITS";
inline constexpr std::string_view kNegativeDKP = " ERROR: PARAMETER DKP < 0";
inline constexpr std::string_view kNegativeDT = " ERROR: PARAMETER DT < 0";
inline constexpr std::string_view kBadLT = " ERROR: PARAMETER LT <= 0 OR > 30";
inline constexpr std::string_view kBadLA = " ERROR: PARAMETER LA <= 0 OR > 30";
// " ERROR: AXLE SPACING k > 30", " ERROR: TYRE STIFFNESS i <= 0",
// " ERROR: AXLE LOAD i <= 0".
[[nodiscard]] std::string axle_spacing_message(int k);
[[nodiscard]] std::string tyre_stiffness_message(int i);
[[nodiscard]] std::string axle_load_message(int i);

// Checks the type values RPAR[0..2] (units, DKP, DT) for the job's vehicle,
// reports each failure (counted) and sets `error` when one fails. NUNITS, DKP
// and DT are stored in any case (NUNITS as 0 when it is out of range).
void CHKTYPE(Engine& run, std::span<const float> RPAR, bool& error);

// Checks the seventeen unit values RPAR[0..16] of unit `u` (1-based) of the
// job's vehicle, reports each failure (counted) and sets `error` when one
// fails. The values are stored only when every check passed, `error` was
// clear on entry and `u` is a unit the vehicle can hold.
void CHKUNIT(Engine& run, int u, std::span<const float> RPAR, bool& error);

// VEHLEN: 1 m plus LT of every unit but the last plus LR of the last.
[[nodiscard]] float vehicle_length(const Vehicle& vehicle);

}  // namespace engine

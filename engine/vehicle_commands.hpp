#pragma once
// The vehicle commands as operations on the vehicle and the library of the
// job: VEHICLE/IDENT, VEHICLE/TYPE, VEHICLE/UNIT and STANDARD/VEHICLE (SV).
// The command handlers add what belongs to the rest of the job: DONE goes
// off at every vehicle command, and the tolerances return to their defaults
// when a command makes a vehicle current.

#include <span>
#include <string>
#include <string_view>

#include "engine/vehicle.hpp"
#include "engine/vehicle_context.hpp"
#include "engine/vehicle_library.hpp"

namespace engine {

// Command numbers that the order rules of the vehicle commands name.
inline constexpr int kCmdVehicleIdent = 7;
inline constexpr int kCmdVehicleType = 8;
inline constexpr int kCmdVehicleUnit = 9;

// " ERROR: " + name + " IS NOT A STANDARD VEHICLE"
[[nodiscard]] std::string not_a_standard_vehicle(std::string_view name);
// "VEHICLE UNIT NUMBER u;   NUMBER OF TRAILING AXLES = n" after seven blanks.
[[nodiscard]] std::string unit_accepted_record(int u, int axles);

// Whether a command left a complete vehicle current.
enum class VehicleOutcome { NotCurrent, Current };

// VEHICLE/IDENT: the identification is columns 15 to 80 of the record.
void VEHICLE_IDENT(std::string_view RECORD, Vehicle& vehicle);

// VEHICLE/TYPE: three numbers; out of order unless it follows VEHICLE/IDENT.
void VEHICLE_TYPE(int PREVNO, std::span<const float> RPAR, Vehicle& vehicle, VehicleContext& ctx);

// VEHICLE/UNIT: seventeen numbers for the next unit. In order only after
// VEHICLE/TYPE or VEHICLE/UNIT while the definition is open and units are
// missing; a unit out of order is reported, checked and never stored. A
// rejected unit keeps the definition open in command mode (CMDMOD) and
// closes it in file mode.
[[nodiscard]] VehicleOutcome VEHICLE_UNIT(int PREVNO, bool CMDMOD, std::span<const float> RPAR,
                                          Vehicle& vehicle, VehicleContext& ctx);

// STANDARD/VEHICLE: `word` is its one item (LIST, NAMES, MOSS-LIST,
// DOGS-LIST, FILE, REVERT or a vehicle name), `rest` the record after it.
// Every form leaves no vehicle current and no definition open, except a
// vehicle found in the library.
[[nodiscard]] VehicleOutcome STANDARD_VEHICLE(std::string_view word, std::string_view rest,
                                              std::string_view RUNDAT, VehicleLibrary& library,
                                              Vehicle& vehicle, VehicleContext& ctx);

}  // namespace engine

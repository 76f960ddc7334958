#pragma once
// The vehicle commands: VEHICLE/IDENT, VEHICLE/TYPE and VEHICLE/UNIT define a
// vehicle in place; STANDARD/VEHICLE (SV) takes one from the library, lists
// the library or its names, or changes the library in use.

#include <string>
#include <string_view>

namespace engine {

class Engine;

// Command numbers that the order rules of the vehicle commands name.
inline constexpr int kCmdVehicleIdent = 7;
inline constexpr int kCmdVehicleType = 8;
inline constexpr int kCmdVehicleUnit = 9;

// " ERROR: " + name + " IS NOT A STANDARD VEHICLE"
[[nodiscard]] std::string not_a_standard_vehicle(std::string_view name);
// "VEHICLE UNIT NUMBER u;   NUMBER OF TRAILING AXLES = n" after seven blanks.
[[nodiscard]] std::string unit_accepted_record(int u, int axles);

// The handlers, called with the command's parameters in run.cmd.
void vehicle_ident_command(Engine& run);     // VEHICLE/IDENT
void vehicle_type_command(Engine& run);      // VEHICLE/TYPE
void vehicle_unit_command(Engine& run);      // VEHICLE/UNIT
void standard_vehicle_command(Engine& run);  // STANDARD/VEHICLE, SV

}  // namespace engine

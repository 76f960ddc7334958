#pragma once
// The records of the vehicle commands (their handlers are declared with the
// others in command_handlers.hpp): VEHICLE/IDENT, VEHICLE/TYPE and
// VEHICLE/UNIT define a vehicle in place; STANDARD/VEHICLE (SV) takes one
// from the library, lists the library or its names, or changes the library
// in use.

#include <string>
#include <string_view>

namespace engine {

// " ERROR: " + name + " IS NOT A STANDARD VEHICLE", and that no custom
// library holds it either: ", NOR IN A CUSTOM LIBRARY NAMED BY
// STANDARD/VEHICLE FILE" while the standard library is in use, else
// ", NOR IN THE CUSTOM LIBRARY " + the library in use (`custom_library`).
[[nodiscard]] std::string not_a_standard_vehicle(std::string_view name, std::string_view custom_library = {});
// "VEHICLE UNIT NUMBER u;   NUMBER OF TRAILING AXLES = n" after seven blanks.
[[nodiscard]] std::string unit_accepted_record(int u, int axles);

}  // namespace engine

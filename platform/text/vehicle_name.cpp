/*
 * Reduces a name to its first kVehicleNameBytes bytes, cut as utf8_cut does and upper-cased; names
 * match when these keys are equal.
 */
#include "platform/text/vehicle_name.hpp"

#include "platform/text/letter_case.hpp"
#include "platform/text/utf8_text.hpp"

namespace platform {

std::string vehicle_name_key(std::string_view name) { return to_upper(utf8_cut(name, kVehicleNameBytes)); }

bool same_vehicle_name(std::string_view a, std::string_view b) { return vehicle_name_key(a) == vehicle_name_key(b); }

}  // namespace platform

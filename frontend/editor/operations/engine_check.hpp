#pragma once
// A vehicle checked by the engine's own rules as the custom vehicle file
// will carry it, before the editor saves it: what the engine would refuse,
// unit by unit, in its words, so that the user can mend it first.

#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/application/ui.hpp"
#include "frontend/core/vehicles/vehicle.hpp"

namespace feeditor {

// One line a refusal: "Unit 2: PARAMETER LT <= 0 OR > 30 (LT is 0.0000)";
// the type's own refusals name no unit. Empty when the engine takes it.
[[nodiscard]] std::vector<std::string> EngineRefusals(const fecore::VehicleObject& vehicle);

// The refusals said in a message box titled `title` ("<name> cannot be
// saved: ...", or imported); true when there are none.
bool CheckVehicleForEngine(const fecore::VehicleObject& vehicle, std::string_view title, fecore::MessageUi& ui,
                           std::string_view done = "saved");

}  // namespace feeditor

#include "frontend/editor/operations/engine_check.hpp"

#include <array>
#include <limits>
#include <optional>

#include "engine/rules/vehicle_rules.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"

namespace feeditor {
namespace {

// The engine's names of the seventeen values of a unit, in record order.
constexpr std::array<std::string_view, 17> kUnitValueNames = {
    "FO", "W", "TR", "LR", "LT", "LA", "DA1", "DA2", "DA3", "TS1", "TS2", "TS3", "TS4", "AL1", "AL2", "AL3", "AL4"};

// The value the engine reads of a number the file writes; a number too
// large for it is taken as the largest it holds and beyond every bound.
float read_back(const std::string& written) {
  return fecore::EngineReads(written).value_or(std::numeric_limits<float>::infinity());
}

std::string without_error_prefix(std::string_view message) {
  constexpr std::string_view prefix = " ERROR: ";
  if (message.substr(0, prefix.size()) == prefix) message.remove_prefix(prefix.size());
  return std::string(message);
}

// The value a refusal of the unit is about, said with its written form.
std::string about(std::string_view message, const std::array<std::string, 17>& written) {
  for (std::size_t i = 0; i < kUnitValueNames.size(); ++i) {
    const std::string_view name = kUnitValueNames[i];
    // "PARAMETER LT", "AXLE SPACING 1" (DA1), "TYRE STIFFNESS 1" (TS1), "AXLE LOAD 1" (AL1).
    std::string said;
    if (i <= 5) said = "PARAMETER " + std::string(name) + " ";
    else if (i <= 8) said = "AXLE SPACING " + std::string(1, name.back()) + " ";
    else if (i <= 12) said = "TYRE STIFFNESS " + std::string(1, name.back()) + " ";
    else said = "AXLE LOAD " + std::string(1, name.back()) + " ";
    if (message.find(said) != std::string_view::npos) return " (" + std::string(name) + " is " + written[i] + ")";
  }
  return {};
}

}  // namespace

std::vector<std::string> EngineRefusals(const fecore::VehicleObject& vehicle) {
  std::vector<std::string> found;
  const int units = vehicle.NoofVehicleUnits();
  for (const std::string& message : engine::vehicle_type_refusals(static_cast<float>(units),
                                                                  read_back(fecore::FormatGeneral(vehicle.DKP())),
                                                                  read_back(fecore::FormatGeneral(vehicle.DT())))) {
    found.push_back(without_error_prefix(message) + " (the vehicle has " + std::to_string(units) + " units)");
  }
  for (int u = 1; u <= units; ++u) {
    const fecore::VehicleUnitObject& unit = *vehicle.VehicleUnit(u);
    std::array<std::string, 17> written;
    std::array<float, 17> read{};
    for (std::size_t i = 0; i < written.size(); ++i) {
      const double value = unit.Value(static_cast<int>(i));
      written[i] = i <= 8 ? fecore::FormatFourDecimals(value) : fecore::FormatGeneral(value);
      read[i] = read_back(written[i]);
    }
    for (const std::string& message : engine::vehicle_unit_refusals(u, units, read)) {
      found.push_back("Unit " + std::to_string(u) + ": " + without_error_prefix(message) + about(message, written));
    }
  }
  return found;
}

bool CheckVehicleForEngine(const fecore::VehicleObject& vehicle, std::string_view title, fecore::MessageUi& ui,
                           std::string_view done) {
  const std::vector<std::string> refused = EngineRefusals(vehicle);
  if (refused.empty()) return true;
  std::string text = vehicle.VehicleName() + " cannot be " + std::string(done) + ": Kurvo would refuse it in a job.";
  for (const std::string& line : refused) text += "\r" + line;
  text += done == "saved" ? "\rMend these values in the Vehicle Data and save again."
                          : "\rMend these values in its file and import it again.";
  ui.message(text, title, fecore::Icon::Exclamation, fecore::Buttons::Ok);
  return false;
}

}  // namespace feeditor

#pragma once
// The editor's tree keys for vehicles and units. A vehicle key is "lv" and
// the vehicle's code: the list digit (1 standard, 2 custom) and its position
// in that list in three digits. A unit key is "vu" (a unit of the loaded
// vehicle) or "lu" (a unit of a vehicle in the list) and the unit's code:
// those four digits and the unit's number in two digits. Keys come from the
// trees and the dispatcher; reading one never throws, whatever its length.

#include <optional>
#include <string>
#include <string_view>

#include "frontend/core/vehicles/vehicle.hpp"

namespace feeditor {

struct EditorKey {
  // The list digits.
  static constexpr int kStandard = 1;
  static constexpr int kCustom = 2;

  struct Parts {
    std::string prefix;  // "lv", "lu" or "vu"
    int list = 0;        // 1 standard, 2 custom
    int position = 0;    // 1-based, in that list
    int unit = 0;        // 1-based; 0 in a vehicle key
  };

  [[nodiscard]] static std::string Vehicle(const fecore::VehicleObject& vehicle);
  [[nodiscard]] static std::string LoadedUnit(const fecore::VehicleUnitObject& unit);
  [[nodiscard]] static std::string ListUnit(const fecore::VehicleUnitObject& unit);

  [[nodiscard]] static bool IsVehicle(std::string_view key) { return key.starts_with("lv"); }
  [[nodiscard]] static bool IsListUnit(std::string_view key) { return key.starts_with("lu"); }
  [[nodiscard]] static bool IsLoadedUnit(std::string_view key) { return key.starts_with("vu"); }

  // The list digit (character 3) of any of the keys, or 0 when there is none.
  [[nodiscard]] static int ListDigit(std::string_view key);
  // "lv" and six digits, a list digit of 1 or 2 and a position from 1.
  [[nodiscard]] static std::optional<Parts> ParseVehicle(std::string_view key);
  // "lu" or "vu" and eight digits, as above with a unit number from 1.
  [[nodiscard]] static std::optional<Parts> ParseUnit(std::string_view key);
  // The number in key characters [from, to) (0-based), or -1 when that is
  // not a run of up to six digits inside the key.
  [[nodiscard]] static int Number(std::string_view key, std::size_t from, std::size_t to);
  // The vehicle part of a vehicle or unit key ("1003" of "lu100302"), or
  // empty when the key has none.
  [[nodiscard]] static std::string_view VehiclePart(std::string_view key);
};

}  // namespace feeditor

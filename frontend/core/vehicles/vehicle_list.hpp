#pragma once
// The vehicle library in memory: the standard and the custom vehicles, found
// by name or by value, numbered with vehicle and unit codes.
//
// Codes: a vehicle's code is the list digit (1 standard, 2 custom) followed
// by its index with at least three digits (custom vehicle 12 is 2012); a
// unit's code is those digits followed by the unit's index with at least two
// digits (its unit 3 is 201203).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "frontend/core/vehicles/vehicle.hpp"

namespace fecore {

// List kinds.
inline constexpr std::int16_t kStandardList = 0;
inline constexpr std::int16_t kCustomList = 1;

class VehicleListObject {
 public:
  VehicleListObject() = default;
  VehicleListObject(const VehicleListObject&) = delete;
  VehicleListObject& operator=(const VehicleListObject&) = delete;

  [[nodiscard]] std::int16_t NoOfStdVehicles() const { return static_cast<std::int16_t>(std_.size()); }
  [[nodiscard]] std::int16_t NoOfCustomVehicles() const { return static_cast<std::int16_t>(custom_.size()); }
  // The vehicle itself (1 .. count), or null outside.
  [[nodiscard]] VehicleObject* StdVehicle(int index);
  [[nodiscard]] VehicleObject* CustomVehicle(int index);
  [[nodiscard]] const VehicleObject* StdVehicle(int index) const;
  [[nodiscard]] const VehicleObject* CustomVehicle(int index) const;

  // A new empty vehicle at the end of the list, which is then renumbered.
  void AddStdVehicle();
  void AddCustomVehicle();
  // Removes a vehicle (1 .. count) and renumbers the list; outside, nothing happens.
  void DeleteStdVehicle(int index);
  void DeleteCustomVehicle(int index);

  // The first vehicle whose name matches without regard to letter case (no
  // blanks trimmed), standard vehicles first.
  [[nodiscard]] bool DoesVehicleExist(std::string_view name, std::int16_t& kind, std::int16_t& index) const;
  // The first vehicle identical in value to `vehicle`, standard vehicles first.
  [[nodiscard]] bool DoesIdenticalVehicleExist(const VehicleObject& vehicle, std::int16_t& kind,
                                               std::int16_t& index) const;
  // The unit count of the vehicle of that name; 0 when there is none.
  [[nodiscard]] std::int16_t GetNoOfVehicleUnits(std::string_view name) const;

  void Initialize();
  // The target is emptied, then becomes a deep copy with the source's codes.
  void CopyDataTo(VehicleListObject& target) const;

  // True when the list itself or any vehicle was changed.
  [[nodiscard]] bool DataChanged() const;
  // Sets the list's flag and passes it to every vehicle and unit.
  void SetDataChanged(bool changed);

  // Numbers the custom list (prefix 2).
  void ReCodeCustomVehicles();
  // Numbers the standard list (prefix 1).
  void ReCodeStdVehicles();

 private:
  using List = std::vector<std::unique_ptr<VehicleObject>>;
  static void recode(List& list, int prefix);
  // The first vehicle that `match` accepts, standard vehicles first.
  template <typename Match>
  bool find(const Match& match, std::int16_t& kind, std::int16_t& index) const;
  List std_;
  List custom_;
  bool changed_ = false;
};

// Numbers the whole library: the standard list, then the custom list.
void ReCodeAllVehicles(VehicleListObject& list);

}  // namespace fecore

#pragma once
// The parameter tables behind the data tree: the names and values of the
// loaded vehicle's three parameters and of every unit's eighteen. They answer
// only while the editor has a vehicle loaded; before that a read gives an
// empty name or 0 and a write stores nothing.

#include <string>
#include <vector>

#include "frontend/core/vehicles/vehicle.hpp"
#include "frontend/editor/param_table.hpp"

namespace feeditor {

class SpecTables {
 public:
  // `dataLoaded` is the editor's own flag, read at every call.
  explicit SpecTables(const bool& dataLoaded) : data_loaded_(dataLoaded) {}

  // Names and values afresh from the vehicle, one row per unit.
  void Fill(const fecore::VehicleObject& vehicle);
  // The vehicle's own three names and values only.
  void FillVehicle(const fecore::VehicleObject& vehicle);

  // std::out_of_range for a position (or unit) outside the tables.
  [[nodiscard]] std::string GetUnitParamName(int position) const;
  // Unit 1 .. the number of rows.
  void SetUnitParamValue(int unit, int position, double value);
  [[nodiscard]] double GetUnitParamValue(int unit, int position) const;
  [[nodiscard]] std::string GetVehParamName(int position) const;
  [[nodiscard]] double GetVehParamValue(int position) const;
  void SetVehParamValue(int position, double value);

  [[nodiscard]] int UnitRows() const { return static_cast<int>(unit_values_.size()); }

 private:
  const bool& data_loaded_;
  std::vector<std::string> veh_names_;
  std::vector<double> veh_values_;
  std::vector<std::string> unit_names_;
  std::vector<std::vector<double>> unit_values_;
};

}  // namespace feeditor

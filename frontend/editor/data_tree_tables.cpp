/*
 * Implements SpecTables. The two Fill methods copy the parameter names from the fixed lists and
 * the values from a vehicle. Every getter and setter checks the position first, then the editor's
 * loaded flag, then, for units, the row number. A bad position therefore throws even when nothing
 * is loaded.
 */
#include "frontend/editor/data_tree_tables.hpp"

#include <stdexcept>

namespace feeditor {

namespace {
// Valid positions are 0 to count − 1. With a count of 3, positions 0, 1 and 2 pass and 3 throws.
void check_position(int position, int count) {
  if (position < 0 || position >= count) throw std::out_of_range("parameter position outside the table");
}
}  // namespace

void SpecTables::FillVehicle(const fecore::VehicleObject& vehicle) {
  veh_names_.assign(kVehParamNames.begin(), kVehParamNames.end());
  // Values in this order fill vehicle positions 0, 1 and 2.
  veh_values_ = {vehicle.DKP(), vehicle.DT(), vehicle.MSA()};
}

void SpecTables::Fill(const fecore::VehicleObject& vehicle) {
  FillVehicle(vehicle);
  unit_names_.assign(kUnitParamNames.begin(), kUnitParamNames.end());
  // Cleared so that refilling from a vehicle with fewer units drops the old rows.
  unit_values_.clear();
  // Vehicle units are numbered from 1, and unit n becomes row n − 1.
  for (int n = 1; n <= vehicle.NoofVehicleUnits(); ++n) {
    const fecore::VehicleUnitObject& unit = *vehicle.VehicleUnit(n);
    std::vector<double>& row = unit_values_.emplace_back(kUnitParamCount, 0.0);
    for (int k = 0; k < kUnitParamCount; ++k) row[static_cast<std::size_t>(k)] = unit.Value(k);
  }
}

std::string SpecTables::GetUnitParamName(int position) const {
  // The check runs before the loaded test, so position 18 throws even with no vehicle loaded.
  check_position(position, kUnitParamCount);
  if (!data_loaded_ || unit_names_.empty()) return {};
  return unit_names_[static_cast<std::size_t>(position)];
}

void SpecTables::SetUnitParamValue(int unit, int position, double value) {
  check_position(position, kUnitParamCount);
  if (!data_loaded_) return;
  // The unit range is checked only once data is loaded. With 3 rows, unit 0 or 4 throws.
  if (unit < 1 || unit > UnitRows()) throw std::out_of_range("unit outside the table");
  unit_values_[static_cast<std::size_t>(unit - 1)][static_cast<std::size_t>(position)] = value;
}

double SpecTables::GetUnitParamValue(int unit, int position) const {
  check_position(position, kUnitParamCount);
  if (!data_loaded_) return 0.0;
  if (unit < 1 || unit > UnitRows()) throw std::out_of_range("unit outside the table");
  return unit_values_[static_cast<std::size_t>(unit - 1)][static_cast<std::size_t>(position)];
}

std::string SpecTables::GetVehParamName(int position) const {
  check_position(position, kVehParamCount);
  if (!data_loaded_ || veh_names_.empty()) return {};
  return veh_names_[static_cast<std::size_t>(position)];
}

double SpecTables::GetVehParamValue(int position) const {
  check_position(position, kVehParamCount);
  if (!data_loaded_ || veh_values_.empty()) return 0.0;
  return veh_values_[static_cast<std::size_t>(position)];
}

void SpecTables::SetVehParamValue(int position, double value) {
  check_position(position, kVehParamCount);
  // Writes nothing if the vehicle values were never filled.
  if (!data_loaded_ || veh_values_.empty()) return;
  veh_values_[static_cast<std::size_t>(position)] = value;
}

}  // namespace feeditor

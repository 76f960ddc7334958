/*
 * Vehicle units each hold eighteen values with a type, a code and a changed flag. A vehicle owns
 * its units through unique pointers in a vector, and its changed state is its own flag or any
 * unit's flag. Adding, deleting and inserting units renumber every unit's code from the vehicle
 * code and the unit's 1-based place.
 */
#include "frontend/core/vehicles/vehicle.hpp"

#include <limits>

namespace fecore {

// Pads index with leading zeros to width, appends it to the prefix's digits and parses the result:
// prefix 12, index 3, width 2 gives 1203, while index 123 is not cut and gives 12123. Text over 10
// characters is refused before stoll, so stoll never overflows, and the 32-bit test then refuses a
// value such as 2147483648.
bool code_with_index(std::int64_t prefix, int index, int width, std::int64_t& code) {
  std::string digits = std::to_string(index);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  const std::string text = std::to_string(prefix) + digits;
  if (text.size() > 10) return false;
  const std::int64_t value = std::stoll(text);
  if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min()) return false;
  code = value;
  return true;
}

void VehicleUnitObject::Initialize() {
  for (double& v : v_) v = 0.0;
  changed_ = false;
}

void VehicleUnitObject::CopyDataTo(VehicleUnitObject& target) const {
  target.Initialize();
  target.SetUnitType(unit_type_);
  for (int i = 0; i < kValueCount; ++i) target.SetValue(i, v_[static_cast<std::size_t>(i)]);
  target.SetVehicleUnitCode(code_);
}

bool VehicleUnitObject::IsIdenticalTo(const VehicleUnitObject& other) const {
  for (int i = 0; i < kValueCount; ++i)
    if (v_[static_cast<std::size_t>(i)] != other.v_[static_cast<std::size_t>(i)]) return false;
  return true;
}

double VehicleObject::VehicleLength() const {
  // Two units give FO(1) + LT(1) + LR(2); one unit gives FO + LR, since the LT loop runs only
  // while a later unit exists.
  if (units_.empty()) return 0.0;
  double length = units_.front()->FO();
  for (std::size_t i = 0; i + 1 < units_.size(); ++i) length += units_[i]->LT();
  return length + units_.back()->LR();
}

VehicleUnitObject* VehicleObject::VehicleUnit(int index) {
  if (index < 1 || index > static_cast<int>(units_.size())) return nullptr;
  return units_[static_cast<std::size_t>(index - 1)].get();
}

const VehicleUnitObject* VehicleObject::VehicleUnit(int index) const {
  // Delegates to the non-const overload, which only reads units_, so the cast never leads to a
  // write.
  return const_cast<VehicleObject*>(this)->VehicleUnit(index);
}

void VehicleObject::SetVehicleUnit(int index, std::unique_ptr<VehicleUnitObject> unit) {
  // A null unit is ignored; nothing is renumbered, so the placed unit keeps whatever code it had.
  if (index < 1 || index > static_cast<int>(units_.size()) || !unit) return;
  units_[static_cast<std::size_t>(index - 1)] = std::move(unit);
  changed_ = true;
}

void VehicleObject::Initialize() {
  name_.clear();
  ident_.clear();
  dkp_ = dt_ = msa_ = 0.0;
  units_.clear();
  changed_ = false;
}

void VehicleObject::CopyDataTo(VehicleObject& target) const {
  // Without this check Initialize would empty the source's own units before they are copied.
  if (&target == this) return;
  target.Initialize();
  target.SetVehicleName(name_);
  target.SetVehicleIdentifier(ident_);
  target.SetDKP(dkp_);
  target.SetDT(dt_);
  target.SetMSA(msa_);
  // The code is set before the units are added; each copied unit then takes the source unit's code
  // over the one AddVehicleUnit gave it.
  target.SetVehicleCode(code_);
  for (std::size_t i = 0; i < units_.size(); ++i) {
    target.AddVehicleUnit();
    units_[i]->CopyDataTo(*target.units_.back());
  }
}

bool VehicleObject::IsIdenticalTo(const VehicleObject& other) const {
  if (dkp_ != other.dkp_ || dt_ != other.dt_ || msa_ != other.msa_ || units_.size() != other.units_.size())
    return false;
  for (std::size_t i = 0; i < units_.size(); ++i)
    if (!units_[i]->IsIdenticalTo(*other.units_[i])) return false;
  return true;
}

bool VehicleObject::DataChanged() const {
  if (changed_) return true;
  for (const auto& unit : units_)
    if (unit->DataChanged()) return true;
  return false;
}

void VehicleObject::SetDataChanged(bool changed) {
  changed_ = changed;
  for (const auto& unit : units_) unit->SetDataChanged(changed);
}

// Unit i+1 gets the vehicle code followed by its place in two digits: vehicle code 12 gives 1201,
// 1202 and so on, so deleting or inserting shifts the codes of all later units.
void VehicleObject::renumber_units() {
  for (std::size_t i = 0; i < units_.size(); ++i) {
    std::int64_t code = 0;
    // A code that cannot be formed leaves the unit's code as it was.
    if (code_with_index(code_, static_cast<int>(i + 1), 2, code))
      units_[i]->SetVehicleUnitCode(static_cast<std::int32_t>(code));
  }
}

void VehicleObject::AddVehicleUnit() {
  units_.push_back(std::make_unique<VehicleUnitObject>());
  changed_ = true;
  renumber_units();
}

void VehicleObject::DeleteVehicleUnit(int index) {
  // An index outside 1 .. n changes nothing but the units are still renumbered.
  if (index >= 1 && index <= static_cast<int>(units_.size())) {
    units_.erase(units_.begin() + (index - 1));
    changed_ = true;
  }
  renumber_units();
}

void VehicleObject::InsertVehicleUnit(int index, const VehicleUnitObject& unit) {
  if (index >= 1 && index <= static_cast<int>(units_.size())) {
    auto copy = std::make_unique<VehicleUnitObject>();
    unit.CopyDataTo(*copy);
    // Inserting at begin() + index puts the copy just after the unit at index: index 1 in [A, B]
    // gives [A, copy, B], and index n appends.
    units_.insert(units_.begin() + index, std::move(copy));
  }
  renumber_units();
}

}  // namespace fecore

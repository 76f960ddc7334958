/*
 * Keeps two owned lists of vehicles, standard and custom, addressed from 1, and renumbers a list's
 * vehicle and unit codes after every add or delete. Lookups by name or by value go through one
 * matching helper that walks the standard list, then the custom list, and reports the list kind
 * and 1-based index. StdVehicle or CustomVehicle then turn that pair back into a pointer. Adds and
 * deletes set the list's own change flag; DataChanged also asks each vehicle, and SetDataChanged
 * pushes one value down to all of them.
 */
#include "frontend/core/vehicles/vehicle_list.hpp"

#include <limits>

#include "platform/files/paths.hpp"
#include "platform/text/vehicle_name.hpp"

namespace fecore {

namespace {

// Returns the stored raw pointer for a 1-based index, or null for zero, negative or past-the-end
// indices; the const overloads receive the same pointer type and convert it on return.
template <typename List>
auto at(List& list, int index) -> decltype(list.front().get()) {
  if (index < 1 || index > static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index - 1)].get();
}

}  // namespace

VehicleObject* VehicleListObject::StdVehicle(int index) { return at(std_, index); }
VehicleObject* VehicleListObject::CustomVehicle(int index) { return at(custom_, index); }
const VehicleObject* VehicleListObject::StdVehicle(int index) const { return at(std_, index); }
const VehicleObject* VehicleListObject::CustomVehicle(int index) const { return at(custom_, index); }

// Vehicle codes come from the prefix and the 1-based position i; unit codes are then built from
// VehicleCode() as read after that step. A false result from code_with_index leaves that code as
// it was.
void VehicleListObject::recode(List& list, int prefix) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    VehicleObject& vehicle = *list[i];
    std::int64_t code = 0;
    // A code that does not fit in 16 bits is left as it was; its units are
    // still numbered from the code the vehicle has.
    if (code_with_index(prefix, static_cast<int>(i + 1), 3, code) && code <= std::numeric_limits<std::int16_t>::max())
      vehicle.SetVehicleCode(static_cast<std::int16_t>(code));
    // Units are numbered 1 .. NoofVehicleUnits; a failed unit code skips only that unit.
    for (int u = 1; u <= vehicle.NoofVehicleUnits(); ++u) {
      std::int64_t unit_code = 0;
      if (code_with_index(vehicle.VehicleCode(), u, 2, unit_code))
        vehicle.VehicleUnit(u)->SetVehicleUnitCode(static_cast<std::int32_t>(unit_code));
    }
  }
}

void VehicleListObject::ReCodeCustomVehicles() { recode(custom_, 2); }
void VehicleListObject::ReCodeStdVehicles() { recode(std_, 1); }

// The new vehicle takes the next index, so renumbering gives it a code and leaves the existing
// codes as they were.
void VehicleListObject::AddStdVehicle() {
  std_.push_back(std::make_unique<VehicleObject>());
  changed_ = true;
  ReCodeStdVehicles();
}

void VehicleListObject::AddCustomVehicle() {
  custom_.push_back(std::make_unique<VehicleObject>());
  changed_ = true;
  ReCodeCustomVehicles();
}

// An out-of-range index returns before the flag is set. After the erase, the vehicles behind it
// move down one index and take new codes: deleting standard vehicle 2 of 3 turns 1003 into 1002.
void VehicleListObject::DeleteStdVehicle(int index) {
  if (index < 1 || index > static_cast<int>(std_.size())) return;
  std_.erase(std_.begin() + (index - 1));
  changed_ = true;
  ReCodeStdVehicles();
}

void VehicleListObject::DeleteCustomVehicle(int index) {
  if (index < 1 || index > static_cast<int>(custom_.size())) return;
  custom_.erase(custom_.begin() + (index - 1));
  changed_ = true;
  ReCodeCustomVehicles();
}

// Stops at the first match. kind and index are written only on success, so they mean nothing after
// a false result.
template <typename Match>
bool VehicleListObject::find(const Match& match, std::int16_t& kind, std::int16_t& index) const {
  for (const auto& [list, list_kind] : {std::pair{&std_, kStandardList}, std::pair{&custom_, kCustomList}}) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      if (match(*(*list)[i])) {
        kind = list_kind;
        index = static_cast<std::int16_t>(i + 1);
        return true;
      }
    }
  }
  return false;
}

bool VehicleListObject::DoesVehicleExist(std::string_view name, std::int16_t& kind, std::int16_t& index) const {
  return find([name](const VehicleObject& v) { return platform::same_vehicle_name(v.VehicleName(), name); }, kind,
              index);
}

bool VehicleListObject::DoesIdenticalVehicleExist(const VehicleObject& vehicle, std::int16_t& kind,
                                                  std::int16_t& index) const {
  return find([&vehicle](const VehicleObject& v) { return v.IsIdenticalTo(vehicle); }, kind, index);
}

// The pointer cannot be null here, because find reported an index inside the list it named.
std::int16_t VehicleListObject::GetNoOfVehicleUnits(std::string_view name) const {
  std::int16_t kind = 0;
  std::int16_t index = 0;
  if (!DoesVehicleExist(name, kind, index)) return 0;
  return (kind == kStandardList ? StdVehicle(index) : CustomVehicle(index))->NoofVehicleUnits();
}

void VehicleListObject::Initialize() {
  std_.clear();
  custom_.clear();
  changed_ = false;
}

// Copying into itself would clear the source first, hence the early return. Each target vehicle is
// added empty, which renumbers the target list, and only then filled from its source.
void VehicleListObject::CopyDataTo(VehicleListObject& target) const {
  if (&target == this) return;
  target.Initialize();
  for (const auto& vehicle : std_) {
    target.AddStdVehicle();
    vehicle->CopyDataTo(*target.std_.back());
  }
  for (const auto& vehicle : custom_) {
    target.AddCustomVehicle();
    vehicle->CopyDataTo(*target.custom_.back());
  }
}

// The list's own flag is checked first; otherwise the vehicles' flags are checked, standard list
// first, stopping at the first true.
bool VehicleListObject::DataChanged() const {
  if (changed_) return true;
  for (const auto& vehicle : std_)
    if (vehicle->DataChanged()) return true;
  for (const auto& vehicle : custom_)
    if (vehicle->DataChanged()) return true;
  return false;
}

void VehicleListObject::SetDataChanged(bool changed) {
  changed_ = changed;
  for (const auto& vehicle : std_) vehicle->SetDataChanged(changed);
  for (const auto& vehicle : custom_) vehicle->SetDataChanged(changed);
}

// The two lists use different prefixes, so the order of the two calls changes no code.
void ReCodeAllVehicles(VehicleListObject& list) {
  list.ReCodeStdVehicles();
  list.ReCodeCustomVehicles();
}

}  // namespace fecore

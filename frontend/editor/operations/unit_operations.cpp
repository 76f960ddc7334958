#include "frontend/editor/operations/unit_operations.hpp"

#include <charconv>

#include "frontend/drawing/unit_types.hpp"
#include "frontend/editor/operations/vehicle_names.hpp"

namespace feeditor {

namespace {

bool starts_with(std::string_view key, std::string_view prefix) { return key.substr(0, prefix.size()) == prefix; }

// The whole number of characters [from, to) of the key (1-based, `to`
// excluded); 0 when they are not all digits.
int number_at(std::string_view key, std::size_t from, std::size_t to) {
  if (key.size() + 1 < to || from >= to) return 0;
  int value = 0;
  const char* first = key.data() + (from - 1);
  const char* last = key.data() + (to - 1);
  const auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc() && end == last ? value : 0;
}

// The vehicle of the list that a "lu" key names, or null.
const fecore::VehicleObject* list_vehicle(std::string_view key, const fecore::VehicleListObject& working) {
  if (key.size() < 6) return nullptr;
  const int position = number_at(key, 4, 7);
  if (key[2] == '1') return working.StdVehicle(position);
  if (key[2] == '2') return working.CustomVehicle(position);
  return nullptr;
}

}  // namespace

int UnitNumberOfKey(std::string_view key) { return key.size() < 7 ? 0 : number_at(key, 7, key.size() + 1); }

void CopyUnit(std::string_view key, UnitClipboardFields clipboard) {
  const bool loaded = starts_with(key, "vu");
  if ((!loaded && !starts_with(key, "lu")) || UnitNumberOfKey(key) < 2) return;
  clipboard.copiedUnitKey = std::string(key);
  clipboard.clipboardMode = std::string(loaded ? kClipboardCopy : kClipboardCopyList);
  clipboard.cutUnitKey.clear();
}

void CutUnit(std::string_view key, UnitClipboardFields clipboard) {
  if (key.size() != 8 || !starts_with(key, "vu") || UnitNumberOfKey(key) < 2) return;
  clipboard.cutUnitKey = std::string(key);
  clipboard.clipboardMode = std::string(kClipboardCut);
  clipboard.copiedUnitKey.clear();
}

PasteOutcome PasteUnit(std::string_view key, fecore::VehicleObject& loaded, const fecore::VehicleListObject& working,
                       UnitClipboardFields clipboard) {
  if (key.empty() || !starts_with(key, "vu")) return PasteOutcome::Nothing;
  if (clipboard.copiedUnitKey.empty() && clipboard.cutUnitKey.empty()) return PasteOutcome::Nothing;
  const int n = loaded.NoofVehicleUnits();
  const int t = UnitNumberOfKey(key);
  const bool target_exists = t >= 1 && t <= n;
  bool inserted = false;
  const std::string& mode = clipboard.clipboardMode;
  if (mode == kClipboardCopy) {
    if (clipboard.copiedUnitKey.empty()) return PasteOutcome::Nothing;
    const fecore::VehicleUnitObject* unit = loaded.VehicleUnit(UnitNumberOfKey(clipboard.copiedUnitKey));
    if (n < kMaxVehicleUnits && target_exists && unit != nullptr) {
      // The insertion moves units around: insert a copy, not the unit itself.
      fecore::VehicleUnitObject copy;
      unit->CopyDataTo(copy);
      loaded.InsertVehicleUnit(t, copy);
      inserted = true;
    }
  } else if (mode == kClipboardCopyList) {
    if (clipboard.copiedUnitKey.empty()) return PasteOutcome::Nothing;
    const fecore::VehicleObject* source = list_vehicle(clipboard.copiedUnitKey, working);
    const int s = UnitNumberOfKey(clipboard.copiedUnitKey);
    if (n < kMaxVehicleUnits && target_exists && source != nullptr && s >= 1 && s <= source->NoofVehicleUnits()) {
      // The unit takes the type it has in its own vehicle; the list itself is not changed.
      fecore::VehicleObject typed;
      source->CopyDataTo(typed);
      fedrawing::DeriveUnitTypes(typed, 1);
      loaded.InsertVehicleUnit(t, *typed.VehicleUnit(s));
      inserted = true;
    }
  } else if (mode == kClipboardCut) {
    if (clipboard.cutUnitKey.empty()) return PasteOutcome::Nothing;
    const int s = UnitNumberOfKey(clipboard.cutUnitKey);
    if (n <= kMaxVehicleUnits && (t == s || t == s - 1)) return PasteOutcome::Nothing;
    if (n <= kMaxVehicleUnits && target_exists && s >= 2 && s <= n) {
      fecore::VehicleUnitObject copy;
      loaded.VehicleUnit(s)->CopyDataTo(copy);
      loaded.InsertVehicleUnit(t, copy);
      loaded.DeleteVehicleUnit(s < t ? s : s + 1);
      inserted = true;
    }
  }
  if (inserted) loaded.SetDataChanged(true);
  clipboard.copiedUnitKey.clear();
  clipboard.cutUnitKey.clear();
  return inserted ? PasteOutcome::Inserted : PasteOutcome::Emptied;
}

bool DeleteUnit(std::string_view key, fecore::VehicleObject& loaded, fecore::MessageUi& ui) {
  if (key.empty() || !starts_with(key, "vu")) return false;
  const int unit = UnitNumberOfKey(key);
  if (unit < 2 || unit > loaded.NoofVehicleUnits()) return false;
  const std::string question = "Are you sure you want to delete Vehicle Unit " + std::to_string(unit) + "?";
  if (ui.message(question, EditorTitle("Confirm Vehicle Unit Delete"), fecore::Icon::Question,
                 fecore::Buttons::YesNo) != fecore::Answer::Yes)
    return false;
  loaded.DeleteVehicleUnit(unit);
  loaded.SetDataChanged(true);
  return true;
}

}  // namespace feeditor

/*
 * Handles the editor's clipboard for vehicle units and the deletion of a unit, with units
 * addressed by editor keys. CopyUnit and CutUnit only record a key and a mode in the clipboard
 * fields. PasteUnit later reads them, inserts into the loaded vehicle and empties both keys,
 * except on its early returns. Unit 1 is never copied, cut or deleted; a unit copied from the
 * working list takes the types it has in its own vehicle.
 */
#include "frontend/editor/operations/unit_operations.hpp"

#include "frontend/drawing/unit_types.hpp"
#include "frontend/editor/operations/vehicle_names.hpp"
#include "frontend/editor/session/editor_key.hpp"

namespace feeditor {

namespace {

// The vehicle of the list that a "lu" key names, or null.
const fecore::VehicleObject* working_vehicle(std::string_view key, const fecore::VehicleListObject& working) {
  // A key that does not parse gives null; otherwise the key's list part picks the standard or the
  // custom vehicle at its position.
  const auto parts = EditorKey::ParseUnit(key);
  if (!parts) return nullptr;
  return parts->list == EditorKey::kStandard ? working.StdVehicle(parts->position)
                                             : working.CustomVehicle(parts->position);
}

}  // namespace

int UnitNumberOfKey(std::string_view key) {
  const auto parts = EditorKey::ParseUnit(key);
  // 0 for a key that does not parse; the callers' "< 2" checks turn that into a refusal.
  return parts ? parts->unit : 0;
}

void CopyUnit(std::string_view key, UnitClipboardFields clipboard) {
  const bool loaded = EditorKey::IsLoadedUnit(key);
  // Only a unit of the loaded vehicle or of a list vehicle, numbered 2 or higher, can be copied.
  if ((!loaded && !EditorKey::IsListUnit(key)) || UnitNumberOfKey(key) < 2) return;
  clipboard.copiedUnitKey = std::string(key);
  // The mode tells PasteUnit which vehicle the copied key points into.
  clipboard.clipboardMode = std::string(loaded ? kClipboardCopy : kClipboardCopyList);
  // Clearing the cut key leaves only one pending source.
  clipboard.cutUnitKey.clear();
}

void CutUnit(std::string_view key, UnitClipboardFields clipboard) {
  // A cut needs an eight-character key of a loaded unit, numbered 2 or higher.
  if (key.size() != 8 || !EditorKey::IsLoadedUnit(key) || UnitNumberOfKey(key) < 2) return;
  clipboard.cutUnitKey = std::string(key);
  clipboard.clipboardMode = std::string(kClipboardCut);
  clipboard.copiedUnitKey.clear();
}

PasteOutcome PasteUnit(std::string_view key, fecore::VehicleObject& loaded, const fecore::VehicleListObject& working,
                       UnitClipboardFields clipboard) {
  if (key.empty() || !EditorKey::IsLoadedUnit(key)) return PasteOutcome::Nothing;
  if (clipboard.copiedUnitKey.empty() && clipboard.cutUnitKey.empty()) return PasteOutcome::Nothing;
  const int n = loaded.NoofVehicleUnits();
  const int t = UnitNumberOfKey(key);
  // The paste target must be an existing unit, 1 to n, of the loaded vehicle.
  const bool target_exists = t >= 1 && t <= n;
  bool inserted = false;
  const std::string& mode = clipboard.clipboardMode;
  if (mode == kClipboardCopy) {
    if (clipboard.copiedUnitKey.empty()) return PasteOutcome::Nothing;
    const fecore::VehicleUnitObject* unit = loaded.VehicleUnit(UnitNumberOfKey(clipboard.copiedUnitKey));
    // n must be below the limit, since a copy adds one unit.
    if (n < kMaxVehicleUnits && target_exists && unit != nullptr) {
      // The insertion moves units around: insert a copy, not the unit itself.
      fecore::VehicleUnitObject copy;
      unit->CopyDataTo(copy);
      loaded.InsertVehicleUnit(t, copy);
      inserted = true;
    }
  } else if (mode == kClipboardCopyList) {
    if (clipboard.copiedUnitKey.empty()) return PasteOutcome::Nothing;
    const fecore::VehicleObject* source = working_vehicle(clipboard.copiedUnitKey, working);
    const int s = UnitNumberOfKey(clipboard.copiedUnitKey);
    // s is checked against the source vehicle's own unit count, not the loaded vehicle's.
    if (n < kMaxVehicleUnits && target_exists && source != nullptr && s >= 1 && s <= source->NoofVehicleUnits()) {
      // The unit takes the type it has in its own vehicle; the list itself is not changed.
      fecore::VehicleObject typed;
      source->CopyDataTo(typed);
      fedrawing::DeriveUnitTypes(typed, 1);
      // The inserted unit is unit s of the typed copy.
      loaded.InsertVehicleUnit(t, *typed.VehicleUnit(s));
      inserted = true;
    }
  } else if (mode == kClipboardCut) {
    if (clipboard.cutUnitKey.empty()) return PasteOutcome::Nothing;
    const int s = UnitNumberOfKey(clipboard.cutUnitKey);
    // Pasting onto the cut unit, or onto the unit before it, returns at once and keeps the cut
    // pending.
    if (n <= kMaxVehicleUnits && (t == s || t == s - 1)) return PasteOutcome::Nothing;
    // A move leaves the count unchanged, so n may already be at the limit here, unlike the copies.
    if (n <= kMaxVehicleUnits && target_exists && s >= 2 && s <= n) {
      fecore::VehicleUnitObject copy;
      loaded.VehicleUnit(s)->CopyDataTo(copy);
      loaded.InsertVehicleUnit(t, copy);
      // Inserting at t shifts the units from t upward by one, so the original is still at s when s
      // < t and at s+1 otherwise. For example, with s=4 and t=2 the original ends up at 5 and is
      // deleted there.
      loaded.DeleteVehicleUnit(s < t ? s : s + 1);
      inserted = true;
    }
  }
  // The vehicle is marked changed only when a unit was really inserted.
  if (inserted) loaded.SetDataChanged(true);
  clipboard.copiedUnitKey.clear();
  clipboard.cutUnitKey.clear();
  // Emptied means a paste was tried, nothing was inserted, and the clipboard is now empty.
  return inserted ? PasteOutcome::Inserted : PasteOutcome::Emptied;
}

bool DeleteUnit(std::string_view key, fecore::VehicleObject& loaded, fecore::MessageUi& ui) {
  if (key.empty() || !EditorKey::IsLoadedUnit(key)) return false;
  const int unit = UnitNumberOfKey(key);
  // Unit 1 and numbers past the vehicle's last unit are never deleted.
  if (unit < 2 || unit > loaded.NoofVehicleUnits()) return false;
  const std::string question = "Are you sure you want to delete Vehicle Unit " + std::to_string(unit) + "?";
  // Only a Yes answer deletes; any other answer returns false and leaves the vehicle unchanged.
  if (ui.message(question, EditorTitle("Confirm Vehicle Unit Delete"), fecore::Icon::Question,
                 fecore::Buttons::YesNo) != fecore::Answer::Yes)
    return false;
  loaded.DeleteVehicleUnit(unit);
  loaded.SetDataChanged(true);
  return true;
}

}  // namespace feeditor

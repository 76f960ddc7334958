/*
 * RecordingActions implements EditorActions by appending each call to `calls` as text. Facts()
 * returns the test-set `facts`, and the question and save calls return the answers set in the
 * public fields. The call whose name equals `failingStep` throws after it is recorded. Loaded
 * fills EditorFacts for a vehicle that is loaded, with its unit selector at index 0.
 */
#pragma once
// A recording stand-in for the editor behind the dispatcher: every call is
// written down as "Name(argument)", the facts are set by the test, and one
// named step can be made to throw.

#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/editor/commands/editor_actions.hpp"

namespace feeditor::testing {

class RecordingActions : public EditorActions {
 public:
  // Returned by copy on each Facts() call. SetUnitSelectorIndex also writes into it, so later
  // Facts() calls see the new index.
  EditorFacts facts;
  std::vector<std::string> calls;
  // Compared with the bare call name, such as "DeleteVehicle", and not with the recorded text with
  // its argument. Left empty, it never matches, since every recorded name is non-empty.
  std::string failingStep;    // the call that throws
  bool confirmAnswer = true;  // false: the save question is cancelled
  // Also decides whether SaveVehicleAsNew replaces the name with `confirmedName`.
  bool saveAsSucceeds = true;
  std::string confirmedName = "Truck9";
  // What SyncLoadedVehicleCodeByName returns for any name.
  std::string keyForName = "lv2004";

  [[nodiscard]] EditorFacts Facts() const override { return facts; }

  void ShowHelpContents() override { record("ShowHelpContents"); }
  void ShowAbout() override { record("ShowAbout"); }
  void CollapseVehicleList() override { record("CollapseVehicleList"); }
  void ExpandVehicleList() override { record("ExpandVehicleList"); }
  void SelectVehicleListNode(const std::string& key) override { record("SelectVehicleListNode", key); }
  void BuildVehicleListTree(const std::string& key) override { record("BuildVehicleListTree", key); }
  void ShowFormatDialog(const std::string& key) override { record("ShowFormatDialog", key); }
  bool ConfirmSaveVehicle() override {
    record("ConfirmSaveVehicle");
    return confirmAnswer;
  }
  void ClearVehicleModified() override { record("ClearVehicleModified"); }
  void LoadVehicleFromList(const std::string& key) override { record("LoadVehicleFromList", key); }
  void CopyVehicle(const std::string& key) override { record("CopyVehicle", key); }
  void DeleteVehicle(const std::string& key) override { record("DeleteVehicle", key); }
  void RenameVehicle(const std::string& key) override { record("RenameVehicle", key); }
  void ImportVehicles() override { record("ImportVehicles"); }
  void ExportSelectedVehicle(const std::string& key) override { record("ExportSelectedVehicle", key); }
  void CutUnit(const std::string& key) override { record("CutUnit", key); }
  void CopyUnit(const std::string& key) override { record("CopyUnit", key); }
  void PasteUnit(const std::string& key) override { record("PasteUnit", key); }
  void DeleteUnit(const std::string& key) override { record("DeleteUnit", key); }
  void SaveCustomVehicle(const std::string& key) override { record("SaveCustomVehicle", key); }
  // The name and description are recorded as they came in, e.g. "SaveVehicleAsNew(Truck,Long
  // one)". Only after that is the name overwritten, and only on success.
  bool SaveVehicleAsNew(std::string& name, std::string& description) override {
    record("SaveVehicleAsNew", name + "," + description);
    if (saveAsSucceeds) {
      name = confirmedName;
    }
    return saveAsSucceeds;
  }
  std::string SyncLoadedVehicleCodeByName(const std::string& name) override {
    record("SyncLoadedVehicleCodeByName", name);
    return keyForName;
  }
  void PrintEditorItem(int kind) override { record("PrintEditorItem", std::to_string(kind)); }
  void ProcessPendingEvents() override { record("ProcessPendingEvents"); }
  void SetUnitSelectorIndex(int index) override {
    record("SetUnitSelectorIndex", std::to_string(index));
    // Recorded first, so a failing step throws before the facts change.
    facts.unitSelectorIndex = index;
  }
  void LayoutUnitPane() override { record("LayoutUnitPane"); }
  void LayoutVehiclePane() override { record("LayoutVehiclePane"); }
  void LayoutPanesVertically() override { record("LayoutPanesVertically"); }
  void CloseEditor() override { record("CloseEditor"); }

 private:
  // The call is written down before the throw, so a failing call is the last entry in `calls`. For
  // example, record("CutUnit", "lu100101") adds "CutUnit(lu100101)".
  void record(const std::string& name, const std::string& argument = {}) {
    calls.push_back(name + "(" + argument + ")");
    if (name == failingStep) {
      throw std::runtime_error(name + " failed");
    }
  }
};

// The facts of an editor with vehicle `loadedKey` loaded, of `units` units.
inline EditorFacts Loaded(const std::string& loadedKey, int units, bool clipboard = false) {
  EditorFacts f;
  f.dataLoaded = true;
  f.loadedVehicleKey = loadedKey;
  f.loadedUnitCount = units;
  f.clipboardHoldsUnit = clipboard;
  f.unitSelectorIndex = 0;
  // The selector offers one entry per unit and starts at the first.
  f.unitSelectorCount = units;
  return f;
}

}  // namespace feeditor::testing

#pragma once
// What the editor's command dispatcher needs of the rest of the editor: the
// facts it decides on, and one call per step it hands on (the vehicle and
// unit operations, import and export, printing, the format dialogs, help,
// the trees and the pane layout). The editor window binds it to the
// session and the operations; tests use a recording double.
//
// A step that cannot be done may throw: the dispatcher skips that step and
// goes on with the command's next one.

#include <string>

namespace feeditor {

// The editor's state as the enabling rules and the dispatcher read it,
// taken afresh before each decision.
struct EditorFacts {
  bool dataLoaded = false;
  // "lv" and the loaded vehicle's code while a vehicle is loaded, else empty.
  std::string loadedVehicleKey;
  int loadedUnitCount = 0;
  // A unit key is recorded for copying or moving.
  bool clipboardHoldsUnit = false;
  // The loaded vehicle reports a change, and the editor marked it modified.
  bool loadedVehicleChanged = false;
  bool vehicleModified = false;
  // The unit selector: its list index (-1 when nothing is chosen) and entries.
  int unitSelectorIndex = -1;
  int unitSelectorCount = 0;
};

class EditorActions {
 public:
  virtual ~EditorActions() = default;

  [[nodiscard]] virtual EditorFacts Facts() const = 0;

  // Help and about.
  virtual void ShowHelpContents() = 0;
  virtual void ShowAbout() = 0;

  // The vehicle list tree: fold it up below its root, or open every node;
  // select a node and bring it into view; rebuild it with a node marked.
  virtual void CollapseVehicleList() = 0;
  virtual void ExpandVehicleList() = 0;
  virtual void SelectVehicleListNode(const std::string& key) = 0;
  virtual void BuildVehicleListTree(const std::string& key) = 0;

  // `key` names the board: "MNUOPTIONS_UNITVIEW" or "MNUOPTIONS_VEHVIEW".
  virtual void ShowFormatDialog(const std::string& key) = 0;

  // Vehicles of the list, by vehicle key. `ConfirmSaveVehicle` asks
  // whether to save the loaded vehicle's changes (and saves on Yes); false
  // when the user cancelled.
  virtual bool ConfirmSaveVehicle() = 0;
  virtual void ClearVehicleModified() = 0;
  virtual void LoadVehicleFromList(const std::string& key) = 0;
  virtual void CopyVehicle(const std::string& key) = 0;
  virtual void DeleteVehicle(const std::string& key) = 0;
  virtual void RenameVehicle(const std::string& key) = 0;
  virtual void ImportVehicles() = 0;
  virtual void ExportSelectedVehicle(const std::string& key) = 0;

  // Units, by unit key.
  virtual void CutUnit(const std::string& key) = 0;
  virtual void CopyUnit(const std::string& key) = 0;
  virtual void PasteUnit(const std::string& key) = 0;
  virtual void DeleteUnit(const std::string& key) = 0;

  // Saving the loaded vehicle. `SaveVehicleAsNew` hands back the confirmed
  // name and description; true when the vehicle was added.
  virtual void SaveCustomVehicle(const std::string& key) = 0;
  virtual bool SaveVehicleAsNew(std::string& name, std::string& description) = 0;
  // The key of the list's vehicle of that name, which the loaded vehicle
  // takes as its code; empty when there is none.
  virtual std::string SyncLoadedVehicleCodeByName(const std::string& name) = 0;

  // `kind` is the index of the print menu's item: 1, 2, 3, 5, 6 or 8.
  virtual void PrintEditorItem(int kind) = 0;

  // Lets window events that are waiting (painting, a click) run once.
  virtual void ProcessPendingEvents() = 0;

  // The unit selector's list index; its own change handler then shows that unit.
  virtual void SetUnitSelectorIndex(int index) = 0;

  // The pane layout after a pane was shown or hidden.
  virtual void LayoutUnitPane() = 0;
  virtual void LayoutVehiclePane() = 0;
  virtual void LayoutPanesVertically() = 0;

  // Unloads the editor window (the close question comes first).
  virtual void CloseEditor() = 0;
};

}  // namespace feeditor

#pragma once
// The vehicle library editor's state and its logic without a window: the
// working copy of the caller's vehicle list, the loaded vehicle shown on both
// drawing boards and in the data tree, the unit selector, the selection and
// clipboard keys, and the handlers of clicks on the trees and the boards.
//
// The editor never changes the caller's list while it works: it edits its
// own deep copy (WorkingVehicleList) and a second copy of one vehicle
// (LoadedVehicle), and copies the whole working list back over the caller's
// list only after a change that the user keeps.
//
// State is public: the vehicle and unit operations and the command
// dispatcher read and change it directly.

#include <QLocale>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/application/geometry.hpp"
#include "frontend/core/application/skipped_steps.hpp"
#include "frontend/core/application/ui.hpp"
#include "frontend/core/vehicles/vehicle.hpp"
#include "frontend/core/vehicles/vehicle_list.hpp"
#include "frontend/drawing/board_interface.hpp"
#include "frontend/drawing/editor_dwg_data.hpp"
#include "frontend/editor/data_tree_tables.hpp"
#include "frontend/editor/param_edits.hpp"
#include "frontend/editor/session/editor_key.hpp"
#include "frontend/editor/session/session_views.hpp"
#include "frontend/editor/trees.hpp"

namespace feeditor {

// The title of every editor message, alone or followed by " - " and the
// operation.
inline constexpr std::string_view kEditorTitle = "Kurvo Graphical Editor";
// After a failure in the close question or its save: the editor stays open.
inline constexpr std::string_view kStaysOpenText = "The editor stays open, since its vehicle could not be saved:";

// Set by a dialog that changed what the boards show while it covered the
// editor; the editor's next repaint redraws both boards and the data tree.
struct EditorUpdateClass {
  bool Update = false;
  void Initialize() { Update = false; }
};

// "RigidTruck", "SemiTruck", "ACoupler", "BCoupler", "SemiTrailer" for the
// codes 1 .. 5; empty for any other code.
[[nodiscard]] std::string GetUnitTypeName(int unitType);

class EditorSession : public ParamEditView {
 public:
  // The window's parts, which must outlive the session.
  struct Views {
    fedrawing::DrawingBoardInterface& unit_board;
    fedrawing::DrawingBoardInterface& vehicle_board;
    UnitSelectorView& unit_selector;
    EditorTreeView& list_tree;
    EditorTreeView& data_tree;
    PaneTextsView& panes;
    PointerView& pointer;
    EditorHooks& hooks;
    fecore::MessageUi& ui;
  };

  // Values are shown in, and plain numbers typed in the data tree read in,
  // `locale`.
  explicit EditorSession(Views views, QLocale locale = QLocale::system());
  EditorSession(const EditorSession&) = delete;
  EditorSession& operator=(const EditorSession&) = delete;

  // ---- State --------------------------------------------------------------

  // The deep copy of the caller's list that every list operation works on.
  fecore::VehicleListObject WorkingVehicleList;
  // The library entry last chosen for loading: an element of
  // WorkingVehicleList, or an empty vehicle of the session's own before any
  // load. Never null. See ForgetVehicle before deleting an entry.
  fecore::VehicleObject* Vehicle = nullptr;
  // The copy of the vehicle being edited; drawings, trees and edits use it.
  fecore::VehicleObject LoadedVehicle;
  EditorUpdateClass EditorUpdate;
  // What the name dialogs start from and give back.
  std::string VehicleName;
  std::string VehicleDescription;
  bool DoesOperationCancelled = false;
  // Side-view and plan-view origins, metres.
  fecore::PlanPoint S = fedrawing::kDefaultSideOrigin;
  fecore::PlanPoint P = fedrawing::kDefaultPlanOrigin;
  // The loaded vehicle has changes that no save has written.
  bool VehicleModified = false;
  // A vehicle is loaded and its data tree is complete.
  bool DataLoaded = false;
  // Set by a node click in the data tree, taken by the click that follows.
  bool DataTreeNodeClicked = false;
  // The unit held for paste: "copy", "copy_list" or "cut".
  std::string CopiedUnitKey;
  std::string CutUnitKey;
  std::string ClipboardMode;
  // The vehicle and unit last chosen in the trees. The session owns them;
  // the command dispatcher's enabling rules set and empty the same keys.
  std::string SelectedVehicleKey;
  std::string SelectedUnitKey;
  // Kept for the life of the session, across openings.
  std::string LastExportFile;
  std::string LastImportFile;

  // The loaded vehicle's drawing lists and reference distances.
  fedrawing::EditorDwgData Drawing;
  // The parameter tables behind the data tree (they answer while DataLoaded).
  SpecTables Tables{DataLoaded};
  // The two trees as last built.
  TreeNode ListTree;
  TreeNode SpecTree;
  // The unit selector's entries and selected index (-1: none).
  std::vector<std::string> UnitEntries;
  int UnitIndex = -1;

  // The parameter and dimension edits of the loaded vehicle.
  [[nodiscard]] ParamEditor& Params() { return params_; }
  [[nodiscard]] const Views& views() const { return views_; }
  [[nodiscard]] const QLocale& locale() const { return locale_; }

  // ---- Opening, copying back, closing -------------------------------------

  // Opens the editor on the caller's list: a fresh working copy, a fresh
  // loaded vehicle, nothing loaded, the list tree built, both boards empty.
  // The caller's list is only read, and is kept for copying back.
  void Open(fecore::VehicleListObject& callerList);
  // The list given to Open, or null.
  [[nodiscard]] fecore::VehicleListObject* CallerList() const { return caller_; }
  // The whole working list over the caller's list; the loaded vehicle counts
  // as saved (VehicleModified cleared). Used after a save.
  void CopyBackToCaller();
  // The same, leaving VehicleModified as it is: after a change to the list
  // that did not save the loaded vehicle.
  void CopyWorkingListToCaller();
  // Before `entry` leaves the working list: when it is Vehicle, Vehicle
  // becomes an empty vehicle of the session's own.
  void ForgetVehicle(const fecore::VehicleObject* entry);

  // The close request: true when the window may close. With unsaved
  // changes of a loaded vehicle the user is asked; Yes saves first and the
  // window stays open when the save did not complete.
  [[nodiscard]] bool QueryClose();
  // The window unloads: nothing counts as loaded any more.
  void Unload() { DataLoaded = false; }

  // ---- Loading ------------------------------------------------------------

  // "lv" and the loaded vehicle's code.
  [[nodiscard]] std::string GetLoadedVehicleKey() const { return EditorKey::Vehicle(LoadedVehicle); }
  // The vehicle panes shown, then the vehicle of an "lv" key selected and
  // shown. Other keys do nothing.
  void LoadVehicleFromList(std::string_view key);
  // Vehicle becomes the entry the key names and LoadedVehicle a copy of it.
  // False, with both kept, when the key names no vehicle.
  bool SelectLibraryVehicle(std::string_view key);
  // Shows LoadedVehicle: data tree, vehicle board, unit selector and unit 1.
  void EditVehicle(std::string_view key);
  // "Unit 1" .. "Unit n", the first selected (and shown on the unit board).
  void FillUnitSelector();
  // Shows the unit at that selector index (0-based): on the unit board,
  // in the tooltips and, once a vehicle is loaded, in both trees. An index
  // outside the entries does nothing.
  void UnitSelected(int index);
  // The selector moved by the program: shows the index, then UnitSelected.
  // False, with nothing done, for an index outside the entries.
  bool SetUnitIndex(int index);
  // The selector set to that index as a tree click does: the unit-selection
  // step runs only when the index changes. False for an index outside the
  // entries.
  bool ShowUnitEntry(int index);
  void PreviousUnit() { SetUnitIndex(UnitIndex - 1); }
  void NextUnit() { SetUnitIndex(UnitIndex + 1); }
  // The number of the unit on the unit board; 0 when none is.
  [[nodiscard]] int ShownUnit() const { return UnitIndex + 1; }
  void UpdateUnitNavButtons();

  // ---- Redrawing ----------------------------------------------------------

  // After an edit of `unit`: the selector on that unit, both drawings rebuilt
  // (the vehicle board's plan views placed by that unit's origin), then the
  // data tree.
  void UpdateDwgboard(int unit) override;
  // After a unit paste or delete: data tree, drawings, vehicle board, and
  // unit 1 on the unit board.
  void ReloadLoadedVehicle();
  // The data tree of LoadedVehicle with its tables; on success DataLoaded,
  // the vehicle view's title, the bold list node and the pane tooltips.
  void BuildSpecTree();
  // The list tree of the working list, with the node of `key` (if any)
  // marked as the loaded vehicle.
  void BuildVehicleListTree(std::string_view key);
  // The node of the loaded vehicle bold, scrolled into view and selected.
  void MarkLoadedVehicleNode(std::string_view key);
  void SelectSpecTreeNode(const std::string& key, bool expanded) override;
  // An edit on the unit board or in the data tree refused with its reason,
  // or kept with a warning.
  void ShowRefusal(const std::string& reason) override;
  void ShowWarning(const std::string& warning) override;
  void SelectVehicleListNode(const std::string& key);
  void SetPaneTooltips();
  // Runs when the window paints: a pending repaint redraws both boards and
  // the data tree once.
  void RepaintStep();
  // The drawing steps that failed and were passed over since the last call,
  // for the window to tell once when the user's action has ended.
  [[nodiscard]] fecore::SkippedSteps TakeSkippedDrawingSteps();

  // ---- Events -------------------------------------------------------------

  void ListTreeNodeClick(std::string_view key);
  void ListTreeDoubleClick();
  void DataTreeNodeClick(std::string_view key, std::string_view tag);
  void DataTreeClick();
  void VehicleBoardClick();
  void UnitBoardClick();
  // A dimension edited or dragged on the unit board.
  void ItemEdited(std::string_view tag, double value);
  // The end of a data tree label edit: true with `text` the node's new text,
  // false when the node keeps its text.
  bool AfterLabelEdit(std::string_view key, std::string& text);

  // Both selection keys emptied and the selection commands switched off.
  void DisableSelectionCommands();

 private:
  // A drawing or board step: one that fails is kept and the next one runs.
  template <typename Step>
  void drawing_step(Step&& step);

  Views views_;
  QLocale locale_;
  fecore::SkippedSteps skipped_drawing_;
  fecore::VehicleListObject* caller_ = nullptr;
  // What Vehicle names before any load.
  std::unique_ptr<fecore::VehicleObject> blank_vehicle_ = std::make_unique<fecore::VehicleObject>();
  ParamEditor params_;
};

}  // namespace feeditor

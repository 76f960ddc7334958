#pragma once
// The vehicle library editor as the main window opens it: the window, the
// editing session, the command dispatcher and the drawing formats, bound
// together. The session and the dispatcher reach the window and each other
// only through this class: it is the session's view of the window
// (EditorHooks) and the dispatcher's hand on the rest of the editor
// (EditorActions). One editor lives as long as the program; every opening
// starts from a fresh copy of the caller's list and the first layout.

#include <functional>
#include <memory>
#include <string>

#include "frontend/core/ui.hpp"
#include "frontend/core/vehicle_list.hpp"
#include "frontend/editor/commands/editor_actions.hpp"
#include "frontend/editor/commands/editor_commands.hpp"
#include "frontend/editor/formats/drawing_format.hpp"
#include "frontend/editor/session/editor_session.hpp"
#include "frontend/editor/session/session_views.hpp"
#include "frontend/editor/window/vehicle_editor_form.hpp"

class QWidget;

namespace fedrawing {
class DrawingBoardControl;
}

namespace feeditor {

// The format values of a board onto the board (colours, widths, styles,
// font, lead-line angle); they show at its next refresh.
void ApplyDrawingFormat(fedrawing::DrawingBoardControl& board, const DrawingFormat& format);

class VehicleEditor final : public EditorHooks, public EditorActions {
 public:
  struct Parts {
    fecore::MessageUi& ui;
    // The front end's help contents and about box.
    std::function<void()> help;
    std::function<void()> about;
    // Where the drawing formats are kept; empty: the user's settings folder.
    std::string formats_folder;
  };

  explicit VehicleEditor(Parts parts, QWidget* parent = nullptr);
  ~VehicleEditor() override;
  VehicleEditor(const VehicleEditor&) = delete;
  VehicleEditor& operator=(const VehicleEditor&) = delete;

  // Opens the editor modally on the caller's list and returns when it has
  // closed. Changes the user keeps are copied back into `list`.
  void Edit(fecore::VehicleListObject& list);
  // The opening without waiting: the window shown, nothing loaded.
  void Open(fecore::VehicleListObject& list);

  [[nodiscard]] VehicleEditorForm& form() { return *form_; }
  [[nodiscard]] EditorSession& session() { return *session_; }
  [[nodiscard]] EditorCommands& commands() { return *commands_; }
  [[nodiscard]] DrawingFormat& unitBoardFormat() { return unit_format_; }
  [[nodiscard]] DrawingFormat& vehicleBoardFormat() { return vehicle_format_; }

  // The board's format values onto the board named by the key
  // ("MNUOPTIONS_UNITVIEW" or "MNUOPTIONS_VEHVIEW"), then the repaint step.
  void UpdateDrawing(const std::string& key);

  // ---- EditorHooks --------------------------------------------------------
  void ExecuteEditorCommand(const std::string& key, const std::string& argument) override;
  void DisableSelectionCommands() override;
  void ShowVehiclePanes() override;
  bool SaveLoadedVehicle() override;

  // ---- EditorActions ------------------------------------------------------
  [[nodiscard]] EditorFacts Facts() const override;
  void ShowHelpContents() override;
  void ShowAbout() override;
  void CollapseVehicleList() override;
  void ExpandVehicleList() override;
  void SelectVehicleListNode(const std::string& key) override;
  void BuildVehicleListTree(const std::string& key) override;
  void ShowFormatDialog(const std::string& key) override;
  bool ConfirmSaveVehicle() override;
  void ClearVehicleModified() override;
  void LoadVehicleFromList(const std::string& key) override;
  void CopyVehicle(const std::string& key) override;
  void DeleteVehicle(const std::string& key) override;
  void RenameVehicle(const std::string& key) override;
  void ImportVehicles() override;
  void ExportSelectedVehicle(const std::string& key) override;
  void CutUnit(const std::string& key) override;
  void CopyUnit(const std::string& key) override;
  void PasteUnit(const std::string& key) override;
  void DeleteUnit(const std::string& key) override;
  void SaveCustomVehicle(const std::string& key) override;
  bool SaveVehicleAsNew(std::string& name, std::string& description) override;
  std::string SyncLoadedVehicleCodeByName(const std::string& name) override;
  void PrintEditorItem(int kind) override;
  void ProcessPendingEvents() override;
  void SetUnitSelectorIndex(int index) override;
  void LayoutUnitPane() override;
  void LayoutVehiclePane() override;
  void LayoutPanesVertically() override;
  void CloseEditor() override;

 private:
  class TreeView;
  class UnitSelector;
  class PaneTexts;
  struct Actions;

  void build_menus();
  void build_toolbars();
  void connect_events();
  void end_label_edit(const std::string& key, const std::string& typed);
  // Runs a user's action, then shows the commands' state and any repaint
  // that the action asked for.
  template <class Action>
  void run(Action&& action);
  void show_command_state();
  void show_pane_views();
  void unload();

  Parts parts_;
  std::unique_ptr<VehicleEditorForm> form_;
  std::unique_ptr<Actions> actions_;
  std::unique_ptr<TreeView> list_tree_;
  std::unique_ptr<TreeView> data_tree_;
  std::unique_ptr<UnitSelector> unit_selector_;
  std::unique_ptr<PaneTexts> pane_texts_;
  std::unique_ptr<EditorSession> session_;
  std::unique_ptr<EditorCommands> commands_;
  DrawingFormatSettings format_store_;
  DrawingFormat unit_format_;
  DrawingFormat vehicle_format_;
  int depth_ = 0;
};

}  // namespace feeditor

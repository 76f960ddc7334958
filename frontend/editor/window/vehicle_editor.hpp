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
#include <string_view>

#include "frontend/core/application/ui.hpp"
#include "frontend/core/vehicles/vehicle_list.hpp"
#include "frontend/editor/commands/editor_actions.hpp"
#include "frontend/editor/commands/editor_commands.hpp"
#include "frontend/editor/formats/editor_formats.hpp"
#include "frontend/editor/formats/format_pickers.hpp"
#include "frontend/editor/operations/editor_operations.hpp"
#include "frontend/editor/printing/editor_printing.hpp"
#include "frontend/editor/session/editor_session.hpp"
#include "frontend/editor/session/session_views.hpp"
#include "frontend/editor/window/vehicle_editor_form.hpp"

class QWidget;

namespace feeditor {

// What the editor tells after an action of which something failed, and
// after a drawing on a board that left out what the screen refused; each is
// followed by one line a reason.
inline constexpr std::string_view kNotDoneText = "Not everything that was asked could be done:";
inline constexpr std::string_view kDrawingIncompleteText = "Part of the drawing cannot be shown:";

class VehicleEditor final : public EditorHooks,
                            public EditorActions,
                            public PointerView,
                            public PrintSubject,
                            private fecore::StatusLine {
 public:
  struct Parts {
    explicit Parts(fecore::MessageUi& messages) : ui(messages) {}
    fecore::MessageUi& ui;
    // The front end's help contents and about box.
    std::function<void()> help;
    std::function<void()> about;
    // The custom vehicle file the front end works with, asked at each opening.
    std::function<std::string()> custom_vehicle_file;
    // Where the drawing formats are kept; empty: the user's settings folder.
    std::string formats_folder;
    // The name dialogs, the file pickers and the printer dialog; null: Qt's,
    // over the editor's window.
    NameDialog* names = nullptr;
    FilePicker* picker = nullptr;
    PrintSetup* print_setup = nullptr;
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
  [[nodiscard]] EditorFormats& formats() { return *formats_; }

  // The format values onto the board named by the key
  // ("MNUOPTIONS_UNITVIEW" or "MNUOPTIONS_VEHVIEW"), then the repaint step.
  void UpdateDrawing(const std::string& key);

  // ---- EditorHooks --------------------------------------------------------
  void ExecuteEditorCommand(std::string_view key, const std::string& argument) override;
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

  // ---- PointerView --------------------------------------------------------
  void SetBusy(bool busy) override;

  // ---- PrintSubject -------------------------------------------------------
  [[nodiscard]] const fecore::VehicleObject* LoadedVehicle() const override;
  [[nodiscard]] int SelectedUnitIndex() const override;
  void SelectUnit(int list_index) override;
  [[nodiscard]] double SideOriginX() const override;
  [[nodiscard]] PrintBoard& UnitBoard() override;
  [[nodiscard]] PrintBoard& VehicleBoard() override;
  void ProcessEvents() override;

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
  // that the action asked for. What failed on the way (the action itself, a
  // command step or a drawing step that was passed over) is told once, when
  // the outermost action has ended.
  template <class Action>
  void run(Action&& action);
  void show_command_state();
  void show_pane_views();
  void unload();

  // StatusLine: what the operations report goes to the status bar.
  void set_status_text(std::string_view text) override;
  void set_percentage(std::int16_t) override {}
  void show_progress_bar(bool) override {}

  Parts parts_;
  std::unique_ptr<VehicleEditorForm> form_;
  std::unique_ptr<Actions> actions_;
  std::unique_ptr<TreeView> list_tree_;
  std::unique_ptr<TreeView> data_tree_;
  std::unique_ptr<UnitSelector> unit_selector_;
  std::unique_ptr<PaneTexts> pane_texts_;
  std::unique_ptr<EditorSession> session_;
  std::unique_ptr<EditorCommands> commands_;
  std::unique_ptr<NameDialog> own_names_;
  std::unique_ptr<FilePicker> own_picker_;
  std::unique_ptr<PrintSetup> own_print_setup_;
  std::unique_ptr<EditorOperations> operations_;
  std::unique_ptr<PrintBoard> unit_print_;
  std::unique_ptr<PrintBoard> vehicle_print_;
  std::unique_ptr<EditorPrinting> printing_;
  std::unique_ptr<EditorFormats> formats_;
  QtFormatPickers pickers_;
  int depth_ = 0;
  // What failed in the actions running now, told when the outermost ends.
  fecore::SkippedSteps failed_;
};

}  // namespace feeditor

/*
 * Builds the vehicle editor on top of its window. It fills the menus and toolbars from the command
 * tables, wraps the window's trees, unit selector and pane texts in small view classes that the
 * session drives, and connects Qt signals to the session and the command object. Most handlers do
 * their work through run(), which counts nesting, gathers failed steps, and only at the outermost
 * level refreshes the commands' state, repaints, and tells all failures in one message. Open must
 * come before use: it remakes the command object, lays out the form, opens the session on a list
 * and shows the window. A close asks through the session, and unloading stores the drawing
 * formats.
 */
#include "frontend/editor/window/vehicle_editor.hpp"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

#include <map>
#include <utility>

#include "frontend/drawing/board/drawing_board.hpp"
#include "frontend/editor/commands/command_tables.hpp"
#include "frontend/editor/commands/list_tree_folding.hpp"
#include "frontend/editor/operations/qt/qt_file_picker.hpp"
#include "frontend/editor/operations/qt/vehicle_name_forms.hpp"
#include "frontend/editor/printing/qt_print_setup.hpp"

namespace feeditor {

namespace {

// Passes the length along with the data, so the view need not end in a null character.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The menu bar's top-level items and the submenu each opens.
constexpr std::pair<int, Menu> kSubmenus[] = {
    {1, Menu::VehList}, {2, Menu::Vehicle}, {3, Menu::View}, {4, Menu::Options}, {5, Menu::Help}};
constexpr int kPrintItem = 10;  // the item of the vehicle menu that opens the print menu

// The toolbar buttons' pictures, by button key.
QIcon button_icon(std::string_view key) {
  // Built once, on the first call. A key that is not in the map, including the empty key the pane
  // buttons pass, gets the close-button picture.
  static const std::map<std::string_view, QStyle::StandardPixmap> pictures{
      {"loadnewvehicle", QStyle::SP_DialogOpenButton}, {"save", QStyle::SP_DialogSaveButton},
      {"cutunit", QStyle::SP_ArrowRight},              {"copyunit", QStyle::SP_FileDialogNewFolder},
      {"pasteunit", QStyle::SP_FileDialogToParent},    {"delete", QStyle::SP_TrashIcon},
      {"tvvehunit", QStyle::SP_FileDialogDetailedView}, {"dwgveh", QStyle::SP_DesktopIcon},
      {"loadvehicle", QStyle::SP_FileDialogListView},  {"collapse", QStyle::SP_ArrowUp},
      {"expand", QStyle::SP_ArrowDown},                {"hlp", QStyle::SP_MessageBoxQuestion},
      {"previous", QStyle::SP_ArrowBack},              {"next", QStyle::SP_ArrowForward},
  };
  const auto found = pictures.find(key);
  return QApplication::style()->standardIcon(found != pictures.end() ? found->second : QStyle::SP_TitleBarCloseButton);
}

}  // namespace

// ---- The window's parts as the session sees them --------------------------------

class VehicleEditor::TreeView final : public EditorTreeView {
 public:
  // In a tree with editable labels, the nodes whose tag allows it may be edited.
  TreeView(QTreeWidget* tree, bool editableLabels) : tree_(tree), editable_(editableLabels) {
    // With editable labels, a click on the selected node or the edit key starts an edit. Only
    // nodes given the editable flag in ShowTree can actually be edited.
    tree_->setEditTriggers(editable_ ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
  }

  void ShowTree(const TreeNode& root) override {
    // Signals are blocked while the tree is rebuilt, so neither currentItemChanged nor itemChanged
    // reaches the handlers in connect_events, which would take them for a click or a label edit.
    const QSignalBlocker quiet(tree_);
    VehicleEditorForm::ShowTree(tree_, root);
    if (!editable_) return;
    // Flags are set while the blocker still holds, so setting them is not taken as a label edit.
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
      if (ParamEditor::MayEditLabel(VehicleEditorForm::ItemTag(*it)))
        (*it)->setFlags((*it)->flags() | Qt::ItemIsEditable);
  }
  void Clear() override { tree_->clear(); }
  // Every node's font is set again, so the node with the key becomes bold and any node bold before
  // it loses its bold.
  void MarkBold(const std::string& key) override {
    const QString k = QString::fromStdString(key);
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
      QFont f = (*it)->font(0);
      f.setBold(VehicleEditorForm::ItemKey(*it) == key);
      (*it)->setFont(0, f);
    }
  }
  // A key with no node is ignored here and in the methods below.
  void ExpandNode(const std::string& key) override {
    if (QTreeWidgetItem* item = VehicleEditorForm::FindItem(tree_, key)) item->setExpanded(true);
  }
  void EnsureVisible(const std::string& key) override {
    if (QTreeWidgetItem* item = VehicleEditorForm::FindItem(tree_, key)) tree_->scrollToItem(item);
  }
  // The program's own choice of node: not a move of the user's, which the
  // editor handles as a click on the node.
  void SelectNode(const std::string& key) override {
    // Blocking the tree keeps currentItemChanged from reaching the handler that would take this as
    // a click.
    const QSignalBlocker quiet(tree_);
    if (QTreeWidgetItem* item = VehicleEditorForm::FindItem(tree_, key)) tree_->setCurrentItem(item);
  }
  void Refresh() override { tree_->viewport()->update(); }
  void ShowNodeBlue(const std::string& key) override {
    // Nothing in this class turns a node back from blue.
    if (QTreeWidgetItem* item = VehicleEditorForm::FindItem(tree_, key)) item->setForeground(0, QColor(0, 0, 255));
  }

 private:
  QTreeWidget* tree_;
  bool editable_;
};

class VehicleEditor::UnitSelector final : public UnitSelectorView {
 public:
  UnitSelector(QComboBox* box, QAction* previous, QAction* next) : box_(box), previous_(previous), next_(next) {}

  // Signals are blocked while the entries are replaced. The editor listens only to activated,
  // which is raised by the user's choices.
  void ShowEntries(const std::vector<std::string>& entries, int index) override {
    const QSignalBlocker quiet(box_);
    box_->clear();
    for (const std::string& e : entries) box_->addItem(QString::fromStdString(e));
    box_->setCurrentIndex(index);
  }
  void ShowIndex(int index) override {
    const QSignalBlocker quiet(box_);
    box_->setCurrentIndex(index);
  }
  void SetTooltip(const std::string& text) override { box_->setToolTip(QString::fromStdString(text)); }
  // Either action may be null when the pane table yields no such button.
  void SetNavButtons(bool previousEnabled, bool nextEnabled) override {
    if (previous_) previous_->setEnabled(previousEnabled);
    if (next_) next_->setEnabled(nextEnabled);
  }

 private:
  QComboBox* box_;
  QAction* previous_;
  QAction* next_;
};

class VehicleEditor::PaneTexts final : public PaneTextsView {
 public:
  explicit PaneTexts(VehicleEditorForm& form) : form_(form) {}

  // An item outside the switch leaves w null, and nothing is set.
  void SetTooltip(PaneItem item, const std::string& text) override {
    QWidget* w = nullptr;
    switch (item) {
      case PaneItem::UnitHeader: w = form_.unitHeader(); break;
      case PaneItem::DataHeader: w = form_.dataHeader(); break;
      case PaneItem::DataTitle: w = form_.dataTitle(); break;
      case PaneItem::VehicleHeader: w = form_.vehicleHeader(); break;
      case PaneItem::VehicleTitle: w = form_.vehicleTitle(); break;
    }
    if (w) w->setToolTip(QString::fromStdString(text));
  }
  void SetVehicleViewTitle(const std::string& text) override {
    form_.vehicleTitle()->setText(QString::fromStdString(text));
  }
  // The form has only panel 1; any other panel number is ignored.
  void SetStatusPanel(int panel, const std::string& text) override {
    if (panel == 1) form_.statusPanel()->setText(QString::fromStdString(text));
  }

 private:
  VehicleEditorForm& form_;
};

// ---- Construction -----------------------------------------------------------------

// The actions of the menus and toolbars, found again by their table places.
struct VehicleEditor::Actions {
  // Menu items are keyed by menu and table index, as in the command tables. The button map's
  // std::less<> lets find() take a std::string_view key without making a std::string.
  std::map<std::pair<Menu, int>, QAction*> items;
  std::map<std::string, QAction*, std::less<>> buttons;
  // Stay null until build_toolbars finds the pane buttons named previous and next.
  QAction* previous = nullptr;
  QAction* next = nullptr;
};

// Menus and toolbars are built first because the unit selector needs the previous and next
// actions. The session comes before the command object, which holds references to the session's
// selected keys.
VehicleEditor::VehicleEditor(Parts parts, QWidget* parent)
    : parts_(std::move(parts)),
      form_(std::make_unique<VehicleEditorForm>(parent)),
      actions_(std::make_unique<Actions>()) {
  build_menus();
  build_toolbars();
  const Actions& t = *actions_;
  list_tree_ = std::make_unique<TreeView>(form_->vehicleListTree(), false);
  data_tree_ = std::make_unique<TreeView>(form_->dataTree(), true);
  unit_selector_ = std::make_unique<UnitSelector>(form_->unitSelector(), t.previous, t.next);
  pane_texts_ = std::make_unique<PaneTexts>(*form_);
  session_ = std::make_unique<EditorSession>(EditorSession::Views{form_->unitBoard(), form_->vehicleBoard(),
                                                                  *unit_selector_, *list_tree_, *data_tree_,
                                                                   *pane_texts_, *this, *this, parts_.ui});
  // This command object is replaced in Open.
  commands_ = std::make_unique<EditorCommands>(*this, session_->SelectedVehicleKey, session_->SelectedUnitKey);
  formats_ = std::make_unique<EditorFormats>(
      form_->unitBoard(), form_->vehicleBoard(),
      parts_.formats_folder.empty() ? DrawingFormatSettings() : DrawingFormatSettings(parts_.formats_folder));
  // A dialog is made here only when Parts leaves its pointer null. It is parented to the form and
  // kept in an own_ member, and parts_ then points at it, so later code uses the parts_ pointers
  // alone.
  if (!parts_.names) {
    own_names_ = std::make_unique<QtNameDialog>(parts_.ui, form_.get());
    parts_.names = own_names_.get();
  }
  if (!parts_.picker) {
    own_picker_ = std::make_unique<QtFilePicker>(form_.get());
    parts_.picker = own_picker_.get();
  }
  if (!parts_.print_setup) {
    own_print_setup_ = std::make_unique<QtPrintSetup>(form_.get());
    parts_.print_setup = own_print_setup_.get();
  }
  operations_ = std::make_unique<EditorOperations>(
      EditorOperations::Parts{*session_, *parts_.names, *parts_.picker, *this});
  unit_print_ = std::make_unique<BoardPrint>(form_->unitBoard(), *parts_.print_setup);
  vehicle_print_ = std::make_unique<BoardPrint>(form_->vehicleBoard(), *parts_.print_setup);
  printing_ = std::make_unique<EditorPrinting>(*parts_.print_setup, *this, parts_.ui);
  connect_events();
  // The form asks the session before it closes and calls unload() when it does close.
  form_->SetCloseQuestion([this] { return session_->QueryClose(); });
  form_->SetUnload([this] { unload(); });
}

VehicleEditor::~VehicleEditor() = default;

void VehicleEditor::build_menus() {
  Actions& t = *actions_;
  std::map<Menu, QMenu*> menus;
  QMenuBar* bar = form_->menuBar();
  for (const MenuItemSpec& top : MenuTable(Menu::Main)) {
    QMenu* menu = bar->addMenu(q(top.caption));
    // Top-level items are recorded but skipped by show_command_state.
    t.items[{Menu::Main, top.index}] = menu->menuAction();
    for (auto [index, sub] : kSubmenus)
      if (index == top.index) menus[sub] = menu;
  }
  auto fill = [&](Menu which, QMenu* menu) {
    for (const MenuItemSpec& item : MenuTable(which)) {
      if (item.separator) {
        menu->addSeparator();
        continue;
      }
      QAction* a = nullptr;
      // The vehicle menu's print item becomes a submenu. menus[Menu::Print] is set only here, so
      // the Print table can only be filled after the Vehicle menu.
      if (which == Menu::Vehicle && item.index == kPrintItem) {
        QMenu* print = menu->addMenu(q(item.caption));
        menus[Menu::Print] = print;
        a = print->menuAction();
      } else {
        a = menu->addAction(q(item.caption));
        const int index = item.index;
        // which and index are copied into the handler. run() calls its action before returning, so
        // the inner reference capture stays valid.
        QObject::connect(a, &QAction::triggered, a, [this, which, index] {
          run([&] { commands_->MenuItemClicked(which, index); });
        });
      }
      if (!item.shortcut.empty()) a->setShortcut(QKeySequence(q(item.shortcut)));
      // Checkability comes from the table; whether an item is checked is set later by
      // show_command_state.
      a->setCheckable(item.checked);
      t.items[{which, item.index}] = a;
    }
  };
  // Print is filled last because its QMenu exists only after the Vehicle menu has been filled.
  for (auto [index, sub] : kSubmenus) fill(sub, menus[sub]);
  fill(Menu::Print, menus[Menu::Print]);
}

void VehicleEditor::build_toolbars() {
  Actions& t = *actions_;
  QToolBar* main = form_->mainToolbar();
  for (const ToolButtonSpec& b : MainToolbarTable()) {
    if (b.style == ButtonStyle::Separator) {
      main->addSeparator();
      continue;
    }
    // A button with no tooltip gets the text "Help", while its tooltip stays empty.
    QAction* a = main->addAction(button_icon(b.key), b.tooltip.empty() ? QString("Help") : q(b.tooltip));
    a->setToolTip(q(b.tooltip));
    a->setCheckable(b.style == ButtonStyle::Check);
    // The key is copied into a std::string that the handler owns.
    const std::string key(b.key);
    QObject::connect(a, &QAction::triggered, a, [this, key] { run([&] { commands_->ToolbarButtonClicked(key); }); });
    t.buttons[key] = a;
  }
  for (const PaneButtonSpec& b : PaneToolbarTable()) {
    if (b.placeholder) continue;
    const bool unitPane = b.toolbar == "tlbVehUnit";
    // Table index 1 picks the data or list pane's toolbar; any other index picks the unit or
    // vehicle pane's toolbar.
    QToolBar* bar = unitPane ? (b.toolbarIndex == 1 ? form_->dataPaneToolbar() : form_->unitPaneToolbar())
                             : (b.toolbarIndex == 1 ? form_->listPaneToolbar() : form_->vehiclePaneToolbar());
    // The headers' buttons close their pane, but for the unit editor's arrows.
    const bool arrow = b.key == "previous" || b.key == "next";
    // Every button other than the arrows gets the empty key and so the close picture.
    QAction* a = bar->addAction(button_icon(arrow ? b.key : std::string_view()), q(b.tooltip));
    a->setToolTip(q(b.tooltip));
    const int index = b.toolbarIndex;
    const int button = b.button;
    // Unit pane buttons pass both their toolbar index and their button number; vehicle pane
    // buttons pass only the toolbar index.
    QObject::connect(a, &QAction::triggered, a, [this, unitPane, index, button] {
      run([&] {
        if (unitPane)
          commands_->UnitPaneButtonClicked(index, button);
        else
          commands_->VehiclePaneButtonClicked(index);
      });
    });
    // Kept for the unit selector, which enables and disables them.
    if (b.key == "previous") t.previous = a;
    if (b.key == "next") t.next = a;
  }
}

void VehicleEditor::connect_events() {
  VehicleEditorForm& f = *form_;
  const auto list_node_click = [this](QTreeWidgetItem* item) {
    run([&] { session_->ListTreeNodeClick(VehicleEditorForm::ItemKey(item)); });
  };
  const auto data_node_click = [this](QTreeWidgetItem* item) {
    run([&] {
      session_->DataTreeNodeClick(VehicleEditorForm::ItemKey(item), VehicleEditorForm::ItemTag(item));
      session_->DataTreeClick();
    });
  };
  // A node the user moves to with the keyboard (arrows, Home, End, the page
  // keys, a typed letter) is taken as a click on it, so that the unit board,
  // the unit selector, the status bar and the commands follow the node the
  // tree shows as current. A press of the mouse also moves the current node;
  // its click follows and is handled then.
  const auto on_key_move = [](QTreeWidget* tree, auto handle) {
    // A current-node change while no mouse button is held comes from the keyboard or from code,
    // and is handled as a click. A change made by a mouse press is left to the click that follows
    // it.
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, [handle](QTreeWidgetItem* current) {
      if (current != nullptr && QApplication::mouseButtons() == Qt::NoButton) handle(current);
    });
  };
  // A node picked with the right button is picked as with the left: the
  // tree gives no click for it.
  const auto on_right_press = [](QTreeWidget* tree, auto handle) {
    QObject::connect(tree, &QTreeWidget::itemPressed, tree, [handle](QTreeWidgetItem* item) {
      // Only a press with the right button alone is handled here; a left press is left to
      // itemClicked.
      if (item != nullptr && QApplication::mouseButtons() == Qt::RightButton) handle(item);
    });
  };
  QObject::connect(f.vehicleListTree(), &QTreeWidget::itemClicked, &f, list_node_click);
  on_key_move(f.vehicleListTree(), list_node_click);
  on_right_press(f.vehicleListTree(), list_node_click);
  QObject::connect(f.vehicleListTree(), &QTreeWidget::itemDoubleClicked, &f,
                   [this](QTreeWidgetItem*) { run([&] { session_->ListTreeDoubleClick(); }); });
  // Enter on a vehicle loads it, as a double click does: the keys that
  // moved to it have made it the chosen one.
  f.SetVehicleListEnter([this] { run([&] { session_->ListTreeDoubleClick(); }); });
  QObject::connect(f.dataTree(), &QTreeWidget::itemClicked, &f, data_node_click);
  on_key_move(f.dataTree(), data_node_click);
  on_right_press(f.dataTree(), data_node_click);
  // A label edit ends once the tree has let go of its editor.
  QObject::connect(f.dataTree(), &QTreeWidget::itemChanged, &f, [this](QTreeWidgetItem* item) {
    const std::string key = VehicleEditorForm::ItemKey(item);
    const std::string typed = item->text(0).toStdString();
    QMetaObject::invokeMethod(
        form_.get(), [this, key, typed] { run([&] { end_label_edit(key, typed); }); }, Qt::QueuedConnection);
  });
  // A click beside the nodes is a click on the tree alone.
  f.SetDataTreeBlankClick([this] { run([&] { session_->DataTreeClick(); }); });
  // activated is raised only by the user's choice, not by ShowEntries or ShowIndex.
  QObject::connect(f.unitSelector(), qOverload<int>(&QComboBox::activated), &f,
                   [this](int index) { run([&] { session_->UnitSelected(index); }); });
  QObject::connect(&f.unitBoard(), &fedrawing::DrawingBoardControl::ItemEdited, &f,
                   [this](const QString& tag, double value) {
                     run([&] { session_->ItemEdited(tag.toStdString(), value); });
                   });
  QObject::connect(&f.unitBoard(), &fedrawing::DrawingBoardControl::ValueRefused, &f, [this](const QString& reason) {
    run([&] { session_->ShowRefusal(reason.toStdString()); });
  });
  QObject::connect(&f.unitBoard(), &fedrawing::DrawingBoardControl::DwgClick, &f,
                   [this] { run([&] { session_->UnitBoardClick(); }); });
  QObject::connect(&f.vehicleBoard(), &fedrawing::DrawingBoardControl::DwgClick, &f,
                   [this] { run([&] { session_->VehicleBoardClick(); }); });
  for (fedrawing::DrawingBoardControl* board : {&f.unitBoard(), &f.vehicleBoard()}) {
    // Reported at once, outside run(), so it is not gathered with the failed steps.
    QObject::connect(board, &fedrawing::DrawingBoardControl::DrawingIncomplete, &f, [this](const QString& left_out) {
      parts_.ui.message(std::string(kDrawingIncompleteText) + "\r\n" + left_out.toStdString(), kEditorTitle,
                        fecore::Icon::Exclamation);
    });
  }
}

void VehicleEditor::end_label_edit(const std::string& key, const std::string& typed) {
  // The node shows its value as stored while the edit is judged (a refusal
  // is told with the old value on the screen); an accepted value rebuilds
  // the data tree, whose node then shows the new one.
  if (QTreeWidgetItem* item = VehicleEditorForm::FindItem(form_->dataTree(), key)) {
    // Blocked so that putting back the shown text does not raise itemChanged and queue a second
    // edit.
    const QSignalBlocker quiet(form_->dataTree());
    item->setText(0, VehicleEditorForm::ItemShownText(item));
  }
  // Copied because AfterLabelEdit takes a non-const reference. Its result is not used.
  std::string text = typed;
  (void)session_->AfterLabelEdit(key, text);
}

template <class Action>
void VehicleEditor::run(Action&& action) {
  // Actions can start nested runs, for instance through processEvents. Only the outermost run
  // refreshes the state and tells the failures.
  ++depth_;
  // The editor goes on after a failing action; the failure is told below.
  fecore::SkippedSteps failed;
  failed.run(std::forward<Action>(action));
  --depth_;
  // Failures from nested runs pile up in failed_ until the outermost run ends.
  failed_.add_all(failed);
  if (depth_ != 0) return;
  // After the outermost action, the command state is shown again, the session repaints, and the
  // steps the commands or the drawing skipped join the list.
  show_command_state();
  session_->RepaintStep();
  failed_.add_all(commands_->TakeSkippedSteps());
  failed_.add_all(session_->TakeSkippedDrawingSteps());
  if (failed_.empty()) return;
  const std::string told = std::string(kNotDoneText) + "\r\n" + failed_.text();
  // Cleared before the message is shown, so a run that starts while the message is up does not
  // tell the same failures again.
  failed_.clear();
  parts_.ui.message(told, kEditorTitle, fecore::Icon::Exclamation);
}

// ---- Opening and closing ---------------------------------------------------------

void VehicleEditor::Open(fecore::VehicleListObject& list) {
  // A fresh command object for each Open, bound to this session's selected keys, so command state
  // from an earlier opening does not carry over.
  commands_ = std::make_unique<EditorCommands>(*this, session_->SelectedVehicleKey, session_->SelectedUnitKey);
  // The custom vehicle file is passed on only when Parts supplies a way to get it.
  if (parts_.custom_vehicle_file) operations_->SetCustomVehicleFile(parts_.custom_vehicle_file());
  form_->LayoutEditor();
  session_->Open(list);
  formats_->LoadDrawingFormats();
  show_pane_views();
  show_command_state();
  form_->show();
  // The main window set the busy pointer before opening the editor.
  if (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
}

// Opens the editor and then holds the caller in the form's modal loop until the form closes.
void VehicleEditor::Edit(fecore::VehicleListObject& list) {
  Open(list);
  form_->exec();
}

// Formats are saved before the session unloads. A failed write is told to the user, and the unload
// still goes ahead.
void VehicleEditor::unload() {
  const platform::FileResult written = formats_->SaveDrawingFormats();
  if (!written.ok) parts_.ui.message(written.error, kEditorTitle, fecore::Icon::Exclamation);
  session_->Unload();
}

void VehicleEditor::UpdateDrawing(const std::string& key) {
  // The key picks the board to format, and the session's update flag goes along with it.
  // RepaintStep then repaints; the tests see the flag cleared afterwards.
  formats_->ApplyDrawingFormats(q(key), session_->EditorUpdate.Update);
  session_->RepaintStep();
}

// ---- Showing the commands' state -------------------------------------------------

void VehicleEditor::show_command_state() {
  // Copies caption, enabled and checked from the command state onto every recorded menu action.
  // Toolbar states whose key has no built button are skipped.
  const Actions& t = *actions_;
  const CommandState& s = commands_->State();
  for (const auto& [place, action] : t.items) {
    if (place.first == Menu::Main) continue;
    const MenuItemState& item = s.item(place.first, place.second);
    action->setText(QString::fromStdString(item.caption));
    action->setEnabled(item.enabled);
    action->setChecked(item.checked);
  }
  for (const ToolButtonState& b : s.toolbar()) {
    auto found = t.buttons.find(b.key);
    if (found == t.buttons.end()) continue;
    found->second->setEnabled(b.enabled);
    found->second->setChecked(b.pressed);
  }
}

void VehicleEditor::show_pane_views() {
  // The form's three pane flags follow the command state's pane views.
  const PaneViews& p = commands_->State().panes;
  form_->SetLowerPaneShown(p.vehicleView);
  form_->SetVehicleListShown(p.vehicleList);
  form_->SetVehicleDataShown(p.vehicleData);
}

// ---- EditorHooks ------------------------------------------------------------------

void VehicleEditor::ExecuteEditorCommand(std::string_view key, const std::string& argument) {
  commands_->ExecuteEditorCommand(key, argument);
}

void VehicleEditor::DisableSelectionCommands() { commands_->DisableSelectionCommands(); }

void VehicleEditor::ShowVehiclePanes() { commands_->ShowVehiclePanes(); }

bool VehicleEditor::SaveLoadedVehicle() { return operations_->SaveLoadedVehicle(); }

// ---- EditorActions ----------------------------------------------------------------

EditorFacts VehicleEditor::Facts() const {
  const EditorSession& s = *session_;
  EditorFacts f;
  f.dataLoaded = s.DataLoaded;
  // The key is empty when nothing is loaded.
  f.loadedVehicleKey = s.DataLoaded ? s.GetLoadedVehicleKey() : std::string();
  f.loadedUnitCount = s.LoadedVehicle.NoofVehicleUnits();
  // The clipboard holds a unit when one has been either copied or cut.
  f.clipboardHoldsUnit = !s.CopiedUnitKey.empty() || !s.CutUnitKey.empty();
  f.loadedVehicleChanged = s.LoadedVehicle.DataChanged();
  f.vehicleModified = s.VehicleModified;
  f.unitSelectorIndex = s.UnitIndex;
  f.unitSelectorCount = static_cast<int>(s.UnitEntries.size());
  return f;
}

void VehicleEditor::ShowHelpContents() {
  // Both help and about are optional callbacks; when one is not set, the call does nothing.
  if (parts_.help) parts_.help();
}

void VehicleEditor::ShowAbout() {
  if (parts_.about) parts_.about();
}

void VehicleEditor::CollapseVehicleList() {
  // The folding is done on the session's model of the list and then copied onto the widget's
  // expanded states.
  CollapseVehicleListNodes(session_->ListTree);
  VehicleEditorForm::ApplyExpansion(form_->vehicleListTree(), session_->ListTree);
}

void VehicleEditor::ExpandVehicleList() {
  ExpandVehicleListNodes(session_->ListTree);
  VehicleEditorForm::ApplyExpansion(form_->vehicleListTree(), session_->ListTree);
}

void VehicleEditor::SelectVehicleListNode(const std::string& key) {
  // The node is scrolled into view before the session selects it.
  list_tree_->EnsureVisible(key);
  session_->SelectVehicleListNode(key);
}

void VehicleEditor::BuildVehicleListTree(const std::string& key) { session_->BuildVehicleListTree(key); }

void VehicleEditor::ShowFormatDialog(const std::string& key) {
  // Each change in the dialog updates the drawing under the key the dialog passes back.
  formats_->ShowFormatDialog(
      q(key), form_.get(), [this](const QString& k) { UpdateDrawing(k.toStdString()); }, pickers_);
}

bool VehicleEditor::ConfirmSaveVehicle() { return operations_->ConfirmSaveVehicle(); }

void VehicleEditor::ClearVehicleModified() { session_->VehicleModified = false; }

void VehicleEditor::LoadVehicleFromList(const std::string& key) { session_->LoadVehicleFromList(key); }

void VehicleEditor::CopyVehicle(const std::string& key) { operations_->CopyVehicle(key); }
void VehicleEditor::DeleteVehicle(const std::string& key) { operations_->DeleteVehicle(key); }
void VehicleEditor::RenameVehicle(const std::string& key) { operations_->RenameVehicle(key); }
void VehicleEditor::ImportVehicles() { operations_->ImportVehicles(); }
void VehicleEditor::ExportSelectedVehicle(const std::string& key) { operations_->ExportSelectedVehicle(key); }
void VehicleEditor::CutUnit(const std::string& key) { operations_->CutUnit(key); }
void VehicleEditor::CopyUnit(const std::string& key) { operations_->CopyUnit(key); }
void VehicleEditor::PasteUnit(const std::string& key) { operations_->PasteUnit(key); }
void VehicleEditor::DeleteUnit(const std::string& key) { operations_->DeleteUnit(key); }
void VehicleEditor::SaveCustomVehicle(const std::string& key) { operations_->SaveCustomVehicle(key); }

bool VehicleEditor::SaveVehicleAsNew(std::string& name, std::string& description) {
  return operations_->SaveVehicleAsNew(name, description);
}

std::string VehicleEditor::SyncLoadedVehicleCodeByName(const std::string& name) {
  return operations_->SyncLoadedVehicleCodeByName(name);
}

// The kind is narrowed to 16 bits for the printing code.
void VehicleEditor::PrintEditorItem(int kind) { printing_->PrintEditorItem(static_cast<std::int16_t>(kind)); }

void VehicleEditor::ProcessPendingEvents() { QApplication::processEvents(); }

void VehicleEditor::SetUnitSelectorIndex(int index) { session_->SetUnitIndex(index); }

// The pane flags are taken from the command state before the form lays out, so that the layout
// sees the current visibility. The same holds for the two methods below.
void VehicleEditor::LayoutUnitPane() {
  show_pane_views();
  form_->LayoutUnitPane();
}

void VehicleEditor::LayoutVehiclePane() {
  show_pane_views();
  form_->LayoutVehiclePane();
}

void VehicleEditor::LayoutPanesVertically() {
  show_pane_views();
  form_->LayoutPanesVertically();
}

void VehicleEditor::CloseEditor() { form_->close(); }

// ---- PointerView ------------------------------------------------------------------

void VehicleEditor::SetBusy(bool busy) {
  // Qt keeps override cursors on a stack, so each SetBusy(true) needs a SetBusy(false) to pop it
  // again.
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void VehicleEditor::set_status_text(std::string_view text) { form_->statusPanel()->setText(q(text)); }

// ---- PrintSubject -----------------------------------------------------------------

const fecore::VehicleObject* VehicleEditor::LoadedVehicle() const {
  // Null when no vehicle is loaded.
  return session_->DataLoaded ? &session_->LoadedVehicle : nullptr;
}

int VehicleEditor::SelectedUnitIndex() const { return session_->UnitIndex; }

void VehicleEditor::SelectUnit(int list_index) { session_->SetUnitIndex(list_index); }

double VehicleEditor::SideOriginX() const { return session_->S.x; }

PrintBoard& VehicleEditor::UnitBoard() { return *unit_print_; }

PrintBoard& VehicleEditor::VehicleBoard() { return *vehicle_print_; }

void VehicleEditor::ProcessEvents() { QApplication::processEvents(); }

}  // namespace feeditor

// The editor bound together offscreen: a vehicle of the library loaded onto
// the real boards, a dimension edited on the unit board, and the window as a
// road designer sees it.

#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "frontend/drawing/board/drawing_board.hpp"
#include "frontend/editor/operations/tests/scripted_dialogs.hpp"
#include "frontend/editor/printing/qt_print_setup.hpp"
#include "frontend/editor/printing/tests/pdf_print_setup.hpp"
#include "frontend/main/dialogs/tests/qt_support.hpp"
#include "frontend/editor/window/vehicle_editor.hpp"
#include "platform/tests/temp_dir.hpp"

namespace feeditor {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// The standard vehicles as installed.
void LoadStandardVehicles(fecore::VehicleListObject& list, fecore::MessageUi& ui) {
  // The status line records what the loader reports instead of showing it. The loader sets the
  // unexpected flag, which nothing here reads.
  fecore::RecordingStatusLine status;
  bool unexpected = false;
  // The binary folder is given by a macro at build time.
  fecore::LoadVehicleFile(KURVO_BIN_DIR "/VEHICLES.STD", list, fecore::kStandardList, unexpected, ui, status);
  // Codes are given out after the load, and VehicleKeyNamed below builds the tree keys from them.
  fecore::ReCodeAllVehicles(list);
}

// Returns the list tree's key for a vehicle: "lv" followed by its code, so code 12 gives "lv12".
// An empty string means that no vehicle has that name, and callers check for it.
std::string VehicleKeyNamed(const fecore::VehicleListObject& list, const std::string& name) {
  std::int16_t kind = 0;
  std::int16_t index = 0;
  if (!list.DoesVehicleExist(name, kind, index)) return {};
  // The kind tells whether the index counts in the standard list or in the custom one.
  const fecore::VehicleObject* v = kind == fecore::kStandardList ? list.StdVehicle(index) : list.CustomVehicle(index);
  return "lv" + std::to_string(v->VehicleCode());
}

// The text of the data tree's node under the unit node that begins with `name`.
std::string UnitParameterText(QTreeWidget* tree, const std::string& unitKey, const std::string& name) {
  // Returns a diagnostic text instead of failing, so that an assertion on the result shows what
  // was missing.
  QTreeWidgetItem* unit = VehicleEditorForm::FindItem(tree, unitKey);
  if (!unit) return "(no unit node " + unitKey + ")";
  for (int i = 0; i < unit->childCount(); ++i) {
    const std::string text = unit->child(i)->text(0).toStdString();
    // rfind from position 0 is a prefix test. With name FO it matches "FO = 2.500" but not "FOX =
    // 1", because " = " is part of the prefix.
    if (text.rfind(name + " = ", 0) == 0) return text;
  }
  return "(no " + name + ")";
}

// Each test gets a fresh editor opened on the standard vehicles, with scripted dialogs and PDF
// printing into a temporary folder.
struct Editor {
  QApplication& app = fedialogs::testing::application();  // offscreen
  TempDir dir;
  fecore::ScriptedMessageUi ui;
  testing::ScriptedNameDialog names;
  testing::ScriptedFilePicker picker;
  // The %1 in the pattern numbers the PDFs one per print; the tests look for print-1.pdf.
  testing::PdfPrintSetup print{dir.file("print-%1.pdf")};
  fecore::VehicleListObject list;
  // Members are initialised in declaration order, and parts() reads dir, ui, names, picker and
  // print. All of them are declared above this line, so they exist before the editor is built.
  std::unique_ptr<VehicleEditor> owned = std::make_unique<VehicleEditor>(parts());
  VehicleEditor& editor = *owned;

  VehicleEditor::Parts parts() {
    // Each pointer is set to a scripted double. The editor's constructor makes its own Qt dialogs
    // only for pointers left null, so no real dialog opens.
    VehicleEditor::Parts p(ui);
    p.formats_folder = dir.file("config");
    p.names = &names;
    p.picker = &picker;
    p.print_setup = &print;
    return p;
  }

  Editor() {
    // The C locale makes numbers use '.' as the decimal point, which texts such as "FO = 2.500"
    // expect.
    QLocale::setDefault(QLocale::c());
    LoadStandardVehicles(list, ui);
    // Clears any change flag the load left, so tests can check that edits in the editor never mark
    // the caller's list.
    list.SetDataChanged(false);
    editor.Open(list);
    QApplication::processEvents();
  }
  ~Editor() {
    ui.answers.push_back(fecore::Answer::No);  // should the close ask, nothing is saved
    editor.form().close();
  }

  // Loads through the same command the list uses, with the vehicle's key as its argument. A
  // failing ASSERT only returns from this helper, and the test goes on after it.
  void Load(const std::string& name) {
    const std::string key = VehicleKeyNamed(list, name);
    ASSERT_FALSE(key.empty()) << name;
    editor.ExecuteEditorCommand("MNUVEHLIST_LOAD", key);
    QApplication::processEvents();
  }
};

// Like UnitParameterText, but returns the node itself, or nullptr when the unit or the parameter
// is missing.
QTreeWidgetItem* UnitParameterItem(QTreeWidget* tree, const std::string& unitKey, const std::string& name) {
  QTreeWidgetItem* unit = VehicleEditorForm::FindItem(tree, unitKey);
  for (int i = 0; unit && i < unit->childCount(); ++i)
    if (unit->child(i)->text(0).startsWith(QString::fromStdString(name + " = "))) return unit->child(i);
  return nullptr;
}

TEST(VehicleEditor, ALabelTypedInTheDataTreeIsStoredOrGivesTheNodeItsTextBack) {
  Editor e;
  e.Load("WB-20D");
  QTreeWidget* tree = e.editor.form().dataTree();
  const std::string unit1 = "vu" + std::to_string(e.editor.session().LoadedVehicle.VehicleUnit(1)->VehicleUnitCode());
  QTreeWidgetItem* fo = UnitParameterItem(tree, unit1, "FO");
  ASSERT_NE(fo, nullptr);
  EXPECT_TRUE(fo->flags() & Qt::ItemIsEditable);
  // Unit nodes carry no edit flag; only parameter nodes whose tag allows it do.
  EXPECT_FALSE(VehicleEditorForm::FindItem(tree, unit1)->flags() & Qt::ItemIsEditable) << "unit nodes keep their text";
  const QString before = fo->text(0);

  // The editor judges a label edit in a queued call after itemChanged, so events are processed
  // before the check.
  fo->setText(0, "LA = 3");  // another parameter's name: refused
  QApplication::processEvents();
  EXPECT_EQ(UnitParameterText(tree, unit1, "FO"), before.toStdString());
  EXPECT_FALSE(e.editor.session().VehicleModified);

  // A lower-case name is accepted, and the node comes back showing three decimals.
  UnitParameterItem(tree, unit1, "FO")->setText(0, "fo = 2.5");
  QApplication::processEvents();
  EXPECT_EQ(UnitParameterText(tree, unit1, "FO"), "FO = 2.500");
  EXPECT_DOUBLE_EQ(e.editor.session().LoadedVehicle.VehicleUnit(1)->FO(), 2.5);
  EXPECT_TRUE(e.editor.session().VehicleModified);
}

// WB-15 has tandems: DA3 typed on a unit of two axles (F2, 12.5, Enter in
// the data tree) and a negative front overhang typed on the unit board are
// refused, each with its reason, and the values stay; LA typed past the
// body's rear end is kept with a warning that says by how much.
TEST(VehicleEditor, ARefusedEditSaysWhyAndKeepsTheValueAnAxleBehindTheBodyIsWarnedOf) {
  Editor e;
  e.Load("WB-15");
  ASSERT_TRUE(e.editor.session().DataLoaded);
  QTreeWidget* tree = e.editor.form().dataTree();
  const fecore::VehicleUnitObject& tractor = *e.editor.session().LoadedVehicle.VehicleUnit(1);
  const std::string unit1 = "vu" + std::to_string(tractor.VehicleUnitCode());
  // DA3 starts at 0 on this unit.
  ASSERT_EQ(UnitParameterText(tree, unit1, "DA3"), "DA3 = 0.000");
  // Messages left by the load are cleared, so the counts below count only this test's edits.
  e.ui.shown.clear();

  // A label with no "name =" part is taken as a value for the node's own parameter, as the message
  // below shows.
  UnitParameterItem(tree, unit1, "DA3")->setText(0, "12.5");
  QApplication::processEvents();
  EXPECT_EQ(UnitParameterText(tree, unit1, "DA3"), "DA3 = 0.000");
  ASSERT_EQ(e.ui.shown.size(), 1u);
  EXPECT_EQ(e.ui.shown[0].title, "Kurvo Graphical Editor");
  EXPECT_EQ(e.ui.shown[0].text,
            "DA3 = 12.5 is not taken: DA3 is the distance between the third and fourth trailing axles, and this unit "
            "has no third trailing axle while DA2 is 0. Set DA2 first. DA3 stays 0 m.");
  EXPECT_FALSE(e.editor.session().VehicleModified);

  const std::string fo = UnitParameterText(tree, unit1, "FO");
  // The board's signal is connected without queueing, so the refusal is handled before emit
  // returns and needs no processEvents.
  emit e.editor.form().unitBoard().ItemEdited("FO", -1.5);
  EXPECT_EQ(UnitParameterText(tree, unit1, "FO"), fo);
  ASSERT_EQ(e.ui.shown.size(), 2u);
  EXPECT_EQ(e.ui.shown[1].text, "FO = -1.5 is not taken: FO cannot be less than 0. FO stays 0.9 m.");
  EXPECT_FALSE(e.editor.session().VehicleModified);

  // LR 5.75, DA1 1.3: LA 6.25 puts the tandem's middle 1.15 behind the body.
  UnitParameterItem(tree, unit1, "LA")->setText(0, "LA = 6.25");
  QApplication::processEvents();
  EXPECT_EQ(UnitParameterText(tree, unit1, "LA"), "LA = 6.250");
  ASSERT_EQ(e.ui.shown.size(), 3u);
  // Only the part of the warning that carries the overhang and the kept value is checked.
  EXPECT_NE(e.ui.shown[2].text.find("a rear overhang of -1.150 m. The value is kept"), std::string::npos)
      << e.ui.shown[2].text;
  EXPECT_TRUE(e.editor.session().VehicleModified);
  EXPECT_FALSE(e.list.DataChanged()) << "an edit stays in the editor until it is saved";
}

// Finds the first action anywhere under the window whose text matches exactly, or nullptr.
// Captions come from the command state, so the search is by the caption shown at that moment.
QAction* ActionNamed(QWidget* window, const QString& text) {
  for (QAction* a : window->findChildren<QAction*>())
    if (a->text() == text) return a;
  return nullptr;
}

TEST(VehicleEditor, ThePaneButtonsHideAndShowThePanesAndTheMenusFollow) {
  Editor e;
  VehicleEditorForm& f = e.editor.form();
  QAction* viewItem = nullptr;
  for (QAction* a : f.menuBar()->actions())
    if (a->text() == "View") viewItem = a;
  ASSERT_NE(viewItem, nullptr);
  // The vehicle list entry is the first action of the View menu.
  QAction* listItem = viewItem->menu()->actions().value(0);
  ASSERT_EQ(listItem->text(), "Vehicle List");
  EXPECT_TRUE(listItem->isChecked());

  f.vehiclePaneToolbar()->actions().value(0)->trigger();  // the vehicle view's Close
  EXPECT_FALSE(f.control(EditorControl::picVeh0)->isVisibleTo(&f));
  // QRect::bottom is top + height − 1, so adding 1 gives the row just below the unit pane, where
  // the status bar must start.
  EXPECT_EQ(f.control(EditorControl::picVehUnit0)->geometry().bottom() + 1, f.statusBar()->y());
  // While its pane is hidden, the list entry is both disabled and unchecked.
  EXPECT_FALSE(listItem->isEnabled());
  EXPECT_FALSE(listItem->isChecked());

  QAction* viewButton = ActionNamed(&f, "Vehicle View");
  ASSERT_NE(viewButton, nullptr);
  EXPECT_FALSE(viewButton->isChecked());
  viewButton->trigger();
  EXPECT_TRUE(viewButton->isChecked());
  EXPECT_TRUE(f.vehicleBoard().isVisibleTo(&f));
  EXPECT_FALSE(f.vehicleListTree()->isVisibleTo(&f)) << "the view comes back without the list";
  EXPECT_EQ(f.vehicleBoard().width(), f.control(EditorControl::picVeh0)->width());

  f.dataPaneToolbar()->actions().value(0)->trigger();  // the data tree's Close
  EXPECT_FALSE(f.dataTree()->isVisibleTo(&f));
  EXPECT_EQ(f.unitBoard().width(), f.control(EditorControl::picVehUnit0)->width());
}

TEST(VehicleEditor, TheUnitSelectorTheDataTreeAndThePrintMenuFollowTheChosenUnit) {
  Editor e;
  e.Load("WB-20D");
  VehicleEditorForm& f = e.editor.form();
  // Previous and Next are the first two actions of the unit pane's toolbar. At unit 1, Previous
  // starts disabled.
  QAction* previous = f.unitPaneToolbar()->actions().value(0);
  QAction* next = f.unitPaneToolbar()->actions().value(1);
  EXPECT_FALSE(previous->isEnabled());
  EXPECT_TRUE(next->isEnabled());
  next->trigger();
  EXPECT_EQ(f.unitSelector()->currentText(), "Unit 2");
  EXPECT_TRUE(previous->isEnabled());
  // The captions of the print menu entries follow the chosen unit.
  EXPECT_NE(ActionNamed(&f, "Unit 2 Drawing"), nullptr);
  EXPECT_NE(ActionNamed(&f, "Unit 2 Data"), nullptr);
  const std::string unit2 = "vu" + std::to_string(e.editor.session().LoadedVehicle.VehicleUnit(2)->VehicleUnitCode());
  // The data tree's current node follows to the chosen unit's node.
  EXPECT_EQ(VehicleEditorForm::ItemKey(f.dataTree()->currentItem()), unit2);

  // A parameter of unit 4 clicked in the data tree: the board shows unit 4
  // and the status bar the parameter's definition.
  const std::string unit4 = "vu" + std::to_string(e.editor.session().LoadedVehicle.VehicleUnit(4)->VehicleUnitCode());
  QTreeWidgetItem* la = UnitParameterItem(f.dataTree(), unit4, "LA");
  ASSERT_NE(la, nullptr);
  // The click is emitted directly; the editor's handler is a direct connection and runs before
  // emit returns.
  emit f.dataTree()->itemClicked(la, 0);
  EXPECT_EQ(f.unitSelector()->currentText(), "Unit 4");
  EXPECT_FALSE(next->isEnabled());
  EXPECT_FALSE(f.statusPanel()->text().isEmpty());
  EXPECT_TRUE(f.statusPanel()->text().startsWith("LA")) << f.statusPanel()->text().toStdString();
}

// A node reached with the keyboard is taken as a click on it: the unit
// selector, the unit board and the status bar follow, and the node stays the
// current one, so that the next key goes on from there.
TEST(VehicleEditor, AKeyboardMoveInTheDataTreeIsTakenAsAClickOnTheNode) {
  Editor e;
  e.Load("WB-15");
  VehicleEditorForm& f = e.editor.form();
  QTreeWidget* tree = f.dataTree();
  const fecore::VehicleObject& v = e.editor.session().LoadedVehicle;
  const std::string unit1 = "vu" + std::to_string(v.VehicleUnit(1)->VehicleUnitCode());
  const std::string unit2 = "vu" + std::to_string(v.VehicleUnit(2)->VehicleUnitCode());
  // Expanding both units makes their parameter nodes reachable with the arrow keys.
  VehicleEditorForm::FindItem(tree, unit1)->setExpanded(true);
  VehicleEditorForm::FindItem(tree, unit2)->setExpanded(true);
  // Setting the current node with no mouse button held is itself taken as a click, which is why
  // the selector shows Unit 1 afterwards.
  tree->setCurrentItem(VehicleEditorForm::FindItem(tree, "us01_01"));  // unit 1's W, its last node
  ASSERT_EQ(f.unitSelector()->currentText(), "Unit 1");

  struct Move {
    Qt::Key key;
    std::string lands_on;  // the current node's key afterwards
    const char* unit;      // the selector's text
    bool definition;       // the status bar shows a definition
  };
  // Each step starts where the one before it landed, so the order of the rows matters.
  const Move moves[] = {
      {Qt::Key_Down, unit2, "Unit 2", false},
      {Qt::Key_Up, "us01_01", "Unit 1", true},  // back into unit 1, not onto its unit node
      {Qt::Key_End, "us02_01", "Unit 2", true},
      {Qt::Key_Home, "Root", "Unit 2", false},
      {Qt::Key_Down, "Spec", "Unit 2", false},
      {Qt::Key_Down, "vs0", "Unit 1", true},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.lands_on);
    // keyClick sends a press and a release with no mouse button held. The editor's
    // currentItemChanged handler therefore takes the move as a click.
    QTest::keyClick(tree, m.key);
    EXPECT_EQ(VehicleEditorForm::ItemKey(tree->currentItem()), m.lands_on);
    EXPECT_EQ(f.unitSelector()->currentText().toStdString(), m.unit);
    // The session counts units from 1 and the selector counts from 0.
    EXPECT_EQ(e.editor.session().ShownUnit(), f.unitSelector()->currentIndex() + 1);
    EXPECT_EQ(!f.statusPanel()->text().isEmpty(), m.definition) << f.statusPanel()->text().toStdString();
    EXPECT_NE(ActionNamed(&f, QString::fromLatin1(m.unit) + " Drawing"), nullptr);
  }
}

// In the vehicle list too: the vehicle the keys move to is the one the load
// command loads.
TEST(VehicleEditor, AVehicleReachedWithTheKeyboardIsTheOneLoaded) {
  Editor e;
  VehicleEditorForm& f = e.editor.form();
  QTreeWidget* tree = f.vehicleListTree();
  // Setting the current node counts as a click and makes WB-12 the chosen vehicle before the key
  // moves.
  tree->setCurrentItem(VehicleEditorForm::FindItem(tree, VehicleKeyNamed(e.list, "WB-12")));
  QTest::keyClick(tree, Qt::Key_Down);
  // The vehicle below WB-12 in the list is WB-15.
  ASSERT_EQ(VehicleEditorForm::ItemKey(tree->currentItem()), VehicleKeyNamed(e.list, "WB-15"));
  QAction* load = ActionNamed(&f, "Load Vehicle");
  ASSERT_NE(load, nullptr);
  EXPECT_TRUE(load->isEnabled());
  // The load takes the chosen vehicle, which the Down key has just changed.
  load->trigger();
  EXPECT_EQ(e.editor.session().LoadedVehicle.VehicleName(), "WB-15");
}

// Enter (either key) on a vehicle in the list loads it, as a double click
// does; on a group it loads nothing.
TEST(VehicleEditor, EnterOnAVehicleInTheListLoadsIt) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* node;  // a vehicle's name, or a node's key
    const char* loaded;
  } cases[] = {
      {Qt::Key_Return, Qt::NoModifier, "WB-15", "WB-15"},
      {Qt::Key_Enter, Qt::KeypadModifier, "WB-20D", "WB-20D"},  // the keypad's
      {Qt::Key_Return, Qt::NoModifier, "Standard", ""},
  };
  // A fresh editor for each case, so a vehicle loaded in one case cannot affect the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.node);
    Editor e;
    QTreeWidget* tree = e.editor.form().vehicleListTree();
    std::string key = VehicleKeyNamed(e.list, c.node);
    // A group node has no vehicle of its name, so the name is used as the key as it stands.
    if (key.empty()) key = c.node;
    tree->setFocus();
    tree->setCurrentItem(VehicleEditorForm::FindItem(tree, key));
    QTest::keyClick(tree, c.key, c.modifiers);
    QApplication::processEvents();
    EXPECT_EQ(e.editor.session().LoadedVehicle.VehicleName(), c.loaded);
    // An empty expected name means nothing may be loaded.
    EXPECT_EQ(e.editor.session().DataLoaded, *c.loaded != '\0');
  }
}

TEST(VehicleEditor, ThePrintMenuPrintsTheDefinitionsOfTheLoadedVehicle) {
  Editor e;
  VehicleEditorForm& f = e.editor.form();
  QAction* definitions = ActionNamed(&f, "Parameters Definition");
  ASSERT_NE(definitions, nullptr);
  e.Load("WB-20D");
  definitions->trigger();
  // The first print must leave a PDF that is not empty.
  ASSERT_TRUE(fs::exists(e.dir.file("print-1.pdf")));
  EXPECT_GT(fs::file_size(e.dir.file("print-1.pdf")), 0u);
}

// A step of a command that fails is passed over, and the editor goes on;
// when the user's action has ended they hear once what did not happen.
TEST(VehicleEditor, AFailedStepOfACommandIsToldOnceWhenTheActionEnds) {
  Editor e;
  e.Load("WB-20D");
  // With a failure text set, the print setup's dialog step fails.
  e.print.dialog_failure = "the printer dialog cannot open";
  QAction* definitions = ActionNamed(&e.editor.form(), "Parameters Definition");
  ASSERT_NE(definitions, nullptr);
  definitions->trigger();
  ASSERT_EQ(e.ui.shown.size(), 1u);
  // The message is the not-done text, a CR LF, and then the failed step's own text.
  EXPECT_EQ(e.ui.shown[0].text, std::string(kNotDoneText) + "\r\nthe printer dialog cannot open");
  EXPECT_EQ(e.ui.shown[0].title, kEditorTitle);
  EXPECT_FALSE(fs::exists(e.dir.file("print-1.pdf")));

  e.print.dialog_failure.clear();
  definitions->trigger();
  // The count stays at 1 because a run with no failure adds no message.
  EXPECT_EQ(e.ui.shown.size(), 1u) << "a command that works says nothing";
  EXPECT_TRUE(fs::exists(e.dir.file("print-1.pdf")));
}

TEST(VehicleEditor, ClosingWithAnUnsavedEditAsksAndNoLeavesTheCallersListAsItWas) {
  Editor e;
  e.Load("WB-20D");
  // An edit on the unit board marks the loaded vehicle as modified, so closing asks about saving.
  emit e.editor.form().unitBoard().ItemEdited("FO", 2.0);
  // Cancel keeps the window open.
  e.ui.answers = {fecore::Answer::Cancel};
  e.editor.form().close();
  EXPECT_TRUE(e.editor.form().isVisible());
  ASSERT_EQ(e.ui.shown.size(), 1u);
  EXPECT_EQ(e.ui.shown[0].title, "Kurvo Graphical Editor - Confirm Save");
  // No closes the window without saving. The caller's list keeps its own FO and its unchanged
  // flag.
  e.ui.answers = {fecore::Answer::No};
  e.editor.form().close();
  EXPECT_FALSE(e.editor.form().isVisible());
  EXPECT_FALSE(e.list.DataChanged());
  std::int16_t kind = 0;
  std::int16_t index = 0;
  ASSERT_TRUE(e.list.DoesVehicleExist("WB-20D", kind, index));
  EXPECT_NE(e.list.StdVehicle(index)->VehicleUnit(1)->FO(), 2.0);
}

TEST(VehicleEditor, AFormatIsAppliedToItsBoardAndStoredWhenTheEditorCloses) {
  Editor e;
  e.Load("WB-20D");
  // Starting from the board's current format leaves the outline colour as the only difference.
  e.editor.formats().Properties() = FormatOfBoard(e.editor.form().unitBoard());
  e.editor.formats().Properties().OutlineColor = 16711680;  // blue
  // The format is applied under the unit view's key only, so the vehicle board keeps its outline.
  e.editor.UpdateDrawing("MNUOPTIONS_UNITVIEW");
  EXPECT_EQ(e.editor.form().unitBoard().OutlineColor(), 16711680);
  EXPECT_NE(e.editor.form().vehicleBoard().OutlineColor(), 16711680);
  EXPECT_FALSE(e.editor.session().EditorUpdate.Update) << "the repaint has run";
  e.editor.form().close();
  // Closing writes the formats into the config folder given in Parts.
  const std::string ini = TempDir::read_file(e.dir.file("config/KurvoEditor.ini"));
  EXPECT_NE(ini.find("OutLine=16711680_1_0"), std::string::npos) << ini;
}

TEST(VehicleEditor, TheListTreeFoldsBelowItsRootAndOpensAgain) {
  Editor e;
  VehicleEditorForm& f = e.editor.form();
  QTreeWidgetItem* root = f.vehicleListTree()->topLevelItem(0);
  QTreeWidgetItem* standard = VehicleEditorForm::FindItem(f.vehicleListTree(), "Standard");
  ASSERT_NE(standard, nullptr);
  // Collapsing folds everything below the root and leaves the root itself expanded.
  ActionNamed(&f, "Collapse Vehicle List")->trigger();
  EXPECT_TRUE(root->isExpanded());
  EXPECT_FALSE(standard->isExpanded());
  ActionNamed(&f, "Expand Vehicle List")->trigger();
  EXPECT_TRUE(standard->isExpanded());
  // Expanding opens Standard and its first child as well.
  EXPECT_TRUE(standard->child(0)->isExpanded());
}

TEST(VehicleEditor, TheWindowWithAVehicleLoadedAsTheUserSeesIt) {
  Editor e;
  e.Load("WB-20D");
  VehicleEditorForm& f = e.editor.form();
  // The selector has one entry per unit of the loaded vehicle.
  EXPECT_EQ(f.unitSelector()->count(), e.editor.session().LoadedVehicle.NoofVehicleUnits());
  EXPECT_EQ(f.unitSelector()->currentText(), "Unit 1");
  EXPECT_GT(f.unitBoard().DrawingData().NoOfLines(), 0);
  EXPECT_GT(f.vehicleBoard().DrawingData().NoOfLines(), 0);
  // The loaded vehicle is shown bold in the list.
  EXPECT_TRUE(VehicleEditorForm::FindItem(f.vehicleListTree(), VehicleKeyNamed(e.list, "WB-20D"))->font(0).bold());
  const fs::path dir = KURVO_ARTIFACTS_DIR;
  fs::create_directories(dir);
  // The screenshot goes to the artifacts folder, which is created if it is missing.
  const fs::path shot = dir / "editor-wb-20d.png";
  ASSERT_TRUE(f.grab().save(QString::fromStdString(shot.string())));
}

}  // namespace
}  // namespace feeditor

/*
 * Tests EditorSession through RecordingEditorViews. Each test builds an Editor: a three-vehicle
 * library, a session opened on it, and a cleared log. It drives the session with loads, unit
 * moves, edits, clicks and close requests, then reads the recorded views. Two helpers turn results
 * into text for exact comparison: written gives the bytes the vehicle file writer produces for a
 * list, and drawn gives every line of a drawing. Expected builds drawings from its own copy of a
 * vehicle, so board contents are checked against an assembly made without the session.
 */
#include "frontend/editor/session/editor_session.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "frontend/drawing/tests/vehicle_fixture.hpp"
#include "frontend/editor/param_table.hpp"
#include "frontend/editor/session/recording_views.hpp"

namespace feeditor {
namespace {

using fedrawing::testing::make_vehicle;
using fedrawing::testing::UnitSpec;

// Unit 1 of SEMI19 and BDOUBLE. Its FO of 1.4 is the value unit 1 must keep when another unit is
// edited.
constexpr UnitSpec kPrimeMover{.FO = 1.4, .w = 1.25, .Tr = 1.25, .LR = 7.5, .LT = 4.0, .LA = 4.5, .DA1 = 1.3};
constexpr UnitSpec kTrailer{.FO = 1.0, .w = 1.25, .Tr = 1.25, .LR = 9.0, .LT = 8.0, .LA = 6.0, .DA1 = 1.2};
constexpr UnitSpec kLastTrailer{.FO = 1.0, .w = 1.3, .Tr = 1.3, .LR = 9.0, .LT = 0.0, .LA = 6.0, .DA1 = 1.2};
constexpr UnitSpec kRigid{.FO = 1.2, .w = 1.25, .Tr = 1.25, .LR = 9.0, .LT = 0.0, .LA = 5.5, .DA1 = 1.3};

// The caller's library: two standard vehicles and one custom vehicle.
void fill_library(fecore::VehicleListObject& list) {
  // The standard list holds SEMI19 (two units), then RIGID12 (one unit); the custom list holds
  // BDOUBLE (three units). After recoding their keys are lv1001, lv1002 and lv2001.
  list.AddStdVehicle();
  make_vehicle(*list.StdVehicle(1), 1.0, 0.3, {kPrimeMover, kTrailer});
  list.StdVehicle(1)->SetVehicleName("SEMI19");
  list.StdVehicle(1)->SetVehicleIdentifier("19 m semi-trailer");
  list.StdVehicle(1)->SetMSA(35.0);
  list.AddStdVehicle();
  make_vehicle(*list.StdVehicle(2), 0.0, 0.0, {kRigid});
  list.StdVehicle(2)->SetVehicleName("RIGID12");
  list.AddCustomVehicle();
  make_vehicle(*list.CustomVehicle(1), 1.0, 0.3, {kPrimeMover, kTrailer, kLastTrailer});
  list.CustomVehicle(1)->SetVehicleName("BDOUBLE");
  // The codes set here are what every key in the tests is built from, e.g. vu100102 for SEMI19's
  // unit 2.
  fecore::ReCodeAllVehicles(list);
  // Cleared, so tests can check that only a copy back sets the caller's flag.
  list.SetDataChanged(false);
}

// The list as the front end's vehicle file writer writes it: the standard
// file's bytes, then the custom file's.
std::string written(const fecore::VehicleListObject& list) {
  // Tests run side by side: each process writes to a folder of its own.
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / ("editor_session_test." + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  fecore::ScriptedMessageUi ui;
  fecore::RecordingStatusLine status;
  std::string all;
  // Both lists are written, standard then custom, so a change in either one shows in the result.
  for (std::int16_t kind : {fecore::kStandardList, fecore::kCustomList}) {
    const std::string file = (dir / ("list" + std::to_string(kind))).string();
    EXPECT_TRUE(fecore::SaveVehicleFile(file, list, kind, ui, status));
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A separator after each file keeps the two files' bytes from running together in one string.
    all += bytes.str() + "\n--\n";
  }
  // Removed after reading, so the next call starts with an empty folder.
  std::filesystem::remove_all(dir);
  return all;
}

// Every line and dimension line of a drawing, to compare two drawings.
std::string drawn(const fedrawing::EdgeListClass& list) {
  std::string out;
  // 160 bytes hold one line's four numbers at four decimals each.
  char buf[160];
  // Edge lists count from 1, so the loops run from 1 to the count inclusive.
  for (int i = 1; i <= list.NoOfLines(); ++i) {
    const auto& e = *list.LineEdge(i);
    // L marks drawing lines and D marks dimension lines, so a line moved from one list to the
    // other changes the text.
    std::snprintf(buf, sizeof buf, "L %.4f %.4f %.4f %.4f\n", e.StartPoint()->x(), e.StartPoint()->Y(),
                  e.EndPoint()->x(), e.EndPoint()->Y());
    out += buf;
  }
  for (int i = 1; i <= list.NoOfDimLines(); ++i) {
    const auto& e = *list.DimLineEdge(i);
    std::snprintf(buf, sizeof buf, "D %.4f %.4f %.4f %.4f\n", e.StartPoint()->x(), e.StartPoint()->Y(),
                  e.EndPoint()->x(), e.EndPoint()->Y());
    out += buf;
  }
  return out;
}

// What the boards should show, assembled apart from the session.
struct Expected {
  // Works on its own copy, so building the drawing cannot touch the session's vehicle.
  explicit Expected(const fecore::VehicleObject& source) {
    source.CopyDataTo(vehicle);
    drawing.BuildVehicleDrawing(vehicle);
  }
  std::string unit(int n) {
    fedrawing::RecordingBoard board;
    // Unit n, counted from 1, at the default side origin and at the plan origin that
    // ComputeDrawingOrigins gives for that unit.
    drawing.AssembleUnitDrawing(n, fedrawing::kDefaultSideOrigin, origin(n), board);
    return drawn(board.data);
  }
  std::string whole(fecore::PlanPoint plan) {
    fedrawing::RecordingBoard board;
    // The plan origin is passed in: after a load the vehicle board uses the default, and after an
    // edit it uses the edited unit's origin.
    drawing.AssembleVehicleDrawing(vehicle, fedrawing::kDefaultSideOrigin, plan, board);
    return drawn(board.data);
  }
  fecore::PlanPoint origin(int n) const {
    return fedrawing::ComputeDrawingOrigins(vehicle, n, fedrawing::kDefaultSideOrigin.y,
                                            fedrawing::kDefaultPlanOrigin.x);
  }
  fecore::VehicleObject vehicle;
  // Uses the C locale, the same one Editor gives the session, so dimension texts are formatted
  // alike.
  fedrawing::EditorDwgData drawing{fedrawing::DimTextFormat(QLocale::c())};
};

struct Editor {
  Editor() {
    fill_library(caller);
    // Open runs before the log is cleared, so each test sees only the calls it causes.
    session.Open(caller);
    views.log.clear();
  }
  fecore::VehicleListObject caller;
  // Declared before session, so the views are built before the session and destroyed after it,
  // since the session holds references to them.
  RecordingEditorViews views;
  EditorSession session{views.views(), QLocale::c()};
};

// The question the session asks for SEMI19, the vehicle the close tests load.
const std::string kQuestion = "Vehicle  SEMI19  has been changed.\r Would you like to save changes?";

TEST(EditorSession, OpeningLeavesTheCallersListAsItWas) {
  // Runs with the flag both false and true, to show that Open neither sets nor clears it.
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed);
    fecore::VehicleListObject caller;
    fill_library(caller);
    caller.SetDataChanged(changed);
    const std::string before = written(caller);
    RecordingEditorViews views;
    EditorSession session(views.views(), QLocale::c());
    session.Open(caller);

    EXPECT_EQ(caller.DataChanged(), changed);
    EXPECT_EQ(written(caller), before);
    // The working list is written byte for byte the same as the caller's list.
    EXPECT_EQ(written(session.WorkingVehicleList), before);
    EXPECT_FALSE(session.DataLoaded);
    EXPECT_FALSE(session.VehicleModified);
    EXPECT_EQ(session.UnitIndex, -1);
    // The list tree shows the working list; nothing is loaded or bold.
    ASSERT_EQ(views.list_tree.shown.children.size(), 2u);
    // Group 0 holds the standard vehicles and group 1 the custom one.
    EXPECT_EQ(views.list_tree.shown.children[0].children[1].key, "lv1002");
    EXPECT_EQ(views.list_tree.shown.children[1].children[0].key, "lv2001");
    EXPECT_EQ(views.list_tree.bold, "");
    // Editing the working copy leaves the caller's list alone.
    session.WorkingVehicleList.StdVehicle(1)->SetDKP(7.0);
    EXPECT_EQ(written(caller), before);
    EXPECT_EQ(caller.DataChanged(), changed);
  }
}

TEST(EditorSession, LoadingShowsUnitOneWithDragMarksAndTheWholeVehicleWithout) {
  Editor e;
  e.session.LoadVehicleFromList("lv1001");
  const fecore::VehicleObject& source = *e.session.WorkingVehicleList.StdVehicle(1);
  Expected want(source);

  // Vehicle points at the entry in the working list, while LoadedVehicle is the separate copy
  // being edited.
  EXPECT_EQ(e.session.Vehicle, &source);
  EXPECT_EQ(e.session.LoadedVehicle.VehicleName(), "SEMI19");
  EXPECT_TRUE(e.session.DataLoaded);
  EXPECT_EQ(e.views.unit_selector.entries, (std::vector<std::string>{"Unit 1", "Unit 2"}));
  // The selector counts from 0 and ShownUnit from 1, so index 0 is "Unit 1".
  EXPECT_EQ(e.views.unit_selector.index, 0);
  EXPECT_EQ(e.session.ShownUnit(), 1);

  EXPECT_TRUE(e.views.unit_board.mark_drag_points);
  EXPECT_TRUE(e.views.unit_board.dimensioned);
  EXPECT_EQ(drawn(e.views.unit_board.data), want.unit(1));
  // Guards the check above: if both units drew the same, matching unit 1 would prove nothing.
  EXPECT_NE(want.unit(1), want.unit(2));
  EXPECT_FALSE(e.views.vehicle_board.mark_drag_points);
  EXPECT_EQ(drawn(e.views.vehicle_board.data), want.whole(fedrawing::kDefaultPlanOrigin));
  // Both boards open with the whole drawing in view.
  const std::vector<std::string>& vehicle_calls = e.views.vehicle_board.calls;
  ASSERT_GE(vehicle_calls.size(), 2u);
  // These are the vehicle board's last two calls, so the whole drawing is brought into view after
  // the final refresh.
  EXPECT_EQ(vehicle_calls[vehicle_calls.size() - 2], "RefreshDrawingBoard");
  EXPECT_EQ(vehicle_calls.back(), "ShowWholeDrawing");
  EXPECT_NE(std::find(e.views.unit_board.calls.begin(), e.views.unit_board.calls.end(), "ShowWholeDrawing"),
            e.views.unit_board.calls.end());

  // The panes follow the loaded vehicle.
  EXPECT_EQ(e.views.list_tree.bold, "lv1001");
  EXPECT_EQ(e.views.data_tree.shown.text, "SEMI19");
  EXPECT_EQ(e.views.panes.vehicle_view_title, "19 m semi-trailer");
  EXPECT_EQ(e.views.panes.tooltip(PaneItem::DataHeader), "SEMI19  data");
  EXPECT_EQ(e.views.panes.tooltip(PaneItem::VehicleTitle), "SEMI19  view");
  EXPECT_EQ(e.views.panes.tooltip(PaneItem::UnitHeader), "Unit type: SemiTruck");
  EXPECT_EQ(e.views.unit_selector.tooltip, "Unit 1");
  // ... and the trees are told which unit is shown.
  EXPECT_EQ(e.views.data_tree.selected, "vu100101");
  // Commands come in this order: the list's vehicle node, the data tree's unit node, then the
  // print caption for unit 1.
  EXPECT_EQ(e.views.hooks.commands,
            (std::vector<std::pair<std::string, std::string>>{{"VL_VehicleNode", "lv1001"},
                                                              {"Vehi_UnitNode", "vu100101"},
                                                              {"CHANGECAPTION_PRINTUNIT", "Unit 1"}}));
  EXPECT_FALSE(e.caller.DataChanged());
}

TEST(EditorSession, KeysThatNameNoVehicleLoadNothing) {
  Editor e;
  e.session.LoadVehicleFromList("lv1001");
  // lv1003 and lv2002 are past each list's end, lv is too short, Standard is a group node and
  // lu100101 is a unit key. None of them may replace SEMI19.
  for (const char* key : {"lv1003", "lv2002", "lv", "Standard", "lu100101"}) {
    SCOPED_TRACE(key);
    e.session.LoadVehicleFromList(key);
    EXPECT_EQ(e.session.LoadedVehicle.VehicleName(), "SEMI19");
    EXPECT_EQ(e.session.Vehicle, e.session.WorkingVehicleList.StdVehicle(1));
  }
}

struct NavCase {
  int index;
  bool previous, next;
};

TEST(EditorSession, UnitSelectorButtonsFollowTheSelection) {
  Editor e;
  e.session.LoadVehicleFromList("lv1002");  // one unit
  EXPECT_EQ(e.views.unit_selector.entries, std::vector<std::string>{"Unit 1"});
  EXPECT_FALSE(e.views.unit_selector.previous_enabled);
  EXPECT_FALSE(e.views.unit_selector.next_enabled);

  e.session.LoadVehicleFromList("lv2001");  // three units
  // Indices count from 0 over three units: previous is enabled except at 0, and next is enabled
  // except at 2.
  for (const NavCase& c : std::vector<NavCase>{{1, true, true}, {2, true, false}, {0, false, true}}) {
    SCOPED_TRACE(c.index);
    e.session.UnitSelected(c.index);
    EXPECT_EQ(e.views.unit_selector.previous_enabled, c.previous);
    EXPECT_EQ(e.views.unit_selector.next_enabled, c.next);
    EXPECT_EQ(e.views.unit_selector.tooltip, "Unit " + std::to_string(c.index + 1));
  }
  // Moving past either end does nothing.
  e.session.PreviousUnit();
  EXPECT_EQ(e.session.UnitIndex, 0);
  e.session.NextUnit();
  e.session.NextUnit();
  e.session.NextUnit();
  EXPECT_EQ(e.session.UnitIndex, 2);
  EXPECT_EQ(e.views.unit_selector.index, 2);
  // Unit 3 is index 2, and the header shows its type name.
  const std::string type = GetUnitTypeName(e.session.LoadedVehicle.VehicleUnit(3)->UnitType());
  EXPECT_FALSE(type.empty());
  EXPECT_EQ(e.views.panes.tooltip(PaneItem::UnitHeader), "Unit type: " + type);
}

TEST(EditorSession, UnitTypeNames) {
  const std::vector<std::pair<int, std::string>> cases = {{0, ""},           {1, "RigidTruck"}, {2, "SemiTruck"},
                                                          {3, "ACoupler"},   {4, "BCoupler"},   {5, "SemiTrailer"},
                                                          {6, ""},           {-1, ""}};
  // Only codes 1 to 5 have names; 0, 6 and -1 give "".
  for (const auto& [code, name] : cases) EXPECT_EQ(GetUnitTypeName(code), name) << code;
}

TEST(EditorSession, AnEditRedrawsWithTheEditedUnitsPlanOrigin) {
  Editor e;
  e.session.LoadVehicleFromList("lv1001");
  // Index 1 is unit 2, so the edit below applies to unit 2.
  e.session.UnitSelected(1);
  e.views.log.clear();
  e.session.ItemEdited("FO", 0.0);

  Expected want(e.session.LoadedVehicle);
  EXPECT_EQ(e.session.LoadedVehicle.VehicleUnit(2)->FO(), 0.0);
  EXPECT_TRUE(e.session.VehicleModified);
  EXPECT_EQ(drawn(e.views.unit_board.data), want.unit(2));
  // The vehicle drawing is placed at unit 2's plan origin. The next check shows that origin
  // differs from the default, so this proves it was used.
  EXPECT_EQ(drawn(e.views.vehicle_board.data), want.whole(want.origin(2)));
  EXPECT_NE(want.whole(want.origin(2)), want.whole(fedrawing::kDefaultPlanOrigin));
  // Unit board, vehicle board, data tree; then the edited unit's node. The
  // vehicle board keeps the view the user has.
  EXPECT_EQ(e.views.log, (EventLog{"unit.DrgBrdInitialize", "unit.ShowWholeDrawing", "unit.RefreshDrawingBoard",
                                   "vehicle.RefreshDrawingBoard", "data.ShowTree",
                                   "list.Select lv1001", "data.Select vu100102", "data.Expand vu100102"}));
  // us02_00 is unit 2's parameter 0, FO, shown with three decimals.
  const TreeNode* fo = FindNode(e.views.data_tree.shown, "us02_00");
  ASSERT_NE(fo, nullptr);
  EXPECT_EQ(fo->text, "FO = 0.000");
  EXPECT_FALSE(e.caller.DataChanged());
}

TEST(EditorSession, ReloadPutsUnitOneBackAndTheVehicleAtTheStoredOrigin) {
  Editor e;
  e.session.LoadVehicleFromList("lv2001");
  e.session.UnitSelected(2);
  // Only the loaded copy loses a unit (three to two), so the two selector entries below show that
  // the reload draws from LoadedVehicle.
  e.session.LoadedVehicle.DeleteVehicleUnit(2);
  e.views.log.clear();
  e.session.ReloadLoadedVehicle();

  Expected want(e.session.LoadedVehicle);
  EXPECT_TRUE(e.session.DataLoaded);
  EXPECT_EQ(e.views.unit_selector.entries, (std::vector<std::string>{"Unit 1", "Unit 2"}));
  EXPECT_EQ(e.session.UnitIndex, 0);
  EXPECT_EQ(drawn(e.views.unit_board.data), want.unit(1));
  // Back at the default plan origin, although unit 3 was shown before.
  EXPECT_EQ(drawn(e.views.vehicle_board.data), want.whole(fedrawing::kDefaultPlanOrigin));
  EXPECT_EQ(e.views.log.front(), "data.ShowTree");
  // The specification plus one node for each remaining unit.
  EXPECT_EQ(e.views.data_tree.shown.children.size(), 3u);  // Specification and two units
}

// Closing: the question, its answers, and the caller's list afterwards.
struct CloseCase {
  const char* what;
  fecore::Answer answer;
  bool save_result;
  bool closes;
  int saves;
};

TEST(EditorSession, ClosingAfterAnEditAsks) {
  // Only No, or Yes with a save that returns true, lets the window close. Cancel saves nothing.
  const std::vector<CloseCase> cases = {
      {"No closes without saving", fecore::Answer::No, true, true, 0},
      {"Cancel stays open", fecore::Answer::Cancel, true, false, 0},
      {"Yes saves, then closes", fecore::Answer::Yes, true, true, 1},
      {"Yes with a save that did not complete stays open", fecore::Answer::Yes, false, false, 1},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e;
    const std::string before = written(e.caller);
    e.session.LoadVehicleFromList("lv1001");
    // The edit sets VehicleModified, which is what makes QueryClose ask.
    e.session.ItemEdited("LA", 4.8);
    e.views.ui.answers = {c.answer};
    e.views.hooks.save_result = c.save_result;

    EXPECT_EQ(e.session.QueryClose(), c.closes);
    ASSERT_EQ(e.views.ui.shown.size(), 1u);
    EXPECT_EQ(e.views.ui.shown[0].text, kQuestion);
    EXPECT_EQ(e.views.ui.shown[0].title, "Kurvo Graphical Editor - Confirm Save");
    EXPECT_EQ(e.views.ui.shown[0].icon, fecore::Icon::Question);
    EXPECT_EQ(e.views.ui.shown[0].buttons, fecore::Buttons::YesNoCancel);
    EXPECT_EQ(e.views.hooks.saves, c.saves);
    // The caller's list is checked only where no save ran, since the recording save changes
    // nothing itself.
    if (c.saves == 0) {
      EXPECT_EQ(written(e.caller), before);
      EXPECT_FALSE(e.caller.DataChanged());
    }
  }
}

TEST(EditorSession, ASaveThatFailsOnTheWayKeepsTheEditorOpenAndSaysWhy) {
  Editor e;
  e.session.LoadVehicleFromList("lv1001");
  e.session.ItemEdited("LA", 4.8);
  e.views.ui.answers = {fecore::Answer::Yes};
  // Makes SaveLoadedVehicle throw. QueryClose still returns normally and shows a second message.
  e.views.hooks.save_failure = "cannot write VEHICLES.CUS: No space left on device";
  EXPECT_FALSE(e.session.QueryClose());
  ASSERT_EQ(e.views.ui.shown.size(), 2u);
  // The message is the stays-open text, a CR LF, then the failure's own text.
  EXPECT_EQ(e.views.ui.shown[1].text,
            std::string(kStaysOpenText) + "\r\ncannot write VEHICLES.CUS: No space left on device");
  EXPECT_EQ(e.views.ui.shown[1].title, kEditorTitle);
  EXPECT_TRUE(e.session.LoadedVehicle.DataChanged()) << "the edits are kept";
}

TEST(EditorSession, ClosingWithoutAnEditAsksNothing) {
  Editor e;
  // Nothing is asked while nothing is loaded, nor when the loaded vehicle is unchanged.
  EXPECT_TRUE(e.session.QueryClose());  // nothing loaded
  e.session.LoadVehicleFromList("lv1001");
  EXPECT_TRUE(e.session.QueryClose());  // loaded, not changed
  EXPECT_TRUE(e.views.ui.shown.empty());
  EXPECT_FALSE(e.caller.DataChanged());
}

TEST(EditorSession, CopyBackReplacesTheCallersListAndCountsAsSaved) {
  Editor e;
  e.session.LoadVehicleFromList("lv2001");
  e.session.ItemEdited("FO", 1.7);
  ASSERT_TRUE(e.session.VehicleModified);
  // The test copies the edited vehicle into its list entry itself; CopyBackToCaller then copies
  // the whole working list.
  e.session.LoadedVehicle.CopyDataTo(*e.session.Vehicle);
  e.session.CopyBackToCaller();

  EXPECT_FALSE(e.session.VehicleModified);
  // The caller's flag turns true, so its owner sees that the list changed.
  EXPECT_TRUE(e.caller.DataChanged());
  EXPECT_EQ(written(e.caller), written(e.session.WorkingVehicleList));
  EXPECT_EQ(e.caller.CustomVehicle(1)->VehicleUnit(1)->FO(), 1.7);
  // The caller holds copies: a later edit of the working list stays there.
  e.session.WorkingVehicleList.CustomVehicle(1)->SetDKP(9.0);
  // 1.0 is the DKP that fill_library gave this vehicle; the 9.0 stays in the working list only.
  EXPECT_EQ(e.caller.CustomVehicle(1)->DKP(), 1.0);

  e.session.VehicleModified = true;
  // Unlike CopyBackToCaller, this leaves VehicleModified as it was.
  e.session.CopyWorkingListToCaller();
  EXPECT_TRUE(e.session.VehicleModified);
  EXPECT_EQ(e.caller.CustomVehicle(1)->DKP(), 9.0);
}

TEST(EditorSession, ForgettingTheChosenEntryBeforeItIsDeleted) {
  Editor e;
  e.session.LoadVehicleFromList("lv2001");
  fecore::VehicleObject* entry = e.session.WorkingVehicleList.CustomVehicle(1);
  // Forgetting a different entry leaves Vehicle pointing at the loaded one.
  e.session.ForgetVehicle(e.session.WorkingVehicleList.StdVehicle(1));  // another entry: kept
  EXPECT_EQ(e.session.Vehicle, entry);
  e.session.ForgetVehicle(entry);
  e.session.WorkingVehicleList.DeleteCustomVehicle(1);
  // After ForgetVehicle and the delete, Vehicle is still non-null but holds no units, while the
  // loaded copy keeps its name.
  ASSERT_NE(e.session.Vehicle, nullptr);
  EXPECT_EQ(e.session.Vehicle->NoofVehicleUnits(), 0);
  EXPECT_EQ(e.session.LoadedVehicle.VehicleName(), "BDOUBLE");
}

TEST(EditorSession, ReopeningStartsAfreshButKeepsTheLastFiles) {
  Editor e;
  e.session.LoadVehicleFromList("lv1001");
  e.session.ItemEdited("FO", 2.0);
  e.session.LastExportFile = "/tmp/out.cus";
  e.session.CopiedUnitKey = "vu100102";
  e.session.ClipboardMode = "copy";
  e.session.SelectedVehicleKey = "lv1002";
  // Parameter 9 of unit 1, so panel 1 holds a definition before reopening.
  e.session.DataTreeNodeClick("us01_09", "Unit");  // a definition in the status bar
  ASSERT_NE(e.views.panes.status_panel_1, "");
  ASSERT_NE(e.views.panes.vehicle_view_title, "");
  // Reopens on the same caller: the export file is kept, the clipboard and selection keys are
  // cleared, and every text on show is emptied.
  e.session.Open(e.caller);

  EXPECT_FALSE(e.session.DataLoaded);
  EXPECT_FALSE(e.session.VehicleModified);
  EXPECT_EQ(e.session.LoadedVehicle.NoofVehicleUnits(), 0);
  EXPECT_TRUE(e.session.QueryClose());
  EXPECT_EQ(e.session.LastExportFile, "/tmp/out.cus");
  EXPECT_EQ(e.session.CopiedUnitKey, "");
  EXPECT_EQ(e.session.ClipboardMode, "");
  EXPECT_EQ(e.session.SelectedVehicleKey, "");
  EXPECT_TRUE(e.views.unit_selector.entries.empty());
  EXPECT_EQ(e.views.unit_board.data.NoOfLines(), 0);
  EXPECT_EQ(e.views.vehicle_board.data.NoOfLines(), 0);
  EXPECT_EQ(e.views.data_tree.shown.children.size(), 0u);
  // No text of the vehicle shown before is left in the window.
  EXPECT_EQ(e.views.panes.status_panel_1, "");
  EXPECT_EQ(e.views.panes.vehicle_view_title, "");
  for (const std::string& tooltip : e.views.panes.tooltips) EXPECT_EQ(tooltip, "");
  EXPECT_EQ(e.views.unit_selector.tooltip, "");
}


// A node click in the data tree, with the three-unit custom vehicle loaded
// and unit 2 on the unit board.
struct DataClickCase {
  const char* key;
  const char* tag;
  // The selector's index after the click, counted from 0. The setup leaves it at 1.
  int unit_index;       // afterwards
  std::string status;   // status bar panel 1
  const char* command;  // the last command given, or ""
};

TEST(EditorSession, DataTreeNodeClicks) {
  // A readable unit other than unit 2 moves the board to that unit, a vehicle parameter (vs) moves
  // it to unit 1, and an unreadable or missing unit number changes nothing. "us03_" still moves to
  // unit 3 but shows no definition.
  const std::vector<DataClickCase> cases = {
      {"Spec", "", 1, "", ""},
      {"Root", "", 1, "", ""},
      {"vs2", "Vehicle", 0, std::string(kVehParamDefinitions[2]), "CHANGECAPTION_PRINTUNIT"},
      {"vu200103", "VehUnit", 2, "", "Vehi_UnitNode"},
      {"us03_05", "Unit", 2, std::string(kUnitParamDefinitions[5]), "CHANGECAPTION_PRINTUNIT"},
      {"us01_02", "Unit", 0, std::string(kUnitParamDefinitions[2]), "CHANGECAPTION_PRINTUNIT"},
      {"usx3_05", "Unit", 1, "", ""},   // unit number unreadable
      {"us09_05", "Unit", 1, "", ""},   // no such unit
      {"us03_", "Unit", 2, "", "CHANGECAPTION_PRINTUNIT"},
      {"us", "Unit", 1, "", ""},
      // Within the unit shown: no unit selection step, which would select the unit's node.
      {"us02_09", "Unit", 1, std::string(kUnitParamDefinitions[9]), ""},
      {"vu200102", "VehUnit", 1, "", "Vehi_UnitNode"},
  };
  for (const DataClickCase& c : cases) {
    SCOPED_TRACE(c.key);
    Editor e;
    e.session.LoadVehicleFromList("lv2001");
    e.session.UnitSelected(1);
    e.views.hooks.commands.clear();
    // The tree selects a node before its click reaches the session, and this does the same.
    e.views.data_tree.selected = c.key;  // the tree selects the clicked node
    // Counted so a click within unit 2 can be shown not to redraw the unit board.
    const std::size_t unit_calls = e.views.unit_board.calls.size();
    // Set before each click to show that every node click clears it.
    e.session.SelectedVehicleKey = "lv2001";
    e.session.DataTreeNodeClick(c.key, c.tag);

    EXPECT_EQ(e.session.UnitIndex, c.unit_index);
    EXPECT_EQ(e.views.panes.status_panel_1, c.status);
    EXPECT_EQ(e.session.SelectedVehicleKey, "");
    EXPECT_TRUE(e.session.DataTreeNodeClicked);
    // The last command sent, or "" when the click sent none.
    EXPECT_EQ(e.views.hooks.commands.empty() ? "" : e.views.hooks.commands.back().first, std::string(c.command));
    // The clicked node stays selected, also when the unit changed, whose
    // selection step selects the unit's node.
    EXPECT_EQ(e.views.data_tree.selected, c.key);
    if (c.unit_index != 1) {
      Expected want(e.session.LoadedVehicle);
      EXPECT_EQ(drawn(e.views.unit_board.data), want.unit(c.unit_index + 1));
    } else {
      EXPECT_EQ(e.views.unit_board.calls.size(), unit_calls);  // not drawn again
    }
  }
}

TEST(EditorSession, ADataTreeClickTakesTheNodeClicksFlag) {
  Editor e;
  // With nothing loaded, the click only disables the selection commands and sends no command.
  e.session.DataTreeClick();  // nothing loaded: only the commands go off
  EXPECT_EQ(e.views.hooks.disables, 1);
  EXPECT_TRUE(e.views.hooks.commands.empty());

  e.session.LoadVehicleFromList("lv1001");
  e.views.hooks.commands.clear();
  e.session.DataTreeNodeClick("Spec", "");
  const int after_node_click = e.views.hooks.disables;
  // The node click before this one set the flag, so this click clears it and skips the disable.
  e.session.DataTreeClick();
  EXPECT_FALSE(e.session.DataTreeNodeClicked);
  EXPECT_EQ(e.views.hooks.disables, after_node_click);
  e.session.DataTreeClick();  // a click beside the nodes
  EXPECT_EQ(e.views.hooks.disables, after_node_click + 1);
  // One VehiUnit_TV for each of the two tree clicks since the clear; the Spec node click sent
  // none.
  EXPECT_EQ(e.views.hooks.commands,
            (std::vector<std::pair<std::string, std::string>>{{"VehiUnit_TV", ""}, {"VehiUnit_TV", ""}}));
}

struct ListClickCase {
  const char* key;
  bool loaded;
  std::vector<std::pair<std::string, std::string>> commands;
};

TEST(EditorSession, ListTreeClicks) {
  // A vehicle key sends VL_VehicleNode whether or not a vehicle is loaded. A unit key sends
  // VL_UnitNode only when one is loaded. Group and root nodes send nothing.
  const std::vector<ListClickCase> cases = {
      {"lv1002", false, {{"VL_VehicleNode", "lv1002"}}},
      {"lu200102", true, {{"VL_UnitNode", "lu200102"}}},
      {"lu200102", false, {}},
      {"Standard", true, {}},
      {"Root", true, {}},
  };
  for (const ListClickCase& c : cases) {
    SCOPED_TRACE(c.key);
    Editor e;
    if (c.loaded) e.session.LoadVehicleFromList("lv1001");
    e.views.hooks.commands.clear();
    e.session.SelectedVehicleKey = "lv1001";
    e.session.SelectedUnitKey = "vu100102";
    const int disables = e.views.hooks.disables;
    e.session.ListTreeNodeClick(c.key);
    // Every click disables the selection commands once and clears both selection keys.
    EXPECT_EQ(e.views.hooks.disables, disables + 1);
    EXPECT_EQ(e.session.SelectedVehicleKey, "");
    EXPECT_EQ(e.session.SelectedUnitKey, "");
    EXPECT_EQ(e.views.hooks.commands, c.commands);
  }
  // A double click loads what the node click before it chose: after a group
  // node, nothing.
  Editor e;
  e.session.ListTreeNodeClick("Standard");
  // After a group node, the double click sends the load command with an empty argument.
  e.session.ListTreeDoubleClick();
  EXPECT_EQ(e.views.hooks.commands.back(), (std::pair<std::string, std::string>{"MNUVEHLIST_LOAD", ""}));
}

TEST(EditorSession, BoardClicks) {
  Editor e;
  // With nothing loaded, only the panes come back and no list node is chosen.
  e.session.VehicleBoardClick();  // nothing loaded: no list node chosen
  EXPECT_EQ(e.views.log, EventLog{"ShowVehiclePanes"});

  e.session.LoadVehicleFromList("lv2001");
  e.views.log.clear();
  e.session.SelectedVehicleKey = "lv1002";
  e.session.VehicleBoardClick();
  EXPECT_EQ(e.session.SelectedVehicleKey, "");
  // Shows the panes, then expands and selects the loaded vehicle's node and scrolls it into view.
  EXPECT_EQ(e.views.log, (EventLog{"ShowVehiclePanes", "list.Expand lv2001", "list.Select lv2001"}));
  EXPECT_EQ(e.views.list_tree.visible, "lv2001");

  e.views.hooks.commands.clear();
  e.session.UnitBoardClick();
  // A click on the unit board only sends the loaded-vehicle command.
  EXPECT_EQ(e.views.hooks.commands,
            (std::vector<std::pair<std::string, std::string>>{{"GETLOADEDVEHICLE", ""}}));
}

TEST(EditorSession, APendingRepaintRedrawsBothBoardsAndTheDataTreeOnce) {
  Editor e;
  e.session.LoadVehicleFromList("lv1001");
  e.views.log.clear();
  const int refreshes = e.views.data_tree.refreshes;
  e.session.RepaintStep();
  // Without the flag, a step does nothing.
  EXPECT_TRUE(e.views.log.empty());

  e.session.EditorUpdate.Update = true;
  // Two steps for one flag. The first redraws the vehicle board, then the unit board, refreshes
  // the data tree and clears the flag, so the second step does nothing.
  e.session.RepaintStep();
  e.session.RepaintStep();
  EXPECT_EQ(e.views.log, (EventLog{"vehicle.RefreshDrawingBoard", "unit.RefreshDrawingBoard"}));
  EXPECT_EQ(e.views.data_tree.refreshes, refreshes + 1);
  EXPECT_FALSE(e.session.EditorUpdate.Update);
}

// A value of another unit than the one shown, edited in the data tree: the
// board shows that unit, and the selector (which the print follows) too.
TEST(EditorSession, AnEditOfAnotherUnitsValueBringsTheSelectorToThatUnit) {
  Editor e;
  e.session.LoadVehicleFromList("lv2001");
  ASSERT_EQ(e.session.ShownUnit(), 1);
  std::string text = "FO = 1.07";
  // The value is read from after "=". Unit 3's FO changes, while unit 1 keeps kPrimeMover's.
  ASSERT_TRUE(e.session.AfterLabelEdit("us03_00", text));
  EXPECT_NEAR(e.session.LoadedVehicle.VehicleUnit(3)->FO(), 1.07, 1e-6);
  EXPECT_EQ(e.session.LoadedVehicle.VehicleUnit(1)->FO(), kPrimeMover.FO);
  EXPECT_EQ(e.session.ShownUnit(), 3);
  // Index 2 is unit 3, the unit now on the board.
  EXPECT_EQ(e.views.unit_selector.index, 2);
  Expected want(e.session.LoadedVehicle);
  EXPECT_EQ(drawn(e.views.unit_board.data), want.unit(3));
  EXPECT_NE(std::find(e.views.hooks.commands.begin(), e.views.hooks.commands.end(),
                      std::pair<std::string, std::string>{"CHANGECAPTION_PRINTUNIT", "Unit 3"}),
            e.views.hooks.commands.end());
}

// After an edit the status bar tells what the data tree selects: nothing
// for a unit, which a board edit selects, the definition of a parameter,
// which a tree edit selects; not the definition of the node clicked before.
TEST(EditorSession, AfterAnEditTheStatusBarFollowsTheSelectedNode) {
  const struct {
    const char* what;
    std::function<void(EditorSession&)> edit;
    std::string selected;  // the data tree's node afterwards, "" for unit 1's
    std::string status;
  } cases[] = {
      {"board edit", [](EditorSession& s) { s.ItemEdited("FO", 1.1); }, "", ""},
      {"tree edit of another parameter",
       [](EditorSession& s) {
         // A bare number is accepted as the parameter's new value.
         std::string text = "2.2";
         (void)s.AfterLabelEdit("us01_00", text);
       },
       "us01_00", std::string(kUnitParamDefinitions[0])},
      {"tree edit of a vehicle parameter",
       [](EditorSession& s) {
         std::string text = "30";
         (void)s.AfterLabelEdit("vs2", text);
       },
       "vs2", std::string(kVehParamDefinitions[2])},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e;
    e.session.LoadVehicleFromList("lv1001");
    // LA is parameter 5 of unit 1, so its definition is on panel 1 before each edit.
    e.session.DataTreeNodeClick("us01_05", "Unit");  // LA of unit 1: its definition shows
    ASSERT_EQ(e.views.panes.status_panel_1, std::string(kUnitParamDefinitions[5]));
    c.edit(e.session);
    // Unit 1's node key: vu followed by the unit's code.
    const std::string unit1 = "vu" + std::to_string(e.session.LoadedVehicle.VehicleUnit(1)->VehicleUnitCode());
    EXPECT_EQ(e.views.data_tree.selected, c.selected.empty() ? unit1 : c.selected);
    EXPECT_EQ(e.views.panes.status_panel_1, c.status);
  }
}

TEST(EditorSession, ATreeLabelEditChangesOnlyTheLoadedVehicle) {
  Editor e;
  e.session.LoadVehicleFromList("lv1001");
  std::string text = "MSA = 30.1";
  ASSERT_TRUE(e.session.AfterLabelEdit("vs2", text));
  // The session rewrites the edited text with the value's unit appended.
  EXPECT_EQ(text, "MSA = 30.1 degrees");
  // Compared with a double made from a float: the value passes through single precision, so a
  // plain 30.1 would not match.
  EXPECT_EQ(e.session.LoadedVehicle.MSA(), static_cast<double>(30.1f));  // stored through single precision
  EXPECT_TRUE(e.session.VehicleModified);
  EXPECT_EQ(e.views.data_tree.selected, "vs2");
  EXPECT_EQ(e.session.WorkingVehicleList.StdVehicle(1)->MSA(), 35.0);
  // Neither the working list entry nor the caller's copy changed; only the loaded vehicle did.
  EXPECT_EQ(e.caller.StdVehicle(1)->MSA(), 35.0);

  text = "12abc";
  // Text that does not read as a number is refused.
  EXPECT_FALSE(e.session.AfterLabelEdit("us01_00", text));
}

}  // namespace
}  // namespace feeditor

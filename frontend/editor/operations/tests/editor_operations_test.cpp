// The operations on a session opened on a small library, with recording
// window parts, scripted name dialogs, pickers and messages.

#include "frontend/editor/operations/editor_operations.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "frontend/drawing/tests/vehicle_fixture.hpp"
#include "frontend/editor/operations/tests/operations_fixture.hpp"
#include "platform/tests/temp_dir.hpp"

namespace feeditor {
namespace {

using fecore::Answer;
using fedrawing::testing::make_vehicle;
using fedrawing::testing::UnitSpec;
using testing_support::TempDir;

// The specs give FO, w, Tr, LR, LT, LA and DA1 in that order; the trailer has an LT of 0.
constexpr UnitSpec kPrimeMover{.FO = 1.4, .w = 1.25, .Tr = 1.25, .LR = 7.5, .LT = 4.0, .LA = 4.5, .DA1 = 1.3};
constexpr UnitSpec kTrailer{.FO = 1.0, .w = 1.25, .Tr = 1.25, .LR = 9.0, .LT = 0.0, .LA = 6.0, .DA1 = 1.2};
// A truck that pulls a trailer from the rear of its body.
constexpr UnitSpec kRigid{.FO = 1.2, .w = 1.25, .Tr = 1.25, .LR = 9.0, .LT = 9.0, .LA = 5.5, .DA1 = 1.3};

// Tyres and a load on every trailing axle, as the engine needs them.
void give_axles(fecore::VehicleObject& v) {
  for (int u = 1; u <= v.NoofVehicleUnits(); ++u) {
    fecore::VehicleUnitObject& unit = *v.VehicleUnit(u);
    unit.SetTS1(60000.0);
    unit.SetAL1(8000.0);
    // All three specs have a DA1 above zero, so every unit built from them gets both axles.
    if (unit.DA1() > 0.0) {
      unit.SetTS2(60000.0);
      unit.SetAL2(8000.0);
    }
  }
}

// Three standard vehicles and `customs` custom ones (the first five with units).
void fill_library(fecore::VehicleListObject& list, int customs) {
  // In this order the standard vehicles get the keys lv1001 to lv1003, so BUS12 is lv1003 in the
  // tests below.
  const char* std_names[] = {"SEMI19", "RIGID12", "BUS12"};
  for (const char* name : std_names) {
    list.AddStdVehicle();
    fecore::VehicleObject& v = *list.StdVehicle(list.NoOfStdVehicles());
    make_vehicle(v, 1.0, 0.3, {kPrimeMover, kTrailer});
    give_axles(v);
    v.SetVehicleName(name);
    v.SetVehicleIdentifier(std::string("Standard ") + name);
  }
  for (int i = 1; i <= customs; ++i) {
    list.AddCustomVehicle();
    fecore::VehicleObject& v = *list.CustomVehicle(i);
    // Custom vehicles after the fifth have no units and differ only by name and description.
    if (i <= 5) {
      make_vehicle(v, 0.5, 0.2, {kRigid, kTrailer});
      give_axles(v);
    }
    v.SetVehicleName("CUSTOM" + std::to_string(i));
    v.SetVehicleIdentifier("Custom vehicle " + std::to_string(i));
  }
  // Codes are given after all additions, so the third standard vehicle has code 1003 and each
  // custom vehicle has 2000 plus its position.
  fecore::ReCodeAllVehicles(list);
  // Cleared so that each test can check whether anything reached the caller's list.
  list.SetDataChanged(false);
}

struct Editor : testing::OperationsFixture {
  explicit Editor(int customs = 2) {
    fill_library(caller, customs);
    open();
  }
  // Every custom vehicle of the caller's list has the code 2000 + its
  // position, and no two vehicle codes are equal.
  void expect_caller_codes() const {
    std::set<int> codes;
    for (int i = 1; i <= caller.NoOfStdVehicles(); ++i) codes.insert(caller.StdVehicle(i)->VehicleCode());
    for (int i = 1; i <= caller.NoOfCustomVehicles(); ++i) {
      EXPECT_EQ(caller.CustomVehicle(i)->VehicleCode(), 2000 + i) << i;
      codes.insert(caller.CustomVehicle(i)->VehicleCode());
    }
    // The set drops duplicates, so its size equals the vehicle count only when every code is
    // distinct.
    EXPECT_EQ(codes.size(), static_cast<std::size_t>(caller.NoOfStdVehicles() + caller.NoOfCustomVehicles()));
  }
};

TEST(SaveVehicleAs, The999thCustomVehicleIsAddedAndNoMore) {
  Editor e(998);
  // Standard vehicle 1 is loaded, which is why the added vehicle must be identical to it.
  e.session.LoadVehicleFromList("lv1001");
  e.names.answers = {{NameDialogEnd::Ok, "MYSEMI", "My semi"}};
  std::string name = "New Vehicle";
  std::string description = "Description";
  ASSERT_TRUE(e.ops.SaveVehicleAsNew(name, description));
  EXPECT_EQ(name, "MYSEMI");
  ASSERT_EQ(e.caller.NoOfCustomVehicles(), 999);
  const fecore::VehicleObject& added = *e.caller.CustomVehicle(999);
  EXPECT_EQ(added.VehicleName(), "MYSEMI");
  EXPECT_EQ(added.VehicleIdentifier(), "My semi");
  EXPECT_EQ(added.VehicleCode(), 2999);
  EXPECT_TRUE(added.IsIdenticalTo(*e.caller.StdVehicle(1)));
  EXPECT_TRUE(e.ui.shown.empty());

  // Reset so that the refused second save can be seen to leave the caller's flag false.
  e.caller.SetDataChanged(false);
  ASSERT_FALSE(e.ops.SaveVehicleAsNew(name, description));
  // The second save shows the limit message and then the abort message without opening the name
  // dialog, because names.shown stays at one.
  ASSERT_EQ(e.ui.shown.size(), 2u);
  EXPECT_EQ(e.ui.shown[0].text, "Maximum number of custom vehicles is 999.");
  EXPECT_EQ(e.ui.shown[1].text, "Unable to save the vehicle!\rOperation aborted!");
  EXPECT_EQ(e.ui.shown[1].title, "Kurvo Graphical Editor - Save Vehicle");
  EXPECT_EQ(e.names.shown.size(), 1u);
  EXPECT_EQ(e.session.WorkingVehicleList.NoOfCustomVehicles(), 999);
  EXPECT_FALSE(e.caller.DataChanged());
}

TEST(SaveVehicleAs, ATakenNameAnsweredNoAddsNothing) {
  Editor e;
  e.session.LoadVehicleFromList("lv1002");
  // "semi19" matches SEMI19 apart from case, so it counts as a taken name and brings up the
  // question that No answers.
  e.names.answers = {{NameDialogEnd::Ok, "semi19", ""}};
  e.ui.answers = {Answer::No};
  std::string name = "New Vehicle";
  std::string description = "Description";
  EXPECT_FALSE(e.ops.SaveVehicleAsNew(name, description));
  EXPECT_EQ(e.ui.shown.back().text, "Unable to save the vehicle!\rOperation aborted!");
  EXPECT_EQ(e.session.WorkingVehicleList.NoOfCustomVehicles(), 2);
  EXPECT_FALSE(e.caller.DataChanged());
}

TEST(CopyVehicle, AStandardVehicleBecomesTheLastCustomVehicle) {
  Editor e;
  // A custom vehicle stays loaded while a standard vehicle is copied, so the copy must leave the
  // loaded vehicle and its key alone.
  e.session.LoadVehicleFromList("lv2001");
  e.names.answers = {{NameDialogEnd::Ok, "BUS12B", "A copied bus"}};
  ASSERT_TRUE(e.ops.CopyVehicle("lv1003"));
  ASSERT_EQ(e.caller.NoOfCustomVehicles(), 3);
  EXPECT_EQ(e.caller.CustomVehicle(3)->VehicleName(), "BUS12B");
  EXPECT_TRUE(e.caller.CustomVehicle(3)->IsIdenticalTo(*e.caller.StdVehicle(3)));
  e.expect_caller_codes();
  // The name dialog starts from the source vehicle's name and the copy title.
  EXPECT_EQ(e.names.shown[0].name, "BUS12");
  EXPECT_EQ(e.names.shown[0].title, "Copying Vehicle ...");
  // The new entry lv2003 is marked blue and selected in the list tree.
  EXPECT_EQ(e.views.list_tree.blue, std::vector<std::string>{"lv2003"});
  EXPECT_EQ(e.views.list_tree.selected, "lv2003");
  // The loaded vehicle is still the one loaded, the standard list as it was.
  EXPECT_EQ(e.session.LoadedVehicle.VehicleName(), "CUSTOM1");
  EXPECT_EQ(e.session.GetLoadedVehicleKey(), "lv2001");
  EXPECT_EQ(e.caller.NoOfStdVehicles(), 3);
  EXPECT_EQ(e.caller.StdVehicle(3)->VehicleCode(), 1003);
}

TEST(CopyVehicle, CancelledCopiesNothing) {
  Editor e;
  // A cancelled name dialog still shows the abort message, with the source vehicle's name in it.
  e.names.answers = {{NameDialogEnd::Cancel, "", ""}};
  EXPECT_FALSE(e.ops.CopyVehicle("lv2002"));
  ASSERT_EQ(e.ui.shown.size(), 1u);
  EXPECT_EQ(e.ui.shown[0].text, "Unable to copy CUSTOM2\rOperation aborted!");
  EXPECT_EQ(e.ui.shown[0].title, "Kurvo Graphical Editor - Copy Vehicle");
  EXPECT_EQ(e.session.WorkingVehicleList.NoOfCustomVehicles(), 2);
  EXPECT_FALSE(e.caller.DataChanged());
}

TEST(EditorOperations, EditsReachTheCallerOnlyWhenSaved) {
  Editor e;
  e.session.LoadVehicleFromList("lv2001");
  e.session.LoadedVehicle.SetDKP(0.75);
  e.session.VehicleModified = true;
  // Unit changes stay in the loaded vehicle too.
  e.ops.CopyUnit("vu200102");
  // Pasting the copied second unit behind itself gives three units; the delete below asks first
  // and takes them back to two.
  e.ops.PasteUnit("vu200102");
  EXPECT_EQ(e.session.LoadedVehicle.NoofVehicleUnits(), 3);
  e.ui.answers = {Answer::Yes};
  e.ops.DeleteUnit("vu200103");
  EXPECT_EQ(e.session.LoadedVehicle.NoofVehicleUnits(), 2);
  EXPECT_FALSE(e.caller.DataChanged());
  // The caller still has the original DKP, because only the session's loaded vehicle changed.
  EXPECT_EQ(e.caller.CustomVehicle(1)->DKP(), 0.5);

  e.ops.SaveCustomVehicle("lv1001");  // a standard key saves nothing
  EXPECT_FALSE(e.caller.DataChanged());
  e.ops.SaveCustomVehicle("lv2001");
  EXPECT_EQ(e.caller.CustomVehicle(1)->DKP(), 0.75);
  // Saving into the custom entry clears the modified flag and keeps the codes numbered by
  // position.
  EXPECT_FALSE(e.session.VehicleModified);
  e.expect_caller_codes();
}

TEST(EditorOperations, APastedUnitMarksTheVehicleAndShowsItAgain) {
  Editor e;
  e.session.LoadVehicleFromList("lv2001");
  e.session.VehicleModified = false;
  // The cut is recorded, but a paste onto the cut unit itself leaves both the vehicle and the
  // clipboard as they were.
  e.ops.CutUnit("vu200102");
  e.ops.PasteUnit("vu200102");  // onto itself: nothing at all
  EXPECT_FALSE(e.session.VehicleModified);
  EXPECT_EQ(e.session.CutUnitKey, "vu200102");

  // Pasting a unit copied from the list tree behind unit 1 makes it unit 2, with the trailer's LR,
  // and clears the copied key.
  e.ops.CopyUnit("lu100102");
  e.views.log.clear();
  e.ops.PasteUnit("vu200101");
  EXPECT_TRUE(e.session.VehicleModified);
  EXPECT_TRUE(e.session.CopiedUnitKey.empty());
  EXPECT_EQ(e.session.LoadedVehicle.NoofVehicleUnits(), 3);
  EXPECT_EQ(e.session.LoadedVehicle.VehicleUnit(2)->LR(), kTrailer.LR);
  EXPECT_EQ(e.session.UnitIndex, 0);  // unit 1 shown again
  EXPECT_EQ(e.session.UnitEntries.size(), 3u);
}

TEST(RenameVehicle, KeepingTheNameAsksAboutItAndANewNameIsKept) {
  Editor e;
  // An empty name in the answer keeps the name CUSTOM2, so the question about the existing name
  // comes up, and No leaves everything as it was.
  e.names.answers = {{NameDialogEnd::Ok, "", "New text"}};
  e.ui.answers = {Answer::No};
  e.ops.RenameVehicle("lv2002");
  ASSERT_EQ(e.ui.shown.size(), 1u);
  EXPECT_EQ(e.ui.shown[0].text, "A vehicle with the name of  CUSTOM2  exists.\r\rWould you like to change the name?");
  EXPECT_FALSE(e.caller.DataChanged());

  e.names.answers = {{NameDialogEnd::Ok, "TOWER", "A tower truck"}};
  e.ops.RenameVehicle("lv2002");
  EXPECT_EQ(e.names.shown.back().title, "Renaming Vehicle ...");
  EXPECT_EQ(e.caller.CustomVehicle(2)->VehicleName(), "TOWER");
  EXPECT_EQ(e.caller.CustomVehicle(2)->VehicleIdentifier(), "A tower truck");
  // After a rename the renamed entry is made visible in the list tree.
  EXPECT_EQ(e.views.list_tree.visible, "lv2002");

  e.ops.RenameVehicle("lv1001");  // standard vehicles keep their names
  EXPECT_EQ(e.names.shown.size(), 2u);
}

TEST(DeleteVehicle, AskedThenRemovedAndTheRestNumberedAgain) {
  // With five custom vehicles and the last one loaded, a delete above it must shift the loaded
  // vehicle's key.
  Editor e(5);
  e.session.LoadVehicleFromList("lv2005");
  e.ui.answers = {Answer::No};
  e.ops.DeleteVehicle("lv2002");
  EXPECT_EQ(e.ui.shown[0].text, "Are you sure you want to delete vehicle CUSTOM2?");
  EXPECT_EQ(e.ui.shown[0].title, "Kurvo Graphical Editor - Confirm Vehicle Delete");
  EXPECT_FALSE(e.caller.DataChanged());

  // No answer is scripted for this second delete, and the vehicle is removed.
  e.ops.DeleteVehicle("lv2002");
  ASSERT_EQ(e.caller.NoOfCustomVehicles(), 4);
  EXPECT_EQ(e.caller.CustomVehicle(2)->VehicleName(), "CUSTOM3");
  e.expect_caller_codes();
  // After the delete, the list tree shows the first custom vehicle.
  EXPECT_EQ(e.views.list_tree.visible, "lv2001");
  // The loaded vehicle moved up one place and keeps its key in step.
  EXPECT_EQ(e.session.GetLoadedVehicleKey(), "lv2004");
  EXPECT_EQ(e.views.list_tree.bold, "lv2004");

  // The loaded vehicle's own entry stays: a later save goes into it.
  const std::size_t asked = e.ui.shown.size();
  e.ops.DeleteVehicle("lv2004");
  EXPECT_EQ(e.ui.shown.size(), asked);
  EXPECT_EQ(e.caller.NoOfCustomVehicles(), 4);
  e.session.LoadedVehicle.SetDKP(2.5);
  EXPECT_TRUE(e.ops.SaveLoadedVehicle());
  EXPECT_EQ(e.caller.CustomVehicle(4)->DKP(), 2.5);
}

TEST(SaveLoadedVehicle, AStandardVehicleIsSavedAsANewCustomVehicle) {
  Editor e;
  e.session.LoadVehicleFromList("lv1002");
  e.session.LoadedVehicle.SetDKP(3.0);
  e.session.VehicleModified = true;
  // Yes to the change question leads to the name dialog, because the loaded vehicle is a standard
  // one.
  e.ui.answers = {Answer::Yes};
  EXPECT_TRUE(e.ops.ConfirmSaveVehicle());
  EXPECT_EQ(e.ui.shown[0].text, "Vehicle  RIGID12  has been changed.\rDo you want to save changes?");
  EXPECT_EQ(e.names.shown[0].name, "New Vehicle");
  EXPECT_EQ(e.names.shown[0].description, "Description");
  ASSERT_EQ(e.caller.NoOfCustomVehicles(), 3);
  EXPECT_EQ(e.caller.CustomVehicle(3)->DKP(), 3.0);
  // The standard vehicle keeps its DKP of 1.0; only the new third custom vehicle carries the 3.0.
  EXPECT_EQ(e.caller.StdVehicle(2)->DKP(), 1.0);
  EXPECT_TRUE(e.session.EditorUpdate.Update);

  // Cancel at the change question makes ConfirmSaveVehicle return false, which callers take as a
  // cancelled operation.
  e.ui.answers = {Answer::Cancel};
  EXPECT_FALSE(e.ops.ConfirmSaveVehicle());
}

// ---- Export and import ------------------------------------------------------

std::string file_bytes(const std::string& path) { return TempDir::read_file(path); }

int ident_lines(const std::string& bytes) {
  std::istringstream in(bytes);
  int n = 0;
  // An rfind at position 0 matches only at the start of a line, so this counts the lines that
  // begin with the tag.
  for (std::string line; std::getline(in, line);) n += line.rfind("VEHICLE/IDENT", 0) == 0 ? 1 : 0;
  return n;
}

// Vehicles of these names, each of one unit.
void write_vehicles(const std::string& path, std::initializer_list<const char*> names) {
  fecore::VehicleListObject list;
  for (const char* name : names) {
    list.AddCustomVehicle();
    fecore::VehicleObject& v = *list.CustomVehicle(list.NoOfCustomVehicles());
    make_vehicle(v, 0.9, 0.1, {kRigid});
    give_axles(v);
    v.SetVehicleName(name);
    v.SetVehicleIdentifier(std::string("Imported ") + name);
  }
  fecore::ScriptedMessageUi ui;
  fecore::RecordingStatusLine status;
  // The file is written as a custom list, so the import tests read it the way a user's export
  // would be read.
  ASSERT_TRUE(fecore::SaveVehicleFile(path, list, fecore::kCustomList, ui, status));
}

// Three vehicles, each of one unit.
void write_three(const std::string& path) { write_vehicles(path, {"IMP1", "IMP2", "IMP3"}); }

// The custom vehicle names of a vehicle file.
std::vector<std::string> custom_names(const std::string& path) {
  fecore::VehicleListObject list;
  fecore::ScriptedMessageUi ui;
  fecore::RecordingStatusLine status;
  bool unexpected = false;
  // The load result and the unexpected flag are ignored; only the names that were read matter
  // here.
  fecore::LoadVehicleFile(path, list, fecore::kCustomList, unexpected, ui, status);
  std::vector<std::string> names;
  for (int i = 1; i <= list.NoOfCustomVehicles(); ++i) names.push_back(list.CustomVehicle(i)->VehicleName());
  return names;
}

TEST(ExportVehicle, AStandardVehicleGoesToANewFileAsOneCustomVehicle) {
  Editor e;
  const std::string out = e.dir.file("out.cus");
  e.picker.paths = {out};
  e.names.answers = {{NameDialogEnd::Ok, "SEMIX", "Exported semi"}};
  e.ops.ExportSelectedVehicle("lv1001");
  // Not one message is shown for an export to a new file, and exactly one vehicle entry is
  // written.
  EXPECT_TRUE(e.ui.shown.empty());
  EXPECT_EQ(ident_lines(file_bytes(out)), 1);
  EXPECT_EQ(e.names.shown[0].title, "Exporting Vehicle ...");

  fecore::VehicleListObject back;
  bool unexpected = false;
  fecore::LoadVehicleFile(out, back, fecore::kCustomList, unexpected, e.ui, e.status);
  ASSERT_EQ(back.NoOfCustomVehicles(), 1);
  EXPECT_EQ(back.CustomVehicle(1)->VehicleName(), "SEMIX");
  EXPECT_EQ(back.CustomVehicle(1)->VehicleIdentifier(), "Exported semi");
  EXPECT_TRUE(back.CustomVehicle(1)->IsIdenticalTo(*e.caller.StdVehicle(1)));
  // The editor's own lists are not touched.
  EXPECT_FALSE(e.caller.DataChanged());
  EXPECT_EQ(e.session.WorkingVehicleList.NoOfCustomVehicles(), 2);
  // The session remembers the destination of the last export.
  EXPECT_EQ(e.session.LastExportFile, out);
}

TEST(ExportVehicle, ANameTheFileHoldsAnsweredNoLeavesTheFileAsItWas) {
  Editor e;
  const std::string out = e.dir.file("out.cus");
  e.picker.paths = {out};
  e.names.answers = {{NameDialogEnd::Ok, "SEMIX", ""}};
  e.ops.ExportSelectedVehicle("lv1001");
  const std::string before = file_bytes(out);

  e.picker.paths = {out};
  // A name that matches the one already in the file apart from case, answered No, must abort the
  // export and leave the file's bytes unchanged.
  e.names.answers = {{NameDialogEnd::Ok, "semix", ""}};
  e.ui.answers = {Answer::No};
  e.ops.ExportSelectedVehicle("lv2001");
  ASSERT_EQ(e.ui.shown.size(), 2u);
  EXPECT_EQ(e.ui.shown[0].text, "A vehicle with the name of  semix  exists.\r\rWould you like to change the name?");
  EXPECT_EQ(e.ui.shown[1].text, "There was an error on exporting vehicles to " + out + "\rOperation aborted.");
  EXPECT_EQ(e.ui.shown[1].title, "Kurvo Graphical Editor - Export Vehicle");
  EXPECT_EQ(file_bytes(out), before);

  // A cancelled name dialog writes nothing either, not even a new file.
  e.picker.paths = {e.dir.file("new.cus")};
  e.names.answers = {{NameDialogEnd::Cancel, "", ""}};
  e.ops.ExportSelectedVehicle("lv1001");
  EXPECT_FALSE(e.dir.exists("new.cus"));
}

TEST(ExportVehicle, AFailedWriteIsReportedAndLeavesNoFile) {
  // The chosen name is a folder: the finished file cannot be put in its place.
  Editor e;
  std::filesystem::create_directory(e.dir.file("taken.cus"));
  e.picker.paths = {e.dir.file("taken.cus")};
  e.ops.ExportSelectedVehicle("lv1001");
  ASSERT_EQ(e.ui.shown.size(), 1u);
  EXPECT_EQ(e.ui.shown[0].text,
            "There was an error on exporting vehicles to " + e.dir.file("taken.cus") + "\rOperation aborted.");
  EXPECT_TRUE(std::filesystem::is_directory(e.dir.file("taken.cus")));
  EXPECT_EQ(TempDir::files_in(e.dir.path()).size(), 0u);  // no temporary file left behind
}

// The folder of the chosen destination is swapped for another while the
// name dialog is open (another user of a shared folder renames folders at
// any moment): the vehicle goes into the file chosen, beside the vehicles
// it held, and the file now under the name is left as it was.
TEST(ExportVehicle, TheFileChosenIsTheFileWrittenWhateverTheNameComesToName) {
  Editor e;
  // Both folders hold a dest.cus, so after the swap the chosen name leads to a different file.
  for (const char* folder : {"team", "other"}) std::filesystem::create_directory(e.dir.file(folder));
  write_vehicles(e.dir.file("team/dest.cus"), {"FIRST"});
  const std::string theirs = "* not a vehicle file of this export\n";
  e.dir.write("other/dest.cus", theirs);
  e.picker.paths = {e.dir.file("team/dest.cus")};
  e.names.answers = {{NameDialogEnd::Ok, "SEMIX", ""}};
  // This hook runs once while the name dialog is shown, clears itself, and swaps the folders under
  // the export.
  e.names.while_shown = [&] {
    e.names.while_shown = nullptr;
    e.dir.swap("team", "other");
  };
  e.ops.ExportSelectedVehicle("lv1001");
  EXPECT_TRUE(e.ui.shown.empty());
  EXPECT_EQ(e.dir.read("team/dest.cus"), theirs) << "the file now under the name is not written";
  // The file that was chosen, which has now moved to "other", keeps FIRST and gains SEMIX.
  EXPECT_EQ(custom_names(e.dir.file("other/dest.cus")), (std::vector<std::string>{"FIRST", "SEMIX"}));
}

TEST(ImportVehicles, SkipOkCancelAddsExactlyTheSecond) {
  Editor e;
  const std::string source = e.dir.file("three.cus");
  write_three(source);
  e.session.LoadVehicleFromList("lv2002");
  e.picker.paths = {source};
  // Skip passes over IMP1, OK adds IMP2, and Cancel ends the import before IMP3 is added.
  e.names.answers = {{NameDialogEnd::Skip, "", ""}, {NameDialogEnd::Ok, "", ""}, {NameDialogEnd::Cancel, "", ""}};
  e.ops.ImportVehicles();
  ASSERT_EQ(e.names.shown.size(), 3u);
  EXPECT_EQ(e.names.shown[1].form, NameForm::Import);
  // The title names the source file by its file name alone and counts the vehicles from 1.
  EXPECT_EQ(e.names.shown[1].title, "Importing from  three.cus - Vehicle No 2");
  EXPECT_EQ(e.names.shown[1].name, "IMP2");
  ASSERT_EQ(e.caller.NoOfCustomVehicles(), 3);
  EXPECT_EQ(e.caller.CustomVehicle(3)->VehicleName(), "IMP2");
  EXPECT_EQ(e.caller.CustomVehicle(3)->VehicleIdentifier(), "Imported IMP2");
  e.expect_caller_codes();
  EXPECT_EQ(e.views.list_tree.blue, std::vector<std::string>{"lv2003"});
  EXPECT_EQ(e.views.list_tree.visible, "lv2003");
  // The new entry is shown and marked blue, while the bold node stays on the loaded vehicle.
  EXPECT_EQ(e.views.list_tree.bold, "lv2002");  // the loaded vehicle's node
  EXPECT_TRUE(e.ui.shown.empty());
}

TEST(ImportVehicles, NothingAddedLeavesEverythingAsItWas) {
  Editor e;
  const std::string source = e.dir.file("three.cus");
  write_three(source);
  e.picker.paths = {source};
  // With all three skipped, neither the caller nor the working list changes, and nothing is marked
  // blue.
  e.names.answers = {{NameDialogEnd::Skip, "", ""}, {NameDialogEnd::Skip, "", ""}, {NameDialogEnd::Skip, "", ""}};
  e.ops.ImportVehicles();
  EXPECT_FALSE(e.caller.DataChanged());
  EXPECT_EQ(e.session.WorkingVehicleList.NoOfCustomVehicles(), 2);
  EXPECT_TRUE(e.views.list_tree.blue.empty());

  // A name already in the editor's list, answered No: that vehicle is not added.
  e.picker.paths = {source};
  // "custom1" clashes with CUSTOM1 apart from case; No to the question gives the import error, and
  // Cancel then ends the import.
  e.names.answers = {{NameDialogEnd::Ok, "custom1", ""}, {NameDialogEnd::Cancel, "", ""}};
  e.ui.answers = {Answer::No};
  e.ops.ImportVehicles();
  ASSERT_EQ(e.ui.shown.size(), 2u);
  EXPECT_EQ(e.ui.shown[1].text, "There was an error on importing custom1!");
  EXPECT_EQ(e.ui.shown[1].title, "Kurvo Graphical Editor - Import Vehicle");
  EXPECT_FALSE(e.caller.DataChanged());
}

// The chosen source is judged (not the file in use, may be written) and
// then its folder is swapped, as the editor turns busy to read it, for one
// whose file of that name is the custom vehicle file in use: the vehicles
// read are those of the file chosen and judged.
TEST(ImportVehicles, TheFileReadIsTheFileChosenWhateverTheNameComesToName) {
  Editor e;
  write_vehicles(e.dir.file("VEHICLES.CUS"), {"OWN1"});
  for (const char* folder : {"team", "other"}) std::filesystem::create_directory(e.dir.file(folder));
  write_three(e.dir.file("team/three.cus"));
  // Through this hard link, the file that later sits under team/three.cus is the custom vehicle
  // file in use.
  std::filesystem::create_hard_link(e.dir.file("VEHICLES.CUS"), e.dir.file("other/three.cus"));
  e.picker.paths = {e.dir.file("team/three.cus")};
  // This hook runs once when the pointer turns busy, clears itself, and swaps the folders before
  // the source is read.
  e.views.pointer.on_busy = [&] {
    e.views.pointer.on_busy = nullptr;
    e.dir.swap("team", "other");
  };
  e.ops.ImportVehicles();
  EXPECT_TRUE(e.ui.shown.empty());
  ASSERT_EQ(e.names.shown.size(), 3u);
  EXPECT_EQ(e.names.shown[0].name, "IMP1");
  // Two custom vehicles plus all three that were read make five, so IMP1 to IMP3 came from the
  // file that was chosen.
  ASSERT_EQ(e.caller.NoOfCustomVehicles(), 5);
  EXPECT_EQ(e.caller.CustomVehicle(5)->VehicleName(), "IMP3");
}

TEST(ImportVehicles, RefusedSources) {
  Editor e;
  e.dir.write("VEHICLES.CUS", "END-OF-VEHICLES\n");
  // A symlink to the file in use is refused just like the file itself.
  std::filesystem::create_symlink(e.dir.file("VEHICLES.CUS"), e.dir.file("mine.cus"));
  e.dir.write("list.txt", "END-OF-VEHICLES\n");
  e.picker.paths = {e.dir.file("mine.cus"), e.dir.file("list.txt")};
  e.ops.ImportVehicles();
  ASSERT_EQ(e.ui.shown.size(), 2u);
  EXPECT_EQ(e.ui.shown[0].text, "The selected file is in use by Kurvo. Please select another file!");
  EXPECT_EQ(e.ui.shown[1].text, "A vehicle file with *.cus extension is expected!\rError: Invalid file format.");
  // Each refused source leads to a new pick, so both scripted paths are requested.
  EXPECT_EQ(e.picker.requests.size(), 2u);

  // This .cus file cannot be read as vehicles: after the scripted Yes, the import ends with an
  // error and offers no vehicle.
  e.dir.write("odd.cus", "$JOB x\nEND-OF-VEHICLES\n");
  e.picker.paths = {e.dir.file("odd.cus")};
  e.ui.answers = {Answer::Yes};
  e.ops.ImportVehicles();
  EXPECT_EQ(e.ui.shown.back().text, "There was an error on importing the vehicle(s)\rOperation aborted!");
  EXPECT_TRUE(e.names.shown.empty());
  EXPECT_FALSE(e.caller.DataChanged());
}

}  // namespace
}  // namespace feeditor

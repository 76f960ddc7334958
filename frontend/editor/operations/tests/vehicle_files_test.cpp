/*
 * Tests how the editor chooses and checks the files it exports vehicles into and imports them
 * from. The in-use check is tried with a symlink, a path through "..", a different file and files
 * that do not exist. The picker tests use a scripted file picker and a scripted message UI that
 * record every request and message, so a test can count the refusals and see where the next picker
 * opens. The export tests call ExportAsFile first, which reads the destination's vehicles, and
 * then ExportVehicle, which appends one; after that they reload the file from disk and check it.
 */
#include "frontend/editor/operations/vehicle_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "frontend/editor/operations/tests/scripted_dialogs.hpp"
#include "platform/tests/temp_dir.hpp"

namespace feeditor {
namespace {

using testing::ScriptedFilePicker;
using testing_support::TempDir;

// Built by joining string literals at compile time; the fixture holds exactly one standard
// vehicle, which the export test reads back under the name MYBUS.
const std::string kMyBus = KURVO_SOURCE_DIR "/frontend/core/tests/fixtures/mybus.cus";

// Whether the file a name looks up is the file in use.
bool in_use_by_name(const std::string& path, const std::string& in_use) {
  platform::FileHandle file;
  // The look-up's result is cast away, so a path with no file behind it still reaches IsFileInUse;
  // the tests below expect false for new.cus and true for gone.cus, both of which are absent.
  static_cast<void>(platform::look_up(path, kExportFileLookUp, file));
  return IsFileInUse(file, in_use);
}

// Three spellings of one file count as in use: the plain path, a symlink to it, and a path that
// goes into sub and back out through "..".
TEST(FileInUse, TheSameFileIsFoundThroughALinkOrAnotherSpelling) {
  TempDir dir;
  dir.write("VEHICLES.CUS", "END-OF-VEHICLES\n");
  dir.write("other.cus", "END-OF-VEHICLES\n");
  // sub must exist, or the "sub/.." spelling could not be resolved to VEHICLES.CUS.
  std::filesystem::create_directory(dir.file("sub"));
  // create_symlink(target, link) makes link.cus point at VEHICLES.CUS.
  std::filesystem::create_symlink(dir.file("VEHICLES.CUS"), dir.file("link.cus"));
  const std::string in_use = dir.file("VEHICLES.CUS");
  EXPECT_TRUE(in_use_by_name(in_use, in_use));
  EXPECT_TRUE(in_use_by_name(dir.file("link.cus"), in_use));
  EXPECT_TRUE(in_use_by_name(dir.file("sub/../VEHICLES.CUS"), in_use));
  EXPECT_FALSE(in_use_by_name(dir.file("other.cus"), in_use));
  EXPECT_FALSE(in_use_by_name(dir.file("new.cus"), in_use));
  // A file in use that is not there yet is chosen by its name.
  EXPECT_TRUE(in_use_by_name(dir.file("gone.cus"), dir.file("gone.cus")));
}

// The script gives three paths. The first is the in-use file reached through a link and is
// refused. The second has an extra dot in its file name and is refused for its extension. The
// third has a dot only in its folder name and is accepted.
TEST(SelectExportFile, RefusedChoicesShowThePickerAgain) {
  TempDir dir;
  dir.write("VEHICLES.CUS", "END-OF-VEHICLES\n");
  std::filesystem::create_symlink(dir.file("VEHICLES.CUS"), dir.file("link.cus"));
  std::filesystem::create_directory(dir.file("j.smith"));
  const std::string in_use = dir.file("VEHICLES.CUS");

  ScriptedFilePicker picker;
  picker.paths = {dir.file("link.cus"), dir.file("buses.v2.cus"), dir.file("j.smith/out.cus")};
  fecore::ScriptedMessageUi ui;
  std::string last;
  // Each refusal shows one message and reopens the picker; the accepted path is returned and also
  // stored in last.
  EXPECT_EQ(SelectExportFile(last, in_use, picker, ui).path(), dir.file("j.smith/out.cus"));
  EXPECT_EQ(last, dir.file("j.smith/out.cus"));
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, "The selected file is in use by Kurvo. Please select another file!");
  EXPECT_EQ(ui.shown[1].text, "Unexpected file extension. Please select another file!");
  EXPECT_EQ(ui.shown[1].title, "Kurvo Graphical Editor");
  // One request for each showing of the picker, including the two whose choices were refused.
  ASSERT_EQ(picker.requests.size(), 3u);
  EXPECT_EQ(picker.requests[0].title, "Kurvo Graphical Editor - Select the destination file ");
  // last is still empty at this point, so the first picker opens at the file in use.
  EXPECT_EQ(picker.requests[0].initialPath, in_use);
  // An export destination may be a new file, so it need not exist; the import picker below
  // requires an existing file.
  EXPECT_FALSE(picker.requests[0].mustExist);

  // The next export starts where the last one went; a cancelled picker gives nothing.
  EXPECT_EQ(SelectExportFile(last, in_use, picker, ui).path(), "");
  // The script ran out after three paths, so this fourth showing is the cancelled one, and it
  // opened at the last accepted export rather than at the file in use.
  EXPECT_EQ(picker.requests.back().initialPath, dir.file("j.smith/out.cus"));
}

// Here the in-use file is chosen by its plain path; one message is shown, and the next choice,
// buses.cus, is taken.
TEST(SelectImportFile, TheFileInUseIsRefused) {
  TempDir dir;
  dir.write("VEHICLES.CUS", "END-OF-VEHICLES\n");
  dir.write("buses.cus", "END-OF-VEHICLES\n");
  const std::string in_use = dir.file("VEHICLES.CUS");
  ScriptedFilePicker picker;
  picker.paths = {in_use, dir.file("buses.cus")};
  fecore::ScriptedMessageUi ui;
  std::string last;
  EXPECT_EQ(SelectImportFile(last, in_use, picker, ui).path(), dir.file("buses.cus"));
  EXPECT_EQ(last, dir.file("buses.cus"));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "The selected file is in use by Kurvo. Please select another file!");
  EXPECT_EQ(picker.requests[0].title, "Kurvo Graphical Editor - Select the source file ");
  EXPECT_TRUE(picker.requests[0].mustExist);
}

// A scratch folder and the vehicle MYBUS to export, read as a standard vehicle.
struct ExportBench {
  // The load runs in the constructor body, so every member, including unexpected with its default
  // value, is already initialised when the loader writes to them.
  ExportBench() { fecore::LoadVehicleFile(kMyBus, source, fecore::kStandardList, unexpected, ui, status); }
  TempDir dir;
  fecore::ScriptedMessageUi ui;
  fecore::RecordingStatusLine status;
  fecore::VehicleListObject source;
  bool unexpected = false;
};

TEST(ExportFile, ANewFileIsMadeOnlyWhenTheVehicleIsWritten) {
  ExportBench b;
  // A structured binding binds the members by reference in declaration order, so these names must
  // follow the member order of ExportBench.
  auto& [dir, ui, status, source, unexpected] = b;
  ASSERT_EQ(source.NoOfStdVehicles(), 1);

  EditorExportClass exporter;
  // out.cus is absent: ExportAsFile succeeds with nothing read and creates no file yet.
  ASSERT_TRUE(exporter.ExportAsFile(dir.file("out.cus"), ui, status));
  EXPECT_FALSE(dir.exists("out.cus"));
  // The export list holds what was read from the destination, which is nothing here.
  EXPECT_EQ(exporter.ExportVehicleList().NoOfCustomVehicles(), 0);
  ASSERT_TRUE(exporter.ExportVehicle(*source.StdVehicle(1), ui, status));

  fecore::VehicleListObject back;
  // Exported vehicles are read back from the custom list, even though the source came from the
  // standard list.
  fecore::LoadVehicleFile(dir.file("out.cus"), back, fecore::kCustomList, unexpected, ui, status);
  ASSERT_EQ(back.NoOfCustomVehicles(), 1);
  EXPECT_EQ(back.CustomVehicle(1)->VehicleName(), "MYBUS");
  EXPECT_TRUE(back.CustomVehicle(1)->IsIdenticalTo(*source.StdVehicle(1)));
  EXPECT_TRUE(ui.shown.empty());
}

// When the destination cannot be read whole, ExportAsFile returns false and leaves the file byte
// for byte as it was.
TEST(ExportFile, ADestinationNotReadWholeIsNotRewritten) {
  // The second vehicle's unit record is missing: the reader drops it.
  TempDir dir;
  // BUS1 is complete, so a partial read would still yield one vehicle; writing that back would
  // lose BUS2, and the export is refused instead.
  const std::string damaged =
      "BUS1\nVEHICLE/IDENT One\nVEHICLE/TYPE 1 1 0 45\nVEHICLE/UNIT 1 1 1 10 0 6 0 0 0 0 0 0 0 0 0 0 0 60\n"
      "BUS2\nVEHICLE/IDENT Two\nVEHICLE/TYPE 1 1 0 45\nEND-OF-VEHICLES\n";
  dir.write("dest.cus", damaged);
  fecore::ScriptedMessageUi ui;
  fecore::RecordingStatusLine status;
  EditorExportClass exporter;
  EXPECT_FALSE(exporter.ExportAsFile(dir.file("dest.cus"), ui, status));
  EXPECT_FALSE(ui.shown.empty());  // the reader's own message
  EXPECT_EQ(dir.read("dest.cus"), damaged);

  // A line the vehicle reader does not expect also makes ExportAsFile refuse the destination.
  dir.write("odd.cus", "$JOB x\nEND-OF-VEHICLES\n");
  EXPECT_FALSE(exporter.ExportAsFile(dir.file("odd.cus"), ui, status));
}

// The folder of the destination is swapped for another between the reading
// of its vehicles and the writing of the new one (another user of a shared
// folder renames folders at any moment): the vehicles read are written back
// into the file they came from, never over the file now under the name.
TEST(ExportFile, TheFileReadIsTheFileWrittenWhateverTheNameComesToName) {
  namespace fs = std::filesystem;
  ExportBench b;
  auto& [dir, ui, status, source, unexpected] = b;
  ASSERT_EQ(source.NoOfStdVehicles(), 1);
  // team holds the real destination; other holds an unrelated file that will later take team's
  // name.
  fs::create_directory(dir.file("team"));
  fs::create_directory(dir.file("other"));
  const std::string theirs = "* not a vehicle file of this export\n";
  dir.write("other/dest.cus", theirs);
  {
    // Gives the destination one custom vehicle, FIRST, before the export; the block keeps this
    // list apart from the exporter's own.
    fecore::VehicleListObject one;
    one.AddCustomVehicle();
    source.StdVehicle(1)->CopyDataTo(*one.CustomVehicle(1));
    one.CustomVehicle(1)->SetVehicleName("FIRST");
    ASSERT_TRUE(fecore::SaveVehicleFile(dir.file("team/dest.cus"), one, fecore::kCustomList, ui, status));
  }

  EditorExportClass exporter;
  ASSERT_TRUE(exporter.ExportAsFile(dir.file("team/dest.cus"), ui, status));
  ASSERT_EQ(exporter.ExportVehicleList().NoOfCustomVehicles(), 1);
  // The swap falls between the read in ExportAsFile and the write in ExportVehicle. The test
  // passes only if the write goes to the file that was read, not to whatever the path names
  // afresh.
  fs::rename(dir.file("team"), dir.file("team.old"));
  fs::rename(dir.file("other"), dir.file("team"));
  ASSERT_TRUE(exporter.ExportVehicle(*source.StdVehicle(1), ui, status));

  EXPECT_EQ(dir.read("team/dest.cus"), theirs) << "the file now under the name is not written";
  fecore::VehicleListObject back;
  fecore::LoadVehicleFile(dir.file("team.old/dest.cus"), back, fecore::kCustomList, unexpected, ui, status);
  // The vehicle read first is kept first, and the exported one is appended after it.
  ASSERT_EQ(back.NoOfCustomVehicles(), 2);
  EXPECT_EQ(back.CustomVehicle(1)->VehicleName(), "FIRST");
  EXPECT_EQ(back.CustomVehicle(2)->VehicleName(), "MYBUS");
  EXPECT_TRUE(ui.shown.empty());
}

TEST(ImportFile, AFileWithAnUnexpectedLineIsRefused) {
  TempDir dir;
  fecore::ScriptedMessageUi ui;
  fecore::RecordingStatusLine status;
  fecore::VehicleListObject list;
  // The fixture's standard vehicle lands in the custom list on import.
  EXPECT_TRUE(ImportVehicleFile(kMyBus, list, ui, status));
  EXPECT_EQ(list.NoOfCustomVehicles(), 1);

  dir.write("odd.cus", "$JOB x\nEND-OF-VEHICLES\n");
  fecore::VehicleListObject odd;
  EXPECT_FALSE(ImportVehicleFile(dir.file("odd.cus"), odd, ui, status));
  fecore::VehicleListObject missing;
  // A path with no file is refused; it does not count as an empty import.
  EXPECT_FALSE(ImportVehicleFile(dir.file("missing.cus"), missing, ui, status));

  // A unit whose values cannot be read would come in as zeros.
  dir.write("zeros.cus", "BUS\nVEHICLE/IDENT One\nVEHICLE/TYPE 1 1 0 45\n"
                         "VEHICLE/UNIT 1 1 1 abc 0 6 0 0 0 0 0 0 0 0 0 0 0 60\nEND-OF-VEHICLES\n");
  fecore::VehicleListObject zeros;
  // "abc" stands where a number belongs, so the whole file is refused.
  EXPECT_FALSE(ImportVehicleFile(dir.file("zeros.cus"), zeros, ui, status));
}

}  // namespace
}  // namespace feeditor

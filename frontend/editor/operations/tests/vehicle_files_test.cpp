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

const std::string kMyBus = KURVO_SOURCE_DIR "/frontend/core/tests/fixtures/mybus.cus";

TEST(FileInUse, TheSameFileIsFoundThroughALinkOrAnotherSpelling) {
  TempDir dir;
  dir.write("VEHICLES.CUS", "END-OF-VEHICLES\n");
  dir.write("other.cus", "END-OF-VEHICLES\n");
  std::filesystem::create_directory(dir.file("sub"));
  std::filesystem::create_symlink(dir.file("VEHICLES.CUS"), dir.file("link.cus"));
  const std::string in_use = dir.file("VEHICLES.CUS");
  EXPECT_TRUE(IsFileInUse(in_use, in_use));
  EXPECT_TRUE(IsFileInUse(dir.file("link.cus"), in_use));
  EXPECT_TRUE(IsFileInUse(dir.file("sub/../VEHICLES.CUS"), in_use));
  EXPECT_FALSE(IsFileInUse(dir.file("other.cus"), in_use));
  EXPECT_FALSE(IsFileInUse(dir.file("new.cus"), in_use));
}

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
  EXPECT_EQ(SelectExportFile(last, in_use, picker, ui), dir.file("j.smith/out.cus"));
  EXPECT_EQ(last, dir.file("j.smith/out.cus"));
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, "The selected file is in use by Kurvo. Please select another file!");
  EXPECT_EQ(ui.shown[1].text, "Unexpected file extension. Please select another file!");
  EXPECT_EQ(ui.shown[1].title, "Kurvo Graphical Editor");
  ASSERT_EQ(picker.requests.size(), 3u);
  EXPECT_EQ(picker.requests[0].title, "Kurvo Graphical Editor - Select the destination file ");
  EXPECT_EQ(picker.requests[0].initialPath, in_use);
  EXPECT_FALSE(picker.requests[0].mustExist);

  // The next export starts where the last one went; a cancelled picker gives nothing.
  EXPECT_EQ(SelectExportFile(last, in_use, picker, ui), "");
  EXPECT_EQ(picker.requests.back().initialPath, dir.file("j.smith/out.cus"));
}

TEST(SelectImportFile, TheFileInUseIsRefused) {
  TempDir dir;
  dir.write("VEHICLES.CUS", "END-OF-VEHICLES\n");
  dir.write("buses.cus", "END-OF-VEHICLES\n");
  const std::string in_use = dir.file("VEHICLES.CUS");
  ScriptedFilePicker picker;
  picker.paths = {in_use, dir.file("buses.cus")};
  fecore::ScriptedMessageUi ui;
  std::string last;
  EXPECT_EQ(SelectImportFile(last, in_use, picker, ui), dir.file("buses.cus"));
  EXPECT_EQ(last, dir.file("buses.cus"));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "The selected file is in use by Kurvo. Please select another file!");
  EXPECT_EQ(picker.requests[0].title, "Kurvo Graphical Editor - Select the source file ");
  EXPECT_TRUE(picker.requests[0].mustExist);
}

TEST(ExportFile, ANewFileIsMadeOnlyWhenTheVehicleIsWritten) {
  TempDir dir;
  fecore::ScriptedMessageUi ui;
  fecore::RecordingStatusLine status;
  fecore::VehicleListObject source;
  bool unexpected = false;
  fecore::LoadVehicleFile(kMyBus, source, fecore::kStandardList, unexpected, ui, status);
  ASSERT_EQ(source.NoOfStdVehicles(), 1);

  EditorExportClass exporter;
  ASSERT_TRUE(exporter.ExportAsFile(dir.file("out.cus"), ui, status));
  EXPECT_FALSE(dir.exists("out.cus"));
  EXPECT_EQ(exporter.ExportVehicleList().NoOfCustomVehicles(), 0);
  ASSERT_TRUE(exporter.ExportVehicle(*source.StdVehicle(1), ui, status));

  fecore::VehicleListObject back;
  fecore::LoadVehicleFile(dir.file("out.cus"), back, fecore::kCustomList, unexpected, ui, status);
  ASSERT_EQ(back.NoOfCustomVehicles(), 1);
  EXPECT_EQ(back.CustomVehicle(1)->VehicleName(), "MYBUS");
  EXPECT_TRUE(back.CustomVehicle(1)->IsIdenticalTo(*source.StdVehicle(1)));
  EXPECT_TRUE(ui.shown.empty());
}

TEST(ExportFile, ADestinationNotReadWholeIsNotRewritten) {
  // The second vehicle's unit record is missing: the reader drops it.
  TempDir dir;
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

  dir.write("odd.cus", "$JOB x\nEND-OF-VEHICLES\n");
  EXPECT_FALSE(exporter.ExportAsFile(dir.file("odd.cus"), ui, status));
}

TEST(ImportFile, AFileWithAnUnexpectedLineIsRefused) {
  TempDir dir;
  fecore::ScriptedMessageUi ui;
  fecore::RecordingStatusLine status;
  fecore::VehicleListObject list;
  EXPECT_TRUE(ImportVehicleFile(kMyBus, list, ui, status));
  EXPECT_EQ(list.NoOfCustomVehicles(), 1);

  dir.write("odd.cus", "$JOB x\nEND-OF-VEHICLES\n");
  fecore::VehicleListObject odd;
  EXPECT_FALSE(ImportVehicleFile(dir.file("odd.cus"), odd, ui, status));
  fecore::VehicleListObject missing;
  EXPECT_FALSE(ImportVehicleFile(dir.file("missing.cus"), missing, ui, status));

  // A unit whose values cannot be read would come in as zeros.
  dir.write("zeros.cus", "BUS\nVEHICLE/IDENT One\nVEHICLE/TYPE 1 1 0 45\n"
                         "VEHICLE/UNIT 1 1 1 abc 0 6 0 0 0 0 0 0 0 0 0 0 0 60\nEND-OF-VEHICLES\n");
  fecore::VehicleListObject zeros;
  EXPECT_FALSE(ImportVehicleFile(dir.file("zeros.cus"), zeros, ui, status));
}

}  // namespace
}  // namespace feeditor

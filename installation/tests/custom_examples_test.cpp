// The example custom vehicles laid beside the programs, which the front end
// copies into a new user's data folder: the front end reads them without a
// word and writes them back unchanged, and the engine takes each of them
// from the file and runs it.

#include <gtest/gtest.h>

#include <string>

#include "engine/engine_services.hpp"
#include "engine/tests/engine_support.hpp"
#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"

using namespace engine_test;

namespace {

const std::string kExamples = KURVO_BIN_DIR "/CUSTOM_VEHICLE_EXAMPLES.CUS";

TEST(CustomExamples, TheFrontEndReadsThemCleanlyAndWritesThemBackUnchanged) {
  fecore::VehicleListObject list;
  fecore::ScriptedMessageUi ui;
  fecore::RecordingStatusLine status;
  bool unexpected = false;
  fecore::LoadVehicleFile(kExamples, list, fecore::kCustomList, unexpected, ui, status);
  EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
  EXPECT_FALSE(unexpected);
  ASSERT_GT(list.NoOfCustomVehicles(), 0);

  const TempDir dir;
  ASSERT_TRUE(fecore::SaveVehicleFile(dir.file("again.cus"), list, fecore::kCustomList, ui, status));
  EXPECT_EQ(dir.read("again.cus"), TempDir::read_file(kExamples));
}

TEST(CustomExamples, TheEngineRunsEachOfThem) {
  fecore::VehicleListObject list;
  fecore::ScriptedMessageUi ui;
  fecore::RecordingStatusLine status;
  bool unexpected = false;
  fecore::LoadVehicleFile(kExamples, list, fecore::kCustomList, unexpected, ui, status);
  for (std::int16_t i = 1; i <= list.NoOfCustomVehicles(); ++i) {
    const std::string name = list.CustomVehicle(i)->VehicleName();
    SCOPED_TRACE(name);
    const TempDir dir;
    prepare(dir);
    dir.write("JOB.DAT", "$JOB Example custom vehicle\nPLOT/FILE TURN.DXF\nSTANDARD/VEHICLE FILE " + kExamples +
                             "\nSTANDARD/VEHICLE " + name +
                             "\nSTEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 10\nPRINT\nPLOT/SWEPT/PATH\n$END\n");
    engine::EngineServices services;
    const Ran ran = run_kurvo(dir, {"-IJOB.DAT", "-OJOB.LST", "-XSTATUS"}, {}, &services);
    EXPECT_EQ(ran.result.exit_code, 0) << ran.listing;
    EXPECT_TRUE(dir.exists("TURN.DXF"));
  }
}

}  // namespace

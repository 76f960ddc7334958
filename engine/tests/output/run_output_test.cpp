// The output of a whole run: PLOT/FILE opens it, $END closes it, and a file
// that cannot be opened abandons the run.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/engine_services.hpp"
#include "engine/tests/engine_support.hpp"
#include "engine/tests/output_test_host.hpp"

namespace {

using engine_test::Ran;
using engine_test::TempDir;
using testing_support::contains;

// A KURVO.INI whose DXF, script and MOSS folders are `cad` inside `dir`.
void prepare_with_cad(const TempDir& dir, const std::string& cad) {
  const std::string d = dir.path();
  dir.write("KURVO.INI", "q\nf\n" + d + "\nn\n" + d + "kpout.out\nn\n" + d + "work/\n" + d + "VEHICLES.STD\n" + d +
                             "HELP.TXT\n" + d + cad + "\n" + d + cad + "\n" + d + cad +
                             "\nDefault X Dimension of plotter = 840  Default Y dimension = 594\n"
                             "Default plot Scale = 250\nRED BLACK\n");
  std::filesystem::create_directory(dir.file("work"));
}

Ran run_job(const TempDir& dir, const std::string& job) {
  dir.write("JOB.DAT", job);
  engine::EngineServices services;
  return engine_test::run_kurvo(dir, {"-I" + dir.file("JOB.DAT"), "-O" + dir.file("JOB.LST"), "-X" + dir.file("STATUS")},
                                {}, &services);
}

TEST(RunOutput, PlotFileDxfIsWrittenInItsFolderAndClosedAtTheEnd) {
  TempDir dir;
  prepare_with_cad(dir, "dxf/");
  std::filesystem::create_directory(dir.file("dxf"));
  const Ran ran = run_job(dir, "$JOB OUTPUT TEST\nPLOT/FILE T1.DXF\n$END\n");
  EXPECT_EQ(ran.result.status, 0);
  EXPECT_TRUE(contains(ran.listing, "\n      PLOT/CAD FILE T1.DXF OPENED\n")) << ran.listing;
  const std::string dxf = dir.read("dxf/T1.DXF");
  EXPECT_TRUE(dxf.starts_with("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n"));
  EXPECT_TRUE(dxf.ends_with("  0\nENDSEC\n  0\nEOF\n"));
  if (testing_support::ezdxf_available()) {
    EXPECT_EQ(testing_support::dxf_summary(dir, dir.file("dxf/T1.DXF")), "AC1009 0 []\n");
  }
}

TEST(RunOutput, UnwritableDxfFolderAbandonsTheRun) {
  TempDir dir;
  prepare_with_cad(dir, "no-such-folder/");
  const Ran ran = run_job(dir, "$JOB OUTPUT TEST\nPLOT/FILE T1.DXF\n$END\n");
  const std::string path = dir.file("no-such-folder/T1.DXF") + ": No such file or directory";
  EXPECT_EQ(ran.result.status, -1);
  EXPECT_EQ(ran.result.exit_code, 255);
  EXPECT_TRUE(contains(ran.screen, "\nRUN ABANDONED"));
  EXPECT_TRUE(contains(ran.listing, "\nPOPEN: UNABLE TO OPEN OUTPUT FILE " + path + "\nRUN ABANDONED\n")) << ran.listing;
  EXPECT_EQ(dir.read("STATUS"), "  -1\nPOPEN: UNABLE TO OPEN OUTPUT FILE " + path + "\n");
}

TEST(RunOutput, RefusedPlotFileNameLeavesTheDrawingCommandsWithoutAFile) {
  TempDir dir;
  prepare_with_cad(dir, "");
  const Ran ran = run_job(dir, "$JOB OUTPUT TEST\nPLOT/FILE abcdefg\nPLOT/SWEPT/PATH\n$END\n");
  EXPECT_TRUE(contains(ran.listing, "\nERROR: INVALID PLOT FILE NAME abcdefg: MORE THAN 6 BYTES FOR A PLOT-FILE SET\n"));
  EXPECT_TRUE(contains(ran.listing, "\nERROR: PLOT FILE NOT OPENED\n"));
  EXPECT_EQ(ran.result.status, 1);  // the invalid name itself is not counted
}

TEST(RunOutput, PlotFileSetIsOpenedWithItsHeaderAndClosedBeforeTheEndOfRun) {
  TempDir dir;
  prepare_with_cad(dir, "");
  for (const char* f : {"plots", "sys"}) std::filesystem::create_directory(dir.file(f));
  dir.write("PLPTHNAM.INI", dir.file("work/") + "\n" + dir.file("plots/") + "\n" + dir.file("sys/") + "\n");
  const Ran ran = run_job(dir, "$JOB OUTPUT TEST\nPLOT/FILE ABCD\n$END\n");
  EXPECT_EQ(ran.result.status, 0);
  const std::string header = dir.read("plots/KPABCD.HDR");
  EXPECT_TRUE(header.starts_with("  31   1ABCD        OUTPUT TEST ")) << header;
  EXPECT_TRUE(dir.exists("plots/KPABCD.IDX"));
  const size_t closed = ran.listing.find("\n      PLOT FILE PLOTKPABCD   CLOSED\n");
  ASSERT_NE(closed, std::string::npos) << ran.listing;
  EXPECT_LT(closed, ran.listing.find("END OF RUN"));
}

// A PLOT/FILE record that would open something other than it says is said:
// a name that is an ending alone opens nothing (it would be the set KP.DXF),
// and a layer longer than a layer can be is warned of with what is left of
// it. Neither is counted; the rest of the job runs as before.
TEST(RunOutput, APlotFileRecordNotReadAsWrittenIsSaid) {
  const struct {
    std::string record;
    std::string said;  // a listing line; nothing new when empty
    const char* header;  // the set's header file, when one is written
  } cases[] = {
      {"PLOT/FILE AB", "", "plots/KPAB.HDR"},
      // The front end writes the job's layer after a set's name too.
      {"PLOT/FILE AB Swept?Path", "", "plots/KPAB.HDR"},
      {"PLOT/FILE T.DXF Swept?Path", "", nullptr},
      {"PLOT/FILE T.DXF " + std::string(45, 'L') + "?Road?Edge",
       "WARNING: ad Edge AFTER THE LAYER NAME " + std::string(45, 'L') + " Ro IS NOT READ: A LAYER NAME HAS AT MOST 48 "
       "CHARACTERS", nullptr},
      {"PLOT/FILE .DXF", "ERROR: INVALID PLOT FILE NAME .DXF: NO NAME BEFORE .DXF", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    TempDir dir;
    prepare_with_cad(dir, "");
    for (const char* f : {"plots", "sys"}) std::filesystem::create_directory(dir.file(f));
    dir.write("PLPTHNAM.INI", dir.file("work/") + "\n" + dir.file("plots/") + "\n" + dir.file("sys/") + "\n");
    const Ran ran = run_job(dir, "$JOB NAMES\n" + c.record + "\n$END\n");
    EXPECT_EQ(ran.result.exit_code, 0);
    if (!c.said.empty()) {
      EXPECT_TRUE(contains(ran.listing, "\n" + c.said + "\n")) << ran.listing;
      EXPECT_TRUE(contains(ran.screen, "\n" + c.said)) << ran.screen;
    } else {
      EXPECT_FALSE(contains(ran.listing, "WARNING")) << ran.listing;
    }
    if (c.header != nullptr) {
      EXPECT_TRUE(dir.exists(c.header));
    } else {
      EXPECT_TRUE(std::filesystem::is_empty(dir.file("plots")));
    }
  }
}

// A swept path at full size on a plotter of 420 m: its sheet is wider than
// the plot-file set's field of 9999 mm. The drawing is refused, counted, and
// the set stays one that the plot driver reads.
TEST(RunOutput, ASheetTooLargeForThePlotFileSetIsARejectedCommand) {
  TempDir dir;
  prepare_with_cad(dir, "");
  std::filesystem::copy_file(KURVO_SOURCE_DIR "/engine/data/VEHICLES.STD", dir.file("VEHICLES.STD"));
  for (const char* f : {"plots", "sys"}) std::filesystem::create_directory(dir.file(f));
  dir.write("PLPTHNAM.INI", dir.file("work/") + "\n" + dir.file("plots/") + "\n" + dir.file("sys/") + "\n");
  const std::string path = "STANDARD/VEHICLE SU\nSTEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 10\n";
  const Ran ran = run_job(dir, "$JOB FULL SIZE\nPLOT/FILE RACE\nSCALE 1\nPLOTTER/SIZE 420000 297000\n" + path +
                                   "PLOT/SWEPT/PATH\nSCALE 500\nPLOTTER/SIZE 840 594\nPLOT/SWEPT/PATH\n$END\n");
  EXPECT_EQ(ran.result.status, 1) << ran.listing;
  EXPECT_EQ(ran.result.exit_code, 1);
  const size_t refused = ran.listing.find("\nERROR: SHEET WIDTH (MM) ");
  ASSERT_NE(refused, std::string::npos) << ran.listing;
  EXPECT_NE(ran.listing.find(" TOO LARGE FOR THE PLOT FILE - NOT DRAWN\n", refused), std::string::npos) << ran.listing;
  // The second swept path, at 1:500, is drawing 1 of the set.
  const std::string index = dir.read("plots/KPRACE.IDX");
  EXPECT_EQ(index.substr(0, 3), "100") << index;
  for (const auto& [name, bytes] : TempDir::files_in(dir.file("plots")))
    EXPECT_EQ(bytes.find('*', name.ends_with(".HDR") ? 100 : 0), std::string::npos) << name;
}

// A drawing that would add more bytes to its file than the bound allows is
// refused whole and counted: nothing of it is written, and the next drawing
// is written as if it had never been started, so that the file is byte for
// byte the file of the job without it. (A small bound here: the drawings of
// a path with a 10 m tangent stay below it, one with a 1000 m tangent does
// not, in every kind of output.)
TEST(RunOutput, ADrawingPastTheBoundOnItsBytesIsRefusedWhole) {
  constexpr std::size_t kBound = 16000;
  const auto path = [](int tangent) {
    return "STEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 " + std::to_string(tangent) + "\nPLOT/SWEPT/PATH\n";
  };
  for (const std::string name : {"ROAD.DXF", "ROAD.SCR", "ROAD.LSP", "ROAD.CRD", "ROAD"}) {
    SCOPED_TRACE(name);
    const auto run = [&](const std::string& paths, std::size_t bound) {
      TempDir dir;
      prepare_with_cad(dir, "");
      std::filesystem::copy_file(KURVO_SOURCE_DIR "/engine/data/VEHICLES.STD", dir.file("VEHICLES.STD"));
      for (const char* f : {"plots", "sys"}) std::filesystem::create_directory(dir.file(f));
      dir.write("PLPTHNAM.INI", dir.file("work/") + "\n" + dir.file("plots/") + "\n" + dir.file("sys/") + "\n");
      dir.write("JOB.DAT", "$JOB BOUND\nPLOT/FILE " + name + "\nSCALE 5000\nSTANDARD/VEHICLE SU\n" + paths + "$END\n");
      engine::EngineOptions options =
          engine_test::options_in(dir, {"-I" + dir.file("JOB.DAT"), "-O" + dir.file("JOB.LST"), "-X" + dir.file("STATUS")});
      options.most_drawing_bytes = bound;
      engine::EngineServices services;
      const Ran ran = engine_test::run_kurvo(options, {}, &services);
      auto files = TempDir::files_in(dir.file("plots"));
      if (dir.exists(name)) files[name] = dir.read(name);
      return std::make_pair(ran, files);
    };
    const auto [without, expected] = run(path(10) + path(10), engine::kMostDrawingBytes);
    ASSERT_EQ(without.result.status, 0) << without.listing;
    const auto [with, files] = run(path(10) + path(1000) + path(10), kBound);
    EXPECT_EQ(with.result.status, 1) << with.listing;
    EXPECT_TRUE(contains(with.listing, "\nERROR: DRAWING > 16000 BYTES - NOT DRAWN\n")) << with.listing;
    EXPECT_TRUE(files == expected) << "the files differ from those of the job without the refused drawing";
  }
}

TEST(RunOutput, SecondPlotFileIsIgnored) {
  TempDir dir;
  prepare_with_cad(dir, "");
  const Ran ran = run_job(dir, "$JOB OUTPUT TEST\nPLOT/FILE A.SCR\nPLOT/FILE B.SCR\n$END\n");
  EXPECT_TRUE(dir.exists("A.SCR"));
  EXPECT_FALSE(dir.exists("B.SCR"));
  EXPECT_TRUE(contains(ran.listing, "FILE ALREADY OPENED; COMMAND IGNORED"));
}

}  // namespace

// Names around the engine run and the output filter for its screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/main/engine_run.hpp"
#include "platform/tests/temp_dir.hpp"

namespace femain {
namespace {

using testing_support::TempDir;

TEST(ListingFileName, FollowsTheJobFilesName) {
  const std::string w = "/d/WORK";
  const struct {
    std::string job;
    std::string listing;
  } cases[] = {
      {"", "/d/WORK/kpout.out"},
      {"/jobs/Street 1.dat", "/d/WORK/Street 1.out"},
      {"/jobs/a.b.c", "/d/WORK/a.b.out"},
      {"/jobs/job", "/d/WORK/job.out"},
      {"/jobs/.x", "/d/WORK/kpout.out"},
      {"/jobs/", "/d/WORK/kpout.out"},
      {"/jobs.v2/job", "/d/WORK/job.out"},
  };
  for (const auto& c : cases) EXPECT_EQ(ListingFileName(c.job, w), c.listing) << c.job;
  EXPECT_EQ(StatusFileName(w), "/d/WORK/status.log");
}

TEST(NextTempFileName, TakesTheLowestFreeNumber) {
  TempDir dir;
  EXPECT_EQ(NextTempFileName(dir.path(), "tmp"), dir.file("00000.tmp"));
  dir.write("00000.tmp", "left by another program");
  dir.write("00002.tmp", "");
  EXPECT_EQ(NextTempFileName(dir.path(), "tmp"), dir.file("00001.tmp"));
}

TEST(EngineArguments, ThreeSwitchesWithBlanksAsQuestionMarks) {
  EXPECT_EQ(EngineArguments("/apps/kurvo dir", "/d/WORK/Street 1.out", "/d/WORK/status.log", "/d/WORK/00000.tmp"),
            (std::vector<std::string>{"/apps/kurvo dir/kurvo", "-O/d/WORK/Street?1.out", "-X/d/WORK/status.log",
                                      "-I/d/WORK/00000.tmp"}));
}

TEST(TempCommandFile, NamingAnotherDeletesTheOneBefore) {
  TempDir dir;
  TempCommandFile temp;
  temp.set(dir.file("00000.tmp"));
  dir.write("00000.tmp", "job");
  temp.set(dir.file("00001.tmp"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("00000.tmp")));
  dir.write("00001.tmp", "job");
  temp.set({});
  EXPECT_FALSE(std::filesystem::exists(dir.file("00001.tmp")));
  EXPECT_EQ(temp.get(), "");
}

TEST(ScreenTextFilter, RemovesTheScreensSequencesEvenWhenSplit) {
  const struct {
    std::vector<std::string> pieces;
    std::string shown;
  } cases[] = {
      {{"\x1b[2J"}, ""},
      {{"\x1b[7m\x1b[06;34HZELVO\x1b[m\n"}, "ZELVO\n"},
      {{"ab\x1b[", "10;09HSite: Main Roads"}, "abSite: Main Roads"},
      {{"ab\x1b", "[10;09Hcd"}, "abcd"},
      {{"x\x1b" "cy"}, "xy"},
      {{"\xC9\xCD\xBB plain"}, "\xC9\xCD\xBB plain"},
  };
  for (const auto& c : cases) {
    fecore::StringOutputText shown;
    ScreenTextFilter filter(shown);
    for (const std::string& p : c.pieces) filter.insert_at_end(p);
    EXPECT_EQ(shown.text(), c.shown) << c.pieces.front();
  }
}

}  // namespace
}  // namespace femain

// Names around the engine run and the output filter for its screen.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/core/application/program_runner.hpp"
#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/main/engine_run.hpp"
#include "platform/files/file_handle.hpp"
#include "platform/tests/temp_dir.hpp"

namespace femain {
namespace {

using testing_support::TempDir;

// The rows pin down how the listing's name is made: the job's name with only its last extension
// dropped ("a.b.c" gives "a.b.out"), a dot in a folder's name ignored, and kpout.out taken when
// the job name is empty, ends in a slash or is only a dotted name such as ".x".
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

// The engine is run from the program folder as it was looked up and judged:
// a folder swapped under its name afterwards (for another folder, or a link
// to one) runs nothing, wherever its engine came from.
TEST(HoldProgramFolder, TheEngineRunIsTheOneOfTheFolderJudged) {
  // Both ways of swapping the name are run in turn, each in a fresh scratch folder, so one swap
  // leaves nothing behind for the other.
  const struct {
    const char* name;
    bool link;  // the name comes to be a link to the other folder, else that folder itself
  } swaps[] = {{"another folder", false}, {"a link to another folder", true}};
  for (const auto& swap : swaps) {
    SCOPED_TRACE(swap.name);
    TempDir dir;
    for (const char* folder : {"apps", "other"}) std::filesystem::create_directory(dir.file(folder));
    // The judged engine prints the physical folder it runs in, so the output shows which folder
    // the run really used; the planted engine prints a fixed line, so running it would show at
    // once.
    dir.write("apps/kurvo", "#!/bin/sh\necho \"judged engine in $(pwd -P)\"\n");
    dir.write("other/kurvo", "#!/bin/sh\necho planted engine\n");
    for (const char* engine : {"apps/kurvo", "other/kurvo"}) ::chmod(dir.file(engine).c_str(), 0755);
    std::string folder = dir.file("apps");
    platform::FileHandle held;
    // An empty answer means the folder was accepted and is now held open in `held`; the renames
    // below come only after that.
    ASSERT_EQ(HoldProgramFolder(folder, held), "");
    std::filesystem::rename(dir.file("apps"), dir.file("moved"));
    if (swap.link) std::filesystem::create_directory_symlink(dir.file("other"), dir.file("apps"));
    else std::filesystem::rename(dir.file("other"), dir.file("apps"));

    fecore::StringOutputText shown;
    fecore::ScriptedMessageUi ui;
    int wait_status = -1;
    // The engine is named by its path under "apps", which by now is the swapped folder, but the
    // run goes through `held`, so the engine of the held folder is the one that runs.
    ASSERT_EQ(fecore::RunWithOutput({dir.file("apps/kurvo")}, shown, ui, held, "kurvo", &wait_status),
              fecore::RunOutcome::Ended);
    // The folder is resolved with canonical because pwd -P resolves links, and the scratch folder
    // may itself lie under one.
    EXPECT_EQ(shown.text(), "judged engine in " + std::filesystem::canonical(dir.file("moved")).string() + "\n");
  }
}

// Numbers are five digits with leading zeros; the gap at 00001 is taken before the free number
// after 00002.
TEST(NextTempFileName, TakesTheLowestFreeNumber) {
  TempDir dir;
  EXPECT_EQ(NextTempFileName(dir.path(), "tmp"), dir.file("00000.tmp"));
  dir.write("00000.tmp", "left by another program");
  dir.write("00002.tmp", "");
  EXPECT_EQ(NextTempFileName(dir.path(), "tmp"), dir.file("00001.tmp"));
}

// The name is taken by making the file new: a name something else holds,
// even a link to nowhere, is passed over, and what the link names is not made.
TEST(NextTempFileName, TakesTheNameByMakingTheFileNew) {
  TempDir dir;
  // A dangling link takes up 00000.tmp, so the name is held even though nothing exists at its
  // target.
  std::filesystem::create_symlink(dir.file("elsewhere"), dir.file("00000.tmp"));
  EXPECT_EQ(NextTempFileName(dir.path(), "tmp"), dir.file("00001.tmp"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("elsewhere")));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.file("00001.tmp")));
  // The previous call left 00001.tmp behind as a regular file, so the next free name is 00002.tmp.
  EXPECT_EQ(NextTempFileName(dir.path(), "tmp"), dir.file("00002.tmp"));
}

TEST(EngineArguments, ThreeSwitchesWithBlanksAsQuestionMarks) {
  // The program's path keeps its blank and gets "/kurvo" appended, while each blank in the switch
  // values becomes '?'.
  EXPECT_EQ(EngineArguments("/apps/kurvo dir", "/d/WORK/Street 1.out", "/d/WORK/status.log", "/d/WORK/00000.tmp"),
            (std::vector<std::string>{"/apps/kurvo dir/kurvo", "-O/d/WORK/Street?1.out", "-X/d/WORK/status.log",
                                      "-I/d/WORK/00000.tmp"}));
}

TEST(TempCommandFile, NamingAnotherDeletesTheOneBefore) {
  TempDir dir;
  TempCommandFile temp;
  temp.set(dir.file("00000.tmp"));
  dir.write("00000.tmp", "job");
  // Naming a second file removes the first, which by this point exists with content; an empty name
  // then removes the current one and leaves get() empty.
  temp.set(dir.file("00001.tmp"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("00000.tmp")));
  dir.write("00001.tmp", "job");
  temp.set({});
  EXPECT_FALSE(std::filesystem::exists(dir.file("00001.tmp")));
  EXPECT_EQ(temp.get(), "");
}

// The wait status of a program that exited with `code`, or that a signal ended.
int Exited(int code) { return code << 8; }
// With the number in the low bits and zero above them, the value reads as ended by a signal: 15
// gives signal 15, while Exited(5) is 1280.
int Signalled(int signal) { return signal; }

// The rows show which source wins: a status file of 300 beats exit code 254, exit code 3 beats a
// file of 0, and exit code 255 is read as abandoned, taking its reason from the file's second
// line, trimmed, only when the first line is -1. CRLF endings are read like LF.
TEST(RunEndText, TellsRejectedCommandsAndAbandonedRunsAndSaysNothingAfterACleanRun) {
  const struct {
    const char* what;
    int wait_status;
    std::string status_file;
    std::string told;
  } cases[] = {
      {"clean", Exited(0), "   0\nKURVO: END OF RUN\n", ""},
      {"rejected", Exited(5), "   5\nKURVO: END OF RUN\n", "The run ended with 5 rejected commands: see the listing."},
      {"one rejected", Exited(1), "   1\r\nKURVO: END OF RUN\r\n",
       "The run ended with 1 rejected command: see the listing."},
      {"more than the exit code holds", Exited(254), " 300\nKURVO: END OF RUN\n",
       "The run ended with 300 rejected commands: see the listing."},
      {"a status file of another run", Exited(3), "   0\nKURVO: END OF RUN\n",
       "The run ended with 3 rejected commands: see the listing."},
      {"no status file", Exited(2), "", "The run ended with 2 rejected commands: see the listing."},
      {"abandoned", Exited(255), "  -1\nKPINIT: UNABLE TO OPEN INITIALISATION FILE KURVO.INI IN   \n",
       "The run was abandoned: KPINIT: UNABLE TO OPEN INITIALISATION FILE KURVO.INI IN"},
      {"abandoned, the status file of a clean run", Exited(255), "   0\nKURVO: END OF RUN\n",
       "The run was abandoned."},
      {"abandoned without status file", Exited(255), "", "The run was abandoned."},
      {"stopped", Signalled(15), "", "The run was stopped before its end by signal 15."},
      {"not waited for", -1, "", "How the run ended is not known: see its output."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RunEndText(c.wait_status, c.status_file), c.told);
  }
}

// Escape sequences are removed even when split between calls, so the filter keeps state from one
// call to the next; the two-byte ESC c is removed too, and bytes above 0x7F pass through
// unchanged.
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
    // Each row gets a new filter, so an escape left unfinished in one row cannot run into the
    // next.
    ScreenTextFilter filter(shown);
    for (const std::string& p : c.pieces) filter.insert_at_end(p);
    EXPECT_EQ(shown.text(), c.shown) << c.pieces.front();
  }
}

}  // namespace
}  // namespace femain

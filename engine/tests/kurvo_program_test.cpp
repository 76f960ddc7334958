// The kurvo program itself, run as the front end runs it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/tests/engine_support.hpp"

using namespace engine_test;

namespace {

// Runs kurvo in `dir` with a shell line of arguments and typed input; the
// screen goes to screen.txt. Returns the exit code.
int run_program(const TempDir& dir, const std::string& arguments, const std::string& typed = "") {
  dir.write("typed.txt", typed);
  const std::string line = "cd '" + dir.path() + "' && KURVO_APPS_DIR='" + dir.path() +
                           "fixed-folder' '" KURVO_BIN_DIR "/kurvo' " + arguments + " <typed.txt >screen.txt 2>&1";
  const int status = std::system(line.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(KurvoProgram, WithoutKurvoIniTheRunIsAbandonedWithExitCode255) {
  TempDir dir;
  dir.write("j.dat", "$END\n");
  EXPECT_EQ(run_program(dir, "-Ij.dat -Ol.out -Xs.end"), 255);
  EXPECT_NE(dir.read("screen.txt").find("KPINIT: UNABLE TO OPEN INITIALISATION FILE\nRUN ABANDONED\n"),
            std::string::npos);
  EXPECT_EQ(dir.read("s.end"), "  -1\nKPINIT: UNABLE TO OPEN INITIALISATION FILE\n");
}

TEST(KurvoProgram, RunControlFileRunWritesListingAndStatusAndRemovesTheWorkFile) {
  TempDir dir;
  prepare(dir);
  dir.write("KPRUN.DAT", "");
  EXPECT_EQ(run_program(dir, ""), 0);
  EXPECT_TRUE(dir.exists("KPOUT"));
  EXPECT_EQ(dir.read("KPOUT").rfind("DATE ", 0), 0u);
  EXPECT_EQ(dir.read("KPSTATUS.END"), "   0\nKURVO: END OF RUN\n");
  EXPECT_FALSE(dir.exists("work/KURVO.WRK"));
}

// The listing and the status file are written beside a temporary file of
// their own; names up to the folder's limit of 255 bytes are still written.
TEST(KurvoProgram, ListingAndStatusFileOfTheLongestNamesAreWritten) {
  TempDir dir;
  prepare(dir);
  dir.write("j.dat", "$END\n");
  const std::string listing(255, 'l');
  const std::string status = std::string(242, 's') + ".END";
  EXPECT_EQ(run_program(dir, "-Ij.dat -O" + listing + " -X" + status), 0) << dir.read("screen.txt");
  EXPECT_EQ(dir.read(listing).rfind("DATE ", 0), 0u);
  EXPECT_EQ(dir.read(status), "   0\nKURVO: END OF RUN\n");
}

TEST(KurvoProgram, CommandModeReadsTypedCommandsAndShowsHelp) {
  TempDir dir;
  prepare(dir);
  dir.write("HELP.TXT", "* engine help\nSCALE n   drawing scale 1:n\n");
  EXPECT_EQ(run_program(dir, "-K -Ol.out", "SCALE 500\nH\n$END\n"), 0);
  const std::string screen = dir.read("screen.txt");
  EXPECT_NE(screen.find("ZELVO is in COMMAND mode"), std::string::npos) << screen;
  EXPECT_NE(screen.find("ENTER CMD: "), std::string::npos);
  EXPECT_NE(screen.find("\nSCALE n   drawing scale 1:n\n"), std::string::npos);
  EXPECT_NE(dir.read("l.out").find("***** SCALE 500"), std::string::npos);
}

TEST(KurvoProgram, ListingOnAFullDiskEndsTheRunAsAbandoned) {
  // /dev/full takes the open and refuses every write, as a full disk does.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TempDir dir;
  prepare(dir);
  dir.write("j.dat", "$JOB Full disk\nSTANDARD/VEHICLE SU\nSTEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 10\nPRINT\n$END\n");
  EXPECT_EQ(run_program(dir, "-Ij.dat -O/dev/full -Xs.end"), 255);
  const std::string message = "UNABLE TO WRITE OUTPUT FILE /dev/full: No space left on device";
  EXPECT_NE(dir.read("screen.txt").find(message + "\nRUN ABANDONED\n"), std::string::npos) << dir.read("screen.txt");
  EXPECT_EQ(dir.read("s.end"), "  -1\n" + message + "\n");
}

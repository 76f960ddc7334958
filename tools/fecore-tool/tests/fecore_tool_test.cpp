// The shell checks of fecore-tool, run on the real program.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/processes/process.hpp"
#include "platform/tests/captured_run.hpp"
#include "platform/tests/read_fd.hpp"
#include "platform/tests/temp_dir.hpp"

using testing_support::TempDir;

namespace {

using Result = testing_support::CapturedRun;

// Runs the fecore-tool program with the given arguments, its own path put in front as the first
// argument, and returns its exit status together with the output captured from it.
Result tool(std::vector<std::string> args) {
  args.insert(args.begin(), FECORE_TOOL);
  return testing_support::run_captured(args);
}

}  // namespace

TEST(FecoreTool, IniSetChangesOnlyTheValueLineAndAddsWhatIsMissing) {
  TempDir dir;
  const std::string before =
      "; my own notes\r\n"
      "[Other]\r\n"
      "x = 1\r\n"
      "[Path]\r\n"
      "Data_Default=/old\r\n"
      "Mine = kept\r\n";
  dir.write("KPMENU.INI", before);
  const std::string file = dir.file("KPMENU.INI");

  // The section and key are found regardless of case: "path" finds "[Path]" and "DATA_DEFAULT"
  // finds "Data_Default". The key's spelling given on the command line replaces the old spelling,
  // and every other line keeps its "\r\n" ending.
  ASSERT_EQ(tool({"ini-set", file, "path", "DATA_DEFAULT", "/home/a/Kurvo"}).exit_code, 0);
  std::string expected = before;
  // 17 is the length of "Data_Default=/old": 12 characters of key, 1 for "=", 4 of value.
  expected.replace(expected.find("Data_Default=/old"), 17, "DATA_DEFAULT=/home/a/Kurvo");
  EXPECT_EQ(dir.read("KPMENU.INI"), expected);

  ASSERT_EQ(tool({"ini-set", file, "Help", "HelpFileName", "/opt/kurvo/Kurvo.html"}).exit_code, 0);
  // A missing section and key are appended at the end of the file with plain "\n" endings, not the
  // "\r\n" the rest of the file uses.
  expected += "[Help]\nHelpFileName=/opt/kurvo/Kurvo.html\n";
  EXPECT_EQ(dir.read("KPMENU.INI"), expected);

  // ini-get prints the value it found, or the last argument when nothing matches. Section and key
  // are matched regardless of case.
  EXPECT_EQ(tool({"ini-get", file, "PATH", "data_default", "zz"}).output, "/home/a/Kurvo\n");
  EXPECT_EQ(tool({"ini-get", file, "Other", "X", "zz"}).output, "1\n");
  EXPECT_EQ(tool({"ini-get", file, "Path", "Missing", "zz"}).output, "zz\n");
  // A file that does not exist gives the default, the same as a missing key.
  EXPECT_EQ(tool({"ini-get", dir.file("none.ini"), "Path", "Data_Default", "zz"}).output, "zz\n");
}

TEST(FecoreTool, RunKeepsTheEndOfALongOutputWithinTheLimit) {
  // Each line of the child is "L", its number, then x's up to the width. 3000 lines of 61 bytes
  // with the newline make 183000 bytes, far over the limit checked below.
  const Result r = tool({"run", "--", FAKE_CHILD, "--lines", "3000", "--width", "60"});
  ASSERT_EQ(r.exit_code, 0);
  EXPECT_LE(r.output.size(), 50000u);
  // The start of the kept output was cut back to a line boundary, not kept as a partial line.
  EXPECT_EQ(r.output.front(), 'L') << "the kept text starts at a line start";
  const std::string last = "L3000" + std::string(55, 'x') + "\n";
  ASSERT_GE(r.output.size(), last.size());
  EXPECT_EQ(r.output.substr(r.output.size() - last.size()), last);
  // The byte before the last line is a newline, so the final line is whole and separate from the
  // line before it.
  EXPECT_EQ(r.output[r.output.size() - last.size() - 1], '\n') << "the last line starts a line";

  // The child writes to standard error here, and the captured output still holds its line.
  EXPECT_EQ(tool({"run", "--", FAKE_CHILD, "--lines", "1", "--stderr"}).output, "L1xxxxxxxx\n")
      << "standard error is captured too";
}

TEST(FecoreTool, RunOfAMissingProgramGivesTheStartFailure) {
  const Result r = tool({"run", "--", "/nonexistent/kurvo"});
  EXPECT_EQ(r.exit_code, 1);
  // The start failure exits with 1 and prints a message that carries the start's error number.
  EXPECT_EQ(r.output, "Kurvo: CreateProcess failed. Error: 2\n");
}

TEST(FecoreTool, LockTryIsRefusedWhileAnotherHoldsTheLock) {
  TempDir dir;
  ::setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);

  // The holder writes to a pipe so the test can wait for its "holding" line before trying the
  // lock. O_CLOEXEC keeps the read end out of the spawned program.
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  platform::SpawnOptions options;
  options.output_fd = fds[1];
  const auto holder = platform::spawn_program({FECORE_TOOL, "lock-hold", "30"}, options);
  ::close(fds[1]);
  ASSERT_TRUE(holder);
  // The line is read one byte at a time up to the newline. After that the holder surely holds the
  // lock, so the following lock-try cannot win a race against it.
  std::string line;
  char c;
  while (::read(fds[0], &c, 1) == 1 && c != '\n') line.push_back(c);
  // With XDG_RUNTIME_DIR set to the temporary folder, the lock file is kurvomnu.lock inside it.
  EXPECT_EQ(line, "holding " + dir.file("kurvomnu.lock"));

  const Result refused = tool({"lock-try"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.output, "Kurvo - Previous Instance: Kurvo is already running.\n");

  ::kill(holder.pid, SIGKILL);
  (void)platform::wait_for_exit(holder.pid);
  ::close(fds[0]);
  // After the holder is killed with SIGKILL and reaped, the lock is free again even though the
  // holder ran none of its own cleanup.
  const Result free = tool({"lock-try"});
  EXPECT_EQ(free.exit_code, 0);
  EXPECT_EQ(free.output, "free " + dir.file("kurvomnu.lock") + "\n");
  ::unsetenv("XDG_RUNTIME_DIR");
}

TEST(FecoreTool, ClassifyPrintsTheCodeAndTheArgument) {
  struct Case {
    const char* line;
    const char* output;
  } cases[] = {
      {"sp 3 l 0.5", "7|3 l 0.5\n"},
      {"HELP", "0|\n"},
      {"\t", "26|\t\n"},
      {"SV names", "1|\n"},
      {"PLOT/FILE my?plot layer?1", "14|my?plot layer?1\n"},
  };
  // For each line the tool prints the numeric code, a bar, then the argument text. The argument is
  // empty for "HELP" and "SV names", and is the tab itself for the line that holds only a tab.
  for (const Case& c : cases) EXPECT_EQ(tool({"classify", c.line}).output, c.output) << c.line;
}

TEST(FecoreTool, TheShippedStandardFileRoundTripsAndTheEngineRunsEveryVehicleOfIt) {
  TempDir dir;
  const std::string shipped = KURVO_SOURCE_DIR "/engine/data/VEHICLES.STD";
  const Result first = tool({"veh-roundtrip", shipped, dir.file("a.std"), "--kind", "std"});
  EXPECT_EQ(first.exit_code, 0);
  // A successful round trip prints nothing at all.
  EXPECT_EQ(first.output, "") << "no message";
  const Result second = tool({"veh-roundtrip", dir.file("a.std"), dir.file("b.std"), "--kind", "std"});
  EXPECT_EQ(second.exit_code, 0);
  EXPECT_EQ(second.output, "");
  // Writing the written file again gives the same bytes, so the first write is already a fixed
  // point of read and write.
  ASSERT_EQ(dir.read("a.std"), dir.read("b.std"));

  // The engine reads the written library and takes each of its vehicles
  // through a turn without a rejected command.
  std::vector<std::string> names;
  {
    const std::string text = dir.read("a.std");
    std::size_t at = 0;
    // Each vehicle's name is the whole line just before its "VEHICLE/IDENT" line. For
    // "BUS\nVEHICLE/IDENT One", at is 3, rfind finds no earlier newline, and npos + 1 wraps to 0,
    // so the name is "BUS". ++at moves the search past this match.
    while ((at = text.find("\nVEHICLE/IDENT ", at)) != std::string::npos) {
      const std::size_t start = text.rfind('\n', at - 1) + 1;
      names.push_back(text.substr(start, at - start));
      ++at;
    }
  }
  // The shipped library is expected to hold at least 7 vehicles.
  ASSERT_GE(names.size(), 7u);
  const std::string d = dir.path();
  dir.write("KURVO.INI", "* Settings of the engine for a test run.\nq\nf\n" + d + "\nn\n" + d + "kpout.out\nn\n" + d +
                             "\n" + d + "a.std\n" KURVO_SOURCE_DIR "/engine/data/kurvo-help.txt\n" + d + "\n" + d + "\n" + d +
                             "\nDefault X Dimension of plotter = 840  Default Y dimension = 594\n"
                             "Default plot Scale = 250\nRED BLACK\n");
  // The path table's lines here are the work folder, the plot folder and an empty third line.
  dir.write("PLPTHNAM.INI", d + "\n" + d + "\n\n");
  std::string job = "$JOB Every vehicle of the written library\nPLOT/FILE TURNS.DXF\nSCALE 250\n";
  for (const std::string& name : names) {
    job += "STANDARD/VEHICLE " + name + "\n";
    // Only the first vehicle is given a steering path and segment. Every vehicle gets PRINT and
    // PLOT/SWEPT/PATH.
    if (&name == &names.front()) job += "STEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 20\n";
    job += "PRINT\nPLOT/SWEPT/PATH\n";
  }
  job += "$END\n";
  dir.write("turns.job", job);

  // The engine runs in the temporary folder, with -I naming the job, -O the listing and -X the end
  // file.
  const Result engine = testing_support::run_captured(
      {KURVO_BIN_DIR "/kurvo", "-I" + d + "turns.job", "-O" + d + "turns.out", "-X" + d + "turns.end"}, d);
  EXPECT_EQ(engine.exit_code, 0) << engine.output;
  const std::string listing = dir.read("turns.out");
  EXPECT_EQ(listing.find("ERROR"), std::string::npos) << listing;
  // Every vehicle name must appear in the listing, and "ERROR" must not appear anywhere in it.
  for (const std::string& name : names) EXPECT_NE(listing.find(name), std::string::npos) << name;
}

TEST(FecoreTool, AVehicleFileNotReadWholeIsNotWrittenBack) {
  TempDir dir;
  dir.write("in.cus", "BUS\nVEHICLE/IDENT One\nVEHICLE/TYPE 1 1 0 45\n"
                      "VEHICLE/UNIT 1 1 1 10 0 6 0 0 0 0 0 0 0 0 0 0 nan 60\nEND-OF-VEHICLES\n");
  dir.write("out.cus", "old\n");
  const Result r = tool({"veh-roundtrip", dir.file("in.cus"), dir.file("out.cus"), "--kind", "custom"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.output.find("Expected VEHICLE/UNIT command missing and/or incorrect number of arguments in line : 4."),
            std::string::npos)
      << r.output;
  // After the failed read, out.cus still holds its old text, so nothing is written when the input
  // was not read whole.
  EXPECT_EQ(dir.read("out.cus"), "old\n");
}

namespace {

const std::string kFixtures = KURVO_SOURCE_DIR "/frontend/core/tests/fixtures/";

// Counts newline characters, so a last line without a newline is not counted.
std::size_t line_count(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Returns line n, counting from 1, without its newline. For n = 1 the loop does not run and the
// line starts at offset 0.
std::string line_of(const std::string& text, int n) {
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) start = text.find('\n', start) + 1;
  return text.substr(start, text.find('\n', start) - start);
}

// A scratch installation: the real engine, the launcher's place and the
// standard vehicles.
struct Sandbox {
  // dir is declared first because the members after it are built from it, in declaration order.
  TempDir dir;
  std::string install = dir.file("install");
  std::string apps = dir.file("apps");
  std::string data = dir.file("Kurvo");
  // Only the install folder is filled: the engine, the standard vehicles and a stub launcher under
  // OSKA. The apps and data folders are left for the settings command to make.
  Sandbox() {
    std::filesystem::create_directories(install + "/OSKA");
    std::filesystem::copy_file(KURVO_BIN_DIR "/kurvo", install + "/kurvo");
    std::filesystem::copy_file(KURVO_BIN_DIR "/VEHICLES.STD", install + "/VEHICLES.STD");
    dir.write("install/OSKA/OskaLaunch", "#!/bin/sh\n");
    ::chmod(install.c_str(), 0755);
  }
  // Runs the settings command with the sandbox's three folders.
  Result settings() const { return tool({"settings", "--install", install, "--apps", apps, "--data", data}); }
};

}  // namespace

TEST(FecoreTool, SettingsMakeTheDataFolderAndTheFilesTheEngineReads) {
  Sandbox s;
  const Result r = s.settings();
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("Kurvo: initialise file settings.: Using default user data folder:\n" + s.data),
            std::string::npos);
  EXPECT_NE(r.output.find("program folder: " + s.install + "\n"), std::string::npos) << r.output;
  for (const char* made : {"/WORK", "/PLOT", "/VEHICLES.CUS"}) EXPECT_TRUE(std::filesystem::exists(s.data + made));
  const std::string ini = TempDir::read_file(s.install + "/KURVO.INI");
  EXPECT_EQ(line_count(ini), 69u);
  EXPECT_EQ(line_of(ini, 13), s.data);
  EXPECT_EQ(line_of(ini, 20), s.data + "/WORK/kpout.out");
  EXPECT_EQ(line_of(ini, 51), "Default X Dimension of plotter = 840  Default Y dimension = 594");
  const std::string table = TempDir::read_file(s.install + "/PLPTHNAM.INI");
  EXPECT_EQ(line_count(table), 16u);
  EXPECT_EQ(line_of(table, 3), "");
  const std::string oska = TempDir::read_file(s.install + "/OSKA/PLPTHNAM.INI");
  EXPECT_EQ(line_count(oska), 19u);
  EXPECT_EQ(line_of(oska, 3), s.install + "/OSKA/");

  // The engine, started in the program folder on a written job, reads them:
  // the listing goes to the default listing file, the plot-file set to the
  // plot folder of the path table.
  s.dir.write("t.job", "$JOB settings\nPLOT/FILE SET1\nSTANDARD/VEHICLE P\nSTEERING/PATH 1 R 0.5\n"
                       "STEERING/SEGMENT 15 90 10\nPLOT/SWEPT/PATH\n$END\n");
  // Without -O the listing goes to the default listing file that the settings named. The engine is
  // run in the program folder, where it finds the settings files.
  const Result engine = testing_support::run_captured(
      {s.install + "/kurvo", "-I" + s.dir.file("t.job"), "-X" + s.dir.file("t.end")}, s.install);
  EXPECT_EQ(engine.exit_code, 0) << engine.output;
  // "KPINIT:" in the output would mean the engine did not accept the settings files.
  EXPECT_EQ(engine.output.find("KPINIT:"), std::string::npos) << engine.output;
  EXPECT_TRUE(std::filesystem::exists(s.data + "/WORK/kpout.out"));
  // PLOT/FILE SET1 makes the header KPSET1.HDR in the plot folder named by the path table.
  EXPECT_TRUE(std::filesystem::exists(s.data + "/PLOT/KPSET1.HDR")) << engine.output;
}

TEST(FecoreTool, SettingsUseTheFixedFolderWhenTheInstallationSaysSo) {
  Sandbox s;
  // An empty use_c_apps file in the program folder makes the settings command put the program, its
  // launcher and its settings into the apps folder instead.
  s.dir.write("install/use_c_apps", "");
  const Result r = s.settings();
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("program folder: " + s.apps + "\n"), std::string::npos) << r.output;
  EXPECT_EQ(::access((s.apps + "/kurvo").c_str(), X_OK), 0);
  EXPECT_TRUE(std::filesystem::exists(s.apps + "/OSKA/OskaLaunch"));
  EXPECT_TRUE(std::filesystem::exists(s.apps + "/KURVO.INI"));
  // The settings file is written only to the folder the command chose.
  EXPECT_FALSE(std::filesystem::exists(s.install + "/KURVO.INI"));
}

// Every kind of job line through the reader and the writer: the golden file,
// a second round trip without change, and the engine runs the written job.
TEST(FecoreTool, JobRoundTripMatchesTheGoldenFileAndTheEngineRunsIt) {
  Sandbox s;
  // Settings run first, so the program folder holds the files the tool and the engine read.
  ASSERT_EQ(s.settings().exit_code, 0);
  std::filesystem::create_directories(s.install + "/my vehicles");
  std::filesystem::copy_file(kFixtures + "mybus.cus", s.install + "/my vehicles/mybus.cus");
  // The custom file is named by a relative path that contains a blank. It is resolved against the
  // working folder, s.install, given to each run.
  const std::string custom = "my vehicles/mybus.cus";
  const Result first = testing_support::run_captured({FECORE_TOOL, "job-roundtrip", kFixtures + "full.job",
                                                       s.dir.file("a.job"), "--std", s.install + "/VEHICLES.STD",
                                                       "--cus", custom},
                                                      s.install);
  EXPECT_EQ(first.exit_code, 0);
  EXPECT_EQ(first.output, "");
  EXPECT_EQ(s.dir.read("a.job"), TempDir::read_file(kFixtures + "full.expected"));
  const Result second = testing_support::run_captured({FECORE_TOOL, "job-roundtrip", s.dir.file("a.job"),
                                                        s.dir.file("b.job"), "--std", s.install + "/VEHICLES.STD",
                                                        "--cus", custom},
                                                       s.install);
  EXPECT_EQ(second.exit_code, 0);
  // A second round trip gives the same bytes as the first.
  EXPECT_EQ(s.dir.read("b.job"), s.dir.read("a.job"));

  const Result engine = testing_support::run_captured(
      {s.install + "/kurvo", "-I" + s.dir.file("a.job"), "-O" + s.dir.file("a.out"), "-X" + s.dir.file("a.end")},
      s.install);
  EXPECT_EQ(engine.exit_code, 0) << engine.output << s.dir.read("a.out");
  // The exit-status file's first line counts the rejected commands.
  EXPECT_EQ(line_of(s.dir.read("a.end"), 1), "   0") << s.dir.read("a.end");
  // The job's plot-file set is written under the data folder's PLOT folder.
  EXPECT_TRUE(std::filesystem::exists(s.data + "/PLOT/KPJOB1.HDR"));
}

TEST(FecoreTool, JobRoundTripOfAnUnreadableJobFails) {
  TempDir dir;
  dir.write("bad.job", "STEERING/PATH 40000 R 0.6\n");
  const Result r = tool({"job-roundtrip", dir.file("bad.job"), dir.file("out.job")});
  EXPECT_EQ(r.exit_code, 1);
  // A job that cannot be read ends with status 1 and only the general load-failure message.
  EXPECT_EQ(r.output, "Kurvo: An Unexpected error has occured while loading a file.\n");
}

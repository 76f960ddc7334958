// Outputs that cannot be put in place: the system reports a failure late, at
// the fsync of a finished file, at its close or at the rename that puts it in
// place (a network file system, a quota, a full disk). Whatever the output,
// the program ends with a non-zero exit code, says why where the user looks
// (its screen, its status file, its log), and the previous file of that name
// is left whole. The failure is injected by tests/support/fail_shim.c,
// preloaded into the program as built; each output is written into a folder
// of its own, which the shim's pattern names.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "frontend/core/application/app_settings.hpp"
#include "frontend/core/application/file_object.hpp"
#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/core/jobs/job_file_writer.hpp"
#include "platform/tests/child_end.hpp"
#include "platform/tests/temp_dir.hpp"
#include "sheetcut/tests/raw_files.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::Ended;
using testing_support::TempDir;
using testing_support::with_folder;

constexpr auto kStuck = std::chrono::seconds(300);

// Where a row's output goes, and so which program writes it.
enum class Output { Listing, StatusFile, Dxf, EngineSet, SheetcutSet, PdtoolFile, SavedJob };

// Where the program says why.
enum class Said { Screen, Errors, StatusFile, LogFile };

struct Case {
  Output output;
  const char* call;   // fsync, close or rename
  const char* error;  // EIO, ENOSPC or EDQUOT
  int exit_code;
  Said said_in;
  std::string said;  // text that must be there; "@" stands for the run's folder
};

// The engine removes the status file of an earlier run as soon as it starts,
// so that a run that does not end well never leaves that run's success to be
// read as its own: a status file that cannot be put in place leaves none.
bool previous_kept(Output output) { return output != Output::StatusFile; }

const char* const kDxfJob =
    "$JOB Failed writes\nPLOT/FILE J.DXF\nSTANDARD/VEHICLE SU\nSTEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 20\n"
    "PRINT\nPLOT/SWEPT/PATH\n$END\n";
const char* const kSetJob =
    "$JOB Failed writes\nPLOT/FILE JOB\nSTANDARD/VEHICLE WB-15\nSTEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 20\n"
    "PLOT/SWEPT/PATH\n$END\n";

// The folder each output is written into, and the shim's pattern for it.
const char* folder_of(Output output) {
  switch (output) {
    case Output::Listing: return "out";
    case Output::StatusFile: return "status";
    case Output::Dxf: return "dxf";
    case Output::EngineSet:
    case Output::SheetcutSet: return "plots";
    case Output::PdtoolFile: return "out";
    case Output::SavedJob: return "jobs";
  }
  return "";
}

struct Scene {
  TempDir dir;
  std::vector<std::string> argv;
  std::map<std::string, std::string> environment;  // besides the shim's own
};

// Runs `argv` in `folder` with the environment added, standard output into
// screen.txt and standard error into errors.txt.
Ended run(const std::vector<std::string>& argv, const std::string& folder,
          const std::map<std::string, std::string>& environment) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const std::string screen_file = folder + "screen.txt";
  const std::string errors_file = folder + "errors.txt";
  std::vector<std::string> env_text;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    if (environment.count(entry.substr(0, entry.find('='))) == 0) env_text.push_back(entry);
  }
  for (const auto& [name, value] : environment) env_text.push_back(name + "=" + value);
  std::vector<char*> env;
  for (std::string& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(120);
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(screen_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errors_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(121);
    ::execve(args[0], args.data(), env.data());
    ::_exit(123);
  }
  return testing_support::wait_for_child(pid, kStuck);
}

void engine_settings(const TempDir& dir) {
  for (const char* f : {"work", "plots", "out", "status", "dxf"}) fs::create_directory(dir.file(f));
  const std::string d = dir.path();
  dir.write("KURVO.INI", "q\nf\n" + d + "\nn\n" + d + "kpout.out\nn\n" + d + "work/\n" KURVO_BIN_DIR
                         "/VEHICLES.STD\n" + d + "HELP.TXT\n" + d + "dxf/\n" + d + "\n" + d +
                         "\nDefault X Dimension of plotter = 840  Default Y dimension = 594\n"
                         "Default plot Scale = 250\nRED BLACK\n");
  dir.write("PLPTHNAM.INI", d + "work/\n" + d + "plots/\n\n");
}

const std::vector<std::string> kEngine = {KURVO_BIN_DIR "/kurvo", "-Ij.job", "-Oout/j.out", "-Xstatus/j.end"};

// Sets the row's program up, with the outputs of an earlier run in place.
void set_up(Output output, Scene& s) {
  const TempDir& dir = s.dir;
  switch (output) {
    case Output::Listing:
    case Output::StatusFile:
    case Output::Dxf:
      engine_settings(dir);
      dir.write("j.job", kDxfJob);
      dir.write("out/j.out", "old listing\n");
      dir.write("status/j.end", "   7\nOLD STATUS\n");
      dir.write("dxf/J.DXF", "old drawing\n");
      s.argv = kEngine;
      break;
    case Output::EngineSet:
      engine_settings(dir);
      dir.write("j.job", kSetJob);
      s.argv = kEngine;
      EXPECT_EQ(run(s.argv, dir.path(), {}).exit_code, 0);
      break;
    case Output::PdtoolFile:
      engine_settings(dir);
      dir.write("j.job", kSetJob);
      EXPECT_EQ(run(kEngine, dir.path(), {}).exit_code, 0);
      dir.write("PSC.CFG", "out/\nPOSTSCRIPT\n%!\nPSCRI\n0\n");
      dir.write("out/T.PS", "old PostScript\n");
      s.argv = {PDTOOL, "-C", dir.path(), "transfer", "PSC", "PLOTKPJOB", "1 0", dir.file("out/T.PS")};
      break;
    case Output::SheetcutSet:
      for (const char* f : {"work", "plots", "sys"}) fs::create_directory(dir.file(f));
      dir.write("PLPTHNAM.INI", dir.file("work/") + "\n" + dir.file("plots/") + "\n" + dir.file("sys/") + "\n");
      s.argv = {KURVO_BIN_DIR "/sheetcut", "000123", "CALCDG000123"};
      sheetcut_test::write_drawing_of_lines(dir.file("work/CALCDG.123"), 600);
      EXPECT_EQ(run(s.argv, dir.path(), {}).exit_code, 0);
      sheetcut_test::write_drawing_of_lines(dir.file("work/CALCDG.123"), 300);
      break;
    case Output::SavedJob:
      fs::create_directory(dir.file("jobs"));
      dir.write("jobs/k.job", "JOB old job\nEND\n");
      // This test program itself, saving a job with the front end's call.
      s.argv = {"/proc/self/exe", "--gtest_filter=FailedWritesChild.SaveJob"};
      s.environment["KURVO_SAVE_JOB_TO"] = dir.file("jobs/k.job");
      break;
  }
}

// What a row's output folder holds, name by name.
std::map<std::string, std::string> outputs(const Scene& s, Output output) {
  return TempDir::files_in(s.dir.file(folder_of(output)));
}

std::string said_in(Said said, const Scene& s) {
  switch (said) {
    case Said::Screen: return s.dir.read("screen.txt");
    case Said::Errors: return s.dir.read("errors.txt");
    case Said::StatusFile: return s.dir.read("status/j.end");
    case Said::LogFile: return s.dir.read("work/LOGFIL.123");
  }
  return {};
}

std::string asan_options() {
  const char* given = std::getenv("ASAN_OPTIONS");
  // A sanitized program takes a library preloaded before its runtime only so.
  return std::string(given != nullptr ? given : "") + (given != nullptr && *given != '\0' ? ":" : "") +
         "verify_asan_link_order=0";
}

}  // namespace

TEST(FailedWrites, AnOutputThatCannotBePutInPlaceIsSaidAndTheOldOneStays) {
  const Case cases[] = {
      {Output::Listing, "fsync", "EIO", 255, Said::StatusFile,
       "  -1\nUNABLE TO WRITE OUTPUT FILE out/j.out: Input/output error\n"},
      {Output::Listing, "close", "EDQUOT", 255, Said::Screen,
       "UNABLE TO WRITE OUTPUT FILE out/j.out: Disk quota exceeded\nRUN ABANDONED\n"},
      {Output::Listing, "rename", "ENOSPC", 255, Said::StatusFile,
       "  -1\nUNABLE TO WRITE OUTPUT FILE out/j.out: No space left on device\n"},
      {Output::StatusFile, "fsync", "ENOSPC", 255, Said::Screen,
       "UNABLE TO WRITE EXIT STATUS FILE status/j.end: No space left on device\nRUN ABANDONED\n"},
      {Output::StatusFile, "close", "EIO", 255, Said::Screen,
       "UNABLE TO WRITE EXIT STATUS FILE status/j.end: Input/output error\nRUN ABANDONED\n"},
      {Output::StatusFile, "rename", "EDQUOT", 255, Said::Screen,
       "UNABLE TO WRITE EXIT STATUS FILE status/j.end: Disk quota exceeded\nRUN ABANDONED\n"},
      {Output::Dxf, "fsync", "EDQUOT", 255, Said::StatusFile,
       "  -1\nUNABLE TO WRITE OUTPUT FILE @dxf/J.DXF: Disk quota exceeded\n"},
      {Output::Dxf, "close", "ENOSPC", 255, Said::StatusFile,
       "  -1\nUNABLE TO WRITE OUTPUT FILE @dxf/J.DXF: No space left on device\n"},
      {Output::Dxf, "rename", "EIO", 255, Said::StatusFile,
       "  -1\nUNABLE TO WRITE OUTPUT FILE @dxf/J.DXF: Input/output error\n"},
      {Output::EngineSet, "fsync", "EIO", 255, Said::StatusFile, "  -1\nPLOTWR ERROR:   3 CLOS Input/output error\n"},
      {Output::EngineSet, "close", "EDQUOT", 255, Said::StatusFile,
       "  -1\nPLOTWR ERROR:   3 HEAD Disk quota exceeded\n"},
      {Output::EngineSet, "rename", "ENOSPC", 255, Said::StatusFile,
       "  -1\nPLOTWR ERROR:   3 CLOS No space left on device\n"},
      {Output::SheetcutSet, "fsync", "ENOSPC", 1, Said::LogFile, "No space left on device"},
      {Output::SheetcutSet, "close", "EIO", 1, Said::LogFile, "Input/output error"},
      {Output::SheetcutSet, "rename", "EDQUOT", 1, Said::LogFile, "Disk quota exceeded"},
      {Output::PdtoolFile, "fsync", "EIO", 1, Said::Errors, "@out/T.PS: Input/output error"},
      {Output::PdtoolFile, "close", "ENOSPC", 1, Said::Errors, "@out/T.PS: No space left on device"},
      {Output::PdtoolFile, "rename", "EDQUOT", 1, Said::Errors, "@out/T.PS: Disk quota exceeded"},
      {Output::SavedJob, "fsync", "EDQUOT", 1, Said::Screen, "@jobs/k.job: Disk quota exceeded"},
      {Output::SavedJob, "close", "EIO", 1, Said::Screen, "@jobs/k.job: Input/output error"},
      {Output::SavedJob, "rename", "ENOSPC", 1, Said::Screen, "@jobs/k.job: No space left on device"},
  };
  for (const Case& c : cases) {
    Scene s;
    set_up(c.output, s);
    const std::string folder = folder_of(c.output);
    SCOPED_TRACE(std::string(folder) + " with " + c.call + " failing (" + c.error + ")");
    const std::map<std::string, std::string> before = outputs(s, c.output);
    ASSERT_FALSE(before.empty());
    s.environment["LD_PRELOAD"] = FAIL_SHIM;
    s.environment["ASAN_OPTIONS"] = asan_options();
    s.environment["KURVO_FAIL_CALL"] = c.call;
    s.environment["KURVO_FAIL_PATTERN"] = "*/" + folder + "/*";
    s.environment["KURVO_FAIL_ERRNO"] = c.error;
    const Ended ended = run(s.argv, s.dir.path(), s.environment);
    const std::string errors = s.dir.read("errors.txt");
    EXPECT_NE(errors.find("fail_shim: " + std::string(c.call)), std::string::npos) << "no failure was injected";
    EXPECT_EQ(ended.exit_code, c.exit_code) << ended.how << "\n" << s.dir.read("screen.txt") << errors;
    const std::string said = said_in(c.said_in, s);
    EXPECT_NE(said.find(with_folder(c.said, s.dir.path())), std::string::npos) << said;
    // The previous files whole, and nothing else left in the folder.
    const std::map<std::string, std::string> none;
    EXPECT_EQ(outputs(s, c.output), previous_kept(c.output) ? before : none);
  }
}

// A set whose placing stops half-way (here the index's rename fails, after
// the header and the drawings took their names) is never read as the
// previous set with this run's files in it: a reader finds the previous set
// whole, or refuses the set. The previous set has two drawings, this run's
// one, so that the previous index beside this run's header and drawing
// would show both.
TEST(FailedWrites, ASetPlacedHalfWayIsNeverReadAsTheOldSetMixedWithTheNew) {
  Scene s;
  const TempDir& dir = s.dir;
  engine_settings(dir);
  dir.write("j.job", "$JOB OLD SET\nPLOT/FILE JOB\nSTANDARD/VEHICLE WB-15\nTEMPLATE 15 0.6\n"
                     "STANDARD/VEHICLE SU\nTEMPLATE 15 0.6\n$END\n");
  ASSERT_EQ(run(kEngine, dir.path(), {}).exit_code, 0);
  const std::vector<std::string> dump = {PDTOOL, "-C", dir.path(), "dump", "PLOTKPJOB"};
  ASSERT_EQ(run(dump, dir.path(), {}).exit_code, 0) << dir.read("errors.txt");
  const std::string old_set = dir.read("screen.txt");
  ASSERT_NE(old_set.find("OLD SET"), std::string::npos) << old_set;

  dir.write("j.job", "$JOB NEW SET\nPLOT/FILE JOB\nSTANDARD/VEHICLE SU\nTEMPLATE 15 0.6\n$END\n");
  s.environment = {{"LD_PRELOAD", FAIL_SHIM},
                   {"ASAN_OPTIONS", asan_options()},
                   {"KURVO_FAIL_CALL", "rename"},
                   {"KURVO_FAIL_PATTERN", "*/plots/KPJOB.IDX"}};
  const Ended ended = run(kEngine, dir.path(), s.environment);
  EXPECT_NE(dir.read("errors.txt").find("fail_shim: rename"), std::string::npos) << "no failure was injected";
  EXPECT_EQ(ended.exit_code, 255) << ended.how << "\n" << dir.read("screen.txt");
  EXPECT_NE(dir.read("status/j.end").find("PLOTWR ERROR"), std::string::npos) << dir.read("status/j.end");

  const Ended read = run(dump, dir.path(), {});
  const std::string now = dir.read("screen.txt");
  if (read.exit_code == 0) {
    EXPECT_TRUE(now == old_set) << "the set read is neither the old one whole nor refused: "
                                << now.substr(0, now.find('\n', now.find("header")));
  }
  for (const auto& [name, bytes] : outputs(s, Output::EngineSet))
    EXPECT_EQ(name.find("tmp-kurvo"), std::string::npos) << name << " is left";
}

// The folders a run's files went into are synced once at its end, all at
// once; a folder that cannot be synced, whichever it is, ends the run
// abandoned, and its status file, written again, says why.
TEST(FailedWrites, AFolderThatCannotBeSyncedEndsTheRunAndItsStatusFileSaysWhy) {
  const struct {
    const char* job;
    const char* folder;  // whose sync fails
  } cases[] = {
      {kSetJob, "plots"},  // the set's
      {kDxfJob, "dxf"},    // the CAD file's
      {kDxfJob, "out"},    // the listing's
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    Scene s;
    engine_settings(s.dir);
    s.dir.write("j.job", c.job);
    s.environment = {{"LD_PRELOAD", FAIL_SHIM},
                     {"ASAN_OPTIONS", asan_options()},
                     {"KURVO_FAIL_CALL", "fsync"},
                     {"KURVO_FAIL_PATTERN", std::string("*/") + c.folder}};
    const Ended ended = run(kEngine, s.dir.path(), s.environment);
    EXPECT_NE(s.dir.read("errors.txt").find("fail_shim: fsync"), std::string::npos) << "no failure was injected";
    EXPECT_EQ(ended.exit_code, 255) << ended.how << "\n" << s.dir.read("screen.txt");
    EXPECT_EQ(s.dir.read("status/j.end"),
              with_folder(std::string("  -1\ncannot sync the folder @") + c.folder + ": Input/output error\n",
                          s.dir.path()));
    EXPECT_NE(s.dir.read("screen.txt").find("RUN ABANDONED"), std::string::npos) << s.dir.read("screen.txt");
  }
}

// sheetcut's report is a file the run keeps: one that cannot be closed
// whole fails the run although its set was written, and the console says so.
TEST(FailedWrites, SheetcutsReportThatCannotBeClosedFailsTheRun) {
  Scene s;
  set_up(Output::SheetcutSet, s);
  s.environment = {{"LD_PRELOAD", FAIL_SHIM},
                   {"ASAN_OPTIONS", asan_options()},
                   {"KURVO_FAIL_CALL", "close"},
                   {"KURVO_FAIL_PATTERN", "*/work/OZSTDOUT.123"}};
  const Ended ended = run(s.argv, s.dir.path(), s.environment);
  const std::string screen = s.dir.read("screen.txt") + s.dir.read("errors.txt");
  EXPECT_EQ(ended.exit_code, 1) << ended.how << "\n" << screen;
  EXPECT_NE(screen.find("Input/output error"), std::string::npos) << screen;
  EXPECT_NE(screen.find("sheetcut: the plot-file set was written, but a file of the run could not be kept whole"),
            std::string::npos)
      << screen;
  EXPECT_TRUE(s.dir.exists("plots/PS000123.IDX"));
}

// Kurvomnu's start puts its settings files (KPMENU.INI, KURVO.INI, the path
// table) and its copies into the program folder and syncs that folder once,
// when all of them are in place, and so does a change of the data folder,
// which writes the settings files again; a sync the system fails is said.
// The shim fails every sync of the program folder and tells each one.
TEST(FailedWrites, TheProgramFolderIsSyncedOnceAStartAndOnceADataFolderChange) {
  const struct {
    const char* what;
    const char* moved_data;  // the data folder changed to, below the test's folder
    std::size_t syncs;
    std::vector<std::string> said;
  } cases[] = {
      {"the start", nullptr, 1, {"Error in AppSettings:Class_Initialize"}},
      {"a data folder change", "moved", 2,
       {"Error in AppSettings:Class_Initialize", "Error in ChangeKurvoDataFolder:"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    fs::create_directories(dir.file("install/OSKA"));
    fs::copy_file(KURVO_BIN_DIR "/VEHICLES.STD", dir.file("install/VEHICLES.STD"));
    const std::string program_folder = dir.file("install");
    std::map<std::string, std::string> environment = {{"LD_PRELOAD", FAIL_SHIM},
                                                      {"ASAN_OPTIONS", asan_options()},
                                                      {"KURVO_FAIL_CALL", "fsync"},
                                                      {"KURVO_FAIL_PATTERN", program_folder},
                                                      {"KURVO_START_SETTINGS_IN", dir.path()}};
    if (c.moved_data != nullptr) environment["KURVO_CHANGE_DATA_FOLDER_TO"] = dir.file(c.moved_data);
    const Ended ended =
        run({"/proc/self/exe", "--gtest_filter=FailedWritesChild.StartSettings"}, dir.path(), environment);
    EXPECT_EQ(ended.exit_code, 0) << ended.how;
    const std::string errors = dir.read("errors.txt");
    const std::string failed = "fail_shim: fsync " + program_folder + "\n";
    std::size_t syncs = 0;
    for (std::size_t at = errors.find(failed); at != std::string::npos; at = errors.find(failed, at + 1)) ++syncs;
    EXPECT_EQ(syncs, c.syncs) << errors;
    EXPECT_TRUE(fs::exists(dir.file("install/KURVO.INI")));
    for (const std::string& routine : c.said)
      EXPECT_NE(dir.read("screen.txt").find(routine + "\r\ncannot sync the folder " + program_folder +
                                            ": Input/output error"),
                std::string::npos)
          << dir.read("screen.txt");
  }
}

// Run by the row above in a program of its own (the failure is injected
// into that program): the front end saves a job, as File / Save does, and
// the program ends with 1 and the message the user is shown on standard
// output when the save fails.
TEST(FailedWritesChild, SaveJob) {
  const char* path = std::getenv("KURVO_SAVE_JOB_TO");
  if (path == nullptr) GTEST_SKIP() << "run by FailedWrites with KURVO_SAVE_JOB_TO";
  fecore::KurvoDataObject job;
  job.SetJobDescription("Failed writes");
  fecore::VehicleListObject vehicles;
  fecore::ScriptedMessageUi ui;
  fecore::RecordingStatusLine status;
  try {
    fecore::SaveJobFile(path, job, vehicles, "", ui, status);
  } catch (const fecore::FileError& e) {
    std::cout << e.what() << std::endl;
    std::_Exit(1);
  }
  std::_Exit(0);
}

// Run by the test above (with the shim preloaded into this program): the
// front end's settings made in the folder KURVO_START_SETTINGS_IN, as
// Kurvomnu's start makes them, and the data folder then changed to
// KURVO_CHANGE_DATA_FOLDER_TO when it is set, as the main window changes it;
// every message it shows on standard output.
TEST(FailedWritesChild, StartSettings) {
  const char* folder = std::getenv("KURVO_START_SETTINGS_IN");
  if (folder == nullptr) GTEST_SKIP() << "run by FailedWrites with KURVO_START_SETTINGS_IN";
  const std::string base = folder;
  fecore::ScriptedMessageUi ui;
  fecore::AppSettings settings(ui, {base + "install", base + "apps", base + "data"});
  if (const char* moved = std::getenv("KURVO_CHANGE_DATA_FOLDER_TO"); moved != nullptr)
    settings.ChangeKurvoDataFolder(moved);
  for (const fecore::ScriptedMessageUi::Shown& shown : ui.shown) std::cout << shown.text << "\n";
  std::cout << std::flush;
  std::_Exit(0);
}


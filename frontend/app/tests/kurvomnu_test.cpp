// Kurvomnu started as a user starts it, without a display, from a scratch
// installation folder of its own.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/instance_lock.hpp"
#include "platform/tests/captured_run.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/unprivileged.hpp"

using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

using Result = testing_support::CapturedRun;

// An installation folder holding a copy of Kurvomnu, the engine's standard
// vehicles and the plot system's folder; home, lock and fixed folders in the
// same scratch folder.
struct Installation {
  TempDir dir;
  Installation() {
    fs::create_directories(dir.file("install/OSKA"));
    fs::copy_file(KURVOMNU, dir.file("install/Kurvomnu"));
    fs::copy_file(KURVO_BIN_DIR "/VEHICLES.STD", dir.file("install/VEHICLES.STD"));
    fs::create_directories(dir.file("home"));
    fs::create_directories(dir.file("run"));
    ::setenv("HOME", dir.file("home").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", dir.file("run").c_str(), 1);
    ::setenv("KURVO_APPS_DIR", dir.file("apps").c_str(), 1);
    ::setenv("KURVO_NONINTERACTIVE", "1", 1);
  }

  Result start(const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv{dir.file("install/Kurvomnu")};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return testing_support::run_captured(argv, dir.path());
  }
};

}  // namespace

TEST(Kurvomnu, StartWithoutDisplayWritesTheSettingsAndOpensNoWindow) {
  Installation i;
  const Result r = i.start({});
  // Nothing that was asked could be done without a window.
  EXPECT_EQ(r.exit_code, 1) << r.output;
  const std::string data = i.dir.file("home/Kurvo");
  EXPECT_NE(r.output.find("Kurvo: initialise file settings.\n  Using default user data folder:\n  " + data + "\n"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("the main window does not open"), std::string::npos) << r.output;
  for (const char* made : {"install/KURVO.INI", "install/PLPTHNAM.INI", "install/OSKA/PLPTHNAM.INI",
                           "install/KPMENU.INI", "home/Kurvo/WORK", "home/Kurvo/PLOT", "home/Kurvo/VEHICLES.CUS"})
    EXPECT_TRUE(i.dir.exists(made)) << made;

  // The next start finds its settings: no first-start message.
  const Result again = i.start({"  "});
  EXPECT_EQ(again.output.find("initialise"), std::string::npos) << again.output;
}

// The lock is held in the test's own runtime folder, as a running Kurvomnu
// holds it. The engine mode ends as a run of the engine that could not start
// does (255), the other starts with 1.
TEST(Kurvomnu, SecondInstanceIsRefusedAndWritesNothing) {
  Installation i;
  platform::InstanceLock first("kurvomnu");
  ASSERT_EQ(first.state(), platform::InstanceLock::State::Held);
  ASSERT_EQ(first.path(), i.dir.file("run/kurvomnu.lock"));
  const struct {
    std::vector<std::string> arguments;
    int exit_code;
  } cases[] = {
      {{"-s", i.dir.file("r.txt")}, 1},
      {{"-I" + i.dir.file("job.dat"), "-O" + i.dir.file("r.txt"), "-X" + i.dir.file("r.end")}, 255},
      {{"-ijob.dat"}, 255},
      {{}, 1},
  };
  for (const auto& c : cases) {
    const Result r = i.start(c.arguments);
    EXPECT_EQ(r.output, "Kurvo - Previous Instance\n  Kurvo is already running.\n");
    EXPECT_EQ(r.exit_code, c.exit_code) << (c.arguments.empty() ? "" : c.arguments[0]);
  }
  EXPECT_FALSE(i.dir.exists("r.txt"));
  EXPECT_FALSE(i.dir.exists("install/KPMENU.INI"));
  EXPECT_FALSE(i.dir.exists("install/KURVO.INI"));
  EXPECT_FALSE(i.dir.exists("home/Kurvo"));
}

// The settings report ends the run with status 1 whenever it is not written
// whole, and the message says why. Run as a user without root's rights, for
// whom a read-only folder is one.
TEST(Kurvomnu, ASettingsReportThatIsNotWrittenEndsTheRunWithStatusOne) {
  Installation i;
  fs::create_directories(i.dir.file("read-only"));
  fs::permissions(i.dir.file("read-only"), fs::perms::owner_write, fs::perm_options::remove);
  const struct {
    std::string name;
    int exit_code;
    std::string reason;  // in the message; empty: no message
  } cases[] = {
      {i.dir.file("report.txt"), 0, ""},
      {"/dev/full", 1, "error while writing /dev/full: No space left on device"},
      {i.dir.file("read-only/report.txt"), 1, "Permission denied"},
      {i.dir.file(std::string(256, 'r')), 1, "File name too long"},
      {i.dir.file("report\x01.txt"), 1, "Invalid argument"},
  };
  for (const auto& c : cases) {
    const std::string output = i.dir.file("output.txt");
    const int exit_code = testing_support::run_unprivileged(i.dir.path(), [&] {
      const Result r = i.start({"-s" + c.name});
      std::ofstream(output) << r.output;
      return r.exit_code;
    });
    EXPECT_EQ(exit_code, c.exit_code) << c.name;
    const std::string shown = TempDir::read_file(output);
    if (c.reason.empty()) {
      EXPECT_EQ(shown.find("Error"), std::string::npos) << shown;
      EXPECT_EQ(i.dir.read("report.txt").rfind("Kurvo ", 0), 0u);
    } else {
      EXPECT_NE(shown.find("Error in OutputSettingsToFile:"), std::string::npos) << c.name << ": " << shown;
      EXPECT_NE(shown.find(c.reason), std::string::npos) << c.name << ": " << shown;
    }
  }
}

// The settings files name the folders the programs write to, the vehicle
// library and the text viewer Kurvomnu starts: under umask 000 nobody else
// may change them, also when an earlier start left them open to all.
TEST(Kurvomnu, SettingsFilesLetNobodyElseWriteWhateverTheUmask) {
  Installation i;
  i.dir.write("install/KURVO.INI", "left by an earlier start\n");
  ::chmod(i.dir.file("install/KURVO.INI").c_str(), 0666);
  const mode_t old = ::umask(0);
  const Result r = i.start({"-s" + i.dir.file("r.txt")});
  ::umask(old);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  for (const char* settings : {"install/KURVO.INI", "install/KPMENU.INI", "install/PLPTHNAM.INI",
                               "install/OSKA/PLPTHNAM.INI"}) {
    struct stat st{};
    ASSERT_EQ(::stat(i.dir.file(settings).c_str(), &st), 0) << settings;
    EXPECT_EQ(st.st_mode & 0777, 0644u) << settings << " " << std::oct << st.st_mode;
  }
}

// A read-only home (bound read-only over itself in a mount namespace of the
// program's own): the user data folder cannot be made. Kurvomnu says so once,
// with the folder and the reason, the report mode ends with 1, and the
// engine reads its settings as meant: it names the missing work folder.
TEST(Kurvomnu, AReadOnlyHomeIsToldOnceAndTheEngineNamesTheMissingFolder) {
  Installation i;
  fs::copy_file(KURVO_BIN_DIR "/kurvo", i.dir.file("install/kurvo"));
  fs::create_directories(i.dir.file("out"));
  const std::string home = i.dir.file("home");
  const auto read_only_home = [&](const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"/usr/bin/unshare", "-rm", "/bin/sh", "-c",
                                  "mount --bind -o ro \"$0\" \"$0\" && exec \"$@\"", home,
                                  i.dir.file("install/Kurvomnu")};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return testing_support::run_captured(argv, i.dir.path());
  };
  if (testing_support::run_captured({"/usr/bin/unshare", "-rm", "/bin/true"}).exit_code != 0)
    GTEST_SKIP() << "no mount namespace can be made here";

  const Result r = read_only_home({"-s" + i.dir.file("out/r.txt")});
  EXPECT_EQ(r.exit_code, 1) << r.output;
  const std::string told = "Unable to create:\n  " + home + "/Kurvo\n  Read-only file system";
  EXPECT_NE(r.output.find(told), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Unable to create"), r.output.rfind("Unable to create")) << r.output;
  EXPECT_TRUE(i.dir.exists("out/r.txt"));

  i.dir.write("job.dat", "$JOB nothing\n$END\n");
  const Result engine =
      read_only_home({"-I" + i.dir.file("job.dat"), "-O" + i.dir.file("out/j.out"), "-X" + i.dir.file("out/j.end")});
  EXPECT_EQ(engine.exit_code, 255) << engine.output;
  const std::string status = i.dir.read("out/j.end");
  EXPECT_EQ(status.rfind("  -1\nKPINIT: UNABLE TO OPEN WORK FILE", 0), 0u) << status;
  EXPECT_NE(status.find(home + "/Kurvo/WORK/"), std::string::npos) << status;
}

// A relative XDG_DATA_HOME or KURVO_APPS_DIR is passed over by Kurvomnu and
// by the engine alike: both take the same fixed program folder, whatever
// folder the engine is started from.
TEST(Kurvomnu, RelativeFoldersInTheEnvironmentLeadBothProgramsToOneProgramFolder) {
  Installation i;
  fs::copy_file(KURVO_BIN_DIR "/kurvo", i.dir.file("install/kurvo"));
  i.dir.write("install/use_c_apps", "");
  ::setenv("KURVO_APPS_DIR", "relapps", 1);
  ::setenv("XDG_DATA_HOME", "reldata", 1);
  const Result r = i.start({"-s" + i.dir.file("r.txt")});
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(r.output.find("Unable to create"), std::string::npos) << r.output;
  const std::string fixed = i.dir.file("home/.local/share/kurvo");
  EXPECT_TRUE(fs::exists(fixed + "/KURVO.INI"));
  EXPECT_FALSE(i.dir.exists("install/KURVO.INI"));

  // The engine started by hand from another folder finds those settings.
  fs::create_directories(i.dir.file("elsewhere"));
  i.dir.write("elsewhere/j.dat", "$JOB by hand\nPLOT/FILE HAND.DXF\nSTANDARD/VEHICLE SU\nSTEERING/PATH 1 R 0.6\n"
                                 "STEERING/SEGMENT 15 90 10\nPLOT/SWEPT/PATH\n$END\n");
  ::setenv("XDG_DATA_HOME", "reldata", 1);
  const Result run = testing_support::run_captured(
      {i.dir.file("install/kurvo"), "-Ij.dat", "-Oj.out", "-Xj.end"}, i.dir.file("elsewhere"));
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("KURVO_APPS_DIR", i.dir.file("apps").c_str(), 1);
  EXPECT_EQ(run.exit_code, 0) << run.output << i.dir.read("elsewhere/j.out");
  EXPECT_TRUE(i.dir.exists("home/Kurvo/HAND.DXF"));
}

// A Qt platform that shows nothing is no display, whatever DISPLAY says: a
// first start writes its messages to standard error and waits for nobody.
TEST(Kurvomnu, AnOffscreenPlatformWithADisplaySetWaitsForNobody) {
  Installation i;
  ::unsetenv("KURVO_NONINTERACTIVE");
  ::setenv("DISPLAY", ":99", 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const Result r = testing_support::run_captured(
      {"/usr/bin/timeout", "-s", "KILL", "20", i.dir.file("install/Kurvomnu"), "-s" + i.dir.file("r.txt")},
      i.dir.path());
  ::unsetenv("QT_QPA_PLATFORM");
  ::unsetenv("DISPLAY");
  EXPECT_EQ(r.exit_code, 0) << "(124, 137 or -1: stopped at the time limit)\n" << r.output;
  EXPECT_NE(r.output.find("Kurvo: initialise file settings.\n  Using default user data folder:"), std::string::npos)
      << r.output;
  EXPECT_TRUE(i.dir.exists("r.txt"));
}

// Kurvomnu started as a user starts it, without a display, from a scratch
// installation folder of its own.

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
  EXPECT_EQ(r.exit_code, 0) << r.output;
  const std::string data = i.dir.file("home/Kurvo");
  EXPECT_NE(r.output.find("Kurvo: initialise file settings.: Using default user data folder:\n" + data + "\n"),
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

TEST(Kurvomnu, SecondInstanceIsRefusedAndWritesNothing) {
  Installation i;
  platform::InstanceLock first("kurvomnu");
  ASSERT_EQ(first.state(), platform::InstanceLock::State::Held);
  const Result r = i.start({"-s", i.dir.file("r.txt")});
  EXPECT_EQ(r.output, "Kurvo - Previous Instance: Kurvo is already running.\n");
  EXPECT_NE(r.exit_code, 0);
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

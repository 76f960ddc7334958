/*
 * Tests the start-up path. VersionText and IsInteractiveRun are checked as plain functions.
 * RunFrontEnd claims the single instance, makes the settings in the given folders and hands
 * control to one of the two FrontEndEntry callbacks. Blank arguments pick the first callback; any
 * other argument list goes to the second, whose return value becomes the exit code. When the
 * instance is already held, RunFrontEnd returns kRefusedExitCode before any settings file or user
 * folder is made.
 */
#include "frontend/core/application/startup.hpp"
#include "frontend/core/application/scripted_ui.hpp"
#include "platform/files/instance_lock.hpp"
#include "platform/tests/temp_dir.hpp"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

using namespace fecore;
using testing_support::TempDir;

namespace {

// The lock file in a folder of the test's own.
struct OwnLockFolder {
  TempDir dir;
  // The variable is set in the constructor, so the lock file lands in the temporary folder before
  // the test makes any claim.
  OwnLockFolder() { ::setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1); }
};

AppFolders scratch_folders(const TempDir& dir) {
  // Only install/OSKA is made here. The apps and user folders are left to the code under test, and
  // the refusal test checks that the user folder never appears.
  std::filesystem::create_directories(dir.file("install/OSKA"));
  return AppFolders{dir.file("install"), dir.file("apps"), dir.file("Kurvo")};
}

}  // namespace

TEST(Startup, VersionText) {
  EXPECT_EQ(VersionText(3, 0, 3), " V3.0.3");
  EXPECT_EQ(VersionText(12, 4, 0), " V12.4.0");
  // A zero major number is left out but its point stays: 0, 9, 1 gives " V.9.1".
  EXPECT_EQ(VersionText(0, 9, 1), " V.9.1");
}

TEST(Startup, BlankArgumentsAreAnInteractiveRun) {
  EXPECT_TRUE(IsInteractiveRun({}));
  EXPECT_TRUE(IsInteractiveRun({"   ", ""}));
  EXPECT_FALSE(IsInteractiveRun({"  -ix"}));
}

TEST(Startup, DispatchesWithTheSettingsMade) {
  OwnLockFolder lock_folder;
  TempDir dir;
  ScriptedMessageUi ui;
  std::vector<std::string> given;
  int interactive = 0;
  const FrontEndEntry entry{[&](AppSettings& s) {
                              ++interactive;
                              EXPECT_TRUE(std::filesystem::exists(s.GetKurvoIniFILE()));
                              return 0;
                            },
                            [&](AppSettings&, const std::vector<std::string>& args) {
                              given = args;
                              return 7;
                            }};
  EXPECT_EQ(RunFrontEnd({" "}, ui, entry, scratch_folders(dir)), 0);
  EXPECT_EQ(interactive, 1);
  EXPECT_EQ(RunFrontEnd({"  -s", "r.txt"}, ui, entry, scratch_folders(dir)), 7);
  EXPECT_EQ(given, (std::vector<std::string>{"  -s", "r.txt"}));
}

// A second instance shows the message and touches nothing.
TEST(Startup, SecondInstanceIsRefusedBeforeAnySettingsFile) {
  OwnLockFolder lock_folder;
  // The test holds the lock itself, so the claim RunFrontEnd makes is the second one.
  platform::InstanceLock first("kurvomnu");
  ASSERT_TRUE(first.result().ok);
  TempDir dir;
  ScriptedMessageUi ui;
  bool called = false;
  const FrontEndEntry entry{[&](AppSettings&) { return called = true, 0; },
                            [&](AppSettings&, const std::vector<std::string>&) { return called = true, 0; }};
  EXPECT_EQ(RunFrontEnd({"-s", dir.file("r.txt")}, ui, entry, scratch_folders(dir)), kRefusedExitCode);
  EXPECT_FALSE(called);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Kurvo is already running.");
  EXPECT_EQ(ui.shown[0].title, "Kurvo - Previous Instance");
  EXPECT_FALSE(std::filesystem::exists(dir.file("install/KPMENU.INI")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("Kurvo")));
}

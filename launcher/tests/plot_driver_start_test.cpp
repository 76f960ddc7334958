/*
 * Drives run_launcher with a starter that only records each call and scripted windows that record
 * messages and wizard runs, so no process or dialog is ever opened. Each test builds a
 * LauncherFolder with or without a path table and a plot driver file, then checks the return
 * value, what the starter was asked to start and which message was shown. The final test swaps in
 * StreamWindows to show messages written to a stream instead of windows.
 */
#include "launcher/plot_driver_start.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "launcher/tests/scripted_windows.hpp"
#include "platform/tests/temp_dir.hpp"

using launcher::testing::ScriptedWindows;
using testing_support::TempDir;

namespace {

// Each start_detached call is appended to calls and answered with the preset result, which
// succeeds with an empty error unless a test replaces it.
struct RecordingStarter final : launcher::ProgramStarter {
  struct Call {
    std::string program;
    std::vector<std::string> args;
    std::string folder;
  };
  launcher::StartResult start_detached(const std::string& program, const std::vector<std::string>& args,
                                       const std::string& folder) override {
    calls.push_back({program, args, folder});
    return result;
  }
  launcher::StartResult result{true, {}};
  std::vector<Call> calls;
};

// A launcher folder with a path table and, unless told otherwise, a plot driver.
struct LauncherFolder {
  // The plot driver file is empty, since existence is enough when nothing is really started; the
  // table names three folders, one per line.
  explicit LauncherFolder(bool with_driver = true, bool with_table = true) {
    if (with_table) dir.write("PLPTHNAM.INI", "/w/\n/p/\n/o/\n");
    if (with_driver) dir.write("oskaplot", "");
  }
  TempDir dir;
  TempDir home;
};

}  // namespace

TEST(PlotDriverStart, PlotDriverGetsTheLauncherFolderAndTheArgumentsUnchanged) {
  // Cases cover an empty argument list, an argument with spaces and shell metacharacters, each of
  // which must reach the starter exactly as given.
  const std::vector<std::vector<std::string>> cases = {
      {"kpJOB1", "1"},
      {},
      {"kpJOB1", "1", "1 2 3"},
      {"kp$(touch x)", ";", "'\"", "*"},
  };
  for (const auto& args : cases) {
    LauncherFolder folder;
    ScriptedWindows windows;
    RecordingStarter starter;
    EXPECT_EQ(launcher::run_launcher(args, folder.dir.path(), folder.home.path(), windows, starter), 0);
    ASSERT_EQ(starter.calls.size(), 1u);
    EXPECT_EQ(starter.calls[0].program, folder.dir.file("oskaplot"));
    EXPECT_EQ(starter.calls[0].args, args);
    EXPECT_EQ(starter.calls[0].folder, folder.dir.path());
    EXPECT_TRUE(windows.messages.empty());
    EXPECT_EQ(windows.wizard_runs, 0);
  }
}

// Without the driver file, run_launcher returns nonzero, shows one message titled "OSKA" and never
// calls the starter.
TEST(PlotDriverStart, MissingPlotDriverIsReportedAndNothingStarts) {
  LauncherFolder folder(/*with_driver=*/false);
  ScriptedWindows windows;
  RecordingStarter starter;
  EXPECT_NE(launcher::run_launcher({"kpJOB1", "1"}, folder.dir.path(), folder.home.path(), windows, starter), 0);
  EXPECT_TRUE(starter.calls.empty());
  ASSERT_EQ(windows.messages.size(), 1u);
  EXPECT_EQ(windows.messages[0].title, "OSKA");
  EXPECT_EQ(windows.messages[0].text, "Unable to find 'oskaplot'");
}

// With no table the wizard runs once; the scripted wizard does not finish it, so no table is made
// and the error message follows.
TEST(PlotDriverStart, TableNotMadeByTheWizardIsReportedAndNothingStarts) {
  LauncherFolder folder(/*with_driver=*/true, /*with_table=*/false);
  ScriptedWindows windows;
  RecordingStarter starter;
  EXPECT_NE(launcher::run_launcher({"kpJOB1", "1"}, folder.dir.path(), folder.home.path(), windows, starter), 0);
  EXPECT_EQ(windows.wizard_runs, 1);
  EXPECT_TRUE(starter.calls.empty());
  ASSERT_EQ(windows.messages.size(), 1u);
  EXPECT_EQ(windows.messages[0].title, "Error");
  EXPECT_EQ(windows.messages[0].text, "Error :  Initialisation file does not exist.");
}

// The starter's error text is shown verbatim under the title "OSKA".
TEST(PlotDriverStart, PlotDriverThatCannotBeStartedIsReported) {
  LauncherFolder folder;
  ScriptedWindows windows;
  RecordingStarter starter;
  starter.result = {false, "Unable to start " + folder.dir.file("oskaplot") + ": Permission denied"};
  EXPECT_NE(launcher::run_launcher({}, folder.dir.path(), folder.home.path(), windows, starter), 0);
  ASSERT_EQ(windows.messages.size(), 1u);
  EXPECT_EQ(windows.messages[0].title, "OSKA");
  EXPECT_EQ(windows.messages[0].text, starter.result.error);
}

// StreamWindows writes the title, a colon and the text on one line, giving "Error: " before the
// message; the wizard returns at once and the table stays unwritten.
TEST(PlotDriverStart, WithoutADisplayMessagesGoToTheStreamAndTheWizardDoesNotWait) {
  LauncherFolder folder(/*with_driver=*/true, /*with_table=*/false);
  std::ostringstream err;
  launcher::StreamWindows windows(err);
  RecordingStarter starter;
  EXPECT_NE(launcher::run_launcher({"kpJOB1", "1"}, folder.dir.path(), folder.home.path(), windows, starter), 0);
  EXPECT_EQ(err.str(), "Error: Error :  Initialisation file does not exist.\n");
  EXPECT_TRUE(starter.calls.empty());
  EXPECT_FALSE(folder.dir.exists("PLPTHNAM.INI"));
}

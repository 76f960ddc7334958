// The launcher started as the front end starts it when the path table is
// missing, on an X server: the set-up wizard's Browse opens the folder
// picker at the folder in the wizard's field. And the launcher started with
// Qt's own options: its wizard, and the plot driver it starts, open on the
// platform they name. Pictures in build/artifacts/launcher/.

#include <signal.h>

#include <QPalette>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/processes/process.hpp"
#include "platform/tests/temp_dir.hpp"
#include "tests/display/x_display.hpp"

namespace {

namespace fs = std::filesystem;

// Whether the image holds a run of the highlight colour of a selected row.
bool ShowsASelectedRow(const QImage& image, QRgb highlight) {
  for (int y = 0; y < image.height(); ++y) {
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
      run = image.pixel(x, y) == highlight ? run + 1 : 0;
      if (run > 40) return true;
    }
  }
  return false;
}

// The process that runs that program file; 0 when none does.
long ProcessOf(const std::string& program) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code not_ours;
    if (fs::read_symlink(entry.path() / "exe", not_ours).string() == program) return std::stol(name);
  }
  return 0;
}

TEST(PickerOnScreen, BrowseOpensAtTheFolderInTheField) {
  NEED_X_SERVER();
  displaytest::Application();
  testing_support::TempDir dir;
  for (const char* f : {"OSKA", "home/Kurvo/WORK", "home/Kurvo/PLOT"}) fs::create_directories(dir.file(f));
  fs::copy_file(OSKALAUNCH_PATH, dir.file("OSKA/OskaLaunch"));
  ::setenv("HOME", dir.file("home").c_str(), 1);
  ::unsetenv("QT_QPA_PLATFORM");
  ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  platform::SpawnOptions options;
  options.quiet = true;
  options.working_folder = "/";
  const platform::Spawned launcher = platform::spawn_program({dir.file("OSKA/OskaLaunch"), "kpTEST", "1"}, options);
  ASSERT_TRUE(launcher);

  const displaytest::WindowId wizard = displaytest::WaitForWindow("^Setup$", launcher.pid, 30000);
  ASSERT_NE(wizard, 0u);
  (void)displaytest::WaitForPainted(wizard);
  displaytest::Focus(wizard);
  displaytest::Keys("Tab space");  // from the field to Browse
  const displaytest::WindowId picker =
      displaytest::WaitForWindow("^Select Destination Directory$", launcher.pid, 15000);
  ASSERT_NE(picker, 0u);
  QImage shown = displaytest::WaitForPainted(picker);
  // The folder list shows the field's folder selected (the tree's rows
  // load in the background).
  const QRgb highlight = displaytest::Application().palette().color(QPalette::Highlight).rgb();
  (void)displaytest::WaitUntil(
      [&] {
        shown = displaytest::ReadWindow(picker);
        return ShowsASelectedRow(shown, highlight);
      },
      30000);
  displaytest::SaveArtifact(shown, KURVO_ARTIFACTS_DIR, "picker_at_field.png");
  EXPECT_TRUE(ShowsASelectedRow(shown, highlight)) << "no folder is selected in the picker";
  ::kill(launcher.pid, SIGKILL);
  (void)platform::wait_for_exit(launcher.pid);
}

// Started with "-platform xcb" where the Qt platform of the environment
// shows nothing: without a path table the launcher's wizard opens on the X
// server; with one, the plot driver it starts gets the options with its
// command line and opens its window there.
TEST(LauncherOnScreen, QtsOwnOptionsOpenItsWindowsOnThePlatformTheyName) {
  NEED_X_SERVER();
  displaytest::Application();
  testing_support::TempDir dir;
  for (const char* f : {"OSKA", "home/Kurvo/WORK", "home/Kurvo/PLOT"}) fs::create_directories(dir.file(f));
  fs::copy_file(OSKALAUNCH_PATH, dir.file("OSKA/OskaLaunch"));
  fs::copy_file(OSKAPLOT_PATH, dir.file("OSKA/oskaplot"));
  for (const auto& entry : fs::directory_iterator(KURVO_SOURCE_DIR "/plotdriver/data"))
    fs::copy_file(entry.path(), dir.file("OSKA/" + entry.path().filename().string()));
  ::setenv("HOME", dir.file("home").c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::unsetenv("KURVO_NONINTERACTIVE");
  ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  const auto launch = [&] {
    platform::SpawnOptions options;
    options.quiet = true;
    options.working_folder = "/";
    return platform::spawn_program({dir.file("OSKA/OskaLaunch"), "-platform", "xcb"}, options);
  };

  const platform::Spawned launcher = launch();
  ASSERT_TRUE(launcher);
  const displaytest::WindowId wizard = displaytest::WaitForWindow("^Setup$", launcher.pid, 30000);
  if (wizard != 0)
    displaytest::SaveArtifact(displaytest::WaitForPainted(wizard), KURVO_ARTIFACTS_DIR, "wizard_platform_xcb.png");
  ::kill(launcher.pid, SIGKILL);
  (void)platform::wait_for_exit(launcher.pid);
  EXPECT_NE(wizard, 0u) << "the wizard did not come up";

  dir.write("OSKA/PLPTHNAM.INI", dir.file("home/Kurvo/WORK/") + "\n" + dir.file("home/Kurvo/PLOT/") + "\n" +
                                     dir.file("OSKA/") + "\n");
  const platform::Spawned second = launch();
  ASSERT_TRUE(second);
  (void)platform::wait_for_exit(second.pid);
  // The plot driver runs on in a session of its own: found by its program file.
  long driver_pid = 0;
  (void)displaytest::WaitUntil([&] { return (driver_pid = ProcessOf(dir.file("OSKA/oskaplot"))) != 0; }, 60000);
  ASSERT_NE(driver_pid, 0) << "no plot driver was started";
  const displaytest::WindowId driver = displaytest::WaitForWindow("^PLOT DRIVER", driver_pid, 60000);
  if (driver != 0)
    displaytest::SaveArtifact(displaytest::WaitForPainted(driver), KURVO_ARTIFACTS_DIR, "plot_driver_platform_xcb.png");
  ::kill(static_cast<pid_t>(driver_pid), SIGKILL);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  EXPECT_NE(driver, 0u) << "the plot driver's window did not come up";
}

}  // namespace

// The launcher started as the front end starts it when the path table is
// missing, on an X server: the set-up wizard's Browse opens the folder
// picker at the folder in the wizard's field. A picture of the picker in
// build/artifacts/launcher/.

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

}  // namespace

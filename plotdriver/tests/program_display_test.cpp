// The oskaplot program started on a real X server with Qt's own options on
// its command line. Pictures in build/artifacts/plotdriver/.

#include <signal.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/processes/process.hpp"
#include "plotdriver/tests/app_fixture.hpp"
#include "tests/display/x_display.hpp"

namespace {

// Started as `oskaplot -platform xcb kpTEST 1` where the Qt platform of the
// environment shows nothing: the window opens on the X server, for the set
// named after Qt's options, and its selection dialog offers that set; no
// box says a plot file "-PLATFOR" is missing.
TEST(OskaplotOnScreen, QtsOwnOptionsAreQtsAndThePlotNamedAfterThemIsShown) {
  NEED_X_SERVER();
  displaytest::Application();
  plotdriver_testing::DriverFolder folder;
  ASSERT_EQ(folder.write_sets(plotdriver_testing::kTestSet), "");
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::unsetenv("KURVO_NONINTERACTIVE");
  // The program is ended from outside; its leak check would only report Qt's.
  ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  platform::SpawnOptions options;
  options.quiet = true;
  options.working_folder = folder.dir.path();
  const platform::Spawned oskaplot = platform::spawn_program({OSKAPLOT, "-platform", "xcb", "kpTEST", "1"}, options);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  ASSERT_TRUE(oskaplot);

  const displaytest::WindowId selection = displaytest::WaitForWindow("^SELECT PLOT FILE$", oskaplot.pid, 60000);
  const std::vector<displaytest::WindowId> named = displaytest::FindWindows("^PLOT DRIVER.* - KPTEST$", oskaplot.pid);
  const std::vector<displaytest::WindowId> errors = displaytest::FindWindows("^ERROR$", oskaplot.pid);
  if (!named.empty())
    displaytest::SaveArtifact(displaytest::WaitForPainted(named.front()), KURVO_ARTIFACTS_DIR,
                              "platform_xcb_window.png");
  ::kill(oskaplot.pid, SIGKILL);
  (void)platform::wait_for_exit(oskaplot.pid);
  EXPECT_NE(selection, 0u) << "no selection dialog came up";
  EXPECT_EQ(named.size(), 1u) << "no window of the plot driver names the set KPTEST";
  EXPECT_TRUE(errors.empty()) << "an ERROR box came up";
}

}  // namespace

// A job whose only steering path the engine refuses, loaded into Kurvomnu's
// main window and run on a real X server: the run writes a plot-file set
// without a drawing, and Options / Preview Plot says so and why, in a box
// answered with Enter at the server, and starts no plot driver. Pictures in
// build/artifacts/tests/e2e/.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/main/main_commands.hpp"
#include "platform/tests/program_runs.hpp"
#include "tests/display/x_display.hpp"
#include "tests/e2e/window_on_screen.hpp"

namespace e2e {
namespace {

// The job as Kurvomnu saves it, with a turn of 50 km of exit tangent: more
// steps than a path may take, so the engine refuses it and draws nothing.
constexpr const char* kRefusedJob =
    "JOB A path too long to run\n"
    "PLOT/FILE LIM \n"
    "\n"
    "\n"
    "DEFAULT/STATIONERY\n"
    "PLOTTER/SIZE 840.000 594.000\n"
    "START/POSITION 0.0000 0.0000 0.0000\n"
    "STEERING/PATH 1 R 0.6\n"
    "STEERING/SEGMENT 15.0000 90.0000 50000.0000\n"
    "\n"
    "STANDARD/VEHICLE REVERT\n"
    "\n"
    "STANDARD/VEHICLE WB-15\n"
    "SCALE 250.0000\n"
    "PLOT/SWEPT/PATH\n"
    "\n"
    "\n"
    "END\n";

TEST(SetWithoutDrawingOnScreen, PreviewPlotSaysWhyAndStartsNoPlotDriver) {
  NEED_X_SERVER();
  displaytest::Application();
  Installation i(OSKAPLOT);
  ASSERT_EQ(i.first_start().exit_code, 0);
  ::unsetenv("KURVO_NONINTERACTIVE");
  i.dir.write("jobs/lim.job", kRefusedJob);

  KurvomnuOnScreen kurvomnu(i);
  kurvomnu.desktop.open_answers.push_back(i.dir.file("jobs/lim.job"));
  femain::MainWindow& window = kurvomnu.window;

  // Every box is kept, with its picture, and answered with Enter at the server.
  AnsweredBoxes boxes("set_without_drawing_preview");
  const std::vector<Told>& told = boxes.told();

  action(window, "FileLoad")->trigger();
  ASSERT_EQ(window.commands().Job().PlotFileName(), "LIM");
  action(window, "OptionsRunKurvo")->trigger();
  ASSERT_TRUE(fs::exists(i.data("PLOT/KPLIM.HDR")));
  const std::size_t before = told.size();
  action(window, "OptionsPreviewPlot")->trigger();
  EXPECT_TRUE(displaytest::WaitUntil([&] { return told.size() > before && QApplication::activeModalWidget() == nullptr; }))
      << "Preview Plot told nothing";
  boxes.stop();
  ASSERT_EQ(told.size(), before + 1);
  EXPECT_EQ(told.back().title, femain::kWarningTitle);
  EXPECT_EQ(told.back().text, "The plot file KPLIM" + std::string(femain::kSetHoldsNoDrawing));
  // No plot driver comes: Preview Plot has returned, so a launcher it
  // started, or the plot driver that one started, would run now.
  EXPECT_FALSE(testing_support::ProgramRuns(i.install("OSKA/OskaLaunch")) ||
               testing_support::ProgramRuns(i.install("OSKA/oskaplot")))
      << "a plot driver was started";
  EXPECT_TRUE(displaytest::FindWindows("^PLOT DRIVER").empty());
  displaytest::SaveArtifact(displaytest::ReadWindow(window), KURVO_ARTIFACTS_DIR, "set_without_drawing_window.png");
}

}  // namespace
}  // namespace e2e

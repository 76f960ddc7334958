// A job written by hand, loaded into Kurvomnu's main window through File /
// Load typed at a real X server: the lines the window's job does not keep
// are told at loading, each in its own message box, answered with Enter.
// Pictures of the boxes in build/artifacts/tests/e2e/.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/display/x_display.hpp"
#include "tests/e2e/window_on_screen.hpp"

namespace e2e {
namespace {

TEST(LoadedJobOnScreen, TheLinesTheWindowDoesNotKeepAreToldLineByLine) {
  NEED_X_SERVER();
  displaytest::Application();
  Installation i(OSKAPLOT);
  ASSERT_EQ(i.first_start().exit_code, 0);
  // The boxes are shown, and answered at the server.
  ::unsetenv("KURVO_NONINTERACTIVE");
  // The README's job for the results table alone: no drawing command.
  const std::string job = i.dir.file("jobs/table.job");
  i.dir.write("jobs/table.job",
              "$JOB results table alone\nSTEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 10\n"
              "STANDARD/VEHICLE WB-15\nPRINT\n$END\n");

  KurvomnuOnScreen kurvomnu(i);
  kurvomnu.desktop.open_answers.push_back(job);
  femain::MainWindow& window = kurvomnu.window;
  // Each box is kept, with its picture, and answered with Enter at the server.
  AnsweredBoxes boxes("loaded_job_told");
  const std::vector<Told>& told = boxes.told();
  displaytest::Focus(displaytest::WindowOf(window));
  displaytest::Keys("alt+f l");
  EXPECT_TRUE(displaytest::WaitUntil(
      [&] { return told.size() >= 3 && QApplication::activeModalWidget() == nullptr; }, 60000))
      << told.size() << " boxes told, one still open; files asked for: " << 1 - kurvomnu.desktop.open_answers.size()
      << "; window active: " << window.isActiveWindow();
  displaytest::SaveArtifact(displaytest::ReadWindow(window), KURVO_ARTIFACTS_DIR, "loaded_job_window.png");
  boxes.stop();
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[0].title, "Syntax Error");
  EXPECT_EQ(told[0].text,
            "An attempt to use STANDARD/VEHICLE command without a PLOT/SWEPT/PATH, PLOT/POINTS or TEMPLATE command "
            "after it has been detected in line : 4. This line will be ignored. \n\nSTANDARD/VEHICLE WB-15\n\n Do "
            "you want to continue loading? ");
  EXPECT_EQ(told[1].title, "Syntax Error");
  EXPECT_NE(told[1].text.find("PRINT command without a PLOT/SWEPT/PATH, PLOT/POINTS or TEMPLATE command after it "
                              "has been detected in line : 5."),
            std::string::npos)
      << told[1].text;
  EXPECT_EQ(told[2].title, "Error detected in data file");
}

}  // namespace
}  // namespace e2e

// A job written by hand, loaded into Kurvomnu's main window through File /
// Load typed at a real X server: the lines the window's job does not keep
// are told at loading, each in its own message box, answered with Enter.
// Pictures of the boxes in build/artifacts/tests/e2e/.

#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/main/qt/qt_message_ui.hpp"
#include "tests/display/x_display.hpp"
#include "tests/e2e/installation.hpp"

namespace e2e {
namespace {

struct Told {
  std::string title;
  std::string text;
};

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

  femain::QtMessageUi ui;
  fecore::AppSettings settings(ui, fecore::AppFolders{i.install(), i.dir.file("apps"), i.data()});
  femain::AppSettingsSource source(settings);
  femain::AppJobFiles job_files(settings);
  fedialogs::QtJobDialogs dialogs(ui);
  AnsweringDesktop desktop;
  desktop.open_answers.push_back(job);
  femain::MainWindow window(femain::MainWindow::Parts{source, job_files, dialogs, fecore::VersionText(), &ui, &desktop, {}});
  dialogs.set_parent(&window);
  ui.set_owner(&window);
  window.show();
  (void)displaytest::WaitForPainted(window);
  // Each box runs its own event loop within the load: a timer finds it,
  // keeps its text and picture and answers it with Enter at the server.
  std::vector<Told> told;
  QTimer answering;
  bool busy = false;
  QObject::connect(&answering, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (busy || box == nullptr || !box->isVisible() || box->property("told").toBool()) return;
    busy = true;
    box->setProperty("told", true);
    told.push_back({box->windowTitle().toStdString(), box->text().toStdString()});
    displaytest::SaveArtifact(displaytest::WaitForPainted(*box), KURVO_ARTIFACTS_DIR,
                              "loaded_job_told_" + std::to_string(told.size()) + ".png");
    displaytest::Focus(displaytest::WindowOf(*box));
    displaytest::Keys("Return");
    busy = false;
  });
  answering.start(50);
  displaytest::Focus(displaytest::WindowOf(window));
  displaytest::Keys("alt+f l");
  EXPECT_TRUE(displaytest::WaitUntil(
      [&] { return told.size() >= 3 && QApplication::activeModalWidget() == nullptr; }, 60000))
      << told.size() << " boxes told, one still open; files asked for: " << 1 - desktop.open_answers.size()
      << "; window active: " << window.isActiveWindow();
  displaytest::SaveArtifact(displaytest::ReadWindow(window), KURVO_ARTIFACTS_DIR, "loaded_job_window.png");
  answering.stop();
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

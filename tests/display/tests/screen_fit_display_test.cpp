// The programs' windows on a screen of 1600 x 1000 (an X server of the
// test's own): a window never larger than the screen and wholly on it, and a
// message box or small dialog wide enough for a title bar that shows its
// whole title. The windows are read back from the server; pictures in
// build/artifacts/tests/display/.

#include <signal.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/processes/process.hpp"
#include "platform/qt/window_fit.hpp"
#include "platform/tests/temp_dir.hpp"
#include "plotdriver/kit/kit.hpp"
#include "plotdriver/qt/qt_kit.hpp"
#include "tests/display/plot_driver_boxes.hpp"
#include "tests/display/x_display.hpp"

namespace {

namespace fs = std::filesystem;
using displaytest::WindowId;
using testing_support::TempDir;

const QSize kScreen(1600, 1000);

#define NEED_OWN_SCREEN() NEED_OWN_SCREEN_OR(displaytest::OnOwnScreen(kScreen), "Xvfb did not start")

// How wide a window must at least be for a title bar to show `title` whole:
// the title in the title bar's (bold) font and three buttons of the bar's
// height beside it. Window managers differ; none shows a title in less.
int LeastTitleBarWidth(const QString& title) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  const QFontMetrics metrics(font);
  return metrics.horizontalAdvance(title) + 3 * std::max(20, metrics.height());
}

void ExpectWhollyOnTheScreen(WindowId window, const std::string& what) {
  const QRect on = displaytest::WindowGeometry(window);
  const QRect screen(QPoint(0, 0), displaytest::ScreenSize());
  EXPECT_TRUE(screen.contains(on)) << what << " stands at " << on.x() << "," << on.y() << " " << on.width() << "x"
                                   << on.height() << " on a screen of " << screen.width() << "x" << screen.height();
}

// A program in a scratch folder with a home of its own, ended with the test.
class Program {
 public:
  Program(const std::string& program, const TempDir& dir, const std::string& folder) {
    ::setenv("HOME", dir.file("home").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", dir.file("run").c_str(), 1);
    ::setenv("KURVO_APPS_DIR", dir.file("apps").c_str(), 1);
    ::unsetenv("KURVO_NONINTERACTIVE");
    ::unsetenv("QT_QPA_PLATFORM");
    // The program is ended from outside; its leak check would only report Qt's.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    platform::SpawnOptions options;
    options.quiet = true;
    options.working_folder = folder;
    started_ = platform::spawn_program({program}, options);
  }
  ~Program() {
    if (started_) {
      ::kill(started_.pid, SIGKILL);
      (void)platform::wait_for_exit(started_.pid);
    }
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  [[nodiscard]] long pid() const { return started_.pid; }

 private:
  platform::Spawned started_;
};

TEST(OnA1600By1000Screen, TheFirstStartsMessageBoxShowsItsWholeTitle) {
  NEED_OWN_SCREEN();
  TempDir dir;
  for (const char* f : {"install/OSKA", "home", "run"}) fs::create_directories(dir.file(f));
  fs::copy_file(KURVOMNU, dir.file("install/Kurvomnu"));
  fs::copy_file(KURVO_BIN_DIR "/VEHICLES.STD", dir.file("install/VEHICLES.STD"));
  Program kurvomnu(dir.file("install/Kurvomnu"), dir, dir.file("install"));

  const QString title = QStringLiteral("Kurvo: initialise file settings.");
  const WindowId box = displaytest::WaitForWindow("^Kurvo: initialise file settings\\.$", kurvomnu.pid(), 60000);
  ASSERT_NE(box, 0u);
  // The box widens itself for its title after each of the message box's own
  // layouts, so the server may show it narrower for a moment: wait for the
  // width it settles at.
  QImage shown;
  (void)displaytest::WaitUntil([&] {
    shown = displaytest::WaitForPainted(box);
    return shown.width() >= LeastTitleBarWidth(title);
  });
  displaytest::SaveArtifact(shown, KURVO_ARTIFACTS_DIR, "first_start_box.png");
  EXPECT_GE(shown.width(), LeastTitleBarWidth(title)) << "the title bar would cut \"" << title.toStdString() << '"';
  ExpectWhollyOnTheScreen(box, "the first start's box");
}

TEST(OnA1600By1000Screen, ThePlotDriversWindowStandsWhollyOnTheScreen) {
  NEED_OWN_SCREEN();
  TempDir dir;
  for (const char* f : {"work", "home", "run"}) fs::create_directories(dir.file(f));
  dir.write("PLPTHNAM.INI", dir.file("work/") + "\n" + dir.file("work/") + "\n" + dir.path() + "\n");
  for (const auto& entry : fs::directory_iterator(KURVO_SOURCE_DIR "/plotdriver/data"))
    fs::copy_file(entry.path(), dir.file(entry.path().filename().string()));
  Program oskaplot(OSKAPLOT, dir, dir.path());
  const WindowId window = displaytest::WaitForWindow("^PLOT DRIVER", oskaplot.pid(), 60000);
  ASSERT_NE(window, 0u);
  displaytest::SaveArtifact(displaytest::WaitForPainted(window), KURVO_ARTIFACTS_DIR, "plot_driver.png");
  ExpectWhollyOnTheScreen(window, "the plot driver's window");
}

// Windows sized or placed for a larger screen: the plot driver's window put
// near the bottom, a window asking for more than the screen has.
TEST(OnA1600By1000Screen, AWindowTooLargeOrPlacedOffTheScreenIsBroughtOntoIt) {
  NEED_OWN_SCREEN();
  plotdriver::qt::QtKit kit;
  kit.main_window()->move(200, 900);
  kit.windowopen1("PLOT DRIVER FILE - ", 30001);
  ASSERT_TRUE(displaytest::WaitUntil([&] { return kit.main_window()->isVisible(); }));
  const WindowId driver = displaytest::WindowOf(*kit.main_window());
  (void)displaytest::WaitForPainted(driver);
  ExpectWhollyOnTheScreen(driver, "the plot driver's window placed near the bottom");

  QMainWindow large;
  large.setWindowTitle(QStringLiteral("Large"));
  large.setCentralWidget(new QLabel(QStringLiteral("A window for a larger screen")));
  large.setMinimumSize(1500, 1200);
  large.resize(2000, 1400);
  large.show();
  const WindowId shown = displaytest::WindowOf(large);
  displaytest::SaveArtifact(displaytest::WaitForPainted(shown), KURVO_ARTIFACTS_DIR, "large_window.png");
  ExpectWhollyOnTheScreen(shown, "a window of 2000 x 1400");
}

// The plot driver's "ALL PLOTS SENT!!!" box has no title of its own: the
// window manager shows the program's name there, whole.
TEST(OnA1600By1000Screen, TheAllPlotsSentBoxShowsItsWholeTitle) {
  NEED_OWN_SCREEN();
  plotdriver::qt::QtKit kit;
  QWidget* box = displaytest::ShowAllPlotsSentBox(kit);
  ASSERT_NE(box, nullptr) << "the ALL PLOTS SENT box did not come up";
  const QImage shown = displaytest::WaitForPainted(*box);
  displaytest::SaveArtifact(shown, KURVO_ARTIFACTS_DIR, "all_plots_sent.png");
  EXPECT_GE(shown.width(), LeastTitleBarWidth(platform::ShownTitle(*box)))
      << "the title bar would cut \"" << platform::ShownTitle(*box).toStdString() << '"';
  ExpectWhollyOnTheScreen(displaytest::WindowOf(*box), "the ALL PLOTS SENT box");
}

}  // namespace

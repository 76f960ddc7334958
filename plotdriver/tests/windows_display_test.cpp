// The plot driver's windows on a screen of 1024 x 768 under a window manager
// that frames them (an X server of the test's own): Measure Controls come
// back where they stood after Coordinates and Bearing, so that a click where
// their OK was presses OK again; the front picture stands without a frame
// and so without a close box; ALL PLOTS SENT's close box is its OK. Read
// back from the server; pictures in build/artifacts/plotdriver/.

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <string>

#include "plotdriver/core/app/measuring.hpp"
#include "plotdriver/core/app/plot_driver.hpp"
#include "plotdriver/qt/qt_kit.hpp"
#include "plotdriver/tests/app_fixture.hpp"
#include "plotdriver/tests/driver_on_screen.hpp"
#include "tests/display/plot_driver_boxes.hpp"
#include "tests/display/x_display.hpp"

namespace {

using plotdriver::qt::QtKit;

const QSize kScreen(1024, 768);

// Two lines to measure between.
constexpr const char* kLinesSet = R"(open PLOTKPMEAS
header 7 "MEASURE"
drawing 1 0 420 297
area 1 0 1000 1000 0 0 0 420 0 297
pen 1 2 0 1 1
line 50 50 370 50
line 50 250 370 250
endarea 1
close
)";

QAbstractButton* button_of(QtKit& kit, int dialog, int id) {
  QWidget* d = kit.dialog(dialog);
  return d != nullptr ? d->findChild<QAbstractButton*>(QStringLiteral("f%1").arg(id)) : nullptr;
}

// How many colours the window shows; 0 while the server cannot read it yet
// (mapped, but not yet viewable inside the window manager's frame).
int colours_shown(displaytest::WindowId id) {
  try {
    return displaytest::ColourCount(displaytest::ReadWindow(id), 3);
  } catch (const std::exception&) {
    return 0;
  }
}

// The dialog on the screen, framed by the window manager and painted.
bool framed(QtKit& kit, int dialog) {
  QWidget* d = kit.dialog(dialog);
  if (d == nullptr || !d->isVisible()) return false;
  const displaytest::WindowId id = displaytest::WindowOf(*d);
  return displaytest::FrameGeometry(id) != displaytest::WindowGeometry(id) && colours_shown(id) > 2;
}

// Counts the mouse buttons let go in the program's windows.
struct Releases final : QObject {
  Releases() { QApplication::instance()->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()) ++count;
    return false;
  }
  int count = 0;
};

std::string text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

TEST(PlotDriverUnderAWindowManager, MeasureControlsComeBackWhereTheyStoodAndTheirOkUnderThePointer) {
  NEED_OWN_SCREEN_UNDER_A_WINDOW_MANAGER(kScreen);
  plotdriver_testing::DriverFolder folder;
  ASSERT_EQ(folder.write_sets(kLinesSet), "");
  QtKit kit;
  constexpr int D = plotdriver::app::kMeasureDialog;
  constexpr int R = plotdriver::app::kResultDialog;
  const auto status_says = [&kit](const char* t) { return plotdriver_testing::StatusSays(kit, t); };
  const auto popup = [] { return plotdriver_testing::PreviewMenu() != nullptr; };
  const auto click_canvas = [&kit](double fx, double fy) {
    QWidget* canvas = kit.canvas();
    displaytest::ClickOn(*canvas, static_cast<int>(canvas->width() * fx), static_cast<int>(canvas->height() * fy));
  };
  QRect first, second;
  QPoint ok_on_screen;  // the middle of OK where the user clicked it the first time
  bool pressed_ok_again = false;
  Releases released;
  displaytest::Steps steps;
  plotdriver_testing::ToThePreviewMenu(steps, kit)
      .Then("the preview menu", popup, [] { displaytest::Keys("m"); })
      .Then("the measuring controls, framed", [&] { return framed(kit, D); },
            [&] {
              first = displaytest::FrameGeometry(displaytest::WindowOf(*kit.dialog(D)));
              displaytest::SaveArtifact(displaytest::ReadScreen(), KURVO_ARTIFACTS_DIR,
                                        "measure_controls_first.png");
              QAbstractButton* ok = button_of(kit, D, 23);
              ok_on_screen = displaytest::WindowGeometry(displaytest::WindowOf(*kit.dialog(D))).topLeft() +
                             ok->mapTo(kit.dialog(D), QPoint(ok->width() / 2, ok->height() / 2));
              displaytest::ClickOn(*ok, ok->width() / 2, ok->height() / 2);
            })
      .Then("the prompt for the first point", [&] { return status_says("Click on 1st point"); },
            [&] { click_canvas(0.3, 0.4); })
      .Then("the prompt for the second point", [&] { return status_says("Click on 2nd point"); },
            [&] { click_canvas(0.7, 0.6); })
      .Then("the coordinates and bearing, framed", [&] { return framed(kit, R); },
            [&] {
              QAbstractButton* ok = button_of(kit, R, 23);
              displaytest::ClickOn(*ok, ok->width() / 2, ok->height() / 2);
            })
      .Then("the measuring controls again, framed",
            [&] { return !kit.dialog(R)->isVisible() && framed(kit, D); },
            [&] {
              QWidget* d = kit.dialog(D);
              second = displaytest::FrameGeometry(displaytest::WindowOf(*d));
              displaytest::SaveArtifact(displaytest::ReadScreen(), KURVO_ARTIFACTS_DIR,
                                        "measure_controls_again.png");
              // Where the user clicked OK before.
              const QPoint at = ok_on_screen - displaytest::WindowGeometry(displaytest::WindowOf(*d)).topLeft();
              released.count = 0;
              displaytest::Click(displaytest::WindowOf(*d), at.x(), at.y());
            })
      // Measuring goes on to its first point when OK was pressed; the
      // dialog is cancelled with Esc when the click went elsewhere.
      .Then("the click where OK was taken", [&] { return released.count > 0; },
            [&] {
              pressed_ok_again = status_says("Click on 1st point");
              displaytest::Focus(displaytest::WindowOf(pressed_ok_again ? *kit.canvas() : *kit.dialog(D)));
              displaytest::Keys("Escape");
            })
      .Then("the preview menu again", popup, [] { displaytest::Keys("q"); });
  steps.Start(120000);
  const plotdriver_testing::GiveUp give_up(kit, steps);
  EXPECT_EQ(plotdriver::app::run_plot_driver(kit, {"kpMEAS", "1", "1"}, folder.dir.path()), 0);
  ASSERT_TRUE(steps.Finish()) << steps.Failure();
  EXPECT_EQ(second.topLeft(), first.topLeft()) << "first at " << text(first) << ", then at " << text(second);
  EXPECT_TRUE(pressed_ok_again) << "a click where OK stood did not press OK";
}

TEST(PlotDriverUnderAWindowManager, TheFrontPictureStandsWithoutAFrameAndSoWithoutACloseBox) {
  NEED_OWN_SCREEN_UNDER_A_WINDOW_MANAGER(kScreen);
  plotdriver_testing::DriverFolder folder;
  QtKit kit;
  QRect picture, window;
  bool framed_main = false;
  displaytest::Steps steps;
  steps
      .Then("the front picture over the run-mode menu's window",
            [&] {
              QWidget* front = kit.dialog(plotdriver::app::kFrontDialog);
              if (front == nullptr || !front->isVisible()) return false;
              // Both taken by the window manager: it has said what frame each has.
              if (!displaytest::WaitForFrame(displaytest::WindowOf(*kit.main_window()), 0) ||
                  !displaytest::WaitForFrame(displaytest::WindowOf(*front), 0))
                return false;
              return colours_shown(displaytest::WindowOf(*front)) > 1;
            },
            [&] {
              QWidget* front = kit.dialog(plotdriver::app::kFrontDialog);
              const displaytest::WindowId id = displaytest::WindowOf(*front);
              picture = displaytest::FrameGeometry(id);
              window = displaytest::WindowGeometry(id);
              framed_main = displaytest::FrameGeometry(displaytest::WindowOf(*kit.main_window())) !=
                            displaytest::WindowGeometry(displaytest::WindowOf(*kit.main_window()));
              displaytest::SaveArtifact(displaytest::ReadScreen().copy(picture.adjusted(-30, -30, 30, 30)),
                                        KURVO_ARTIFACTS_DIR, "front_picture.png");
              displaytest::Focus(displaytest::WindowOf(*kit.main_window()));
              displaytest::Keys("alt+x");
            });
  steps.Start(120000);
  const plotdriver_testing::GiveUp give_up(kit, steps);
  EXPECT_EQ(plotdriver::app::run_plot_driver(kit, {}, folder.dir.path()), 0);
  ASSERT_TRUE(steps.Finish()) << steps.Failure();
  EXPECT_TRUE(framed_main) << "the window manager framed no window";
  EXPECT_EQ(picture, window) << "the front picture stands in a frame of " << text(picture) << " around "
                             << text(window);
}

// ALL PLOTS SENT's close box, clicked where the window manager draws it at
// the right end of the title bar, is the box's OK: the run, which waits for
// any message while the box stands, is told OK and takes the box away.
TEST(PlotDriverUnderAWindowManager, TheCloseBoxOfAllPlotsSentIsItsOk) {
  NEED_OWN_SCREEN_UNDER_A_WINDOW_MANAGER(kScreen);
  QtKit kit;
  QWidget* box = displaytest::ShowAllPlotsSentBox(kit);
  ASSERT_NE(box, nullptr) << "the ALL PLOTS SENT box did not come up";
  const displaytest::WindowId id = displaytest::WindowOf(*box);
  ASSERT_TRUE(displaytest::WaitUntil([&] { return framed(kit, plotdriver::app::kPlotsSentDialog); },
                                     displaytest::kUntilTheTestsLimit))
      << "the window manager did not frame the box";
  const QRect frame = displaytest::FrameGeometry(id);
  const QRect inner = displaytest::WindowGeometry(id);
  const int title = inner.top() - frame.top();
  ASSERT_GT(title, 8) << "the box has no title bar: " << text(frame) << " around " << text(inner);
  displaytest::SaveArtifact(displaytest::ReadScreen().copy(frame.adjusted(-10, -10, 10, 10)), KURVO_ARTIFACTS_DIR,
                            "all_plots_sent_framed.png");
  // The close button, the last one of the title bar: from the box's own corner.
  displaytest::Click(id, frame.right() - title / 2 - inner.left(), frame.top() + title / 2 - inner.top());
  // The main window's exposes and resizes aside, the message the click gave.
  using plotdriver::kit::MessageKind;
  plotdriver::kit::Message got;
  EXPECT_TRUE(displaytest::WaitUntil(
      [&] {
        got = kit.wmessagepeek();
        return got.kind != MessageKind::None && got.kind != MessageKind::Expose && got.kind != MessageKind::Resize;
      },
      displaytest::kUntilTheTestsLimit))
      << "the click on the close box reached the program as nothing";
  EXPECT_EQ(got, (plotdriver::kit::Message{MessageKind::PushButton, 23, 0, 0, 0,
                                           plotdriver::app::kPlotsSentDialog}));
}

}  // namespace

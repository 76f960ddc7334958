// The preview's view on a real X server: a zoomed view stays on the screen
// after a BITMAP of a rectangle picked on it. Pictures in
// build/artifacts/plotdriver/.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "plotdriver/core/app/plot_driver.hpp"
#include "plotdriver/core/app/preview.hpp"
#include "plotdriver/qt/qt_kit.hpp"
#include "plotdriver/tests/app_fixture.hpp"
#include "plotdriver/tests/driver_on_screen.hpp"
#include "tests/display/x_display.hpp"

namespace {

using plotdriver::qt::QtKit;

// Lines across a sheet, so that each part of it looks different.
constexpr const char* kLinesSet = R"(open PLOTKPVIEW
header 7 "VIEW"
drawing 1 0 420 297
area 1 0 1000 1000 0 0 0 420 0 297
pen 1 2 0 1 1
line 0 0 420 297
line 0 297 420 0
line 100 50 300 250
line 50 200 380 20
endarea 1
close
)";

// The canvas as the server shows it, read until two readings agree (the
// last drawing has reached the screen).
QImage ShownCanvas(QtKit& kit) {
  QWidget* canvas = kit.canvas();
  const auto read = [&] {
    return displaytest::ReadWindow(*kit.main_window())
        .copy(displaytest::XIn(*canvas, 0), displaytest::YIn(*canvas, 0), canvas->width(), canvas->height());
  };
  QImage shown = read();
  (void)displaytest::WaitUntil([&] {
    const QImage again = read();
    const bool settled = again == shown;
    shown = again;
    return settled;
  });
  return shown;
}

// The image with the place of the pop-up menu that stands over the canvas
// now painted black.
QImage WithoutThePopup(QImage image, QtKit& kit) {
  if (QWidget* popup = QApplication::activePopupWidget()) {
    const QRect over(kit.canvas()->mapFromGlobal(popup->geometry().topLeft()), popup->size());
    const QRect in = over.intersected(image.rect());
    for (int y = in.top(); y <= in.bottom(); ++y)
      for (int x = in.left(); x <= in.right(); ++x) image.setPixel(x, y, qRgb(0, 0, 0));
  }
  return image;
}

// On an X server of the test's own: a window another program opens on a
// shared server may take the keyboard or close the preview menu, which the
// run takes for QUIT.
TEST(PreviewOnScreen, AZoomedViewStaysOnTheScreenAfterABitmapOfARectangle) {
  NEED_OWN_SCREEN_OR(displaytest::OnOwnScreen(QSize(1280, 1024)), "Xvfb did not start");
  plotdriver_testing::DriverFolder folder;
  ASSERT_EQ(folder.write_sets(kLinesSet), "");
  QtKit kit;
  const auto status_says = [&kit](const char* text, int part = 2) {
    return plotdriver_testing::StatusSays(kit, text, part);
  };
  const auto popup = [] { return plotdriver_testing::PreviewMenu(); };
  // A point of the canvas, in its own pixels.
  const auto click = [&kit](int x, int y) { displaytest::ClickOn(*kit.canvas(), x, y); };
  QImage whole, zoomed, after;
  std::string bitmap_written;
  displaytest::Steps steps;
  plotdriver_testing::ToThePreviewMenu(steps, kit)
      .Then("the preview menu", [&] { return popup() != nullptr; }, [] { displaytest::Keys("z"); })
      .Then("the zoom's prompt", [&] { return popup() == nullptr && status_says("ZOOMS IN/OUT"); },
            [&] {
              whole = ShownCanvas(kit);
              click(kit.canvas()->width() / 3, kit.canvas()->height() / 3);
            })
      // Drawn zoomed, the zoom waits for the next click.
      .Then("the zoomed view",
            [&] {
              if (!status_says("ZOOMS IN/OUT")) return false;
              zoomed = ShownCanvas(kit);
              return zoomed != whole;
            },
            [&] { displaytest::Keys("Escape"); })
      .Then("the preview menu over the zoomed view", [&] { return popup() != nullptr; },
            [] { displaytest::Keys("b"); })
      .Then("the bitmap dialog",
            [&] {
              QWidget* d = kit.dialog(plotdriver::app::kBitmapDialog);
              return d != nullptr && d->isVisible();
            },
            [&] {
              auto* ok = kit.dialog(plotdriver::app::kBitmapDialog)->findChild<QAbstractButton*>("f1");
              displaytest::ClickOn(*ok, ok->width() / 2, ok->height() / 2);
            })
      .Then("the prompt for the bitmap's corner", [&] { return status_says("Click on corner of BITMAP"); },
            [&] { click(kit.canvas()->width() / 4, kit.canvas()->height() / 4); })
      .Then("the prompt for the opposite corner", [&] { return status_says("Click on opposite corner"); },
            [&] { click(kit.canvas()->width() / 2, kit.canvas()->height() / 2); })
      .Then("the screen after the bitmap",
            [&] { return status_says("BITMAP written", 1) && (popup() != nullptr || status_says("Hit any key")); },
            [&] {
              after = WithoutThePopup(ShownCanvas(kit), kit);
              zoomed = WithoutThePopup(zoomed, kit);
              bitmap_written = kit.windowstatustext(1);
              if (popup() == nullptr) displaytest::Keys("Return");
            })
      .Then("the preview menu", [&] { return popup() != nullptr; }, [] { displaytest::Keys("q"); });
  steps.Start(60000);
  const plotdriver_testing::GiveUp give_up(kit, steps);
  EXPECT_EQ(plotdriver::app::run_plot_driver(kit, {"kpVIEW", "1", "1"}, folder.dir.path()), 0);
  ASSERT_TRUE(steps.Finish()) << steps.Failure();
  displaytest::SaveArtifact(zoomed, KURVO_ARTIFACTS_DIR, "bitmap_view_before.png");
  displaytest::SaveArtifact(after, KURVO_ARTIFACTS_DIR, "bitmap_view_after.png");
  EXPECT_TRUE(std::filesystem::exists(folder.dir.file("work/KPVIEW.bmp"))) << bitmap_written;
  ASSERT_EQ(zoomed.size(), after.size());
  EXPECT_GE(displaytest::ColourCount(zoomed), 2);
  EXPECT_TRUE(zoomed == after) << "the screen after BITMAP is not the zoomed view it showed";
}

}  // namespace

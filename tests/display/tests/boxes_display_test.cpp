// The boxes of the plot driver and of Kurvomnu on a screen of one size (an X
// server of the test's own, built once for 1024 x 768 and once for
// 1600 x 1000) under a window manager that frames its windows: each box
// shows its whole text and its buttons, as read back from the server, and
// stands with its frame, title bar included, on the screen. Pictures in
// build/artifacts/tests/display/.

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/main/qt/qt_desktop.hpp"
#include "platform/qt/window_fit.hpp"
#include "plotdriver/kit/kit.hpp"
#include "plotdriver/qt/qt_kit.hpp"
#include "tests/display/plot_driver_boxes.hpp"
#include "tests/display/x_display.hpp"

namespace {

using displaytest::WindowId;

const QSize kScreen(SCREEN_WIDTH, SCREEN_HEIGHT);
const std::string kSize = std::to_string(SCREEN_WIDTH) + "x" + std::to_string(SCREEN_HEIGHT);

// Waits for what the server and the window manager do, however busy the
// machine: the limit only guards a hang.
constexpr int kHang = displaytest::kUntilTheTestsLimit;

std::string Text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// The parts of a box that a user must see: its buttons and its texts.
std::vector<const QWidget*> PartsOf(const QWidget& box) {
  std::vector<const QWidget*> parts;
  for (const QPushButton* b : box.findChildren<QPushButton*>()) parts.push_back(b);
  for (const QLabel* l : box.findChildren<QLabel*>())
    if (!l->text().isEmpty()) parts.push_back(l);
  return parts;
}

QRect RectIn(const QWidget& box, const QWidget& part) { return {part.mapTo(&box, QPoint(0, 0)), part.size()}; }

// Whether the image of the box, as the server shows it, holds the part
// whole and painted (a part under another window, or cut off, is not).
bool Shown(const QImage& image, const QRect& part) {
  return QRect(QPoint(0, 0), image.size()).contains(part) && displaytest::ColourCount(image.copy(part), 3) >= 2;
}

// The box as the server shows it: its frame on the screen, and each of its
// buttons and texts inside the part of it that the server holds, painted.
// Waits for the window manager to frame and place it and for it to be
// painted; the limit only guards a hang.
void ExpectWhole(const QWidget& box, const std::string& what, const std::string& picture) {
  const WindowId window = displaytest::WindowOf(box);
  ASSERT_TRUE(displaytest::WaitForFrame(window, kHang))
      << what << " was never framed: the window manager did not take it (no _NET_FRAME_EXTENTS)";
  const QRect screen(QPoint(0, 0), kScreen);
  const std::vector<const QWidget*> parts = PartsOf(box);
  ASSERT_FALSE(parts.empty()) << what << " holds no text and no button";
  QImage shown;
  (void)displaytest::WaitUntil(
      [&] {
        if (!screen.contains(displaytest::FrameGeometry(window))) return false;
        try {
          shown = displaytest::ReadWindow(window);
        } catch (const std::exception&) {
          return false;
        }
        for (const QWidget* part : parts)
          if (!Shown(shown, RectIn(box, *part))) return false;
        return true;
      },
      kHang);
  displaytest::SaveArtifact(displaytest::ReadScreen(), KURVO_ARTIFACTS_DIR, kSize + "_" + picture);
  const QRect frame = displaytest::FrameGeometry(window);
  EXPECT_TRUE(screen.contains(frame)) << what << " with its frame stands at " << Text(frame) << " on a screen of "
                                      << kSize;
  const QRect inner = displaytest::WindowGeometry(window);
  EXPECT_TRUE(screen.contains(inner)) << what << " stands at " << Text(inner);
  EXPECT_FALSE(box.findChildren<QPushButton*>().isEmpty()) << what << " has no button";
  for (const QWidget* part : parts) {
    const auto* button = qobject_cast<const QPushButton*>(part);
    const std::string name = (button != nullptr ? button->text() : static_cast<const QLabel*>(part)->text()).toStdString();
    EXPECT_TRUE(part->isVisible()) << what << ": \"" << name << "\" is hidden";
    EXPECT_TRUE(Shown(shown, RectIn(box, *part)))
        << what << ": \"" << name << "\" at " << Text(RectIn(box, *part)) << " is not shown whole in the "
        << shown.width() << "x" << shown.height() << " that the server shows (" << kSize << "_" << picture << ")";
  }
}

#define BOX_TEST(name) TEST(SCREEN_SUITE, name)

// The plot driver's box after a print, which any message closes: its text
// and its OK.
BOX_TEST(ThePlotDriversAllPlotsSentBoxShowsItsTextAndItsButton) {
  NEED_OWN_SCREEN_UNDER_A_WINDOW_MANAGER(kScreen);
  plotdriver::qt::QtKit kit;
  QWidget* box = displaytest::ShowAllPlotsSentBox(kit);
  ASSERT_NE(box, nullptr) << "the ALL PLOTS SENT box did not come up";
  ExpectWhole(*box, "ALL PLOTS SENT!!!", "all_plots_sent.png");
}

// A status line longer than the window: it loses its middle, keeps its
// start and the file name at its end, fits the window, and its tooltip holds
// it whole; the window does not grow for it.
BOX_TEST(ALongStatusLineFitsTheWindowWithTheFileNamesEnd) {
  NEED_OWN_SCREEN_UNDER_A_WINDOW_MANAGER(kScreen);
  plotdriver::qt::QtKit kit;
  kit.windowopen1("PLOT DRIVER FILE - KPTURN", 0);
  kit.windowstatusbarparts({3000, 7000});
  std::string folder = "/home/designer/projects";
  while (folder.size() < 400) folder += "/road-scheme-of-the-year-2026";
  const std::string text = "Select a menu item - BITMAP written: " + folder + "/KPTURN.bmp";
  kit.windowoutstatusbar(2, text);
  QWidget* window = kit.main_window();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(displaytest::WaitUntil([&] { return window->isVisible(); }, kHang));
  (void)displaytest::WaitForPainted(*window, kHang);
  auto* line = window->findChild<QLabel*>(QStringLiteral("status2"));
  ASSERT_NE(line, nullptr);
  const QString shown = line->text();
  EXPECT_LE(QFontMetrics(line->font()).horizontalAdvance(shown), line->contentsRect().width()) << shown.toStdString();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Select a menu item"))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QStringLiteral("/KPTURN.bmp"))) << shown.toStdString();
  EXPECT_EQ(line->toolTip().toStdString(), text);
  EXPECT_LE(displaytest::FrameGeometry(displaytest::WindowOf(*window)).right(), kScreen.width() - 1)
      << "the window grew past the screen";
  displaytest::SaveArtifact(displaytest::ReadWindow(*window), KURVO_ARTIFACTS_DIR,
                            "long_status_line_" + kSize + ".png");
}

// The measuring results, placed at the top right as measuring places them,
// the first time they open: the title bar on the screen, OK in reach.
BOX_TEST(TheMeasuringResultsOpenWithTheirTitleBarOnTheScreen) {
  NEED_OWN_SCREEN_UNDER_A_WINDOW_MANAGER(kScreen);
  plotdriver::qt::QtKit kit;
  kit.windowopen1("PLOT DRIVER FILE - ", 0);
  for (int dialog = 101; dialog <= 110; ++dialog) kit.wdialogload(dialog);
  kit.wdialogselect(109);
  kit.wdialogputstring(2, "X=        11.782\r\nY=         1.436");
  kit.wdialogputstring(3, "X=        20.458\r\nY=        -7.240");
  kit.wdialogputstring(4, "12.270");
  kit.wdialogputstring(5, "135\xc2\xb0   0'   0.00\"");
  QWidget* box = kit.dialog(109);
  ASSERT_NE(box, nullptr);
  bool checked = false;
  displaytest::Steps steps;
  steps.Then("the results", [&] { return box->isVisible(); },
             [&] {
               ExpectWhole(*box, "Coordinates and Bearing", "measuring_results.png");
               // Each result shows whole and the window is no larger than
               // they need: a text's box holds its lines and little more.
               for (const QPlainTextEdit* text : box->findChildren<QPlainTextEdit*>()) {
                 const QFontMetrics m(text->font());
                 const QStringList lines = text->toPlainText().split(QLatin1Char('\n'));
                 int width = 0;
                 for (const QString& line : lines) width = std::max(width, m.horizontalAdvance(line));
                 const QRect room = text->viewport()->contentsRect();
                 EXPECT_GE(room.width(), width) << text->toPlainText().toStdString();
                 EXPECT_GE(room.height(), m.lineSpacing() * static_cast<int>(lines.size()));
                 EXPECT_LE(room.width(), std::max(width, m.horizontalAdvance(QStringLiteral("000000000000"))) +
                                             m.averageCharWidth() * 3)
                     << text->toPlainText().toStdString();
                 EXPECT_LE(room.height(), m.lineSpacing() * (static_cast<int>(lines.size()) + 1));
               }
               checked = true;
               auto* ok = box->findChild<QPushButton*>();
               if (ok != nullptr) displaytest::ClickOn(*ok, ok->width() / 2, ok->height() / 2);
             });
  steps.Start(90000);
  kit.wdialogshow(kScreen.width() - 410, 0, 0, plotdriver::kit::DialogMode::Modal);
  ASSERT_TRUE(steps.Finish()) << steps.Failure();
  EXPECT_TRUE(checked);
  EXPECT_EQ(kit.winfodialog(plotdriver::kit::InfoDialog::ExitButton), 23) << "OK did not close the results";
}

// Kurvomnu's About box: its title, version and OK, which closes it.
BOX_TEST(KurvomnusAboutBoxShowsItsOkWhichClosesIt) {
  NEED_OWN_SCREEN_UNDER_A_WINDOW_MANAGER(kScreen);
  QWidget owner;
  owner.setWindowTitle(QStringLiteral("Kurvo"));
  owner.resize(600, 400);
  owner.show();
  femain::QtDesktop desktop(&owner, " V3.0.3", {});
  bool closed = false;
  displaytest::Steps steps;
  steps
      .Then("the About box",
            [] {
              auto* box = displaytest::ActiveModal<QDialog>();
              return box != nullptr && box->isVisible() && box->windowTitle() == QStringLiteral("About Kurvo");
            },
            [&] {
              auto* box = displaytest::ActiveModal<QDialog>();
              ExpectWhole(*box, "About Kurvo", "about.png");
              auto* ok = box->findChild<QPushButton*>();
              if (ok != nullptr) displaytest::ClickOn(*ok, ok->width() / 2, ok->height() / 2);
            })
      .Then("the About box closed", [] { return QApplication::activeModalWidget() == nullptr; },
            [&] { closed = true; });
  steps.Start(90000);
  desktop.show_about();
  ASSERT_TRUE(steps.Finish()) << steps.Failure();
  EXPECT_TRUE(closed) << "OK did not close the About box";
}

}  // namespace

// The plot driver on a real X server, driven at the server as a user drives
// it: a set that a run wrote without a drawing is told as it is opened, and
// no drawing is ticked for it; Runmode / PLOT into a PDF prints the page
// header whole along the page, however long the page is; the wait for a set
// that another run writes is on the screen while it lasts. Pictures in
// build/artifacts/plotdriver/.

#include <unistd.h>

#include <QAbstractButton>
#include <QByteArray>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/qt/elided_label.hpp"
#include "platform/tests/file_locks.hpp"
#include "platform/tests/run_program.hpp"
#include "platform/tests/temp_dir.hpp"
#include "plotdriver/core/app/plot_driver.hpp"
#include "plotdriver/core/app/selection.hpp"
#include "plotdriver/core/app/session.hpp"
#include "plotdriver/core/plot_reader.hpp"
#include "plotdriver/qt/qt_kit.hpp"
#include "plotdriver/tests/app_fixture.hpp"
#include "plotdriver/tests/driver_on_screen.hpp"
#include "tests/display/x_display.hpp"

namespace {

using plotdriver::kit::MessageKind;
using plotdriver::qt::QtKit;
using testing_support::TempDir;

bool shown(QtKit& kit, int dialog) {
  QWidget* d = kit.dialog(dialog);
  return d != nullptr && d->isVisible() && displaytest::ColourCount(displaytest::ReadWindow(*d), 3) > 2;
}

QCheckBox* box_of(QtKit& kit, int id) {
  QWidget* d = kit.dialog(plotdriver::app::kSelectDialog);
  return d != nullptr ? d->findChild<QCheckBox*>(QStringLiteral("f%1").arg(id)) : nullptr;
}

void enter_in(QWidget& window) {
  displaytest::Focus(displaytest::WindowOf(window));
  displaytest::Keys("Return");
}

// The set a run leaves when the only path of its job was refused: a header
// and an index, and no drawing.
TEST(SetsOnScreen, ASetWithoutADrawingIsToldAsItOpensAndNothingIsTicked) {
  NEED_X_SERVER();
  displaytest::Application();
  plotdriver_testing::DriverFolder folder;
  ASSERT_EQ(folder.write_sets("open PLOTKPLIM\nheader 7 \"REFUSED PATH\"\nclose\n"), "");
  QtKit kit;
  std::string told;
  int ticked = 0;
  // The message comes as the selection dialog opens (a dialog that never
  // tells it leaves the steps waiting until their time is up).
  std::chrono::steady_clock::time_point selection_seen{};
  const auto message_box = [] {
    auto* box = displaytest::ActiveModal<QMessageBox>();
    return box != nullptr && box->isVisible() && box->isActiveWindow() ? box : nullptr;
  };
  displaytest::Steps steps;
  steps
      .Then("the message as the set opens",
            [&] { return message_box() != nullptr; },
            [&] {
              QMessageBox* box = message_box();
              told = box->text().toStdString();
              displaytest::SaveArtifact(displaytest::WaitForPainted(*box, 5000), KURVO_ARTIFACTS_DIR,
                                        "set_without_drawing_told.png");
              enter_in(*box);
              selection_seen = std::chrono::steady_clock::now();
            })
      // Read once the dialog has painted again where the message stood.
      .Then("the selection dialog",
            [&] {
              return QApplication::activeModalWidget() == nullptr && shown(kit, 101) &&
                     std::chrono::steady_clock::now() - selection_seen > std::chrono::milliseconds(500);
            },
            [&] {
              displaytest::SaveArtifact(displaytest::ReadWindow(*kit.dialog(101)), KURVO_ARTIFACTS_DIR,
                                        "set_without_drawing_selection.png");
              for (int id = plotdriver::app::kBoxAllDrawings; id <= plotdriver::app::kBoxAllAreas; ++id)
                if (QCheckBox* b = box_of(kit, id); b != nullptr && b->isChecked()) ++ticked;
              auto* cancel = kit.dialog(101)->findChild<QAbstractButton*>("f24");
              displaytest::ClickOn(*cancel, cancel->width() / 2, cancel->height() / 2);
            })
      .Then("the run-mode menu", [&] { return !kit.dialog(101)->isVisible(); },
            [&] { kit.queue({MessageKind::MenuSelect, plotdriver::app::kItemExit}); });
  steps.Start(60000);
  EXPECT_EQ(plotdriver::app::run_plot_driver(kit, {"kpLIM", "1"}, folder.dir.path() + "/"), 0);
  ASSERT_TRUE(steps.Finish()) << steps.Failure();
  EXPECT_EQ(told, plotdriver::app::kSetHoldsNoDrawing);
  EXPECT_EQ(ticked, 0);
}

// The set KPONE: one drawing of one area.
constexpr const char* kOneDrawing =
    "open PLOTKPONE\nheader 7 \"ONE\"\ndrawing 1 0 420 297\n"
    "area 1 0 1000 1000 0 0 0 420 0 297\nline 0 0 1 1\nendarea 1\nclose\n";

// The status line's part `n`.
platform::ElidedLabel* status_part(QtKit& kit, int n) {
  QMainWindow* window = kit.main_window();
  return window != nullptr ? window->findChild<platform::ElidedLabel*>(QStringLiteral("status%1").arg(n)) : nullptr;
}

// Whether part `n` says `full` and the screen shows the part as it paints it.
bool part_on_screen(QtKit& kit, int n, std::string_view full) {
  platform::ElidedLabel* part = status_part(kit, n);
  return part != nullptr && part->isVisible() && part->fullText().toStdString() == full &&
         displaytest::OnTheScreen(*part);
}

void press(QtKit& kit, int dialog, int button) {
  auto* b = kit.dialog(dialog)->findChild<QAbstractButton*>(QStringLiteral("f%1").arg(button));
  displaytest::ClickOn(*b, b->width() / 2, b->height() / 2);
}

// TRANSFER TO / DXF into a file deep in folders: the selection's prompt
// goes with its dialog, and back at the run-mode menu the status line shows
// the file written, its name whole within the part's width, beside the
// prompt in a part of its own. DELETE asks alone; once the set is deleted
// the title on the server no longer names it.
TEST(SetsOnScreen, TheFileWrittenIsShownWholeUntilTheNextChoiceAndADeletedSetLeavesTheTitle) {
  NEED_X_SERVER();
  displaytest::Application();
  plotdriver_testing::DriverFolder folder;
  ASSERT_EQ(folder.write_sets(kOneDrawing), "");
  std::string deep = folder.dir.file("transfers");
  while (deep.size() < 200) deep += "/road scheme 2026";
  std::filesystem::create_directories(deep);
  const std::string out = deep + "/KPONE.DXF";
  const std::string written = "DXF file written: " + out;
  QtKit kit;
  using plotdriver::app::kSelectRunmode;
  std::string shown_written, tip_written, during_delete_1, during_delete_2, after_delete_1;
  bool fits = false;
  std::vector<displaytest::WindowId> titled_after, naming_after;
  displaytest::Steps steps;
  steps
      .Then("the run-mode menu", [&] { return part_on_screen(kit, 2, kSelectRunmode); },
            [&] { kit.queue({MessageKind::MenuSelect, 40002}); })  // TRANSFER TO / DXF
      .Then("the selection", [&] { return shown(kit, plotdriver::app::kSelectDialog); },
            [&] { press(kit, plotdriver::app::kSelectDialog, 23); })
      .Then("the DXF file's name, the selection's prompt gone",
            [&] { return kit.dialog(105) != nullptr && kit.dialog(105)->isVisible() && part_on_screen(kit, 2, ""); },
            [&] {
              kit.dialog(105)->findChild<QLineEdit*>(QStringLiteral("f11"))->setText(QString::fromStdString(out));
              press(kit, 105, 23);
            })
      .Then("the file written, beside the prompt",
            [&] { return part_on_screen(kit, 1, written) && part_on_screen(kit, 2, kSelectRunmode); },
            [&] {
              platform::ElidedLabel& part = *status_part(kit, 1);
              shown_written = part.text().toStdString();
              tip_written = part.toolTip().toStdString();
              fits = part.fontMetrics().horizontalAdvance(part.text()) <= part.contentsRect().width();
              displaytest::SaveArtifact(displaytest::ReadWindow(*kit.main_window()), KURVO_ARTIFACTS_DIR,
                                        "file_written_status_line.png");
              kit.queue({MessageKind::MenuSelect, plotdriver::app::kItemDelete});
            })
      .Then("the DELETE dialog",
            [&] {
              QWidget* d = kit.dialog(plotdriver::app::kDeleteDialog);
              return d != nullptr && d->isVisible() && part_on_screen(kit, 1, "") &&
                     part_on_screen(kit, 2, plotdriver::app::kSelectForDeletion);
            },
            [&] {
              displaytest::SaveArtifact(displaytest::ReadWindow(*kit.main_window()), KURVO_ARTIFACTS_DIR,
                                        "delete_status_line.png");
              press(kit, plotdriver::app::kDeleteDialog, 23);
            })
      .Then("the run-mode menu after the deletion",
            [&] {
              titled_after = displaytest::FindWindows("^PLOT DRIVER: VERSION 5\\.03 - Feb\\. 2002 FILE - $", ::getpid());
              return !kit.dialog(plotdriver::app::kDeleteDialog)->isVisible() && part_on_screen(kit, 1, "") &&
                     part_on_screen(kit, 2, kSelectRunmode) && !titled_after.empty();
            },
            [&] {
              naming_after = displaytest::FindWindows("KPONE", ::getpid());
              kit.queue({MessageKind::MenuSelect, plotdriver::app::kItemExit});
            });
  steps.Start(60000);
  const plotdriver_testing::GiveUp give_up(kit, steps);
  EXPECT_EQ(plotdriver::app::run_plot_driver(kit, {}, folder.dir.path() + "/"), 0);
  ASSERT_TRUE(steps.Finish()) << steps.Failure();
  EXPECT_TRUE(std::filesystem::exists(out));
  EXPECT_TRUE(shown_written.starts_with("DXF file written: \u2026/")) << shown_written;
  EXPECT_TRUE(shown_written.ends_with("/KPONE.DXF")) << shown_written;
  EXPECT_TRUE(fits) << shown_written;
  EXPECT_EQ(tip_written, written);
  EXPECT_FALSE(std::filesystem::exists(folder.plots() + "KPONE.HDR"));
  EXPECT_TRUE(naming_after.empty()) << "a window still names the deleted set";
}

// OVERLAY DRAWING: "Set clear if new plot" is on the screen while the
// overlay's set is chosen, and gone once the selection dialog is left.
TEST(SetsOnScreen, SetClearIsOnTheScreenOnlyWhileTheOverlayIsChosen) {
  NEED_X_SERVER();
  displaytest::Application();
  plotdriver_testing::DriverFolder folder;
  ASSERT_EQ(folder.write_sets(kOneDrawing), "");
  QtKit kit;
  const auto popup = [] { return plotdriver_testing::PreviewMenu(); };
  displaytest::Steps steps;
  steps.Then("the selection", [&] { return shown(kit, plotdriver::app::kSelectDialog); },
             [&] { press(kit, plotdriver::app::kSelectDialog, 23); });
  plotdriver_testing::ToThePreviewMenu(steps, kit)
      .Then("the preview menu", [&] { return popup() != nullptr; }, [] { displaytest::Keys("o"); })
      .Then("the overlay's selection, set clear on the screen",
            [&] { return shown(kit, plotdriver::app::kSelectDialog) && part_on_screen(kit, 1, plotdriver::app::kSetClear); },
            [&] {
              displaytest::SaveArtifact(displaytest::ReadWindow(*kit.main_window()), KURVO_ARTIFACTS_DIR,
                                        "overlay_set_clear.png");
              press(kit, plotdriver::app::kSelectDialog, 24);
            })
      .Then("the preview menu, set clear gone from the screen",
            [&] { return popup() != nullptr && part_on_screen(kit, 1, ""); },
            [] { displaytest::Keys("q"); })
      .Then("the run-mode menu, set clear gone",
            [&] { return part_on_screen(kit, 2, plotdriver::app::kSelectRunmode) && part_on_screen(kit, 1, ""); },
            [&] { kit.queue({MessageKind::MenuSelect, plotdriver::app::kItemExit}); });
  steps.Start(60000);
  const plotdriver_testing::GiveUp give_up(kit, steps);
  EXPECT_EQ(plotdriver::app::run_plot_driver(kit, {"kpONE", "1"}, folder.dir.path() + "/"), 0);
  ASSERT_TRUE(steps.Finish()) << steps.Failure();
}

// Another run writes the set and holds its lock. The plot driver waits for
// it without looking at its messages, and the window is not painted by the
// event loop meanwhile: the status line must reach the screen as the wait
// begins. The window is read with xwd from beside the waiting program; the
// writer lets go as soon as the status line on the server has changed, so
// that the wait ends early. When the wait is over the line says again what
// it said before.
TEST(SetsOnScreen, TheWaitForASetAnotherRunWritesIsOnTheScreenWhileItLasts) {
  NEED_X_SERVER();
  displaytest::Application();
  plotdriver_testing::DriverFolder folder;
  ASSERT_EQ(folder.write_sets("open PLOTKPONE\nheader 7 \"ONE\"\ndrawing 2 0 420 297\n"
                              "area 4 0 1000 1000 0 0 0 420 0 297\nline 0 0 1 1\nendarea 4\nclose\n"),
            "");
  // A wait that runs out is told in a box: on standard error here, so that
  // the test goes on to say what it waited for.
  ::setenv("KURVO_NONINTERACTIVE", "1", 1);
  plotdriver_testing::SessionOnKit<QtKit> t(folder);
  ::unsetenv("KURVO_NONINTERACTIVE");
  ASSERT_TRUE(t.initialised);
  t.kit.windowopen1("PLOT DRIVER FILE - ", 0);
  t.kit.windowstatusbarparts({3000, 7000});
  t.s.status(plotdriver::app::kSelectPlotFile);
  QMainWindow* window = t.kit.main_window();
  auto* line = dynamic_cast<platform::ElidedLabel*>(window->findChild<QLabel*>(QStringLiteral("status2")));
  ASSERT_NE(line, nullptr);
  const displaytest::WindowId id = displaytest::WindowOf(*window);
  // The status line before the wait, painted whole: read the same twice.
  QRect where;
  QImage before;
  ASSERT_TRUE(displaytest::WaitUntil([&] {
    const QRect now_where(line->mapTo(window, QPoint(0, 0)), line->size());
    const QImage now = displaytest::ReadWindow(id).copy(now_where);
    const bool steady = now_where == where && now == before && displaytest::ColourCount(now, 2) > 1 &&
                        line->text() == QString::fromLatin1(plotdriver::app::kSelectPlotFile);
    where = now_where;
    before = now;
    return steady;
  }));

  const std::string lock_file = folder.plots() + "KPONE.LCK";
  testing_support::LockHoldingProcess writer(lock_file);
  ASSERT_TRUE(writer.held());
  const std::string said = std::string(plotdriver::kSetLockWaiting) + lock_file + " (" + writer.holder() + ")";
  const plotdriver::app::WaitsInStatusLine waits(t.s);
  std::atomic<bool> over{false};
  QImage seen;  // the window as the wait showed it, set by the watcher alone
  std::thread watcher([&] {
    const std::string dump = folder.dir.file("window.xwd");
    const auto read = [&]() -> QImage {
      if (testing_support::run_program({"/usr/bin/xwd", "-silent", "-id", std::to_string(id)}, dump) != 0) return {};
      try {
        return displaytest::ReadXwd(QByteArray::fromStdString(TempDir::read_file(dump)));
      } catch (const std::exception&) {
        return {};
      }
    };
    // Read until the line has changed, or once more after the wait is
    // over: nothing paints the window from then until the test looks at
    // its messages again, so that read still shows what the wait left.
    for (;;) {
      const bool last = over;
      const QImage now = read();
      if (!now.isNull() && now.copy(where) != before) {
        seen = now;
        writer.let_go();
        return;
      }
      if (last) return;
    }
  });
  (void)plotdriver::app::open_set(t.s, "PLOTKPONE");
  over = true;
  watcher.join();

  ASSERT_FALSE(seen.isNull()) << "the wait was not on the screen while it lasted";
  displaytest::SaveArtifact(seen, KURVO_ARTIFACTS_DIR, "set_lock_wait_status_line.png");
  // The wait over, the line says again what it said before.
  EXPECT_EQ(line->fullText().toStdString(), plotdriver::app::kSelectPlotFile);
  EXPECT_TRUE(displaytest::WaitUntil([&] { return displaytest::ReadWindow(id).copy(where) == before; }, 10000))
      << "the status line still shows the wait";
  // What was on the screen during the wait is the wait's line, as the
  // window paints it when the program looks at its messages.
  t.kit.windowoutstatusbar(2, said);
  EXPECT_TRUE(displaytest::WaitUntil([&] { return displaytest::ReadWindow(id).copy(where) == seen.copy(where); }, 10000))
      << "the status line on the screen during the wait was not the wait's";
}

// A sheet 194 mm high, as the engine's default stationery leaves it: the
// 80 characters of its header at 3 mm would take 240 mm of it.
TEST(SetsOnScreen, PlotIntoAPdfPrintsTheWholePageHeaderOnThePage) {
  NEED_X_SERVER();
  displaytest::Application();
  if (::access("/usr/bin/pdftotext", X_OK) != 0) {
    if (std::getenv("CI") != nullptr) FAIL() << "pdftotext is not installed";
    GTEST_SKIP() << "pdftotext is not installed (make deps)";
  }
  // The page header: the job number and the title, 80 characters in all.
  const std::string title = "A TITLE THAT FILLS THE PAGE HEADER OF EIGHTY CHARACTERS UP TO AN END";
  ASSERT_EQ(title.size(), 68u);
  plotdriver_testing::DriverFolder folder;
  ASSERT_EQ(folder.write_sets("open PLOTKPLONG\nheader 7 \"" + title +
                              "\"\ndrawing 1 0 280 194\narea 1 0 1000 1000 0 0 0 280 0 194\npen 1 2 0 1 1\n"
                              "line 0 0 280 194\nendarea 1\nclose\n"),
            "");
  const std::string pdf = folder.dir.file("long.pdf");
  QtKit kit;
  kit.print_to_pdf(pdf);
  displaytest::Steps steps;
  steps
      .Then("the run-mode menu", [&] { return kit.main_window()->isVisible() && kit.dialog(101) != nullptr; },
            [&] { kit.queue({MessageKind::MenuSelect, plotdriver::app::kItemPlot}); })
      .Then("the selection dialog, its one drawing ticked",
            [&] { return shown(kit, 101) && box_of(kit, 101) != nullptr && box_of(kit, 101)->isChecked(); },
            [&] { enter_in(*kit.dialog(101)); })
      .Then("Hardcopy Parameters", [&] { return shown(kit, plotdriver::kHardcopyDialog); },
            [&] {
              displaytest::SaveArtifact(displaytest::ReadWindow(*kit.dialog(plotdriver::kHardcopyDialog)),
                                        KURVO_ARTIFACTS_DIR, "plot_hardcopy_parameters.png");
              enter_in(*kit.dialog(plotdriver::kHardcopyDialog));
            })
      .Then("the PDF", [&] { return std::filesystem::exists(pdf) && !kit.dialog(plotdriver::kHardcopyDialog)->isVisible(); },
            [&] { kit.queue({MessageKind::MenuSelect, plotdriver::app::kItemExit}); });
  steps.Start(90000);
  EXPECT_EQ(plotdriver::app::run_plot_driver(kit, {}, folder.dir.path() + "/"), 0);
  ASSERT_TRUE(steps.Finish()) << steps.Failure();
  std::filesystem::create_directories(KURVO_ARTIFACTS_DIR);
  std::filesystem::copy_file(pdf, KURVO_ARTIFACTS_DIR "/plot_long_header.pdf",
                             std::filesystem::copy_options::overwrite_existing);

  // The page header's characters, read back with their boxes: the job
  // number and the title, to its last character, within the page's 194 mm.
  ASSERT_EQ(testing_support::run_program({"/usr/bin/pdftotext", "-bbox", pdf, folder.dir.file("boxes.html")},
                                         folder.dir.file("pdftotext.out")),
            0);
  const std::string boxes = TempDir::read_file(folder.dir.file("boxes.html"));
  const double points = 72 / 25.4;
  const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([-0-9.]+)" xMax="([0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
  std::string read;
  double lowest = 1e9, highest = -1e9;
  for (std::sregex_iterator w(boxes.begin(), boxes.end(), word), end; w != end; ++w) {
    if (std::stod((*w)[1]) > 6 * points) continue;  // right of the strip
    read += (*w)[5].str() + " ";
    lowest = std::min(lowest, std::stod((*w)[2]));
    highest = std::max(highest, std::stod((*w)[4]));
  }
  EXPECT_EQ(read, "000007 " + title + " ");
  EXPECT_GE(lowest, 0.0) << boxes;
  EXPECT_LE(highest, 194 * points) << boxes;
}

}  // namespace

// Printing through the Qt kit: each drawing of a set on a page of its own,
// the page the sheet at the drawing factor with the header strip.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/tests/qt_application.hpp"
#include "plotdriver/core/kit_screen.hpp"
#include "plotdriver/core/record_interpreter.hpp"
#include "plotdriver/qt/qt_kit.hpp"
#include "platform/tests/run_program.hpp"
#include "plotfiles/fields.hpp"
#include "plotfiles/tests/test_program.hpp"
#include "tools/plotscript/plot_script.hpp"

namespace {

using testing_support::TempDir;

const char* const kSet = R"(open PLOTKPTEST
header 7 "TEST SET"
drawing 1 0 420 297
area 1 0 1000 1000 0 0 0 420 0 297
pen 3 2 0 1 1
line 0 0 420 297
endarea 1
drawing 2 0 841 594
area 1 0 1000 1000 0 0 0 841 0 594
line 0 594 841 0
endarea 1
close
)";

using testing_support::qt_application;

TEST(Printing, TwoDrawingsGiveTwoPagesOfTheirSheetsAtTheDrawingFactor) {
  qt_application();
  plotfiles_testing::Program program(plotfiles::BuildProfile::PlotDriver);
  plotfiles::CapturingSink writer_sink;
  platform::FixedClock clock{plotfiles_testing::kRunTime};
  plotfiles::Oskaio writer_io{plotfiles::BuildProfile::Engine, writer_sink, clock};
  writer_io.set_current_folder(program.dir.path());
  std::string name(6, ' ');
  (void)writer_io.init(-1, name);
  ASSERT_EQ(plotscript::run_plot_script(kSet, writer_io), "");
  ASSERT_EQ(program.init("", 1), plotfiles::OskaioStatus::Done);

  plotdriver::qt::QtKit kit;
  kit.windowopen1("PLOT DRIVER", 0);
  kit.wdialogload(plotdriver::kHardcopyDialog);
  const std::string artifacts = KURVO_ARTIFACTS_DIR;
  std::filesystem::create_directories(artifacts);
  const std::string pdf = artifacts + "/two-drawings.pdf";
  std::filesystem::remove(pdf);
  kit.print_to_pdf(pdf);

  plotdriver::DriverState driver;
  plotlib::PlotContext ctx(program.sink);
  plotdriver::KitScreen screen(kit, ctx, driver.screen, {});
  ctx.screen = &screen;
  ctx.set_family("GKS");
  ctx.pman.print = 1;
  ctx.pman.redraw = 1;
  ASSERT_EQ(plotdriver::open_plot_set(driver, {program.io, program.sink}, "PLOTKPTEST"),
            plotdriver::ReaderStatus::Done);
  driver.screen.head = plotfiles::format_a("KPTEST DRAWING", 80);

  // Dialog 102 answered with factor 0.5.
  QTimer::singleShot(0, [&kit] {
    QWidget* dialog = kit.dialog(plotdriver::kHardcopyDialog);
    ASSERT_NE(dialog, nullptr);
    auto* factor = dialog->findChild<QLineEdit*>("f11");
    ASSERT_NE(factor, nullptr);
    factor->setText("0.5");
    dialog->findChild<QAbstractButton*>("f23")->click();
  });
  plotdriver::PlotRun run{driver, ctx, program.io, program.sink, &kit};
  std::string outline(120, ' ');
  int newfile = 0;
  int status = -1;
  plotdriver::oz_plot(run, outline, "0   0", newfile, status);
  kit.igrhardcopy("S");
  kit.igrinit("");
  ASSERT_EQ(status, 0) << program.sink.text();
  EXPECT_DOUBLE_EQ(driver.screen.drawing_factor, 0.5);

  if (::access("/usr/bin/pdfinfo", X_OK) != 0) {
    if (std::getenv("CI") != nullptr) FAIL() << "pdfinfo is not installed";
    GTEST_SKIP() << "pdfinfo is not installed (make deps)";
  }
  const std::string out = program.dir.file("pdfinfo.out");
  ASSERT_EQ(testing_support::run_program({"/usr/bin/pdfinfo", "-f", "1", "-l", "3", pdf}, out), 0);
  const std::string info = TempDir::read_file(out);
  // Factor 0.5: a strip of 12 mm; (420 + 12) x 0.5 mm and 297 x 0.5 mm in points, then (841 + 12) x 0.5 by 594 x 0.5.
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    1 size:  612 x 420 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    2 size:  1208 x 841 pts"), std::string::npos) << info;

  // Page 1 at 72 dots per inch: the line from the sheet's corner at the
  // strip's edge (6 mm = 17 pt on paper) to the page's top-right corner.
  if (::access("/usr/bin/pdftoppm", X_OK) != 0) GTEST_SKIP() << "pdftoppm is not installed";
  ASSERT_EQ(testing_support::run_program({"/usr/bin/pdftoppm", "-r", "72", "-f", "1", "-l", "1", "-singlefile", "-png",
                                          pdf, program.dir.file("page")},
                                         program.dir.file("pdftoppm.out")),
            0);
  const QImage page(QString::fromStdString(program.dir.file("page.png")));
  ASSERT_EQ(page.width(), 612);
  auto red_near = [&](int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int px = x + dx, py = y + dy;
        if (px < 0 || py < 0 || px >= page.width() || py >= page.height()) continue;
        const QColor c(page.pixel(px, py));
        if (c.red() > 150 && c.green() < 120 && c.blue() < 120) return true;
      }
    return false;
  };
  EXPECT_TRUE(red_near(17, 419));
  EXPECT_TRUE(red_near(314, 210));
  EXPECT_TRUE(red_near(610, 1));
  EXPECT_FALSE(red_near(40, 419));
}

}  // namespace

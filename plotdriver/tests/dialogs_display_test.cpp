// The plot driver's dialogs on a real X server, driven with the real
// keyboard and mouse as a user of another country: a set of two drawings
// transferred with nothing ticked is refused with a message that says what
// to tick, and the selection dialog comes back; with a drawing ticked, Enter presses OK in the selection dialog
// and in Data Transfer Parameters, whose number box shows the locale's
// digits. The program runs under LC_ALL=ar_EG.UTF-8; the windows' number
// format is Qt's default locale, set for each case. Pictures in
// build/artifacts/plotdriver/.

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "plotdriver/core/app/plot_driver.hpp"
#include "plotdriver/qt/qt_kit.hpp"
#include "plotdriver/tests/app_fixture.hpp"
#include "tests/display/x_display.hpp"

namespace {

using plotdriver::kit::MessageKind;
using plotdriver::qt::QtKit;

// Two drawings of one area each: the selection dialog ticks neither.
const char* const kTwoDrawings =
    "open PLOTKPTWO\nheader 7 \"TWO DRAWINGS\"\n"
    "drawing 1 0 420 297\narea 1 0 1000 1000 0 0 0 420 0 297\npen 1 2 0 1 1\nline 0 0 420 297\nendarea 1\n"
    "drawing 2 0 420 297\narea 1 0 1000 1000 0 0 0 420 0 297\npen 1 2 0 1 1\nline 0 297 420 0\nendarea 1\n"
    "close\n";

template <class W>
W* field_of(QtKit& kit, int dialog, int id) {
  QWidget* d = kit.dialog(dialog);
  return d != nullptr ? d->findChild<W*>(QStringLiteral("f%1").arg(id)) : nullptr;
}

bool shown(QtKit& kit, int dialog) {
  QWidget* d = kit.dialog(dialog);
  return d != nullptr && d->isVisible() && displaytest::ColourCount(displaytest::ReadWindow(*d), 3) > 2;
}

struct Locale {
  const char* name;
  const char* one;  // 1 in its digits
};

TEST(PlotDriverDialogsOnScreen, ATransferSaysWhatToTickAndEnterPressesOk) {
  NEED_X_SERVER();
  displaytest::Application();
  for (const Locale& l : {Locale{"de_DE", "1"}, Locale{"ar_EG", "\u0661"}}) {
    SCOPED_TRACE(l.name);
    QLocale::setDefault(QLocale(l.name));
    plotdriver_testing::DriverFolder folder;
    ASSERT_EQ(folder.write_sets(kTwoDrawings), "");
    const std::string ps = folder.dir.file(std::string("two_") + l.name + ".ps");
    QtKit kit;
    const auto menu = [&kit](int item) { kit.queue({MessageKind::MenuSelect, item}); };
    const auto enter_in = [&kit](int dialog) {
      displaytest::Focus(displaytest::WindowOf(*kit.dialog(dialog)));
      displaytest::Keys("Return");
    };
    std::string told, copies;
    displaytest::Steps steps;
    steps.Then("the run-mode menu", [&] { return kit.main_window()->isVisible() && kit.dialog(101) != nullptr; },
               [&] { menu(40002); })  // TRANSFER TO DXF
        .Then("the selection dialog, nothing ticked", [&] { return shown(kit, 101); }, [&] { enter_in(101); })
        .Then("the message",
              [] {
                auto* box = displaytest::ActiveModal<QMessageBox>();
                return box != nullptr && box->isVisible() && box->isActiveWindow();
              },
              [&] {
                auto* box = displaytest::ActiveModal<QMessageBox>();
                told = box->text().toStdString();
                displaytest::Focus(displaytest::WindowOf(*box));
                displaytest::SaveArtifact(displaytest::WaitForPainted(*box, 5000), KURVO_ARTIFACTS_DIR,
                                          std::string("transfer_nothing_ticked_") + l.name + ".png");
                displaytest::Keys("Return");
              })
        .Then("the selection dialog again, to tick a drawing",
              [&] { return QApplication::activeModalWidget() == nullptr && shown(kit, 101); },
              [&] {
                displaytest::Focus(displaytest::WindowOf(*kit.dialog(101)));
                displaytest::Keys("Escape");
              })
        .Then("the run-mode menu again",
              [&] { return QApplication::activeModalWidget() == nullptr && !kit.dialog(101)->isVisible(); },
              [&] { menu(40005); })  // TRANSFER TO PSC
        .Then("the selection dialog", [&] { return shown(kit, 101); },
              [&] {
                auto* drawing = field_of<QCheckBox>(kit, 101, 101);
                displaytest::ClickOn(*drawing, drawing->height() / 2, drawing->height() / 2);
              })
        .Then("drawing 1 ticked with its area", [&] { return field_of<QCheckBox>(kit, 101, 201)->isChecked(); },
              [&] {
                displaytest::SaveArtifact(displaytest::ReadWindow(*kit.dialog(101)), KURVO_ARTIFACTS_DIR,
                                          std::string("transfer_drawing_ticked_") + l.name + ".png");
                enter_in(101);
              })
        .Then("Data Transfer Parameters", [&] { return shown(kit, 103); },
              [&] {
                copies = field_of<QLineEdit>(kit, 103, 12)->text().toStdString();
                auto* name = field_of<QLineEdit>(kit, 103, 11);
                displaytest::ClickOn(*name, name->width() / 2, name->height() / 2);
              })
        .Then("the file name with the focus", [&] { return field_of<QLineEdit>(kit, 103, 11)->hasFocus(); },
              [&] {
                displaytest::Keys("ctrl+a");
                displaytest::Type(ps);
              })
        .Then("the file name typed", [&] { return field_of<QLineEdit>(kit, 103, 11)->text().toStdString() == ps; },
              [&] {
                displaytest::SaveArtifact(displaytest::ReadWindow(*kit.dialog(103)), KURVO_ARTIFACTS_DIR,
                                          std::string("transfer_parameters_") + l.name + ".png");
                displaytest::Keys("Return");
              })
        .Then("the PostScript file", [&] { return std::filesystem::exists(ps) && !kit.dialog(103)->isVisible(); },
              [&] { menu(plotdriver::app::kItemExit); });
    steps.Start(90000);
    EXPECT_EQ(plotdriver::app::run_plot_driver(kit, {}, folder.dir.path() + "/"), 0);
    ASSERT_TRUE(steps.Finish()) << steps.Failure();
    EXPECT_EQ(told, "ILLEGAL DRAWING OR AREA: TICK A DRAWING AND ITS AREAS IN THE SELECTION DIALOG");
    EXPECT_EQ(copies, l.one);
  }
  QLocale::setDefault(QLocale::c());
}

}  // namespace

// Measuring on a real X server: between two typed points, the coordinates
// typed with the real keyboard as a user of another country types them (a
// German decimal comma, or Arabic-Indic digits with the Arabic decimal sign;
// the results are shown in the same form); and between two points clicked
// with the real mouse beside a drawn line, snapped to that line.
// The program runs under LC_ALL=ar_EG.UTF-8, so that Arabic keys can be
// typed; the windows' number format is Qt's default locale, set for each
// case. Pictures in build/artifacts/plotdriver/.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QLineEdit>
#include <QMenu>
#include <QLocale>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "plotdriver/core/app/measuring.hpp"
#include "plotdriver/core/app/plot_driver.hpp"
#include "plotdriver/core/app/settings.hpp"
#include "plotdriver/kit/dialog_tables.hpp"
#include "plotdriver/qt/qt_kit.hpp"
#include "plotdriver/tests/app_fixture.hpp"
#include "tests/display/x_display.hpp"

namespace {

using plotdriver::qt::QtKit;

template <class W>
W* field_of(QtKit& kit, int dialog, int id) {
  QWidget* d = kit.dialog(dialog);
  return d != nullptr ? d->findChild<W*>(QStringLiteral("f%1").arg(id)) : nullptr;
}

struct Typed {
  const char* locale;
  const char* end_x;  // as the user types it
  const char* end_point;
  const char* distance;
};

TEST(MeasuringOnScreen, TypedCoordinatesAreReadInTheUsersNumberFormat) {
  NEED_X_SERVER();
  displaytest::Application();
  const Typed cases[] = {
      {"de_DE", "15,5", "X=        15,500\nY=         0,000", "15,500"},
      {"ar_EG", "\u0661\u0665\u066B\u0665",
       "X=        \u0661\u0665\u066B\u0665\u0660\u0660\nY=         \u0660\u066B\u0660\u0660\u0660",
       "\u0661\u0665\u066B\u0665\u0660\u0660"},
  };
  for (const Typed& c : cases) {
    SCOPED_TRACE(c.locale);
    QLocale::setDefault(QLocale(c.locale));
    plotdriver_testing::DriverFolder folder;
    plotdriver_testing::SessionOnKit<QtKit> t{folder};
    t.kit.windowopen1("PLOT DRIVER", plotdriver::kit::kRunModeMenu);
    t.s.settings = plotdriver::app::read_settings({});
    QtKit& kit = t.kit;
    constexpr int D = plotdriver::app::kMeasureDialog;

    // A click on a control of the measuring controls, then what it waits for.
    auto click = [&](int id) {
      auto* w = field_of<QWidget>(kit, D, id);
      displaytest::ClickOn(*w, w->width() / 2, w->height() / 2);
    };
    std::string end_point, distance;
    displaytest::Steps steps;
    steps.Then("the measuring controls", [&] {
      QWidget* d = kit.dialog(D);
      return d != nullptr && d->isVisible() && displaytest::ColourCount(displaytest::ReadWindow(*d), 3) > 2;
    }, [&] { click(52); });
    // Each point by coordinates: the radio button, then each field clicked and typed.
    const std::pair<int, const char*> typing[] = {{16, "0"}, {17, "0"}, {18, c.end_x}, {19, "0"}};
    for (const auto& [id, text] : typing) {
      if (id == 18) {
        steps.Then("the start typed", [&] { return field_of<QLineEdit>(kit, D, 17)->text() == "0"; },
                   [&] { click(54); });
      }
      QLineEdit* edit = field_of<QLineEdit>(kit, D, id);
      ASSERT_NE(edit, nullptr);
      steps.Then("field " + std::to_string(id) + " enabled", [edit] { return edit->isEnabled(); },
                 [&click, id = id] { click(id); });
      steps.Then("field " + std::to_string(id) + " with the focus", [edit] { return edit->hasFocus(); },
                 [text = text] { displaytest::Type(text); });
    }
    steps.Then("the end typed", [&] { return field_of<QLineEdit>(kit, D, 19)->text() == "0"; },
               [&] {
                 displaytest::SaveArtifact(displaytest::ReadWindow(*kit.dialog(D)), KURVO_ARTIFACTS_DIR,
                                           std::string("measure_typed_") + c.locale + ".png");
                 click(23);
               })
        .Then("the results",
              [&] {
                QWidget* r = kit.dialog(plotdriver::app::kResultDialog);
                return r != nullptr && r->isVisible() && displaytest::ColourCount(displaytest::ReadWindow(*r), 3) > 2;
              },
              [&] {
                QWidget* r = kit.dialog(plotdriver::app::kResultDialog);
                displaytest::SaveArtifact(displaytest::ReadWindow(*r), KURVO_ARTIFACTS_DIR,
                                          std::string("measure_results_") + c.locale + ".png");
                const auto text = [&](int id) {
                  return field_of<QPlainTextEdit>(kit, plotdriver::app::kResultDialog, id)->toPlainText().toStdString();
                };
                end_point = text(3);
                distance = text(4);
                auto* ok = field_of<QAbstractButton>(kit, plotdriver::app::kResultDialog, 23);
                displaytest::ClickOn(*ok, ok->width() / 2, ok->height() / 2);
              });
    steps.Start(60000);
    EXPECT_EQ(plotdriver::app::pr_measure(t.s), 0);
    ASSERT_TRUE(steps.Finish()) << steps.Failure();
    EXPECT_EQ(end_point, c.end_point);
    EXPECT_EQ(distance, c.distance);
  }
  QLocale::setDefault(QLocale::c());
}

// A line beside which the user clicks, drawn after a line that starts
// within the snapping tolerance of the clicks: a click snaps to the line
// beside it, not to that other line's end 2.5 units away.
constexpr const char* kBesideSet = R"(open PLOTKPSNAP
header 7 "SNAP"
drawing 1 0 420 297
area 1 0 1000 1000 0 0 0 420 0 297
pen 1 2 0 1 1
line 152.5 101.5 160 200
line 100 100 300 100
endarea 1
close
)";

// X and Y of a results field ("X=       150.000\nY=       100.000").
bool read_point(const std::string& text, double& x, double& y) {
  return std::sscanf(text.c_str(), "X=%lf Y=%lf", &x, &y) == 2;
}

TEST(MeasuringOnScreen, AClickBesideALineSnapsToThatLine) {
  NEED_X_SERVER();
  displaytest::Application();
  QLocale::setDefault(QLocale::c());
  plotdriver_testing::DriverFolder folder;
  ASSERT_EQ(folder.write_sets(kBesideSet), "");
  QtKit kit;
  constexpr int D = plotdriver::app::kMeasureDialog;
  constexpr int R = plotdriver::app::kResultDialog;

  // The canvas pixel of a world point, as the drawing on the screen maps it.
  const auto click_at = [&kit](double x, double y) {
    double px = 0, py = 0;
    kit.frame().to_pixels(x, y, px, py);
    QWidget* canvas = kit.canvas();
    displaytest::ClickOn(*canvas, static_cast<int>(std::lround(px)),
                         canvas->height() - static_cast<int>(std::lround(py)));
  };
  const auto status_says = [&kit](const char* text) {
    for (QLabel* label : kit.main_window()->findChildren<QLabel*>())
      if (label->text().contains(QString::fromLatin1(text))) return true;
    return false;
  };
  const auto popup = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
  const auto press_ok = [&kit](int dialog) {
    auto* ok = field_of<QAbstractButton>(kit, dialog, 23);
    displaytest::ClickOn(*ok, ok->width() / 2, ok->height() / 2);
  };
  const auto results = [&kit] {
    QWidget* r = kit.dialog(R);
    return r != nullptr && r->isVisible() && displaytest::ColourCount(displaytest::ReadWindow(*r), 3) > 2;
  };
  std::string first, second;
  displaytest::Steps steps;
  steps
      .Then("the drawing, waiting for a key", [&] { return status_says("Hit any key"); },
            [&] {
              displaytest::SaveArtifact(displaytest::ReadWindow(*kit.main_window()), KURVO_ARTIFACTS_DIR,
                                        "measure_snap_drawing.png");
              displaytest::Focus(displaytest::WindowOf(*kit.canvas()));
              kit.canvas()->setFocus();
            })
      .Then("the drawing with the keyboard focus",
            [&] { return kit.canvas()->hasFocus() && kit.main_window()->isActiveWindow(); },
            [] { displaytest::Keys("Return"); })
      .Then("the preview menu", [&] { return popup() != nullptr; }, [] { displaytest::Keys("m"); })
      .Then("the measuring controls, snapping ticked",
            [&] {
              QWidget* d = kit.dialog(D);
              auto* snap = field_of<QCheckBox>(kit, D, 15);
              return d != nullptr && d->isVisible() && snap != nullptr && snap->isChecked() &&
                     displaytest::ColourCount(displaytest::ReadWindow(*d), 3) > 2;
            },
            [&] { press_ok(D); })
      .Then("the prompt for the first point", [&] { return status_says("Click on 1st point"); },
            [&] { click_at(150, 101); })
      .Then("the prompt for the second point", [&] { return status_says("Click on 2nd point"); },
            [&] { click_at(250, 99); })
      .Then("the results", results,
            [&] {
              EXPECT_FALSE(status_says("Click on")) << "a prompt for a click beside the results";
              QWidget* r = kit.dialog(R);
              displaytest::SaveArtifact(displaytest::ReadWindow(*kit.main_window()), KURVO_ARTIFACTS_DIR,
                                        "measure_snap_marks.png");
              displaytest::SaveArtifact(displaytest::ReadWindow(*r), KURVO_ARTIFACTS_DIR,
                                        "measure_snap_results.png");
              const auto text = [&](int id) {
                return field_of<QPlainTextEdit>(kit, R, id)->toPlainText().toStdString();
              };
              first = text(2);
              second = text(3);
              press_ok(R);
            })
      .Then("the measuring controls again", [&] { QWidget* d = kit.dialog(D); return d != nullptr && d->isVisible(); },
            [&] {
              displaytest::Focus(displaytest::WindowOf(*kit.dialog(D)));
              displaytest::Keys("Escape");
            })
      // QUIT ends the run of a drawing named on the command line.
      .Then("the preview menu again", [&] { return popup() != nullptr; }, [] { displaytest::Keys("q"); });
  steps.Start(60000);
  EXPECT_EQ(plotdriver::app::run_plot_driver(kit, {"kpSNAP", "1", "1"}, folder.dir.path() + "/"), 0);
  ASSERT_TRUE(steps.Finish()) << steps.Failure();

  // Each click, a unit beside the lower line and within reach of the other
  // line's end, is taken on the lower line: y = 100, x where it was clicked.
  double x = 0, y = 0;
  ASSERT_TRUE(read_point(first, x, y)) << first;
  EXPECT_DOUBLE_EQ(y, 100.0) << first;
  EXPECT_NEAR(x, 150.0, 0.5) << first;
  ASSERT_TRUE(read_point(second, x, y)) << second;
  EXPECT_DOUBLE_EQ(y, 100.0) << second;
  EXPECT_NEAR(x, 250.0, 0.5) << second;
}

}  // namespace

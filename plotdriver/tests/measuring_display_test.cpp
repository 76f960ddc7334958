// Measuring between two typed points on a real X server, the coordinates
// typed with the real keyboard as a user of another country types them: a
// German decimal comma, or Arabic-Indic digits with the Arabic decimal sign;
// the results are shown in the same form.
// The program runs under LC_ALL=ar_EG.UTF-8, so that Arabic keys can be
// typed; the windows' number format is Qt's default locale, set for each
// case. Pictures in build/artifacts/plotdriver/.

#include <QAbstractButton>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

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

}  // namespace

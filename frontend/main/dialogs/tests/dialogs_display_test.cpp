// The job dialogs on an X server, driven with the real keyboard: each opens
// with the focus shown on its first control, and Tab keys typed at the
// server run through the controls in the dialog's order, from page to page
// and out of the grids. Pictures in build/artifacts/frontend/main/dialogs/.

#include <QApplication>
#include <QTabBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/main/dialogs/job_data_dialog.hpp"
#include "frontend/main/dialogs/plot_details_dialog.hpp"
#include "frontend/main/dialogs/steering_path_dialog.hpp"
#include "frontend/main/dialogs/tests/fixtures.hpp"
#include "tests/display/x_display.hpp"

namespace fedialogs {
namespace {

// The part of the window's picture that a control covers.
QImage Covered(const QImage& window, const QWidget& control) {
  return window.copy(displaytest::XIn(control, 0), displaytest::YIn(control, 0), control.width(), control.height());
}

// Whether the control's part of the window shows a focus frame: the style
// draws it in tints of the bluish highlight colour, and everything else of
// these controls in greys.
bool ShowsFocusFrame(const QWidget& dialog, const QWidget& control) {
  const QImage part = Covered(displaytest::ReadWindow(dialog), control);
  for (int y = 0; y < part.height(); ++y)
    for (int x = 0; x < part.width(); ++x) {
      const QColor c = part.pixelColor(x, y);
      if (c.blue() - c.red() > 12) return true;
    }
  return false;
}

// Shows the dialog on the server with the keyboard's focus in it: the first
// control shows its focus frame until the first Tab takes the focus away,
// and each Tab typed at the server reaches the next control of `order`.
void ExpectKeyboardWay(QDialog& dialog, QWidget* first, const std::vector<QWidget*>& order,
                       const std::string& picture) {
  dialog.show();
  (void)displaytest::WaitForPainted(dialog);
  displaytest::Focus(displaytest::WindowOf(dialog));
  ASSERT_TRUE(displaytest::WaitUntil([&] { return QApplication::focusWidget() == first; }))
      << "the dialog does not open with the focus on its first control";
  EXPECT_TRUE(displaytest::WaitUntil([&] { return ShowsFocusFrame(dialog, *first); }, 5000))
      << "the first control shows no focus";
  displaytest::SaveArtifact(displaytest::ReadWindow(dialog), KURVO_ARTIFACTS_DIR, picture);

  for (std::size_t i = 0; i < order.size(); ++i) {
    displaytest::Keys("Tab");
    EXPECT_TRUE(displaytest::WaitUntil([&] { return QApplication::focusWidget() == order[i]; }, 5000))
        << "Tab " << i + 1 << " reaches " << (QApplication::focusWidget() != nullptr
                                                  ? QApplication::focusWidget()->metaObject()->className()
                                                  : "nothing");
    if (i == 0) {
      EXPECT_TRUE(displaytest::WaitUntil([&] { return !ShowsFocusFrame(dialog, *first); }, 5000))
          << "the first control keeps its focus frame";
    }
  }
  dialog.hide();
}

class DialogsOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    displaytest::Application();
    testing::fill_library(library, {{"WB-15", 2, 19.0}, {"SU", 1, 17.0}});
  }
  fecore::KurvoDataObject job;
  fecore::VehicleListObject library;
  fecore::ScriptedMessageUi ui;
  testing::RecordingPlotDetails plot_details;
};

class NoWizard : public WizardOpener {
 public:
  void ShowWizard(fecore::KurvoDataObject&, const fecore::VehicleListObject&) override {}
};

TEST_F(DialogsOnScreen, JobDataRunsTopToBottom) {
  NEED_X_SERVER();
  job.SetPlotFileName("SITE.DXF");
  NoWizard wizard;
  JobDataDialog d(job, library, ui, nullptr, &wizard);
  ExpectKeyboardWay(d, d.field(kJobDescription),
                    {d.field(kPlotFileName), d.type_list(), d.field(kAutoCADLayer), d.field(kPlotterSizeX),
                     d.field(kPlotterSizeY), d.data_sets_button(), d.ok_button(), d.cancel_button(),
                     d.field(kJobDescription)},
                    "job_data_on_screen.png");
}

TEST_F(DialogsOnScreen, TheWizardRunsFromPageToPageAndOutOfTheGrid) {
  NEED_X_SERVER();
  SteeringPathDialog d(job, library, ui, nullptr, &plot_details);
  const auto chosen = [](QRadioButton* a, QRadioButton* b) -> QWidget* { return a->isChecked() ? a : b; };
  using B = SteeringPathDialog;
  ExpectKeyboardWay(d, d.tabs()->tabBar(),
                    {d.field(kStartX), d.field(kStartY), d.field(kStartBearing),
                     chosen(d.path_type_option(0), d.path_type_option(1)), d.field(kSegmentRadius),
                     d.field(kSegmentAngle), d.field(kSegmentLength), d.button(B::kAddSegment),
                     d.button(B::kRemoveSegment), d.button(B::kUpdateSegment), d.field(kPathFriction),
                     chosen(d.side_option(0), d.side_option(1)), d.button(B::kNext), d.button(B::kDelete),
                     d.button(B::kCancel), d.button(B::kFinish), d.button(B::kAddVehicle), d.applied(), d.available(), d.grid(),
                     d.tabs()->tabBar(), d.field(kStartX)},
                    "wizard_on_screen.png");
}

TEST_F(DialogsOnScreen, PlotDetailsRunTopToBottomThroughEveryPageOn) {
  NEED_X_SERVER();
  fecore::PlotDetailsObject details;
  details.SetPlotSettingType(2);     // a stationery of its own: the page "Stationery" is on
  details.SetPlotSweptPathType(2);   // points defined by hand: the points page is on
  fecore::VehicleObject vehicle;
  testing::fill_vehicle(vehicle, "WB-15", 2, 19.0);
  PlotDetailsDialog d(vehicle, details, ui);
  std::vector<QWidget*> order = {d.field(kPlotInterval), d.field(kPlotLabel), d.swept_option(1), d.setting_option(1),
                                 d.points_grid()};
  for (int group = 0; group < 3; ++group) order.push_back(d.point_option(group, 0));
  order.insert(order.end(), {d.update_button(), d.reset_button()});
  for (int f : {kStationeryCode, kStationeryScale, kAreaX, kAreaY, kTangentX, kTangentY, kTangentAngle, kPathPen,
                kPathInk, kVehiclePen, kVehicleInk})
    order.push_back(d.field(f));
  order.insert(order.end(), {d.ok_button(), d.cancel_button(), d.tabs()->tabBar(), d.offtrack()});
  ExpectKeyboardWay(d, d.offtrack(), order, "plot_details_on_screen.png");
}

}  // namespace
}  // namespace fedialogs

// The dialogs' windows, offscreen: that the widgets reach the logic (a
// refused field blocks the button, enabling rules, the page following the
// focus, one OK path each) and a picture of each dialog.

#include <filesystem>
#include <functional>
#include <string>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/main/dialogs/job_data_dialog.hpp"
#include "frontend/main/dialogs/plot_details_dialog.hpp"
#include "frontend/main/dialogs/steering_path_dialog.hpp"
#include "frontend/main/dialogs/tests/qt_support.hpp"
#include "frontend/main/dialogs/tests/fixtures.hpp"

namespace fedialogs {
namespace {

using testing::application;
using testing::click;
using testing::show;
using testing::type_into;

void save_picture(QWidget& w, const std::string& name) {
  const std::filesystem::path folder(KURVO_ARTIFACTS_DIR);
  std::filesystem::create_directories(folder);
  QApplication::processEvents();
  ASSERT_TRUE(w.grab().save(QString::fromStdString((folder / (name + ".png")).string())));
}

class Dialogs : public ::testing::Test {
 protected:
  Dialogs() {
    application();
    testing::fill_library(library, {{"WB-15", 2, 19.0}, {"SU", 1, 17.0}}, {{"TRUCK1", 3, 12.0}});
  }
  fecore::KurvoDataObject job;
  fecore::VehicleListObject library;
  fecore::ScriptedMessageUi ui;
  testing::RecordingPlotDetails plot_details;
};

TEST_F(Dialogs, WizardRefusedStartXBlocksNextAndTakesTheFocusBack) {
  SteeringPathDialog d(job, library, ui, nullptr, &plot_details);
  show(d);
  EXPECT_EQ(d.windowTitle(), "Zelvo Way Data Sets");
  EXPECT_EQ(d.heading(0)->text(), "Vehicle(s) / Steering path data set 1 of 1");
  EXPECT_EQ(d.tabs()->currentIndex(), 0);
  click(d.button(SteeringPathDialog::kAddVehicle));
  ASSERT_EQ(d.applied()->count(), 1);
  type_into(d.field(kStartX), "abc");
  click(d.button(SteeringPathDialog::kNext));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Value must be a numeric value");
  EXPECT_EQ(d.wizard().current(), 1);
  EXPECT_EQ(d.heading(1)->text(), "Vehicle(s) / Steering path data set 1 of 1");
  QTest::qWait(20);
  EXPECT_EQ(QApplication::focusWidget(), d.field(kStartX));
  EXPECT_EQ(d.field(kStartX)->text(), "abc");

  type_into(d.field(kStartX), "12.5");
  QTest::keyClick(d.field(kStartX), Qt::Key_Escape);
  QTest::keyClick(d.field(kStartX), Qt::Key_Return);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.wizard().current(), 1);
  click(d.button(SteeringPathDialog::kNext));
  EXPECT_EQ(d.heading(0)->text(), "Vehicle(s) / Steering path data set 2 of 2");
  EXPECT_EQ(ui.shown.size(), 1u);
}

TEST_F(Dialogs, WizardPathTypeSwitchesFramesAndPagesFollowTheFocus) {
  SteeringPathDialog d(job, library, ui, nullptr, &plot_details);
  show(d);
  save_picture(d, "steering_path_wizard_general");
  d.field(kSegmentRadius)->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(d.tabs()->currentIndex(), 1);
  EXPECT_EQ(d.status()->text(), "Radius of circular section of the steering path segment");
  type_into(d.field(kSegmentRadius), "15");
  type_into(d.field(kSegmentAngle), "90");
  type_into(d.field(kSegmentLength), "10");
  click(d.button(SteeringPathDialog::kAddSegment));
  EXPECT_EQ(d.grid()->item(0, 0)->text(), "1");
  EXPECT_EQ(d.grid()->item(0, 2)->text(), "90");
  save_picture(d, "steering_path_wizard_details");
  d.field(kStartY)->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(d.tabs()->currentIndex(), 0);
  click(d.path_type_option(1));
  EXPECT_FALSE(d.field(kSegmentRadius)->isEnabled());
  EXPECT_FALSE(d.field(kPathFriction)->isEnabled());
  EXPECT_FALSE(d.side_option(0)->isEnabled());
  EXPECT_TRUE(d.field(kTemplateRadius)->isEnabled());
  EXPECT_FALSE(d.button(SteeringPathDialog::kAddSegment)->isEnabled());
  click(d.path_type_option(0));
  EXPECT_TRUE(d.field(kSegmentRadius)->isEnabled());
  EXPECT_FALSE(d.field(kTemplateRadius)->isEnabled());
}

TEST_F(Dialogs, PlotDetailsEnablesTabsByOptionsAndStoresOnOk) {
  fecore::PlotDetailsObject details;
  for (int u = 0; u < 3; ++u) details.MANUALPSP_AddVehicleUnitPSP(0, 0, 0);
  PlotDetailsDialog d(*library.CustomVehicle(1), details, ui);
  show(d);
  EXPECT_EQ(d.windowTitle(), "Plot Details - TRUCK1");
  EXPECT_FALSE(d.tabs()->isTabEnabled(PlotDetailsDialog::kStationeryTab));
  EXPECT_FALSE(d.tabs()->isTabEnabled(PlotDetailsDialog::kPointsTab));
  EXPECT_TRUE(d.scale_frame()->isEnabled());
  save_picture(d, "plot_details_environment");
  click(d.setting_option(1));
  click(d.swept_option(1));
  EXPECT_TRUE(d.tabs()->isTabEnabled(PlotDetailsDialog::kStationeryTab));
  EXPECT_FALSE(d.scale_frame()->isEnabled());
  d.field(kPathPen)->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(d.tabs()->currentIndex(), PlotDetailsDialog::kStationeryTab);
  save_picture(d, "plot_details_stationery");
  type_into(d.field(kPathPen), "2.5");
  click(d.ok_button());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Value must be a positive whole number");
  EXPECT_TRUE(d.isVisible());
  type_into(d.field(kPathPen), "4");
  d.tabs()->setCurrentIndex(PlotDetailsDialog::kPointsTab);  // the user picks the tab
  d.points_grid()->setCurrentCell(1, 0);
  click(d.point_option(0, 1));
  click(d.point_option(1, 3));
  click(d.update_button());
  EXPECT_EQ(d.points_grid()->item(1, 1)->text(), "LEFT");
  EXPECT_EQ(d.points_grid()->item(1, 2)->text(), "BOTH");
  save_picture(d, "plot_details_points");
  type_into(d.field(kPlotInterval), "61.5");
  click(d.ok_button());
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(details.PlotOptions_PlotVehicle(), 62);
  EXPECT_EQ(details.MANUALPS_SteeringPathPenType(), 4);
  EXPECT_EQ(details.PlotSettingType(), 2);
  std::int16_t front = 0, rear = 0, offtrack = 0;
  ASSERT_TRUE(details.MANUALPSP_GetVehicleUnitPSP(2, front, rear, offtrack));
  EXPECT_EQ(front, 1);
  EXPECT_EQ(rear, 3);
}

class CountingWizard : public WizardOpener {
 public:
  int opened = 0;
  void ShowWizard(fecore::KurvoDataObject&, const fecore::VehicleListObject&) override { ++opened; }
};

TEST_F(Dialogs, JobDataClassifiesTheNameAndStoresOnOk) {
  CountingWizard wizard;
  JobDataDialog d(job, library, ui, nullptr, &wizard);
  show(d);
  EXPECT_EQ(d.windowTitle(), "Kurvo Data");
  EXPECT_FALSE(d.layer_frame()->isEnabled());
  type_into(d.field(kPlotFileName), "ab.dxf");
  EXPECT_EQ(d.field(kPlotFileName)->text(), "ab.dxf");
  EXPECT_EQ(d.status()->text(), "Name of plot file");
  d.field(kJobDescription)->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(d.field(kPlotFileName)->text(), "ab");
  EXPECT_EQ(d.type_list()->currentText(), "DXF");
  EXPECT_TRUE(d.layer_frame()->isEnabled());
  type_into(d.field(kAutoCADLayer), "Kerb");
  type_into(d.field(kPlotterSizeX), "10000.5");
  click(d.data_sets_button());
  EXPECT_EQ(wizard.opened, 0);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].title, "Error: Invalid data");
  EXPECT_EQ(d.field(kPlotterSizeX)->text(), "500");
  save_picture(d, "job_data");
  click(d.data_sets_button());
  EXPECT_EQ(wizard.opened, 1);
  click(d.ok_button());
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(job.PlotFileName(), "ab.DXF");
  EXPECT_EQ(job.PlotterSizeX(), 500);
  EXPECT_EQ(job.AutoCADLayer(), "Kerb");
}

}  // namespace
}  // namespace fedialogs

// The dialogs' windows, offscreen: that the widgets reach the logic (a
// refused field blocks the button, enabling rules, the page following the
// focus, one OK path each) and a picture of each dialog.

#include <filesystem>
#include <functional>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/main/dialogs/job_data_dialog.hpp"
#include "frontend/main/dialogs/plot_details_dialog.hpp"
#include "frontend/main/dialogs/steering_path_dialog.hpp"
#include "frontend/main/dialogs/tests/qt_support.hpp"
#include "frontend/main/dialogs/tests/fixtures.hpp"
#include "platform/tests/tab_chain.hpp"

namespace fedialogs {
namespace {

using testing::application;
using testing::click;
using testing::show;
using testing::type_into;
using testing_support::shows_keyboard_focus;
using testing_support::tab_chain;

// The option of a pair that is chosen.
QWidget* chosen(QRadioButton* a, QRadioButton* b) { return a->isChecked() ? a : b; }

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
  EXPECT_EQ(ui.shown[0].text,
            "Value must be a numeric value: Start position X (m) takes a number written with the decimal sign \".\" (as in 12.5).");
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
  EXPECT_EQ(details.PlotOptions_PlotVehicle(), 61.5);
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

// OK on a plot-file set's name that no set can have keeps the dialog open
// and gives the name box the focus back.
TEST_F(Dialogs, JobDataRefusesASetNameWithABlankAndGivesTheNameTheFocus) {
  CountingWizard wizard;
  JobDataDialog d(job, library, ui, nullptr, &wizard);
  show(d);
  type_into(d.field(kPlotFileName), "A B");
  click(d.ok_button());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, kInvalidSetName);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.type_list()->currentText(), "OSKA");
  EXPECT_EQ(QApplication::focusWidget(), d.field(kPlotFileName));
  EXPECT_EQ(d.field(kPlotFileName)->selectedText(), "A B") << "typing replaces the refused name";
  EXPECT_EQ(job.PlotFileName(), "");
  type_into(d.field(kPlotFileName), "AB");
  click(d.ok_button());
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(job.PlotFileName(), "AB");
}

// Tab runs top to bottom, left to right; the focus starts in the job
// description and shows; the layer box is reached once a CAD kind is chosen.
TEST_F(Dialogs, TabRunsThroughTheJobDataInReadingOrder) {
  CountingWizard wizard;
  JobDataDialog d(job, library, ui, nullptr, &wizard);
  show(d);
  EXPECT_EQ(QApplication::focusWidget(), d.field(kJobDescription));
  EXPECT_TRUE(shows_keyboard_focus(d));
  EXPECT_EQ(tab_chain(8), (std::vector<QWidget*>{d.field(kPlotFileName), d.type_list(), d.field(kPlotterSizeX),
                                                 d.field(kPlotterSizeY), d.data_sets_button(), d.ok_button(),
                                                 d.cancel_button(), d.field(kJobDescription)}));
  (void)tab_chain(2);
  ASSERT_EQ(QApplication::focusWidget(), d.type_list());
  QTest::keyClick(d.type_list(), Qt::Key_Down);  // OSKA
  QTest::keyClick(d.type_list(), Qt::Key_Down);  // DXF
  ASSERT_EQ(d.type_list()->currentText(), "DXF");
  EXPECT_EQ(tab_chain(2), (std::vector<QWidget*>{d.field(kAutoCADLayer), d.field(kPlotterSizeX)}));
  EXPECT_EQ(tab_chain(2, true), (std::vector<QWidget*>{d.field(kAutoCADLayer), d.type_list()}));
  click(d.cancel_button());
}

// The wizard's own order runs from page to page, each page coming to the
// front with its control, and Tab leaves the segment grid.
TEST_F(Dialogs, TabRunsThroughTheWizardFromPageToPageAndLeavesTheGrid) {
  SteeringPathDialog d(job, library, ui, nullptr, &plot_details);
  show(d);
  EXPECT_EQ(QApplication::focusWidget(), d.tabs()->tabBar());
  EXPECT_TRUE(shows_keyboard_focus(d));
  click(d.button(SteeringPathDialog::kAddVehicle));  // a vehicle applies: REMOVE and Plot Details take the focus
  d.tabs()->tabBar()->setFocus(Qt::TabFocusReason);
  using B = SteeringPathDialog;
  struct Step {
    QWidget* control;
    int page;  // the page shown once it has the focus
  };
  const std::vector<Step> steps = {
      {d.field(kStartX), 0},
      {d.field(kStartY), 0},
      {d.field(kStartBearing), 0},
      {chosen(d.path_type_option(0), d.path_type_option(1)), 0},
      {d.field(kSegmentRadius), 1},
      {d.field(kSegmentAngle), 1},
      {d.field(kSegmentLength), 1},
      {d.button(B::kAddSegment), 1},
      {d.button(B::kRemoveSegment), 1},
      {d.button(B::kUpdateSegment), 1},
      {d.field(kPathFriction), 1},
      {chosen(d.side_option(0), d.side_option(1)), 1},
      {d.button(B::kNext), 1},  // "<< Previous" is off on the first data set, the template fields on a path
      {d.button(B::kDelete), 1},
      {d.button(B::kCancel), 1},
      {d.button(B::kFinish), 1},
      {d.button(B::kPlotDetails), 0},
      {d.button(B::kRemoveVehicle), 0},
      {d.button(B::kAddVehicle), 0},
      {d.applied(), 0},
      {d.available(), 0},
      {d.grid(), 1},
      {d.tabs()->tabBar(), 1},
      {d.field(kStartX), 0},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::vector<QWidget*> reached = tab_chain(1);
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_EQ(reached[0], steps[i].control) << "Tab " << i + 1;
    EXPECT_EQ(d.tabs()->currentIndex(), steps[i].page) << "Tab " << i + 1;
  }
  // Back from the start position's X: the page tabs, then the grid.
  EXPECT_EQ(tab_chain(2, true), (std::vector<QWidget*>{d.tabs()->tabBar(), d.grid()}));
  click(d.button(SteeringPathDialog::kCancel));
}

// Each page top to bottom, left to right, from page to page while the pages
// are on; Tab leaves the points grid; the first control has the focus at the start.
TEST_F(Dialogs, TabRunsThroughThePlotDetailsInReadingOrder) {
  fecore::PlotDetailsObject details;
  fecore::VehicleObject vehicle;
  testing::fill_vehicle(vehicle, "WB-15", 2, 19.0);
  PlotDetailsDialog d(vehicle, details, ui);
  show(d);
  EXPECT_EQ(QApplication::focusWidget(), d.offtrack());
  EXPECT_TRUE(shows_keyboard_focus(d));
  EXPECT_EQ(tab_chain(8), (std::vector<QWidget*>{d.field(kPlotInterval), d.field(kPlotLabel),
                                                 chosen(d.swept_option(0), d.swept_option(1)),
                                                 chosen(d.setting_option(0), d.setting_option(1)),
                                                 d.field(kAutoScale), d.ok_button(), d.cancel_button(),
                                                 d.tabs()->tabBar()}));

  // With the points defined by hand and the stationery specified, both other pages are on.
  click(d.swept_option(1));
  click(d.setting_option(1));
  d.offtrack()->setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> expected = {d.field(kPlotInterval), d.field(kPlotLabel), d.swept_option(1),
                                    d.setting_option(1), d.points_grid()};
  for (int group = 0; group < 3; ++group) expected.push_back(d.point_option(group, 0));  // "None" is chosen
  expected.insert(expected.end(), {d.update_button(), d.reset_button()});
  for (int f : {kStationeryCode, kStationeryScale, kAreaX, kAreaY, kTangentX, kTangentY, kTangentAngle, kPathPen,
                kPathInk, kVehiclePen, kVehicleInk})
    expected.push_back(d.field(f));
  expected.insert(expected.end(), {d.ok_button(), d.cancel_button(), d.tabs()->tabBar(), d.offtrack()});
  const std::vector<QWidget*> reached = tab_chain(static_cast<int>(expected.size()));
  EXPECT_EQ(reached, expected);
  d.points_grid()->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(tab_chain(1), std::vector<QWidget*>{d.point_option(0, 0)});
  EXPECT_EQ(d.tabs()->currentIndex(), PlotDetailsDialog::kPointsTab);
  d.field(kPathPen)->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(d.tabs()->currentIndex(), PlotDetailsDialog::kStationeryTab);
  click(d.cancel_button());
}

// The points grid numbers its units in the digits every other number of
// the window shows.
TEST_F(Dialogs, ThePointsGridNumbersItsUnitsInTheLocalesDigits) {
  const struct {
    const char* locale;
    const char* units;
  } cases[] = {{"C", "123"}, {"de_DE", "123"}, {"ar_EG", "١٢٣"}, {"fa_IR", "۱۲۳"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    fecore::PlotDetailsObject details;
    for (int u = 0; u < 3; ++u) details.MANUALPSP_AddVehicleUnitPSP(0, 0, 0);
    PlotDetailsDialog d(*library.CustomVehicle(1), details, ui);
    click(d.swept_option(1));
    QString units;
    for (int r = 0; r < d.points_grid()->rowCount(); ++r) units += d.points_grid()->item(r, 0)->text();
    EXPECT_EQ(units, QString::fromUtf8(c.units));
    click(d.cancel_button());
  }
  QLocale::setDefault(QLocale::c());
}

// A title from an older single-byte file shows as its Latin-1 characters;
// whatever is typed, beyond Latin-1 too, reaches the job as UTF-8.
TEST_F(Dialogs, TextBeyondAsciiIsShownAndKeptAsUtf8) {
  CountingWizard wizard;
  job.SetJobDescription("Kreuzung M\xFCller");
  JobDataDialog d(job, library, ui, nullptr, &wizard);
  show(d);
  EXPECT_EQ(d.field(kJobDescription)->text(), QString::fromUtf8("Kreuzung Müller"));
  type_into(d.field(kJobDescription), QString::fromUtf8("Kreuzung ŞİŞLİ – 東京"));
  click(d.ok_button());
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(job.JobDescription(), "Kreuzung ŞİŞLİ – 東京");
}

// The job file keeps a description in 75 bytes and a label line in 66: a
// box takes no letter beyond them, so what it shows is what is stored, also
// for letters of two or three bytes.
TEST_F(Dialogs, ATextBoxTakesNoLetterBeyondWhatTheFileKeeps) {
  const struct {
    const char* typed;
    std::size_t kept_letters;
  } cases[] = {{"ü", 37}, {"東", 25}, {"a", 75}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    CountingWizard wizard;
    JobDataDialog d(job, library, ui, nullptr, &wizard);
    show(d);
    QString typed;
    for (int i = 0; i < 80; ++i) typed += QString::fromUtf8(c.typed);
    type_into(d.field(kJobDescription), typed);
    const QString shown = d.field(kJobDescription)->text();
    EXPECT_EQ(static_cast<std::size_t>(shown.size()), c.kept_letters);
    click(d.ok_button());
    EXPECT_EQ(job.JobDescription(), shown.toStdString());
  }
}

// A text pasted into a box that cannot keep it all: the box keeps what fits
// of it (never part of a letter), keeps what stood after the caret, and
// says how many bytes were left out; OK stores what the box shows.
TEST_F(Dialogs, APasteTooLongForItsBoxKeepsWhatFitsAndSaysWhatWasLeftOut) {
  const std::string pasted86 = "Junction of the Old Coast Road with the new bypass: swept path of a WB-15 semi-trailer";
  ASSERT_EQ(pasted86.size(), 86u);
  const struct {
    const char* name;
    std::string before;   // typed first
    int from, selected;   // the caret, and the letters selected from it
    std::string pasted;
    std::string kept;
    std::string said;
  } cases[] = {
      {"into an empty box", "", 0, 0, pasted86, pasted86.substr(0, 75), "takes 86, so its last 11 bytes were left out"},
      {"before a text", "Nord Süd", 5, 0, std::string(80, 'a'), "Nord " + std::string(66, 'a') + "Süd",
       "takes 80, so its last 14 bytes were left out"},
      {"over a selection", "Kreuzung Mitte", 9, 5, std::string(70, 'b'), "Kreuzung " + std::string(66, 'b'),
       "takes 70, so its last 4 bytes were left out"},
      {"of letters of two bytes", "", 0, 0, [] { std::string t; for (int i = 0; i < 40; ++i) t += "ü"; return t; }(),
       [] { std::string t; for (int i = 0; i < 37; ++i) t += "ü"; return t; }(),
       "takes 80, so its last 6 bytes were left out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui.shown.clear();
    CountingWizard wizard;
    JobDataDialog d(job, library, ui, nullptr, &wizard);
    show(d);
    QLineEdit* box = d.field(kJobDescription);
    type_into(box, QString::fromStdString(c.before));
    box->setSelection(c.from, c.selected);
    if (c.selected == 0) box->setCursorPosition(c.from);
    QApplication::clipboard()->setText(QString::fromStdString(c.pasted));
    box->paste();
    QTest::qWait(20);
    EXPECT_EQ(box->text().toStdString(), c.kept);
    EXPECT_EQ(ui.shown.size(), 1u);
    const std::string told = ui.shown.empty() ? std::string() : ui.shown[0].text;
    EXPECT_NE(told.find("This box keeps at most 75 bytes"), std::string::npos) << told;
    EXPECT_NE(told.find(c.said), std::string::npos) << told;
    click(d.ok_button());
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(job.JobDescription(), c.kept);
  }
}

}  // namespace
}  // namespace fedialogs

/*
 * Exercises SteeringPathWizard through the steps a user takes: typing into fields and leaving
 * them, moving between data sets with Next, Previous and Delete, building the segment grid, and
 * moving vehicles between the available and applied lists. Each test then checks what the wizard
 * shows, which messages reach the ScriptedMessageUi, and what Finish or Cancel leaves in the job.
 * The wizard works on a working copy. Finish writes that copy into the job, while Cancel returns
 * true and leaves the job as it was. A RecordingPlotDetails stands in for the plot-details dialog:
 * it records each opening and applies its `edit` function to the details it is given.
 */
#include "frontend/main/dialogs/steering_path_wizard.hpp"

#include <gtest/gtest.h>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/main/dialogs/number_text.hpp"
#include "frontend/main/dialogs/tests/fixtures.hpp"
#include "platform/tests/window_locales.hpp"

namespace fedialogs {
namespace {

using testing::fill_library;
using testing::RecordingPlotDetails;

class Wizard : public ::testing::Test {
 protected:
  // WB-15 and SU come from the first list and BUS from the second; `available()` shows them in
  // exactly that order. The test comments treat the last number as the length in metres.
  Wizard() { fill_library(library, {{"WB-15", 2, 19.0}, {"SU", 1, 17.0}}, {{"BUS", 3, 20.5}}); }

  // Replaces any earlier wizard, which invalidates references returned by a previous call. The
  // job, library and ui stay shared, so messages pile up in `ui.shown` across openings.
  SteeringPathWizard& open(QLocale locale = QLocale::c()) {
    wizard = std::make_unique<SteeringPathWizard>(job, library, ui, plot_details, locale);
    return *wizard;
  }
  // The user types into a field and leaves it.
  void type(int field, const std::string& text) {
    wizard->fields().Enter(field);
    wizard->fields().Type(field, text);
    ASSERT_TRUE(wizard->fields().Leave()) << text;
  }
  // Fails the test when the name is not listed. Otherwise it selects the name's first position in
  // the list.
  void select_available(const std::string& name) {
    const auto& list = wizard->available();
    const auto it = std::find(list.begin(), list.end(), name);
    ASSERT_NE(it, list.end()) << name;
    wizard->SelectAvailable(static_cast<int>(it - list.begin()));
  }

  fecore::KurvoDataObject job;
  fecore::VehicleListObject library;
  fecore::ScriptedMessageUi ui;
  RecordingPlotDetails plot_details;
  std::unique_ptr<SteeringPathWizard> wizard;
};

// Next with a non-number in start X shows exactly one message and stays on data set 1. Focus
// returns to the field, and the typed text is left in place for the user to correct.
TEST_F(Wizard, NonNumberInStartXBlocksNextAndKeepsTheDataSet) {
  SteeringPathWizard& w = open();
  w.AddVehicle();
  w.fields().Enter(kStartX);
  w.fields().Type(kStartX, "abc");
  w.Next();
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text,
            "Value must be a numeric value: Start position X (m) takes a number written with the decimal sign \".\" (as in 12.5).");
  EXPECT_EQ(ui.shown[0].title, "Invalid data");
  EXPECT_EQ(w.current(), 1);
  EXPECT_EQ(w.fields().focused(), kStartX);
  EXPECT_EQ(w.fields().text(kStartX), "abc");
  EXPECT_EQ(w.Heading(), "Vehicle(s) / Steering path data set 1 of 1");
}

// AddSegment always appends at the end and leaves the typed values in the fields. The grid shows
// "12.50" reformatted as "12.5".
TEST_F(Wizard, AddingSegmentsKeepsTheCurrentRowAndFields) {
  SteeringPathWizard& w = open();
  type(kSegmentRadius, "15");
  type(kSegmentAngle, "90");
  type(kSegmentLength, "10");
  w.AddSegment();
  ASSERT_EQ(w.grid().SegmentCount(), 1);
  EXPECT_EQ(w.grid().row(1).number, "1");
  EXPECT_EQ(w.fields().text(kSegmentRadius), "15");
  EXPECT_EQ(w.fields().text(kSegmentLength), "10");
  for (const char* radius : {"-20", "12.50"}) {
    type(kSegmentRadius, radius);
    w.AddSegment();
  }
  EXPECT_EQ(w.grid().row(3).radius, "12.5");
  // With row 1 selected, Add still appends a row 4 with radius 30. Row 1 stays current, and the
  // fields switch back to segment 1's values, so the radius field shows 15.
  w.SelectGridRow(1);
  type(kSegmentRadius, "30");
  w.AddSegment();
  EXPECT_EQ(w.grid().SegmentCount(), 4);
  EXPECT_EQ(w.grid().row(4).number, "4");
  EXPECT_EQ(w.grid().row(4).radius, "30");
  EXPECT_EQ(w.grid().current(), 1);
  EXPECT_EQ(w.fields().text(kSegmentRadius), "15");  // segment 1 shown again
}

// Removing row 2 of the radii 10, 20 and 30 renumbers the rows: row 2 now holds 30, and the fields
// show it. Removing every segment leaves one empty row (rows() is 1, SegmentCount() is 0), and the
// fields are blank.
TEST_F(Wizard, RemovingSegmentsRenumbersAndKeepsOneRow) {
  job.AddSteeringPath();
  for (double r : {10.0, 20.0, 30.0}) job.SteeringPath(1)->SP_InsertSegment(r, 45.0, 5.0);
  SteeringPathWizard& w = open();
  w.SelectGridRow(2);
  w.RemoveSegment();
  ASSERT_EQ(w.grid().SegmentCount(), 2);
  EXPECT_EQ(w.grid().row(2).number, "2");
  EXPECT_EQ(w.grid().row(2).radius, "30");
  EXPECT_EQ(w.fields().text(kSegmentRadius), "30");
  w.SelectGridRow(1);
  w.RemoveSegment();
  w.RemoveSegment();
  EXPECT_EQ(w.grid().SegmentCount(), 0);
  EXPECT_EQ(w.grid().rows(), 1);
  EXPECT_EQ(w.fields().text(kSegmentRadius), "");
  EXPECT_EQ(w.fields().text(kSegmentLength), "");
  // Update on the empty row of an empty grid does nothing and says nothing.
  type(kSegmentRadius, "1");
  type(kSegmentAngle, "2");
  type(kSegmentLength, "3");
  w.UpdateSegment();
  EXPECT_EQ(w.grid().SegmentCount(), 0);
  EXPECT_TRUE(ui.shown.empty());
  // An empty segment field refuses Add and Update with their own titles.
  type(kSegmentAngle, "");
  w.AddSegment();
  w.UpdateSegment();
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].title, "Cannot add segment");
  EXPECT_EQ(ui.shown[1].title, "Cannot update segment");
  EXPECT_EQ(ui.shown[1].text, " Segment details are not valid. ");
}

// Removing the last segment shows the one now selected, so that Update
// changes that one with its own values and never writes the removed one's
// over another.
TEST_F(Wizard, RemovingTheLastSegmentShowsTheOneNowSelected) {
  job.AddSteeringPath();
  for (double r : {10.0, 20.0, 30.0}) job.SteeringPath(1)->SP_InsertSegment(r, 45.0, 5.0);
  SteeringPathWizard& w = open();
  // Removing row 3 selects row 2 and loads its radius of 20. Update therefore rewrites row 2 with
  // its own value, and no message appears.
  w.SelectGridRow(3);
  w.RemoveSegment();
  ASSERT_EQ(w.grid().SegmentCount(), 2);
  EXPECT_EQ(w.grid().current(), 2);
  EXPECT_EQ(w.fields().text(kSegmentRadius), "20");
  w.UpdateSegment();
  EXPECT_EQ(w.grid().row(1).radius, "10");
  EXPECT_EQ(w.grid().row(2).radius, "20");
  EXPECT_TRUE(ui.shown.empty());
}

// The segment numbers are written in the locale's digits, as the values
// beside them, also after a removal renumbers them.
TEST_F(Wizard, SegmentNumbersInTheLocalesDigits) {
  job.AddSteeringPath();
  for (double r : {10.0, 20.0, 30.0}) job.SteeringPath(1)->SP_InsertSegment(r, 45.0, 5.0);
  // The wizard is reopened for each window locale. Row numbers and radii must both match
  // FormatNumber in that locale, both before and after row 1 is removed.
  for (const char* name : testing_support::kWindowLocales) {
    SCOPED_TRACE(name);
    const QLocale locale(name);
    SteeringPathWizard& w = open(locale);
    ASSERT_EQ(w.grid().SegmentCount(), 3);
    for (int r = 1; r <= 3; ++r) {
      EXPECT_EQ(w.grid().row(r).number, FormatNumber(r, locale));
      EXPECT_EQ(w.grid().row(r).radius, FormatNumber(10.0 * r, locale));
    }
    w.SelectGridRow(1);
    w.RemoveSegment();
    EXPECT_EQ(w.grid().row(2).number, FormatNumber(2, locale));
    EXPECT_EQ(w.grid().row(2).radius, FormatNumber(30.0, locale));
    EXPECT_EQ(w.Heading(), "Vehicle(s) / Steering path data set " + FormatNumber(1, locale) + " of " +
                               FormatNumber(1, locale));
  }
  const QLocale arabic("ar_EG");
  // For ar_EG the heading's counts are written in Arabic-Indic digits.
  EXPECT_EQ(open(arabic).Heading(), "Vehicle(s) / Steering path data set ١ of ١");
}

// Choosing path type 1 disables the segment fields and enables the template fields. After Finish,
// both the typed template radius and the segment kept while disabled are stored. Choice 1 is saved
// as TypeOfPath 2, and side choice 1 as SweptPathSide 2.
TEST_F(Wizard, TurningTemplateSwitchesFieldsAndDisabledValuesAreStored) {
  job.AddSteeringPath();
  job.SteeringPath(1)->SP_InsertSegment(15.0, 90.0, 10.0);
  SteeringPathWizard& w = open();
  EXPECT_TRUE(w.segments_enabled());
  EXPECT_FALSE(w.template_enabled());
  type(kTemplateRadius, "12.5");
  type(kPathFriction, "0.25");
  w.ChooseSide(1);
  w.ChoosePathType(1);
  EXPECT_FALSE(w.segments_enabled());
  EXPECT_TRUE(w.template_enabled());
  ASSERT_TRUE(w.Finish());
  const fecore::SteeringPathObject& p = *job.SteeringPath(1);
  EXPECT_EQ(p.TypeOfPath(), 2);
  EXPECT_EQ(p.TT_Radius(), 12.5);
  EXPECT_EQ(p.SP_FrictionCoeff(), 0.25);
  EXPECT_EQ(p.SP_SweptPathSide(), 2);
  EXPECT_EQ(p.SP_NoOfSegments(), 1);
}

TEST_F(Wizard, CommaLocaleShowsCommasAndReadsCommasAndPoints) {
  job.AddSteeringPath();
  job.SteeringPath(1)->SetStartPosition_Y(2.25);
  // In a German locale the fields show a comma as the decimal sign. Both "1,5" and "90.5" are
  // read, but a grouped "1.000,5" is refused when the field is left.
  SteeringPathWizard& w = open(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(w.fields().text(kStartY), "2,25");
  type(kStartX, "1,5");
  w.fields().Enter(kStartBearing);
  w.fields().Type(kStartBearing, "1.000,5");  // grouped: no number
  EXPECT_FALSE(w.fields().Leave());
  type(kStartBearing, "90.5");
  ASSERT_TRUE(w.Finish());
  EXPECT_EQ(job.SteeringPath(1)->StartPosition_X(), 1.5);
  EXPECT_EQ(job.SteeringPath(1)->StartPosition_Y(), 2.25);
  EXPECT_EQ(job.SteeringPath(1)->StartPosition_Bearing(), 90.5);
}

// The first available vehicle starts selected. With an empty library the list is empty and Add is
// disabled.
TEST_F(Wizard, AvailableListsTheLibraryStandardFirst) {
  SteeringPathWizard& w = open();
  EXPECT_EQ(w.available(), (std::vector<std::string>{"WB-15", "SU", "BUS"}));
  EXPECT_EQ(w.available_selected(), 0);
  EXPECT_TRUE(w.add_enabled());
  EXPECT_FALSE(w.remove_enabled());
  EXPECT_FALSE(w.plot_details_enabled());

  fecore::VehicleListObject empty;
  SteeringPathWizard none(job, empty, ui, plot_details, QLocale::c());
  EXPECT_TRUE(none.available().empty());
  EXPECT_FALSE(none.add_enabled());
}

TEST_F(Wizard, AddedVehiclesGetTheirIntervalAndTheFirstOnesPageSettings) {
  job.AddSteeringPath();
  SteeringPathWizard& w = open();
  // The first vehicle added gets plot-vehicle value 28 and 2 plot points, checked against the
  // working copy rather than the job.
  w.AddVehicle();  // WB-15, 19 m
  const fecore::SteeringPathObject& path = *w.working_copy().SteeringPath(1);
  EXPECT_EQ(path.PlotDetails(1)->PlotOptions_PlotVehicle(), 28);
  EXPECT_EQ(path.PlotDetails(1)->NoOfPlotPoints(), 2);
  plot_details.edit = [](fecore::PlotDetailsObject& first) {
    first.SetPlotSettingType(2);
    first.SetMANUALPS_StationeryTypeCode(7);
    first.SetMANUALPS_ScaleFactor(500.0);
    first.SetAUTOPS_ScaleFactor(1000.0);
    first.MANUALPS_PutSizeOfDrawingArea(800.0, 500.0);
    first.MANUALPS_PutStartTangentPoint(10.0, 20.0, 30.0);
    first.SetMANUALPS_SteeringPathPenType(3);
    first.SetMANUALPS_SteeringPathInkType(4);
    first.SetMANUALPS_VehiclePathPenType(5);
    first.SetMANUALPS_VehiclePathInkType(6);
    first.SetPlotOptions_PlotLabel("first");
    first.SetPlotOptions_ProduceOfftrackInfo(true);
  };
  // The edit is applied to the first vehicle's details before BUS is added.
  w.PlotDetails();
  select_available("BUS");  // 3 units, 20.5 m
  w.AddVehicle();
  EXPECT_EQ(w.applied(), (std::vector<std::string>{"WB-15", "BUS"}));
  EXPECT_EQ(w.available(), (std::vector<std::string>{"SU"}));
  // The second vehicle's plot-vehicle value and point count come from BUS (31 and 3). Its page
  // settings (setting type, stationery, scales, drawing area, tangent point, pens and inks) are
  // copied from the first vehicle. The label and the offtrack flag are not copied.
  const fecore::PlotDetailsObject& second = *path.PlotDetails(2);
  EXPECT_EQ(second.PlotOptions_PlotVehicle(), 31);
  EXPECT_EQ(second.NoOfPlotPoints(), 3);
  EXPECT_EQ(second.PlotSettingType(), 2);
  EXPECT_EQ(second.MANUALPS_StationeryTypeCode(), 7);
  EXPECT_EQ(second.MANUALPS_ScaleFactor(), 500.0);
  EXPECT_EQ(second.AUTOPS_ScaleFactor(), 1000.0);
  double x = 0, y = 0, a = 0;
  second.MANUALPS_GetSizeOfDrawingArea(x, y);
  EXPECT_EQ(x, 800.0);
  EXPECT_EQ(y, 500.0);
  second.MANUALPS_GetStartTangentPoint(x, y, a);
  EXPECT_EQ(a, 30.0);
  EXPECT_EQ(second.MANUALPS_SteeringPathPenType(), 3);
  EXPECT_EQ(second.MANUALPS_VehiclePathInkType(), 6);
  EXPECT_EQ(second.PlotOptions_PlotLabel(), "");
  EXPECT_FALSE(second.PlotOptions_ProduceOfftrackInfo());
  // SU (17 m) takes 26; the last available vehicle gone disables ADD.
  w.AddVehicle();
  EXPECT_EQ(path.PlotDetails(3)->PlotOptions_PlotVehicle(), 26);
  EXPECT_FALSE(w.add_enabled());
  w.RemoveVehicle();
  EXPECT_TRUE(w.add_enabled());
}

TEST_F(Wizard, RemoveTakesEveryEntryOfANameAndPlotDetailsFindsTheRightVehicle) {
  job.AddSteeringPath();
  fecore::SteeringPathObject& p = *job.SteeringPath(1);
  p.InsertVehicle("SU", 1);
  p.InsertVehicle("SU", 1);
  p.InsertVehicle("WB-15", 2);
  SteeringPathWizard& w = open();
  EXPECT_EQ(w.applied(), (std::vector<std::string>{"SU", "SU", "WB-15"}));
  // Removing the selected SU takes every SU entry. SU then returns to the available list ahead of
  // BUS, in library order.
  w.SelectApplied(0);
  w.RemoveVehicle();
  EXPECT_EQ(w.applied(), (std::vector<std::string>{"WB-15"}));
  EXPECT_EQ(w.available(), (std::vector<std::string>{"SU", "BUS"}));
  const fecore::SteeringPathObject& copy = *w.working_copy().SteeringPath(1);
  ASSERT_EQ(copy.NoOfVehicles(), 1);
  // PlotDetails opens for the one remaining vehicle and passes its unit count and the working
  // copy's own details object, compared by pointer.
  w.PlotDetails();
  ASSERT_EQ(plot_details.openings.size(), 1u);
  EXPECT_EQ(plot_details.openings[0].vehicle, "WB-15");
  EXPECT_EQ(plot_details.openings[0].units, 2);
  EXPECT_EQ(plot_details.openings[0].details, copy.PlotDetails(1));
}

TEST_F(Wizard, PlotDetailsOfAVehicleMissingFromTheLibraryUsesItsUnitCount) {
  job.AddSteeringPath();
  // The vehicle "GONE" is not in the library, so all three library vehicles stay available.
  // PlotDetails takes the unit count, 4, from the path's own entry.
  job.SteeringPath(1)->InsertVehicle("GONE", 4);
  SteeringPathWizard& w = open();
  EXPECT_EQ(w.applied(), (std::vector<std::string>{"GONE"}));
  EXPECT_EQ(w.available().size(), 3u);
  w.PlotDetails();
  ASSERT_EQ(plot_details.openings.size(), 1u);
  EXPECT_EQ(plot_details.openings[0].vehicle, "GONE");
  EXPECT_EQ(plot_details.openings[0].units, 4);
}

TEST_F(Wizard, NavigationNeedsAVehicleAndNextMakesANewDataSet) {
  SteeringPathWizard& w = open();
  EXPECT_EQ(w.Heading(), "Vehicle(s) / Steering path data set 1 of 1");
  EXPECT_FALSE(w.previous_enabled());
  // A data set with no vehicle blocks Next with the "Invalid Data" message, and the wizard stays
  // on set 1.
  w.Next();
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].title, "Invalid Data");
  EXPECT_EQ(ui.shown[0].text,
            "Data being entered in this section is invalid or not complete.\rPlease correct and/or complete this "
            "section. Alternatively delete this section if it is no longer required. ");
  EXPECT_EQ(w.current(), 1);

  type(kStartX, "100");
  type(kPathFriction, "0.2");
  w.ChooseSide(1);
  type(kSegmentRadius, "15");
  type(kSegmentAngle, "90");
  type(kSegmentLength, "10");
  w.AddSegment();
  w.AddVehicle();
  // Next after a complete set creates set 2. It resets path type, side, segments and vehicles, but
  // carries over start X and path friction.
  w.Next();
  EXPECT_EQ(w.Heading(), "Vehicle(s) / Steering path data set 2 of 2");
  EXPECT_TRUE(w.previous_enabled());
  EXPECT_EQ(w.path_type(), 0);
  EXPECT_EQ(w.side(), 0);
  EXPECT_EQ(w.grid().SegmentCount(), 0);
  EXPECT_TRUE(w.applied().empty());
  EXPECT_EQ(w.available().size(), 3u);
  EXPECT_EQ(w.fields().text(kStartX), "100");  // carried over
  EXPECT_EQ(w.fields().text(kPathFriction), "0.2");
  // Previous is refused too while set 2 has no vehicle. Once SU is added, Finish writes both sets,
  // each with its own side and vehicle.
  w.Previous();  // incomplete: stays
  EXPECT_EQ(w.current(), 2);
  select_available("SU");
  w.AddVehicle();
  ASSERT_TRUE(w.Finish());
  ASSERT_EQ(job.NoOfSteeringPaths(), 2);
  EXPECT_EQ(job.SteeringPath(2)->StartPosition_X(), 100.0);
  EXPECT_EQ(job.SteeringPath(2)->SP_SweptPathSide(), 1);
  EXPECT_EQ(job.SteeringPath(1)->SP_SweptPathSide(), 2);
  EXPECT_EQ(job.SteeringPath(1)->SP_NoOfSegments(), 1);
  EXPECT_EQ(job.SteeringPath(1)->VehicleName(1), "WB-15");
  EXPECT_EQ(job.SteeringPath(2)->VehicleName(1), "SU");
}

TEST_F(Wizard, ChangesShowAgainAfterMovingAwayAndCancelDropsThem) {
  job.AddSteeringPath();
  job.AddSteeringPath();
  job.SteeringPath(1)->InsertVehicle("SU", 1);
  job.SteeringPath(2)->InsertVehicle("SU", 1);
  job.SteeringPath(2)->SetStartPosition_X(5.0);
  SteeringPathWizard& w = open();
  // The edit made in set 1 survives Next and Previous within the wizard. It is still dropped by
  // the later Delete and Cancel, and the job keeps both paths with start X 0.
  type(kStartX, "42");
  w.Next();
  EXPECT_EQ(w.fields().text(kStartX), "5");
  w.Previous();
  EXPECT_EQ(w.fields().text(kStartX), "42");
  w.Delete();
  EXPECT_EQ(w.Heading(), "Vehicle(s) / Steering path data set 1 of 1");
  EXPECT_TRUE(w.Cancel());
  ASSERT_EQ(job.NoOfSteeringPaths(), 2);
  EXPECT_EQ(job.SteeringPath(1)->StartPosition_X(), 0.0);
}

TEST_F(Wizard, DeleteShowsTheDataSetNowInItsPlace) {
  for (int i = 1; i <= 3; ++i) {
    job.AddSteeringPath();
    job.SteeringPath(i)->SetStartPosition_X(i);
    job.SteeringPath(i)->InsertVehicle("SU", 1);
  }
  SteeringPathWizard& w = open();
  // After Delete the set that moves into the deleted one's place is shown. Deleting the only
  // remaining set leaves a fresh set 1 with start X "0" and no vehicles.
  w.Delete();
  EXPECT_EQ(w.Heading(), "Vehicle(s) / Steering path data set 1 of 2");
  EXPECT_EQ(w.fields().text(kStartX), "2");
  w.Next();
  w.Delete();
  EXPECT_EQ(w.Heading(), "Vehicle(s) / Steering path data set 1 of 1");
  EXPECT_EQ(w.fields().text(kStartX), "2");
  w.Delete();
  EXPECT_EQ(w.Heading(), "Vehicle(s) / Steering path data set 1 of 1");
  EXPECT_EQ(w.fields().text(kStartX), "0");
  EXPECT_TRUE(w.applied().empty());
}

TEST_F(Wizard, DeleteOfTheLastOfThreeShowsTheNewLast) {
  for (int i = 1; i <= 3; ++i) {
    job.AddSteeringPath();
    job.SteeringPath(i)->InsertVehicle("SU", 1);
  }
  SteeringPathWizard& w = open();
  w.Next();
  w.Next();
  // Deleting set 3 of 3 shows set 2 as the current and last set.
  w.Delete();
  EXPECT_EQ(w.Heading(), "Vehicle(s) / Steering path data set 2 of 2");
}

TEST_F(Wizard, OnlyTwentyDataSetsAreReachedAndTheRestAreKept) {
  for (int i = 1; i <= 22; ++i) {
    job.AddSteeringPath();
    job.SteeringPath(i)->SetStartPosition_X(i);
    job.SteeringPath(i)->InsertVehicle("SU", 1);
  }
  SteeringPathWizard& w = open();
  // Next stops at set 20, even though the job has 22 paths. Finish changes path 20 and leaves
  // paths 21 and 22 as they were.
  for (int i = 1; i < 25; ++i) w.Next();
  EXPECT_EQ(w.current(), 20);
  EXPECT_FALSE(w.next_enabled());
  EXPECT_TRUE(w.previous_enabled());
  type(kStartX, "-1");
  ASSERT_TRUE(w.Finish());
  ASSERT_EQ(job.NoOfSteeringPaths(), 22);
  EXPECT_EQ(job.SteeringPath(20)->StartPosition_X(), -1.0);
  EXPECT_EQ(job.SteeringPath(21)->StartPosition_X(), 21.0);
  EXPECT_EQ(job.SteeringPath(22)->VehicleName(1), "SU");
}

TEST_F(Wizard, FinishOnAnEmptyJobAddsItsOneDataSet) {
  SteeringPathWizard& w = open();
  EXPECT_EQ(job.NoOfSteeringPaths(), 0);
  // Finish needs no vehicle here: an empty job gains one path with no vehicles, although Next
  // refuses a set without one.
  ASSERT_TRUE(w.Finish());
  EXPECT_EQ(job.NoOfSteeringPaths(), 1);
  EXPECT_EQ(job.SteeringPath(1)->NoOfVehicles(), 0);
}

}  // namespace
}  // namespace fedialogs

/*
 * Tests for the plot details dialog's form, driven as a user would: each test opens a fresh form
 * over one three-unit vehicle and its plot details, types into fields, and then presses OK or
 * Cancel. A field is entered, typed into and left; a text the form refuses shows one message on
 * the scripted UI and makes leaving fail. After OK the test reads back what the details object
 * holds, including one three-code point entry per vehicle unit. After Cancel or a refusal it
 * checks that nothing changed.
 */
#include "frontend/main/dialogs/plot_details_form.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/main/dialogs/tests/fixtures.hpp"

namespace fedialogs {
namespace {

using Codes = std::array<std::int16_t, 3>;

class PlotDetails : public ::testing::Test {
 protected:
  // Three units and three zeroed point entries, so the grid starts with one row per unit and
  // stored() starts as three {0, 0, 0}.
  PlotDetails() {
    testing::fill_vehicle(truck, "TRUCK1", 3, 12.0);
    for (int u = 0; u < 3; ++u) details.MANUALPSP_AddVehicleUnitPSP(0, 0, 0);
  }
  // Each call replaces the previous form. The C locale makes "." the decimal separator for every
  // typed number.
  PlotDetailsForm& open() {
    form = std::make_unique<PlotDetailsForm>(truck, details, ui, QLocale::c());
    return *form;
  }
  // Leave() returns false when the text is refused, and the scripted UI then holds the message.
  bool type(int field, const std::string& text) {
    form->fields().Enter(field);
    form->fields().Type(field, text);
    return form->fields().Leave();
  }
  // Point entries are numbered from 1. An entry that cannot be read fails the test and is kept as
  // zeros from Codes c{}.
  std::vector<Codes> stored() const {
    std::vector<Codes> out;
    for (int i = 1; i <= details.NoOfPlotPoints(); ++i) {
      Codes c{};
      EXPECT_TRUE(details.MANUALPSP_GetVehicleUnitPSP(i, c[0], c[1], c[2]));
      out.push_back(c);
    }
    return out;
  }

  fecore::VehicleObject truck;
  fecore::PlotDetailsObject details;
  fecore::ScriptedMessageUi ui;
  std::unique_ptr<PlotDetailsForm> form;
};

// The codes are stored as whole numbers, halves to the even one; the plot
// interval keeps its fraction, as the engine draws at it.
TEST_F(PlotDetails, CodesAreRoundedHalfToEvenAndTheIntervalKeepsItsFraction) {
  struct Case {
    int field;
    const char* text;
    double expected;
  };
  // Codes round halves to even: "1.5" gives 2 and "2.5" gives 2, while the interval keeps "2.5" as
  // 2.5.
  const Case cases[] = {{kPlotInterval, "60.5", 60.5}, {kPlotInterval, "2.5", 2.5},     {kPlotInterval, "-5", -5},
                        {kPlotInterval, "0.5", 0.5},   {kStationeryCode, "1.5", 2},     {kStationeryCode, "2.5", 2},
                        {kPathPen, " 7 ", 7},          {kVehicleInk, "0", 0}};
  for (const Case& c : cases) {
    PlotDetailsForm& f = open();
    ASSERT_TRUE(type(c.field, c.text)) << c.text;
    ASSERT_TRUE(f.Ok());
    // The last branch serves kVehicleInk, the only other field among the cases.
    const double got = c.field == kPlotInterval     ? details.PlotOptions_PlotVehicle()
                       : c.field == kStationeryCode ? details.MANUALPS_StationeryTypeCode()
                       : c.field == kPathPen        ? details.MANUALPS_SteeringPathPenType()
                                                    : details.MANUALPS_VehiclePathInkType();
    EXPECT_EQ(got, c.expected) << c.text;
  }
  EXPECT_TRUE(ui.shown.empty());
  // Shown again as stored.
  details.SetPlotOptions_PlotVehicle(2.5);
  // Shown as "2.5", not rounded as a code would be.
  EXPECT_EQ(open().fields().text(kPlotInterval), "2.5");
}

TEST_F(PlotDetails, PensAndInksMustBePositiveWholeNumbersThatFit) {
  for (const int field : {kPathPen, kPathInk, kVehiclePen, kVehicleInk}) {
    // Each text breaks one rule: a fraction, a negative, a number too large, and a non-number.
    for (const char* text : {"2.5", "-1", "40000", "abc"}) {
      ui.shown.clear();
      open();
      EXPECT_FALSE(type(field, text)) << text;
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, "Value must be a positive whole number");
      EXPECT_EQ(ui.shown[0].title, "Invalid data");
      EXPECT_EQ(form->fields().text(field), text);
      // OK fails while the refused text remains, so nothing is written.
      EXPECT_FALSE(form->Ok());  // the refusal keeps the dialog open
      // The path pen keeps the value the details object starts with, 25, through every refusal.
      EXPECT_EQ(details.MANUALPS_SteeringPathPenType(), 25);
    }
  }
  // Numbers too big for what stores them are refused on leaving too.
  open();
  // The stationery code refuses 40000 with a different message from the pens.
  EXPECT_FALSE(type(kStationeryCode, "40000"));
  EXPECT_EQ(ui.shown.back().text, "Value must be a numeric value");
}

// A value the job cannot carry is refused as the field is left: one the
// engine refuses or the job-file reader would not read back, with the
// field's name and the bound where the dialog's own message does not say it.
TEST_F(PlotDetails, ValuesTheJobCannotCarryAreRefusedNamingTheBound) {
  struct Case {
    int field;
    const char* text;
    std::vector<std::string> said;
  };
  // Each case pairs a text with the parts its message must contain; "said" lists substrings, not
  // the whole text.
  const Case cases[] = {
      {kAutoScale, "0.0099", {"Scale must be from 0.01 to 32767", "the engine refuses 0.0099"}},
      {kAutoScale, "40000", {"Scale must be from 0.01 to 32767", "the largest scale a job keeps"}},
      {kStationeryScale, "0.01", {"Stationery Scale must be above 0.01", "the engine refuses 0.01"}},
      {kStationeryScale, "-500", {"Value must be a positive numeric value"}},
      {kAreaX, "0.00004", {"Size of drawing area X (mm) must be above 0 mm", "the engine refuses 4e-05"}},
      {kAreaY, "1E39", {"Size of drawing area Y (mm) is too large"}},
      {kTangentX, "-5", {"Value must be a positive numeric value"}},
      {kTangentAngle, "-30", {"Value must be a positive numeric value"}},
      {kPlotInterval, "abc", {"Value must be a numeric value"}},
      {kPlotInterval, "1E39", {"Plot Vehicle interval (m) is too large, or too near to zero"}},
      {kPlotInterval, "-1E-50", {"Plot Vehicle interval (m) is too large, or too near to zero"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + " " + c.text);
    ui.shown.clear();
    open();
    EXPECT_FALSE(type(c.field, c.text));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].title, "Invalid data");
    for (const std::string& part : c.said) EXPECT_NE(ui.shown[0].text.find(part), std::string::npos) << ui.shown[0].text;
    // The refused field keeps the focus, so the user corrects it in place.
    EXPECT_EQ(form->fields().focused(), c.field);
  }
}

TEST_F(PlotDetails, OkWritesEveryValueAlsoFromDisabledControls) {
  PlotDetailsForm& f = open();
  EXPECT_EQ(f.Title(), "Plot Details - TRUCK1");
  // Setting 0 enables the scale and disables stationery and points; OK still writes the values
  // typed into those disabled fields.
  EXPECT_EQ(f.setting(), 0);
  EXPECT_TRUE(f.scale_enabled());
  EXPECT_FALSE(f.stationery_enabled());
  EXPECT_FALSE(f.points_enabled());
  const std::pair<int, const char*> typed[] = {
      {kStationeryCode, "4"}, {kStationeryScale, "500"}, {kAreaX, "841"},   {kAreaY, "594"},  {kTangentX, "1.5"},
      {kTangentY, "2.5"},     {kTangentAngle, "30"},     {kPathPen, "1"},   {kPathInk, "2"},  {kVehiclePen, "3"},
      {kVehicleInk, "4"},     {kAutoScale, "1000"},
  };
  for (const auto& [field, text] : typed) ASSERT_TRUE(type(field, text)) << text;
  // Show(3) selects unit 3's row, ChooseOption(2, 3) sets its third code to 3, and Update commits
  // it to the form; stored() then ends with {0, 0, 3}.
  f.points().Show(3);
  f.points().ChooseOption(2, 3);
  f.points().Update();
  f.SetOfftrack(true);
  ASSERT_TRUE(f.Ok());
  EXPECT_TRUE(details.PlotOptions_ProduceOfftrackInfo());
  // A setting is stored as its index plus one: index 0 here gives 1, and the stored 2 opens as
  // index 1 in the next test.
  EXPECT_EQ(details.PlotSettingType(), 1);
  EXPECT_EQ(details.AUTOPS_ScaleFactor(), 1000.0);
  EXPECT_EQ(details.MANUALPS_StationeryTypeCode(), 4);
  EXPECT_EQ(details.MANUALPS_ScaleFactor(), 500.0);
  double x = 0, y = 0, a = 0;
  details.MANUALPS_GetSizeOfDrawingArea(x, y);
  EXPECT_EQ(x, 841.0);
  EXPECT_EQ(y, 594.0);
  details.MANUALPS_GetStartTangentPoint(x, y, a);
  EXPECT_EQ(x, 1.5);
  EXPECT_EQ(y, 2.5);
  EXPECT_EQ(a, 30.0);
  EXPECT_EQ(details.MANUALPS_SteeringPathPenType(), 1);
  EXPECT_EQ(details.MANUALPS_SteeringPathInkType(), 2);
  EXPECT_EQ(details.MANUALPS_VehiclePathPenType(), 3);
  EXPECT_EQ(details.MANUALPS_VehiclePathInkType(), 4);
  // The swept path type follows the same rule, index plus one; ChooseSwept(1) stores 2 below.
  EXPECT_EQ(details.PlotSweptPathType(), 1);
  EXPECT_EQ(stored(), (std::vector<Codes>{{0, 0, 0}, {0, 0, 0}, {0, 0, 3}}));
}

TEST_F(PlotDetails, OptionsSwitchWhatIsEnabledAndAreStored) {
  details.SetPlotSettingType(2);
  PlotDetailsForm& f = open();
  EXPECT_EQ(f.setting(), 1);
  EXPECT_FALSE(f.scale_enabled());
  EXPECT_TRUE(f.stationery_enabled());
  f.ChooseSetting(0);
  EXPECT_TRUE(f.scale_enabled());
  f.ChooseSwept(1);
  EXPECT_TRUE(f.points_enabled());
  ASSERT_TRUE(f.Ok());
  EXPECT_EQ(details.PlotSettingType(), 1);
  EXPECT_EQ(details.PlotSweptPathType(), 2);
}

TEST_F(PlotDetails, LabelKeepsSixtySixCharacters) {
  details.SetPlotOptions_PlotLabel(std::string(70, 'x'));
  PlotDetailsForm& f = open();
  EXPECT_EQ(f.fields().text(kPlotLabel).size(), 66u);
  ASSERT_TRUE(type(kPlotLabel, std::string(66, 'a') + "b"));
  ASSERT_TRUE(f.Ok());
  EXPECT_EQ(details.PlotOptions_PlotLabel(), std::string(66, 'a'));
}

TEST_F(PlotDetails, PointsGridRowsBecomeOneEntryPerUnit) {
  PlotDetailsForm& f = open();
  UnitPointsGrid& g = f.points();
  ASSERT_EQ(g.rows(), 3);
  // Rows and columns of cell() count from 1, while ChooseOption takes a column from 0. Code 1
  // shows as LEFT, 2 as RIGHT and 3 as BOTH.
  EXPECT_EQ(g.cell(1, 1), "NONE");
  g.Show(2);
  g.ChooseOption(0, 1);
  g.ChooseOption(1, 3);
  g.Update();
  EXPECT_EQ(g.cell(2, 1), "LEFT");
  EXPECT_EQ(g.cell(2, 2), "BOTH");
  EXPECT_EQ(g.cell(2, 3), "NONE");
  g.Show(1);
  // Show(3) switches rows, and the change is dropped because Update was not called.
  g.ChooseOption(2, 2);  // changed without Update: lost
  g.Show(3);
  // options() are the shown row's codes, unit 3's, still all zero.
  EXPECT_EQ(g.options(), (std::array<int, 3>{0, 0, 0}));
  ASSERT_TRUE(f.Ok());
  EXPECT_EQ(stored(), (std::vector<Codes>{{0, 0, 0}, {1, 3, 0}, {0, 0, 0}}));
}

TEST_F(PlotDetails, StoredPointsFewerOrMoreThanUnitsGiveOneEntryPerUnit) {
  details.MANUALPSP_RemoveAllVehicleUnitPSP();
  details.MANUALPSP_AddVehicleUnitPSP(2, 1, 7);
  open();
  // One stored entry for three units: the missing two are added as zeros.
  EXPECT_EQ(form->points().cell(1, 1), "RIGHT");
  // The code 7 shows as NONE and is stored as 0.
  EXPECT_EQ(form->points().cell(1, 3), "NONE");
  ASSERT_TRUE(form->Ok());
  EXPECT_EQ(stored(), (std::vector<Codes>{{2, 1, 0}, {0, 0, 0}, {0, 0, 0}}));

  // Five entries for three units: OK keeps only the first three.
  for (int i = 0; i < 2; ++i) details.MANUALPSP_AddVehicleUnitPSP(3, 3, 3);
  open();
  ASSERT_TRUE(form->Ok());
  EXPECT_EQ(stored(), (std::vector<Codes>{{2, 1, 0}, {0, 0, 0}, {0, 0, 0}}));
}

TEST_F(PlotDetails, CancelAfterResetAllKeepsEverything) {
  details.MANUALPSP_UpdateVehicleUnitPSP(2, 1, 1, 1);
  PlotDetailsForm& f = open();
  EXPECT_EQ(f.points().cell(2, 1), "LEFT");
  // ResetAll clears the grid in the form only and moves the selection back to unit 1.
  f.ResetAll();
  EXPECT_EQ(f.points().cell(2, 1), "NONE");
  EXPECT_EQ(f.points().current(), 1);
  ASSERT_TRUE(type(kPlotInterval, "5"));
  EXPECT_TRUE(f.Cancel());
  // Cancel writes nothing: the interval keeps 60 and entry 2 keeps its {1, 1, 1}.
  EXPECT_EQ(details.PlotOptions_PlotVehicle(), 60);
  EXPECT_EQ(stored(), (std::vector<Codes>{{0, 0, 0}, {1, 1, 1}, {0, 0, 0}}));
}

}  // namespace
}  // namespace fedialogs

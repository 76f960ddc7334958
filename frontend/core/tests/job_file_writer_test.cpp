/*
 * Tests the job-file writer by saving KurvoDataObject jobs through SaveJobFile and checking the
 * text written, and often by reloading it with LoadJobFile to confirm the values survive. The
 * cases cover the number formatters and their exponent fallback, a golden-file round trip that
 * must stay the same on a second pass and under other locales, special line layouts, and failures.
 * Each save or load takes a vehicle list, a ScriptedMessageUi and a RecordingStatusLine, which
 * Saved keeps together. Messages the UI was asked to show collect in ui.shown, so an empty list
 * means nothing was reported.
 */
#include "frontend/core/jobs/job_file_writer.hpp"
#include "frontend/core/application/file_object.hpp"
#include "frontend/core/jobs/job_file_reader.hpp"
#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "frontend/core/tests/fixture_files.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/text_lines.hpp"
#include "platform/tests/user_locale.hpp"


#include <gtest/gtest.h>

using namespace fecore;
using testing_support::kCoreFixtures;
using testing_support::TempDir;

namespace {

// Passed as the custom-vehicle file name to every SaveJobFile call below.
const std::string kCustomFile = "my vehicles/mybus.cus";

// The standard library and one custom vehicle, MYBUS.
void vehicle_library(VehicleListObject& list) {
  ScriptedMessageUi ui;
  RecordingStatusLine status;
  bool unexpected = false;
  // KURVO_SOURCE_DIR is joined to the literal at compile time, so the standard library is found
  // whatever the working directory is.
  LoadVehicleFile(KURVO_SOURCE_DIR "/engine/data/VEHICLES.STD", list, kStandardList, unexpected, ui, status);
  list.AddCustomVehicle();
  // Custom vehicles are indexed from 1, so the vehicle just added to the list is number 1.
  VehicleObject& bus = *list.CustomVehicle(1);
  bus.SetVehicleName("MYBUS");
  bus.AddVehicleUnit();
}

// Holds the three collaborators that every load and save call takes, so one set lives across both
// calls of a round trip.
struct Saved {
  VehicleListObject list;
  ScriptedMessageUi ui;
  RecordingStatusLine status;
};

// Reads a job file and writes it again.
std::string round_trip(const std::string& in, const std::string& out) {
  Saved s;
  vehicle_library(s.list);
  KurvoDataObject job;
  // EXPECT rather than ASSERT, so a failed load still goes on to the save and the read.
  EXPECT_TRUE(LoadJobFile(in, job, s.list, s.ui, s.status));
  SaveJobFile(out, job, s.list, kCustomFile, s.ui, s.status);
  // The streamed front() is evaluated only when the expectation fails, which is when shown is
  // non-empty, so it never reads an empty vector.
  EXPECT_TRUE(s.ui.shown.empty()) << s.ui.shown.front().text;
  return TempDir::read_file(out);
}

}  // namespace

TEST(JobWriter, NumberFormats) {
  struct Case {
    double value;
    const char* f3;
    const char* f4;
    const char* g;
  };
  // Worked roundings: 0.03125 gives 0.031 with three decimals and 0.0313 with four, and 0.0005
  // rounds up to 0.001. 1e-7 becomes zeros in fixed form, but the general form spells out
  // 0.0000001 with no exponent. 0.1 + 0.2 is not exactly 0.3 as a double, yet the general form
  // still prints 0.3.
  const Case cases[] = {
      {10000, "10000.000", "10000.0000", "10000"},
      {0.03125, "0.031", "0.0313", "0.03125"},
      {-0.03125, "-0.031", "-0.0313", "-0.03125"},
      {0.0005, "0.001", "0.0005", "0.0005"},
      {-15, "-15.000", "-15.0000", "-15"},
      {2500.5, "2500.500", "2500.5000", "2500.5"},
      {0.5, "0.500", "0.5000", "0.5"},
      {1e-7, "0.000", "0.0000", "0.0000001"},
      {1e20, "100000000000000000000.000", "100000000000000000000.0000", "100000000000000000000"},
      {0.1 + 0.2, "0.300", "0.3000", "0.3"},
      // Too wide for any fixed field: every digit, never asterisks.
      {1e57, "1000000000000000048346692115553659057528394845890514255872.000",
       "1000000000000000048346692115553659057528394845890514255872.0000",
       "1000000000000000000000000000000000000000000000000000000000"},
  };
  for (const Case& c : cases) {
    // Tags any failure in this iteration with the value being formatted.
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatThreeDecimals(c.value), c.f3);
    EXPECT_EQ(FormatFourDecimals(c.value), c.f4);
    EXPECT_EQ(FormatGeneral(c.value), c.g);
  }
}

// Every kind of line, against the golden file; a second round trip changes nothing.
// A number whose fixed form would run past 22 characters (1E17 and beyond)
// is written with the 15 significant digits a dialog shows and an exponent;
// one that fits keeps its fixed form.
TEST(JobWriter, NumbersTooWideForTheirFormTakeAnExponent) {
  struct Case {
    double value;
    JobNumberForm form;
    const char* written;
  };
  // Width arithmetic: 99999999999999984 has 17 digits, and with .0000 it is 22 characters, so it
  // fits. 1e17 has 18 digits, which makes 23 characters, so it takes an exponent. In the general
  // form, 1e21 is 22 digits and fits, while 1e22 is 23 and does not. The exponent uses an
  // upper-case E and no plus sign.
  const Case cases[] = {
      {99999999999999984.0, JobNumberForm::FourDecimals, "99999999999999984.0000"},
      {1e17, JobNumberForm::FourDecimals, "1E17"},
      {-9.99999999999998e299, JobNumberForm::FourDecimals, "-9.99999999999998E299"},
      {1e40, JobNumberForm::FourDecimals, "1E40"},
      {-123456.5, JobNumberForm::FourDecimals, "-123456.5000"},
      {1e21, JobNumberForm::General, "1000000000000000000000"},
      {1e22, JobNumberForm::General, "1E22"},
      {3.4e38, JobNumberForm::General, "3.4E38"},
      {10000, JobNumberForm::ThreeDecimals, "10000.000"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatJobNumber(c.value, c.form), c.written) << c.value;
}

// The widest values the dialogs take, in the two lines of most numbers,
// stay within the engine's 256 columns and read back as written.
TEST(JobWriter, TheWidestValuesKeepTheirLinesWithinTheRecord) {
  TempDir dir;
  Saved s;
  KurvoDataObject job;
  job.SetPlotFileName("WIDE.DXF");
  job.AddSteeringPath();
  SteeringPathObject& path = *job.SteeringPath(1);
  path.SetStartPosition_X(-9.99999999999998e299);
  path.SetStartPosition_Y(9.99999999999998e299);
  path.SetStartPosition_Bearing(-1e40);
  path.SP_InsertSegment(-3.4e38, 360, 3.4e38);
  path.InsertVehicle("P", 1);
  PlotDetailsObject& plot = *path.PlotDetails(1);
  plot.SetPlotSettingType(2);
  plot.SetMANUALPS_StationeryTypeCode(-32768);
  plot.MANUALPS_PutSizeOfDrawingArea(3.4e38, 3.4e38);
  plot.MANUALPS_PutStartTangentPoint(3.4e38, 3.4e38, 3.4e38);
  plot.SetMANUALPS_ScaleFactor(3.4e38);
  plot.SetMANUALPS_SteeringPathPenType(32767);
  plot.SetPlotOptions_PlotVehicle(-3.4e38);
  SaveJobFile(dir.file("w.job"), job, s.list, kCustomFile, s.ui, s.status);
  const std::string text = dir.read("w.job");
  // Every line of the file is checked, not only the three searched for below.
  for (const std::string& line : testing_support::lines_of(text)) EXPECT_LE(line.size(), 256u) << line;
  // The leading and trailing newlines make this match one whole line, not a fragment of a longer
  // one.
  EXPECT_NE(text.find("\nSTART/POSITION -9.99999999999998E299 9.99999999999998E299 -1E40\n"), std::string::npos)
      << text;
  // The match ends at "32767 ", so only the start of the STATIONERY line is pinned.
  EXPECT_NE(text.find("\nSTATIONERY -32768 3.4E38 3.4E38 3.4E38 3.4E38 3.4E38 3.4E38 32767 "), std::string::npos)
      << text;
  EXPECT_NE(text.find("\nPLOT/VEHICLE -3.4E38\n"), std::string::npos) << text;

  KurvoDataObject back;
  EXPECT_TRUE(LoadJobFile(dir.file("w.job"), back, s.list, s.ui, s.status));
  ASSERT_EQ(back.NoOfSteeringPaths(), 1);
  // Exact double equality: the 15-digit exponent text has to parse back to the very value that was
  // set.
  EXPECT_EQ(back.SteeringPath(1)->StartPosition_X(), -9.99999999999998e299);
  EXPECT_EQ(back.SteeringPath(1)->StartPosition_Bearing(), -1e40);
  // Zeroed out-parameters for MANUALPS_GetSizeOfDrawingArea.
  double x = 0;
  double y = 0;
  back.SteeringPath(1)->PlotDetails(1)->MANUALPS_GetSizeOfDrawingArea(x, y);
  EXPECT_EQ(x, 3.4e38);
  EXPECT_EQ(back.SteeringPath(1)->PlotDetails(1)->PlotOptions_PlotVehicle(), -3.4e38);
}

TEST(JobWriter, RoundTripMatchesTheGoldenFileAndIsStable) {
  TempDir dir;
  const std::string first = round_trip(kCoreFixtures + "full.job", dir.file("a.job"));
  EXPECT_EQ(first, TempDir::read_file(kCoreFixtures + "full.expected"));
  // The second pass reads the writer's own output, so equality shows that writing it again changes
  // nothing.
  EXPECT_EQ(round_trip(dir.file("a.job"), dir.file("b.job")), first);
}

// A program that has taken the user's locale (a comma for the decimal point
// in German and French) writes the same job file.
TEST(JobWriter, TheSameFileInEveryLocale) {
  // Skipped rather than failed when the test locales are not installed.
  if (!testing_support::user_locales_available()) GTEST_SKIP() << "de_DE, fr_FR or tr_TR is missing (make deps)";
  for (const char* name : testing_support::kUserLocales) {
    TempDir dir;
    // Held for the rest of the loop body, so this iteration's round trip runs under that locale.
    const testing_support::UserLocale locale(name);
    EXPECT_EQ(round_trip(kCoreFixtures + "full.job", dir.file("a.job")),
              TempDir::read_file(kCoreFixtures + "full.expected"))
        << name;
  }
}

TEST(JobWriter, JobWithoutPaths) {
  TempDir dir;
  Saved s;
  KurvoDataObject job;
  job.SetJobDescription("Empty");
  job.SetPlotFileName("/plots/my plot.dxf");
  SaveJobFile(dir.file("e.job"), job, s.list, kCustomFile, s.ui, s.status);
  // The space in the plot file name is written as '?', followed by a trailing space and three
  // empty lines before END.
  EXPECT_EQ(dir.read("e.job"), "JOB Empty\nPLOT/FILE /plots/my?plot.dxf \n\n\n\nEND\n");
  // Exactly one progress text is shown and then cleared, and the last percentage reported is 100.
  EXPECT_EQ(s.status.texts, (std::vector<std::string>{"Saving data to file ...", ""}));
  EXPECT_EQ(s.status.percentages.back(), 100);
}

// A SCALE vehicle after a stationery one on the same path gets its own
// DEFAULT/STATIONERY, so that its scale holds when the file is read again.
TEST(JobWriter, ScaleAfterStationeryOnOnePathIsReadBackAsAScale) {
  TempDir dir;
  Saved s;
  vehicle_library(s.list);
  KurvoDataObject job;
  job.SetPlotFileName("MIXED.DXF");
  job.AddSteeringPath();
  SteeringPathObject& path = *job.SteeringPath(1);
  // Plot details follow insertion order, so P is 1 and SU is 2. Setting type 2 on P and 1 on SU
  // gives the stationery-then-scale order the heading describes.
  path.SP_InsertSegment(15, 90, 10);
  path.InsertVehicle("P", 1);
  path.PlotDetails(1)->SetPlotSettingType(2);
  path.InsertVehicle("SU", 1);
  path.PlotDetails(2)->SetPlotSettingType(1);
  path.PlotDetails(2)->SetAUTOPS_ScaleFactor(500);
  SaveJobFile(dir.file("m.job"), job, s.list, kCustomFile, s.ui, s.status);
  const std::string text = dir.read("m.job");
  // SU's vehicle line is followed directly by its own DEFAULT/STATIONERY and by the scale in
  // four-decimal form.
  EXPECT_NE(text.find("STANDARD/VEHICLE SU\nDEFAULT/STATIONERY\nSCALE 500.0000\n"), std::string::npos) << text;

  KurvoDataObject back;
  EXPECT_TRUE(LoadJobFile(dir.file("m.job"), back, s.list, s.ui, s.status));
  EXPECT_TRUE(s.ui.shown.empty());
  // Both the setting type and the scale factor must come back unchanged.
  EXPECT_EQ(back.SteeringPath(1)->PlotDetails(2)->PlotSettingType(), 1);
  EXPECT_EQ(back.SteeringPath(1)->PlotDetails(2)->AUTOPS_ScaleFactor(), 500.0);
}

// Points chosen for no unit would leave the vehicle without a placing line:
// it is drawn with the engine's own points instead, and stays on its path.
TEST(JobWriter, PlotPointsVehicleWithoutPointsKeepsItsPlace) {
  TempDir dir;
  Saved s;
  vehicle_library(s.list);
  KurvoDataObject job;
  job.SetPlotFileName("P.DXF");
  job.AddSteeringPath();
  SteeringPathObject& path = *job.SteeringPath(1);
  path.SP_InsertSegment(15, 90, 10);
  path.InsertVehicle("P", 1);
  // Swept-path type 2 with every unit's points removed leaves this vehicle no points of its own.
  path.PlotDetails(1)->SetPlotSweptPathType(2);
  path.PlotDetails(1)->MANUALPSP_RemoveAllVehicleUnitPSP();
  SaveJobFile(dir.file("p.job"), job, s.list, kCustomFile, s.ui, s.status);
  // The expected text is an empty PLOT/LABEL followed directly by PLOT/SWEPT/PATH.
  EXPECT_NE(dir.read("p.job").find("PLOT/LABEL \nPLOT/SWEPT/PATH\n"), std::string::npos) << dir.read("p.job");
  KurvoDataObject back;
  EXPECT_TRUE(LoadJobFile(dir.file("p.job"), back, s.list, s.ui, s.status));
  // One vehicle after reloading shows it was not dropped from its path.
  EXPECT_EQ(back.SteeringPath(1)->NoOfVehicles(), 1);
}

TEST(JobWriter, EmptyFileNameWritesNothing) {
  Saved s;
  KurvoDataObject job;
  // A name made only of spaces counts as no name. It is reported through the UI rather than
  // thrown.
  SaveJobFile("  ", job, s.list, kCustomFile, s.ui, s.status);
  // ASSERT so that shown[0] below is never read from an empty vector.
  ASSERT_EQ(s.ui.shown.size(), 1u);
  EXPECT_EQ(s.ui.shown[0].title, "Error");
  EXPECT_EQ(s.ui.shown[0].text, "Error: Cannot save data. File name not specified.");
}

TEST(JobWriter, FailedWriteReachesTheCaller) {
  TempDir dir;
  // A plain file stands where the folder should be, so no path beneath it can be created.
  dir.write("not-a-folder", "x");
  Saved s;
  KurvoDataObject job;
  // This write failure is thrown as FileError to the caller instead of being shown in a message.
  EXPECT_THROW(SaveJobFile(dir.file("not-a-folder/j.job"), job, s.list, kCustomFile, s.ui, s.status), FileError);
}

/*
 * Checks LoadJobFile on job texts written to a scratch file, with the standard vehicle library
 * loaded first. A ScriptedMessageUi answers the reader's boxes and questions from queued inputs
 * and answers, and it records every message shown, in order. A RecordingStatusLine records the
 * status texts. Each case compares the result and the exact messages in their order, then the job
 * and the vehicle list the load left behind.
 */
#include "frontend/core/jobs/job_file_reader.hpp"
#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "platform/tests/temp_dir.hpp"

#include <functional>

#include <gtest/gtest.h>

using namespace fecore;
using testing_support::TempDir;

namespace {

const std::string kStandardFile = KURVO_SOURCE_DIR "/engine/data/VEHICLES.STD";

// The standard library the engine is installed with (P has one unit, WB-15 two).
void load_standard(VehicleListObject& list) {
  ScriptedMessageUi ui;
  RecordingStatusLine status;
  bool unexpected = false;
  LoadVehicleFile(kStandardFile, list, kStandardList, unexpected, ui, status);
  ASSERT_TRUE(ui.shown.empty());
}

// Builds a Syntax Error text. For ("X : ", 7, ". T. ", "INTERVAL 1 1") it gives "X : 7. T.
// \r\rINTERVAL 1 1\r\r Do you want to continue loading? ".
std::string report(const std::string& text, int line, const std::string& tail, const std::string& line_text) {
  return text + std::to_string(line) + tail + "\r\r" + line_text + "\r\r Do you want to continue loading? ";
}
// The tail for a line the reader skips. The tail for a cut segment block goes to report directly.
std::string ignored(const std::string& text, int line, const std::string& line_text) {
  return report(text, line, ". This line will be ignored. ", line_text);
}

// Expected after the syntax errors of most cases below, also where the user answered No. A path
// cut by the end of the file is told without it.
const std::string kClosingNotice =
    "Error/s has been detected in the data file while loading and has been rectified and/or ignored. To avoid "
    "loss of information confirm the data loaded is correct before overwriting the original data file. If there is "
    "loss of information close the loaded file without saving and correct the orginal data file. If you still have "
    "problems loading the file contact the supplier of this software for support.";

struct Message {
  std::string title;
  std::string text;
};

// Everything one load touches. Each case builds its own, so no vehicle, message or queued answer
// carries into the next case.
struct Loaded {
  VehicleListObject list;
  KurvoDataObject job;
  ScriptedMessageUi ui;
  RecordingStatusLine status;
  bool result = false;
};

// The standard library goes into the case's own list just before reading, so names such as P and
// WB-15 resolve.
void load_text(TempDir& dir, Loaded& l, const std::string& text) {
  dir.write("job.dat", text);
  load_standard(l.list);
  l.result = LoadJobFile(dir.file("job.dat"), l.job, l.list, l.ui, l.status);
}

std::vector<Message> messages(const ScriptedMessageUi& ui) {
  std::vector<Message> out;
  for (const auto& s : ui.shown) out.push_back({s.title, s.text});
  return out;
}

// The counts are asserted first, so a message too many or too few stops the check before it
// indexes past either list.
void expect_messages(const ScriptedMessageUi& ui, const std::vector<Message>& expected) {
  const auto got = messages(ui);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].title, expected[i].title) << "message " << i;
    EXPECT_EQ(got[i].text, expected[i].text) << "message " << i;
  }
}

// Paths are numbered from 1.
const SteeringPathObject& path(const Loaded& l, int i) { return *l.job.SteeringPath(i); }

}  // namespace

// The reader's messages on the edge cases, with the answers a user gives.
TEST(JobReader, ReportsEachEdgeCaseWithItsMessage) {
  // Inputs are typed into the reader's name boxes in order, and answers reply to its questions. An
  // empty check means only the result and the messages are looked at.
  struct Case {
    std::string name;
    std::string text;
    std::vector<std::string> inputs;
    std::vector<Answer> answers;
    bool result;
    std::vector<Message> expected;
    std::function<void(const Loaded&)> check;
  };
  const std::string syntax = "Syntax Error";
  const std::string notice = "Error detected in data file";
  const std::vector<Case> cases = {
      {"misplaced INTERVAL with its line number",
       "JOB t\nSP 1 R 0.5\nSS 15 90 10\nSV P\nPSP\n* comment\nINTERVAL 1 1\nEND\n",
       {},
       {},
       true,
       {{syntax, ignored("Inappropriate use of INTERVAL command detected in line : ", 7, "INTERVAL 1 1")},
        {notice, kClosingNotice}},
       [](const Loaded& l) { EXPECT_EQ(l.job.NoOfSteeringPaths(), 1); }},
      {"a scale above 32767 is told with its line and the largest kept; the job loads without it",
       "JOB t\nSP 1 R 0.5\nSS 15 90 10\nSCALE 500\nSCALE 32767.4\nSV P\nPSP\nSCALE 32767\nSV WB-15\nPSP\nEND\n",
       {},
       {},
       true,
       {{syntax, ignored("A scale larger than 32767, the largest the window keeps, has been detected in line : ", 5,
                         "SCALE 32767.4")},
        {notice, kClosingNotice}},
       [](const Loaded& l) {
         // The first vehicle keeps SCALE 500 because the refused 32767.4 is dropped, and 32767
         // itself is taken for the second vehicle.
         EXPECT_EQ(l.job.JobDescription(), "t");
         ASSERT_EQ(path(l, 1).NoOfVehicles(), 2);
         EXPECT_EQ(path(l, 1).PlotDetails(1)->AUTOPS_ScaleFactor(), 500);
         EXPECT_EQ(path(l, 1).PlotDetails(2)->AUTOPS_ScaleFactor(), 32767);
       }},
      {"a negative scale beyond the 16-bit range is refused as any negative scale",
       "SCALE -40000\n",
       {},
       {},
       true,
       {{syntax, ignored("Inappropriate use of SCALE command detected in line : ", 1, "SCALE -40000")},
        {notice, kClosingNotice}},
       {}},
      {"a cancelled inline name adds nothing and leaves no vehicle to place",
       "SP 1 R 0.5\nSS 15 90 10\nVEHICLE/IDENT NEW TRUCK\nVEHICLE/TYPE 1 1 0.15\n"
       "VEHICLE/UNIT 1.2 1.2 1.15 8.5 0 6.1 0 0 0 63000 0 0 0 9000 0 0 0\nPSP\n",
       {""},
       {},
       true,
       {{syntax, ignored("An attempt to use PLOT/SWEPT/PATH command without defining a vehicle has been detected "
                         "in line : ",
                         6, "PSP")},
        {notice, kClosingNotice}},
       [](const Loaded& l) {
         EXPECT_EQ(l.list.NoOfCustomVehicles(), 0);
         EXPECT_EQ(path(l, 1).NoOfVehicles(), 0);
       }},
      {"a repeated vehicle goes on a copy of the path",
       "STP 5 6 30\nSP 1 L 0.5\nSS 15 90 10\nSV P\nPSP\nSV p\nPSP\n",
       {},
       {},
       true,
       {},
       [](const Loaded& l) {
         // "p" counts as a repeat of P, so it goes on a second path that copies the first, start
         // bearing 30 included. The name is kept as written.
         ASSERT_EQ(l.job.NoOfSteeringPaths(), 2);
         for (int i = 1; i <= 2; ++i) {
           EXPECT_EQ(path(l, i).NoOfVehicles(), 1);
           EXPECT_EQ(path(l, i).SP_NoOfSegments(), 1);
           EXPECT_EQ(path(l, i).StartPosition_Bearing(), 30.0);
         }
         EXPECT_EQ(path(l, 2).VehicleName(1), "p");
       }},
      {"No stops the load with an empty job after the closing notice",
       "JOB t\nSP 1 R 0.5\nSS 15 90 10\nSV P\nPSP\nNONSENSE\nSV WB-15\nPSP\n",
       {},
       {Answer::No},
       false,
       {{syntax, ignored("Unrecognised data detected in line : ", 6, "NONSENSE")}, {notice, kClosingNotice}},
       [](const Loaded& l) { EXPECT_EQ(l.job.NoOfSteeringPaths(), 0); }},
      {"segments: a comment uses up a place, the later segment line is reported",
       "SP 2 R 0.5\n* c\nSS 15 90 10\nSS 20 45 5\n",
       {},
       {},
       true,
       {{syntax, ignored("Inappropriate use of STEERING/SEGMENT command detected in line : ", 4, "SS 20 45 5")},
        {notice, kClosingNotice}},
       [](const Loaded& l) { EXPECT_EQ(path(l, 1).SP_NoOfSegments(), 1); }},
      {"segments: another command ends the block and is lost",
       "SP 3 R 0.5\nSS 15 90 10\nSTP 1 2 3\nSV P\nPSP\n",
       {},
       {},
       true,
       {{syntax, report("Expected STEERING/SEGMENT command missing in line : ", 3,
                        ". The steering path will be truncated. ", "STP 1 2 3")},
        {notice, kClosingNotice}},
       [](const Loaded& l) {
         // The STP that ended the block is lost, so the start stays at x 0, yet the vehicle after
         // it is still placed on the cut path.
         EXPECT_EQ(path(l, 1).SP_NoOfSegments(), 1);
         EXPECT_EQ(path(l, 1).StartPosition_X(), 0.0);
         EXPECT_EQ(path(l, 1).NoOfVehicles(), 1);
       }},
      {"segments: a negative angle is reported and the next place is read",
       "SP 2 R 0.5\nSS 15 -90 10\nSS 20 45 5\n",
       {},
       {},
       true,
       {{syntax, report("Inappropriate use of STEERING/SEGMENT command detected in line : ", 2,
                        ". The steering path will be truncated. ", "SS 15 -90 10")},
        {notice, kClosingNotice}},
       [](const Loaded& l) { EXPECT_EQ(path(l, 1).SP_NoOfSegments(), 1); }},
      {"segments: the end of the file cuts the path without the closing notice",
       "SP 2 R 0.5\nSS 15 90 10",
       {},
       {},
       true,
       {{syntax, report("Expected STEERING/SEGMENT command missing in line : ", 3,
                        ". The steering path will be truncated. ", "")}},
       [](const Loaded& l) { EXPECT_EQ(path(l, 1).SP_NoOfSegments(), 1); }},
      {"an unknown standard vehicle is warned of and placed with no units",
       "SP 1 R 0.5\nSS 15 90 10\nSV NOSUCH\nPSP\n",
       {},
       {},
       true,
       {{"Vehicle does not exist",
         "Warning : The following vehicle specified in the data file does not exist \r\nin the Standard or Custom "
         "vehicles file\r\n\r\n   Vehicle Name : NOSUCH"}},
       [](const Loaded& l) {
         // The vehicle is placed under its own name with zero units.
         EXPECT_EQ(path(l, 1).VehicleName(1), "NOSUCH");
         EXPECT_EQ(path(l, 1).NoofVehicleUnits(1), 0);
       }},
      {"SCALE under a stationery is reported and the stationery kept",
       "SP 1 R 0.5\nSS 15 90 10\nSTATIONERY 3 800 500 100 200 45 2500.5 3 1 4 2\nSCALE 500\nSV P\nPSP\n"
       "DEFAULT/STATIONERY\nSCALE 500\nSV WB-15\nPSP\n",
       {},
       {},
       true,
       {{syntax, ignored("An attempt to use the SCALE command when the STATIONERY command is active has been "
                         "detected in line : ",
                         4, "SCALE 500")},
        {notice, kClosingNotice}},
       [](const Loaded& l) {
         // The STATIONERY line gives the first vehicle settings type 2 and its manual scale of
         // 2500.5. After DEFAULT/STATIONERY, the second vehicle is back to type 1 and takes SCALE
         // 500.
         const PlotDetailsObject& first = *path(l, 1).PlotDetails(1);
         EXPECT_EQ(first.PlotSettingType(), 2);
         EXPECT_EQ(first.MANUALPS_ScaleFactor(), 2500.5);
         EXPECT_EQ(path(l, 1).PlotDetails(2)->PlotSettingType(), 1);
         EXPECT_EQ(path(l, 1).PlotDetails(2)->AUTOPS_ScaleFactor(), 500.0);
       }},
      {"an inline vehicle equal to a standard one is replaced by it",
       "SP 1 R 0.5\nSS 15 90 10\nVEHICLE/IDENT MY CAR\nVEHICLE/TYPE 1 0.8 0.1\n"
       "VEHICLE/UNIT 0.9 1.05 0.9 4.9 0 3.4 0 0 0 9000 0 0 0 900 0 0 0\nPSP\n",
       {},
       {},
       true,
       {{"Identical vehicle found",
         "An identical vehicle exists in the list of available standard vehicles as : P\r\r Vehicle identifier : "
         "PASSENGER CAR P (5.8 M LONG, 2.1 M WIDE)\r\rThis vehicle will be used instead."}},
       [](const Loaded& l) {
         // No custom vehicle is added, and the path names the standard P instead.
         EXPECT_EQ(l.list.NoOfCustomVehicles(), 0);
         EXPECT_EQ(path(l, 1).VehicleName(1), "P");
       }},
      {"naming refuses long, blank, existing and command-like names",
       "SP 1 R 0.5\nSS 15 90 10\nVEHICLE/IDENT   LONG TRUCK WITH DOLLY\nVEHICLE/TYPE 1 1 0.15\n"
       "VEHICLE/UNIT 1.2 1.2 1.15 8 0 6.1 0 0\n  0 63000 0 0 0 9000 0 0 0 75\nPSP\n",
       {"ABCDEFGHIJKLMNOPQRSTU", "MY TRUCK", "wb-15", "END", "  LONGTRUCK  "},
       {},
       true,
       std::vector<Message>(4, Message{"Kurvo",
                                       "Vehicle name already exists in the available list and/or contains more "
                                       "than 20 characters and/or contains spaces, try again with a new name."}),
       [](const Loaded& l) {
         // Of the five answers, the first four are refused: one has 21 characters, one holds a
         // space, "wb-15" matches WB-15, and END is a command word. "  LONGTRUCK  " is taken with
         // its blanks trimmed. The unit line carries on in the next line, which starts with
         // blanks, and that is how TS1 63000 and MTA 75 are both read.
         ASSERT_EQ(l.list.NoOfCustomVehicles(), 1);
         const VehicleObject& v = *l.list.CustomVehicle(1);
         EXPECT_EQ(v.VehicleName(), "LONGTRUCK");
         EXPECT_EQ(v.VehicleIdentifier(), "LONG TRUCK WITH DOLLY");
         ASSERT_EQ(v.NoofVehicleUnits(), 1);
         EXPECT_EQ(v.VehicleUnit(1)->TS1(), 63000.0);
         EXPECT_EQ(v.VehicleUnit(1)->MTA(), 75.0);
         EXPECT_EQ(path(l, 1).VehicleName(1), "LONGTRUCK");
         EXPECT_EQ(path(l, 1).NoofVehicleUnits(1), 1);
         // The box proposes the start of the identification, then each refused answer.
         ASSERT_EQ(l.ui.asked.size(), 5u);
         EXPECT_EQ(l.ui.asked[0].title, "Add a custom vehicle");
         EXPECT_EQ(l.ui.asked[0].prompt,
                   "The custom vehicle defined as : LONG TRUCK WITH DOLLY\r is not in the list of available "
                   "vehicles. Enter a name to add this vehicle to the list.");
         // The first proposal is the first ten characters of the identification. Each later
         // proposal repeats the answer just refused ("MY TRUCK" in the third box).
         EXPECT_EQ(l.ui.asked[0].proposal, "LONG TRUCK");
         EXPECT_EQ(l.ui.asked[2].proposal, "MY TRUCK");
       }},
      {"a comment among unit lines uses up a place; the next unit line fills the unit just added",
       "SP 1 R 0.5\nSS 15 90 10\nVEHICLE/IDENT TWO PART\nVEHICLE/TYPE 3 1 0.15\n"
       "VEHICLE/UNIT 0.9 1.2 1.15 4.5 3.8 3.8 0 0 0 63000 0 0 0 9000 0 0 0\n* the trailer\n"
       "VEHICLE/UNIT 0.9 1.2 1.15 9.2 0 7.75 1.3 0 0 53900 53900 0 0 7700 7700 0 0\nPSP\n",
       {"TWOPART"},
       {},
       true,
       {},
       [](const Loaded& l) {
         // The comment does not end the unit lines: the vehicle still gets two units, and the
         // second is read from the line after the comment (LR 9.2).
         ASSERT_EQ(l.list.NoOfCustomVehicles(), 1);
         EXPECT_EQ(l.list.CustomVehicle(1)->NoofVehicleUnits(), 2);
         EXPECT_EQ(l.list.CustomVehicle(1)->VehicleUnit(2)->LR(), 9.2);
         EXPECT_EQ(path(l, 1).NoofVehicleUnits(1), 2);
       }},
      {"plot points over a blank-led line; too many points place the vehicle without them",
       "SP 1 R 0.5\nSS 15 90 10\nSV WB-15\nPP L R B\n            - - l\nSV P\nPP L R B L\n",
       {},
       {},
       true,
       {{syntax, "Incorrect number of arguments for PLOT/POINTS command in line : 7\r\r Do you to continue loading ? "},
        {notice, kClosingNotice}},
       [](const Loaded& l) {
         // The blank-led line carries on the PP line, so WB-15 gets a point for each of its two
         // units. The second point reads front 0, rear 0 and middle 1, which f*100 + r*10 + m = 1
         // checks in one step.
         const PlotDetailsObject& wb = *path(l, 1).PlotDetails(1);
         ASSERT_EQ(wb.NoOfPlotPoints(), 2);
         std::int16_t f = 0, r = 0, m = 0;
         ASSERT_TRUE(wb.MANUALPSP_GetVehicleUnitPSP(2, f, r, m));
         EXPECT_EQ(f * 100 + r * 10 + m, 1);
         // PLOT/POINTS sets swept path type 2, where the default is 1. P has one unit but is given
         // four letters, so it is placed with no points.
         EXPECT_EQ(wb.PlotSweptPathType(), 2);
         EXPECT_EQ(path(l, 1).VehicleName(2), "P");
         EXPECT_EQ(path(l, 1).PlotDetails(2)->NoOfPlotPoints(), 0);
       }},
      {"PRINT marks only the next vehicle; other settings carry on",
       "SP 1 R 0.5\nSS 15 90 10\nPV 7\nPRINT\nSV P\nPSP\nSV WB-15\nPSP\n",
       {},
       {},
       true,
       {},
       [](const Loaded& l) {
         // PRINT asks for off-track information on the next vehicle only, while PV 7 holds for the
         // later vehicle too.
         EXPECT_TRUE(path(l, 1).PlotDetails(1)->PlotOptions_ProduceOfftrackInfo());
         EXPECT_FALSE(path(l, 1).PlotDetails(2)->PlotOptions_ProduceOfftrackInfo());
         EXPECT_EQ(path(l, 1).PlotDetails(2)->PlotOptions_PlotVehicle(), 7);
       }},
      {"PLOT/VEHICLE keeps a fraction, and an interval below 1 m, as the engine reads them",
       "SP 1 R 0.5\nSS 15 90 10\nPV 2.5\nSV P\nPSP\nPLOT/VEHICLE 0.5\nSV WB-15\nPSP\n",
       {},
       {},
       true,
       {},
       [](const Loaded& l) {
         // 2.5 and 0.5 are kept as written, not rounded to whole numbers.
         ASSERT_EQ(path(l, 1).NoOfVehicles(), 2);
         EXPECT_EQ(path(l, 1).PlotDetails(1)->PlotOptions_PlotVehicle(), 2.5);
         EXPECT_EQ(path(l, 1).PlotDetails(2)->PlotOptions_PlotVehicle(), 0.5);
       }},
      {"START/POSITION reaches only the paths after it; tabs act as blanks",
       "SP\t1 R 0.5\nSS 15 90 10\nSTP 1 2 3\nSV P\nPSP\nTP\t-12.5\t0.3\nSP 1 R 0.5\nSS 15 90 10\n",
       {},
       {},
       true,
       {},
       [](const Loaded& l) {
         // STP comes after path 1 is read, so only the later paths take y 2 and bearing 3. TP
         // opens path 2 as type 2 with radius -12.5, and the tab-separated lines read the same as
         // blank-separated ones.
         ASSERT_EQ(l.job.NoOfSteeringPaths(), 3);
         EXPECT_EQ(path(l, 1).StartPosition_X(), 0.0);
         EXPECT_EQ(path(l, 2).TypeOfPath(), 2);
         EXPECT_EQ(path(l, 2).TT_Radius(), -12.5);
         EXPECT_EQ(path(l, 2).StartPosition_Y(), 2.0);
         EXPECT_EQ(path(l, 2).VehicleName(1), "P");
         EXPECT_EQ(path(l, 3).StartPosition_Bearing(), 3.0);
       }},
      {"TOLERANCES and HELP are skipped; nothing after END is read",
       "JOB first\nTOLERANCES 1 2 3 4 5 6 7\nHELP ME\nEND\nJOB second\nNONSENSE\n",
       {},
       {},
       true,
       {},
       [](const Loaded& l) { EXPECT_EQ(l.job.JobDescription(), "first"); }},
      {"an empty file is an empty job", "", {}, {}, true, {}, [](const Loaded& l) {
         EXPECT_EQ(l.job.NoOfSteeringPaths(), 0);
       }},
  };
  // Each case writes its text into a new scratch folder and loads it into a fresh Loaded.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    Loaded l;
    // Queued before loading, since the reader takes them as it asks.
    l.ui.inputs.assign(c.inputs.begin(), c.inputs.end());
    l.ui.answers.assign(c.answers.begin(), c.answers.end());
    load_text(dir, l, c.text);
    EXPECT_EQ(l.result, c.result);
    expect_messages(l.ui, c.expected);
    if (c.check) c.check(l);
    // The first status text is the loading notice, whatever the result.
    EXPECT_EQ(l.status.texts.front(), "Loading data from file ...");
  }
}

// A setting line that no later command takes into the job (a vehicle or a
// PRINT without a drawing command after it, a start position without a path
// after it) is told line by line when the file has been read: the job kept
// has nothing of it. One of its kind later in the file takes its place.
TEST(JobReader, SettingsNoLaterCommandTakesAreToldLineByLine) {
  const std::string vehicle_unused =
      "An attempt to use STANDARD/VEHICLE command without a PLOT/SWEPT/PATH, PLOT/POINTS or TEMPLATE command after it "
      "has been detected in line : ";
  const std::string print_unused =
      "An attempt to use PRINT command without a PLOT/SWEPT/PATH, PLOT/POINTS or TEMPLATE command after it has been "
      "detected in line : ";
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> told;  // before the closing notice
  } cases[] = {
      {"a job for the results table alone",
       "$JOB table\nSTEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 10\nSTANDARD/VEHICLE WB-15\nPRINT\n$END\n",
       {ignored(vehicle_unused, 4, "STANDARD/VEHICLE WB-15"), ignored(print_unused, 5, "PRINT")}},
      {"a second vehicle without a drawing",
       "SV P\nSP 1 R 0.5\nSS 15 90 10\nPSP\nSV WB-15\nSV P\nEND\n",
       {ignored(vehicle_unused, 6, "SV P")}},
      {"a scale and a label after the last drawing",
       "SV P\nSP 1 R 0.5\nSS 15 90 10\nPSP\nPLOT/LABEL late\nSCALE 500\n",
       {ignored("An attempt to use PLOT/LABEL command without a PLOT/SWEPT/PATH, PLOT/POINTS or TEMPLATE command after "
                "it has been detected in line : ",
                5, "PLOT/LABEL late"),
        ignored("An attempt to use SCALE command without a PLOT/SWEPT/PATH, PLOT/POINTS or TEMPLATE command after it "
                "has been detected in line : ",
                6, "SCALE 500")}},
      {"a start position after the last path",
       "SV P\nSP 1 R 0.5\nSS 15 90 10\nPSP\nSTART/POSITION 5 6 30\nSV WB-15\nPSP\n",
       {ignored("An attempt to use START/POSITION command without a STEERING/PATH or TEMPLATE command after it has "
                "been detected in line : ",
                5, "START/POSITION 5 6 30")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    Loaded l;
    load_text(dir, l, c.text);
    EXPECT_TRUE(l.result);
    std::vector<Message> expected;
    // Each told text has the title Syntax Error, and the closing notice comes last, though every
    // load here returns true.
    for (const std::string& text : c.told) expected.push_back({"Syntax Error", text});
    expected.push_back({"Error detected in data file", kClosingNotice});
    expect_messages(l.ui, expected);
  }
}

TEST(JobReader, EmptyFileNameLeavesTheJobAlone) {
  Loaded l;
  l.job.SetJobDescription("kept");
  // A name of only blanks counts as no name: the load fails before the job is touched.
  EXPECT_FALSE(LoadJobFile("   ", l.job, l.list, l.ui, l.status));
  expect_messages(l.ui, {{"Error", "Error: Cannot load data. File name not specified."}});
  EXPECT_EQ(l.job.JobDescription(), "kept");
}

TEST(JobReader, MissingFileIsAnUnexpectedError) {
  TempDir dir;
  Loaded l;
  l.job.SetJobDescription("old");
  // A file that does not exist fails with the general message, and the job has been emptied by
  // then, since its description is gone.
  EXPECT_FALSE(LoadJobFile(dir.file("none.dat"), l.job, l.list, l.ui, l.status));
  expect_messages(l.ui, {{"Kurvo", "An Unexpected error has occured while loading a file."}});
  EXPECT_EQ(l.job.JobDescription(), "");
}

TEST(JobReader, FileLongerThanTheLineCounterIsAnUnexpectedError) {
  TempDir dir;
  Loaded l;
  std::string text = "JOB long\n";
  // With the JOB line the file has 32768 lines, one more than 32767, and the load fails instead of
  // reading on.
  for (int i = 0; i < 32767; ++i) text += "*\n";
  load_text(dir, l, text);
  EXPECT_FALSE(l.result);
  expect_messages(l.ui, {{"Kurvo", "An Unexpected error has occured while loading a file."}});
}

TEST(JobReader, InlineVehicleNamedOnceStaysInTheListWhenTheLoadIsStopped) {
  TempDir dir;
  Loaded l;
  l.ui.inputs = {"MINE"};
  l.ui.answers = {Answer::No};
  // The vehicle named MINE before the No at NONSENSE stays in the list, with the 61 read from its
  // unit line, though the load returns false.
  load_text(dir, l,
            "VEHICLE/IDENT A BUS\nVEHICLE/TYPE 1 1.1 0.15\n"
            "VEHICLE/UNIT 2.1 1.3 1.25 10.1 0 7.6 0 0 0 63000 0 0 0 9000 0 0 0 61\nNONSENSE\n");
  EXPECT_FALSE(l.result);
  ASSERT_EQ(l.list.NoOfCustomVehicles(), 1);
  EXPECT_EQ(l.list.CustomVehicle(1)->VehicleName(), "MINE");
  EXPECT_EQ(l.list.CustomVehicle(1)->VehicleUnit(1)->MTA(), 61.0);
}

// Words of every kind run through the engine's reader and the front end's
// reader alike: both take the same numbers from a word, or both refuse it.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_services.hpp"
#include "engine/tests/engine_support.hpp"
#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/core/jobs/job_file_reader.hpp"
#include "frontend/core/jobs/job_file_writer.hpp"
#include "frontend/core/tests/both_readers.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "frontend/core/vehicles/vehicle_list.hpp"

using both_readers::Read;
using fecore::FormatJobNumber;
using fecore::JobNumberForm;

namespace {

struct Row {
  std::string text;
  Read read;
  std::optional<std::vector<double>> taken;  // nothing: refused
};

std::string shown(const std::optional<std::vector<double>>& taken) {
  if (!taken) return "refused";
  std::string text = "{";
  for (const double v : *taken) {
    text += ' ';
    text += std::to_string(v);
  }
  text += " }";
  return text;
}

// A job run by the engine in a folder of its own, and opened by Kurvomnu
// from the same folder. A test sets the vehicles Kurvomnu knows (`list`) and
// the answers its user gives (`ui.inputs`) before run_and_open().
struct BothRan {
  testing_support::TempDir dir;
  engine_test::Job ran;
  fecore::VehicleListObject list;
  fecore::KurvoDataObject loaded;
  fecore::ScriptedMessageUi ui;
  fecore::RecordingStatusLine status;
  bool opened = false;

  void run_and_open(const std::string& job, engine::Services* services = nullptr) {
    engine_test::prepare(dir);
    ran = engine_test::run_job(dir, job, services);
    dir.write("job.dat", job);
    opened = fecore::LoadJobFile(dir.file("job.dat"), loaded, list, ui, status);
  }
};

}  // namespace

TEST(BothReaders, TakeTheSameNumbersFromAWordOrBothRefuseIt) {
  const std::nullopt_t refused = std::nullopt;
  const std::string minus = "\xE2\x88\x92";    // U+2212, as a report or a word processor writes it
  const std::string en_dash = "\xE2\x80\x93";  // U+2013
  const std::string full_width_15 = "\xEF\xBC\x91\xEF\xBC\x95";
  const Row rows[] = {
      // Characters outside ASCII in or against a number.
      {minus + "15 90 10", Read::List, refused},
      {en_dash + "15 90 10", Read::List, refused},
      {en_dash + " 15", Read::List, refused},
      {full_width_15, Read::List, refused},
      {"15\xC2\xB0", Read::List, refused},
      {minus + "45", Read::StartPosition, refused},
      // Letters for digits, units glued to a number.
      {"2OOO 90 10", Read::List, refused},
      {"15 9O 10", Read::List, refused},
      {"15 90 1O", Read::List, refused},
      {"-15 90 l0", Read::List, refused},
      {"25O", Read::List, refused},
      {"63OOO", Read::List, refused},
      {"15m", Read::List, refused},
      {"840x594", Read::List, refused},
      {"2OOO", Read::StartPosition, refused},
      {"6.5E5m", Read::StartPosition, refused},
      // A decimal comma beside blank-separated numbers; a comma that groups no thousands.
      {"15,5 90 10", Read::List, refused},
      {"15 90,5 10", Read::List, refused},
      {"1000,5", Read::StartPosition, refused},
      // Other words that are no number.
      {"1.5.5", Read::List, refused},
      {"5-3", Read::List, refused},
      {"10 20;30", Read::List, refused},
      {"inf", Read::List, refused},
      {"1E39", Read::List, refused},
      {"1.5D2", Read::List, refused},
      // The forms the old files use.
      {"-15", Read::List, std::vector<double>{-15}},
      {"15 90 10", Read::List, std::vector<double>{15, 90, 10}},
      {"15,90,10", Read::List, std::vector<double>{15, 90, 10}},
      {"X = 840 Y = 594", Read::List, std::vector<double>{840, 594}},
      {"Default X Dimension of plotter = 840  Default Y dimension = 594", Read::List, std::vector<double>{840, 594}},
      {"5-", Read::List, std::vector<double>{-5}},
      {"1.55E1", Read::List, std::vector<double>{15.5}},
      {".5 5.", Read::List, std::vector<double>{0.5, 5}},
      {"-0", Read::List, std::vector<double>{-0.0}},
      {"1,000.5", Read::StartPosition, std::vector<double>{1000.5}},
      {"-12,345,678", Read::StartPosition, std::vector<double>{-12345678}},
      {"1.5-", Read::StartPosition, std::vector<double>{-1.5}},
      // Numbers so small that their last digits lie past the largest power of ten.
      {"9.9999999998E-299", Read::StartPosition, std::vector<double>{9.9999999998e-299}},
      {"1.234567E-35", Read::List, std::vector<double>{1.234567e-35}},
      // A vehicle plot interval with a fraction, and one below the 1 m the engine draws outlines at.
      {"2.5", Read::List, std::vector<double>{2.5}},
      {"0.5", Read::List, std::vector<double>{0.5}},
      // The words the job-file writer writes for the dialogs and the wizard.
      {FormatJobNumber(15, JobNumberForm::FourDecimals), Read::List, std::vector<double>{15}},
      {FormatJobNumber(-25, JobNumberForm::FourDecimals), Read::List, std::vector<double>{-25}},
      {FormatJobNumber(0.6, JobNumberForm::FourDecimals), Read::List, std::vector<double>{0.6}},
      {FormatJobNumber(840, JobNumberForm::ThreeDecimals), Read::List, std::vector<double>{840}},
      {FormatJobNumber(1234.5678, JobNumberForm::General), Read::List, std::vector<double>{1234.5678}},
      {FormatJobNumber(7, JobNumberForm::General), Read::List, std::vector<double>{7}},
      {FormatJobNumber(-3.4e38, JobNumberForm::General), Read::List, std::vector<double>{-3.4e38}},
      {FormatJobNumber(3.4e38, JobNumberForm::FourDecimals), Read::List, std::vector<double>{3.4e38}},
      {FormatJobNumber(9.99999999999998e299, JobNumberForm::FourDecimals), Read::StartPosition,
       std::vector<double>{9.99999999999998e299}},
      {FormatJobNumber(-1000.25, JobNumberForm::FourDecimals), Read::StartPosition, std::vector<double>{-1000.25}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const auto engine_taken = both_readers::engine_reads(row.text, row.read);
    const auto front_end_taken = both_readers::front_end_reads(row.text, row.read);
    EXPECT_TRUE(both_readers::agree(engine_taken, front_end_taken, row.read))
        << "engine " << shown(engine_taken) << ", front end " << shown(front_end_taken);
    ASSERT_EQ(front_end_taken.has_value(), row.taken.has_value()) << shown(front_end_taken);
    if (row.taken) {
      ASSERT_EQ(front_end_taken->size(), row.taken->size());
      for (std::size_t i = 0; i < row.taken->size(); ++i) EXPECT_EQ((*front_end_taken)[i], (*row.taken)[i]);
    }
    // A word read alone by the front end, as SCALE and STEERING/PATH read
    // theirs, and as PLOT/VEHICLE takes its interval: the value the engine takes.
    if (row.read == Read::List && row.text.find_first_of(" ,") == std::string::npos) {
      const std::optional<double> alone = fecore::ReadNumber(row.text);
      EXPECT_EQ(alone.has_value(), row.taken.has_value());
      double interval = 0;
      ASSERT_EQ(fecore::ParsePlotVehicleArg(row.text, interval), row.taken.has_value());
      if (row.taken) {
        EXPECT_EQ(interval, row.taken->front());
      }
    }
  }
}

// A job's inline vehicle whose type and unit records hold more values than
// they take: the engine passes over the front end's own last value, warns
// naming the rest and runs; Kurvomnu takes the same vehicle and names the
// lines and the values it left.
TEST(BothReaders, TakeTheSameInlineVehicleFromRecordsWithValuesLeftOver) {
  const std::string job =
      "JOB t\n"
      "VEHICLE/IDENT LONG TRUCK\n"
      "VEHICLE/TYPE 1 0.8 0.15 45 9\n"
      "VEHICLE/UNIT 1.2 1.25 1.15 8.5 0 6.1 0 0 0\n"
      " 63000 0 0 0 9000 0 0 0 60 7.70 0.00\n"
      "$END\n";

  BothRan both;
  both.ui.inputs = {"LONGTRUCK"};
  both.run_and_open(job);
  const engine_test::Job& ran = both.ran;
  EXPECT_EQ(ran.ran.result.exit_code, 0) << ran.ran.listing;
  ASSERT_TRUE(ran.job.vehicle.VEHOK) << ran.ran.listing;
  for (const char* left : {"LEFT UNREAD: 9\n", "LEFT UNREAD: 7.70 0.00\n"})
    EXPECT_NE(ran.ran.listing.find(left), std::string::npos) << left << ran.ran.listing;

  ASSERT_TRUE(both.opened);
  const fecore::ScriptedMessageUi& ui = both.ui;
  const fecore::VehicleListObject& list = both.list;
  ASSERT_EQ(ui.shown.size(), 3u);
  EXPECT_EQ(ui.shown[0].title, "Syntax Error");
  EXPECT_EQ(ui.shown[0].text,
            "More values than a VEHICLE/TYPE command holds (4) have been detected in line : 3. These values are left "
            "unread and will be ignored : 9 \r\rVEHICLE/TYPE 1 0.8 0.15 45 9\r\r Do you want to continue loading? ");
  EXPECT_EQ(ui.shown[1].text,
            "More values than a VEHICLE/UNIT command holds (18) have been detected in line : 5. These values are left "
            "unread and will be ignored : 7.70 0.00 \r\r 63000 0 0 0 9000 0 0 0 60 7.70 0.00\r\r Do you want to "
            "continue loading? ");
  EXPECT_EQ(ui.shown[2].title, "Error detected in data file");

  ASSERT_EQ(list.NoOfCustomVehicles(), 1);
  const fecore::VehicleObject& truck = *list.CustomVehicle(1);
  ASSERT_EQ(truck.NoofVehicleUnits(), 1);
  const engine::Vehicle& vehicle = ran.job.vehicle;
  EXPECT_TRUE(both_readers::same_value(vehicle.DKP, truck.DKP(), Read::List));
  EXPECT_TRUE(both_readers::same_value(vehicle.DT, truck.DT(), Read::List));
  EXPECT_EQ(truck.MSA(), 45);
  const engine::VehicleUnit& u = vehicle.unit[0];
  const float engine_values[] = {u.FO,    u.W,     u.TR,    u.LR,    u.LT,    u.LA,    u.DA[0], u.DA[1], u.DA[2],
                                 u.TS[0], u.TS[1], u.TS[2], u.TS[3], u.AL[0], u.AL[1], u.AL[2], u.AL[3]};
  for (int i = 0; i < 17; ++i) {
    EXPECT_TRUE(both_readers::same_value(engine_values[i], truck.VehicleUnit(1)->Value(i), Read::List))
        << "value " << i + 1 << ": engine " << engine_values[i] << ", Kurvomnu " << truck.VehicleUnit(1)->Value(i);
  }
  EXPECT_EQ(truck.VehicleUnit(1)->MTA(), 60);
}

// Commands whose lines hold more values than they take: the engine runs each
// on the values it takes and names the rest; Kurvomnu opens the job with the
// same values and names the same rest, line by line.
TEST(BothReaders, TakeTheSameValuesFromCommandsWithValuesLeftOver) {
  const struct Case {
    std::string commands;
    std::vector<std::string> left;  // in the order of the lines
    std::function<void(const engine::JobState&)> engine_holds;
    std::function<void(const fecore::KurvoDataObject&)> front_end_holds;
  } cases[] = {
      {"STP 1000 2000 45 9\nSP 1 R 1 6\nSS 15 90 10 99\n",
       {"9", "6", "99"},
       [](const engine::JobState& j) {
         EXPECT_EQ(j.STARTX, 1000.0);
         EXPECT_EQ(j.path.FRICT, 1.0f);
         EXPECT_EQ(j.path.TANL[1], 10.0f);
       },
       [](const fecore::KurvoDataObject& job) {
         const fecore::SteeringPathObject& path = *job.SteeringPath(1);
         EXPECT_EQ(path.StartPosition_X(), 1000.0);
         EXPECT_EQ(path.SP_FrictionCoeff(), 1.0);
         double radius = 0, angle = 0, tangent = 0;
         ASSERT_TRUE(path.SP_GetSegment(1, radius, angle, tangent));
         EXPECT_EQ((std::vector<double>{radius, angle, tangent}), (std::vector<double>{15, 90, 10}));
       }},
      {"SIZE 840 594 7\nSCALE 250 500\nPV 2 5\nSP 1 R 0.6\nSS 15 90 10\nSV P\nPSP\n",
       {"7", "500", "5"},
       [](const engine::JobState& j) {
         EXPECT_EQ(j.PLOTX, 840.0f);
         EXPECT_EQ(j.SCALN, 250.0f);
         EXPECT_EQ(j.PVINT, 2.0f);
       },
       [](const fecore::KurvoDataObject& job) {
         EXPECT_EQ(job.PlotterSizeX(), 840);
         const fecore::PlotDetailsObject& plot = *job.SteeringPath(1)->PlotDetails(1);
         EXPECT_EQ(plot.AUTOPS_ScaleFactor(), 250.0);
         EXPECT_EQ(plot.PlotOptions_PlotVehicle(), 2.0);
       }},
      {"STATIONERY 3 420 297 210 148 0 500 4 2 25 1 7\nSP 1 R 0.6\nSS 15 90 10\nSV P\nPSP\n",
       {"7"},
       [](const engine::JobState& j) {
         EXPECT_EQ(j.STCODE, 3);
         EXPECT_EQ(j.INK2, 1);
       },
       [](const fecore::KurvoDataObject& job) {
         const fecore::PlotDetailsObject& plot = *job.SteeringPath(1)->PlotDetails(1);
         EXPECT_EQ(plot.MANUALPS_StationeryTypeCode(), 3);
         EXPECT_EQ(plot.MANUALPS_VehiclePathInkType(), 1);
       }},
      {"SV P\nTP 12.5 0.5 3\n",
       {"3"},
       [](const engine::JobState& j) {
         EXPECT_EQ(j.path.ABSRAD, 12.5f);
         EXPECT_EQ(j.path.FRICT, 0.5f);
       },
       [](const fecore::KurvoDataObject& job) {
         EXPECT_EQ(job.SteeringPath(1)->TT_Radius(), 12.5);
         EXPECT_EQ(job.SteeringPath(1)->TT_FrictionCoeff(), 0.5);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commands);
    const std::string job = "JOB t\nPF P.DXF\n" + c.commands + "$END\n";

    BothRan both;
    bool unexpected = false;
    ASSERT_TRUE(fecore::LoadVehicleFile(KURVO_SOURCE_DIR "/engine/data/VEHICLES.STD", both.list,
                                        fecore::kStandardList, unexpected, both.ui, both.status));
    engine::EngineServices services;  // the job draws into its CAD file
    both.run_and_open(job, &services);
    const engine_test::Job& ran = both.ran;
    EXPECT_EQ(ran.ran.result.exit_code, 0) << ran.ran.listing;
    std::vector<std::string> engine_left;
    for (const std::string& line : testing_support::lines_of(ran.ran.listing)) {
      const std::size_t at = line.find("LEFT UNREAD: ");
      if (at != std::string::npos) engine_left.push_back(line.substr(at + 13));
    }
    EXPECT_EQ(engine_left, c.left) << ran.ran.listing;
    c.engine_holds(ran.job);

    ASSERT_TRUE(both.opened);
    std::vector<std::string> front_end_left;
    const std::string named = "These values are left unread and will be ignored : ";
    for (const auto& shown : both.ui.shown) {
      const std::size_t at = shown.text.find(named);
      if (at == std::string::npos) continue;
      const std::size_t from = at + named.size();
      front_end_left.push_back(shown.text.substr(from, shown.text.find(" \r", from) - from));
    }
    EXPECT_EQ(front_end_left, c.left);
    ASSERT_GE(both.loaded.NoOfSteeringPaths(), 1);
    c.front_end_holds(both.loaded);
  }
}

// Numbers joined by commas past those a command takes ("PV 2,5": 2.5, or 2
// and 5?): the engine refuses the line, naming the word, and Kurvomnu leaves
// the line out of the job it opens, naming it, where either took 2 and left 5.
TEST(BothReaders, RefuseNumbersJoinedByCommasPastThoseACommandTakes) {
  const struct Case {
    std::string line;
    std::string word;
    std::string command;  // as Kurvomnu names it
  } cases[] = {
      {"PV 2,5", "2,5", "PLOT/VEHICLE"},
      {"SCALE 1,250", "1,250", "SCALE"},
      {"SIZE 840,594,5", "840,594,5", "PLOTTER/SIZE"},
      {"STP 1,000 2,000 45", "", ""},  // thousands grouped: read by both
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string job = "JOB t\n" + c.line + "\n$END\n";
    BothRan both;
    both.run_and_open(job);
    const engine_test::Job& ran = both.ran;
    const std::string refusal =
        "ERROR: " + c.word + " HOLDS MORE NUMBERS THAN THE COMMAND TAKES: A COMMA SEPARATES NUMBERS, THE DECIMAL "
        "SIGN IS A POINT.  COMMAND IGNORED";
    EXPECT_EQ(ran.ran.listing.find(refusal) != std::string::npos, !c.word.empty()) << ran.ran.listing;
    EXPECT_EQ(ran.ran.result.exit_code, c.word.empty() ? 0 : 1);

    bool named = false;
    for (const auto& shown : both.ui.shown)
      named = named || shown.text.starts_with("Inappropriate use of " + c.command + " command detected in line : 2");
    EXPECT_EQ(named, !c.word.empty());
  }
}

#include "frontend/core/jobs/command_lines.hpp"
#include "frontend/core/vehicles/vehicle.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace fecore;

TEST(Classifier, TellsTheCommandOfEveryKindOfLine) {
  struct Case {
    std::string line;
    std::int16_t code;
    std::string argument;
  } cases[] = {
      {"sp 3 l 0.5", kCmdSteeringPath, "3 l 0.5"},
      {"STEERING/PATH", kCmdNotRecognised, ""},
      {"STEERING/PATH\t3 L 0.5", kCmdNotRecognised, ""},  // only a blank ends a keyword
      {"STEERING/PAT 3 L 0.5", kCmdNotRecognised, ""},
      {"STEERING/PATH   ", kCmdSteeringPath, ""},
      {"JOB", kCmdJob, ""},
      {"JOB My job", kCmdJob, "My job"},
      {"$job x", kCmdJob, "x"},
      {"JOBS", kCmdNotRecognised, ""},
      {"END   ", kCmdEnd, ""},
      {"$END", kCmdEnd, ""},
      {"END OF JOB", kCmdNotRecognised, ""},
      {"HELP", kCmdNotRecognised, ""},
      {"HELP   ", kCmdNotRecognised, ""},
      {"HELP ME", kCmdHelp, ""},
      {"h", kCmdHelp, ""},
      {"SV names", kCmdBlank, ""},
      {"STANDARD/VEHICLE LIST", kCmdBlank, ""},
      {"SV LIST X", kCmdStandardVehicle, "LIST X"},
      {"sv Wb-12 ", kCmdStandardVehicle, "Wb-12"},
      {"", kCmdBlank, ""},
      {"   ", kCmdBlank, ""},
      {"   1.5  2.5", kCmdContinuation, "1.5  2.5"},
      {"\t", kCmdContinuation, "\t"},
      {"* a comment", kCmdComment, ""},
      {"PLOT/FILE my?plot layer?1", kCmdPlotFile, "my?plot layer?1"},
      {"PLOT/LABEL", kCmdPlotLabel, ""},
      {"plot/label  Turn 1 ", kCmdPlotLabel, "Turn 1"},
      {"DEFAULT/STATIONERY", kCmdDefaultStationery, ""},
      {"PSP", kCmdPlotSweptPath, ""},
      {"PRINT ", kCmdPrint, ""},
      {"PRINTER", kCmdNotRecognised, ""},
      {"STP 1 2 3", kCmdStartPosition, "1 2 3"},
      {"VEHICLE/UNIT 1 2", kCmdVehicleUnit, "1 2"},
      {"TOLERANCES 1", kCmdTolerances, "1"},
      {"SIZE 420 297", kCmdPlotterSize, "420 297"},
      {"BUS-12", kCmdNotRecognised, ""},
  };
  for (const Case& c : cases) {
    std::string argument = "stale";
    EXPECT_EQ(GetCommandCode(c.line, argument), c.code) << "'" << c.line << "'";
    EXPECT_EQ(argument, c.argument) << "'" << c.line << "'";
  }
}

TEST(Classifier, WordsAreSeparatedByBlanksOnly) {
  const std::string text = "  a   b  ";
  EXPECT_EQ(CountWords(text), 2);
  EXPECT_EQ(GetWord(text, 2), "b");
  EXPECT_EQ(GetWord(text, 3), "");
  EXPECT_EQ(GetWord(text, 0), "");
  EXPECT_EQ(CountWords("a\tb c"), 2);
  EXPECT_EQ(CountWords("   "), 0);
}

TEST(Classifier, NumbersAreReadAsTheEngineReadsThem) {
  struct Case {
    const char* word;
    std::optional<double> value;
  } cases[] = {
      {"5", 5.0},     {".5", 0.5},   {"5.", 5.0},    {"-0.25", -0.25}, {"+3", 3.0},  {"1e3", 1000.0},
      {"1.5E-2", 0.015}, {"", std::nullopt}, {".", std::nullopt}, {"-", std::nullopt}, {"1e", std::nullopt},
      {"1.2.3", std::nullopt}, {"abc", std::nullopt}, {"0x10", std::nullopt}, {"inf", std::nullopt},
      {"1,5", std::nullopt},
      // A number the engine holds in single precision as it is, or refuses.
      {"5-", -5.0}, {"1E39", std::nullopt}, {"1E-400", std::nullopt}, {"1e+", std::nullopt},
      {"E5", std::nullopt}, {"1_5", std::nullopt}, {"nan", std::nullopt}, {"1.5D2", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadNumber(c.word), c.value) << "'" << c.word << "'";
  // The start position is read in double precision, its digits grouped in thousands where they are.
  EXPECT_EQ(ReadNumber("1E39", platform::NumberPrecision::Double), 1e39);
  EXPECT_EQ(ReadNumber("1,000.5", platform::NumberPrecision::Double, platform::Grouping::Thousands), 1000.5);
  EXPECT_EQ(ReadNumber("1000,5", platform::NumberPrecision::Double, platform::Grouping::Thousands), std::nullopt);
  double x = 0;
  double y = 0;
  double bearing = 0;
  EXPECT_TRUE(ParseStartPositionArgs("1,000.5 2000 45", x, y, bearing));
  EXPECT_EQ(x, 1000.5);
  EXPECT_FALSE(ParseStartPositionArgs("1000,5 2000 45", x, y, bearing));
  EXPECT_FALSE(ParseStartPositionArgs("1E300 0 0", x, y, bearing));  // beyond what the outputs write
  EXPECT_FALSE(ParseStartPositionArgs("0 0 3E40", x, y, bearing));
}

TEST(Parsers, ReadTheArgumentsOfTheirCommands) {
  std::int16_t segments = -1, side = -1;
  double friction = -1;
  EXPECT_TRUE(ParseSteeringPathArgs("3 l 0.5", segments, side, friction));
  EXPECT_EQ(segments, 3);
  EXPECT_EQ(side, 1);
  EXPECT_EQ(friction, 0.5);
  EXPECT_FALSE(ParseSteeringPathArgs("3 X 0.5", segments, side, friction));
  EXPECT_FALSE(ParseSteeringPathArgs("3 L", segments, side, friction));
  EXPECT_FALSE(ParseSteeringPathArgs("1.5 R 0.6", segments, side, friction));  // a count is whole
  EXPECT_EQ(segments, 3);

  double r = 7, a = 7, t = 7;
  EXPECT_TRUE(ParseSegmentArgs("-15 90 0", r, a, t));
  EXPECT_EQ(r, -15);
  for (const char* refused : {"15 -90 0", "15 90 -1", "15 90", "15 x 0", "15,5 90 10"}) {
    EXPECT_FALSE(ParseSegmentArgs(refused, r, a, t)) << refused;
  }
  EXPECT_EQ(r, -15) << "a refused text changes nothing";
  EXPECT_TRUE(ParseSegmentArgs("15,90,10", r, a, t));  // a list, as the engine reads it
  EXPECT_EQ((std::vector<double>{r, a, t}), (std::vector<double>{15, 90, 10}));

  std::string file, layer;
  EXPECT_TRUE(ParsePlotFileArgs("my?plot layer?1 extra", file, layer));
  EXPECT_EQ(file, "my plot");
  EXPECT_EQ(layer, "layer 1");
  EXPECT_TRUE(ParsePlotFileArgs("name", file, layer));
  EXPECT_EQ(file, "name");
  EXPECT_EQ(layer, "");

  double scale = -1;
  EXPECT_TRUE(ParseScaleArg("500.5", scale));
  EXPECT_EQ(scale, 500.5);  // as the engine reads it
  EXPECT_TRUE(ParseScaleArg("0.01", scale));
  EXPECT_EQ(scale, 0.01);
  EXPECT_FALSE(ParseScaleArg("abc", scale));
  EXPECT_FALSE(ParseScaleArg("-1", scale));
  EXPECT_EQ(scale, 0.01);
  EXPECT_THROW((void)ParseScaleArg("40000", scale), NumberOverflow);

  std::int16_t f = 9, b = 9, m = 9;
  EXPECT_TRUE(ParsePlotPointsUnit("L R B N - l", 1, f, b, m));
  EXPECT_EQ((std::vector<int>{f, b, m}), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(ParsePlotPointsUnit("L R B N - l", 2, f, b, m));
  EXPECT_EQ((std::vector<int>{f, b, m}), (std::vector<int>{0, 0, 1}));
  EXPECT_FALSE(ParsePlotPointsUnit("L R B N - l", 3, f, b, m));
  EXPECT_FALSE(ParsePlotPointsUnit("L X B", 1, f, b, m));
  EXPECT_TRUE(ParsePlotPointsUnit("L\tR B", 1, f, b, m));  // a tab separates, as the engine reads it
  EXPECT_EQ((std::vector<int>{f, b, m}), (std::vector<int>{1, 2, 3}));

  std::int16_t units = -1;
  double dkp = -1, dt = -1, msa = -1;
  EXPECT_TRUE(ParseVehicleTypeArgs("2 3.5 1.2", units, dkp, dt, msa));
  EXPECT_EQ(units, 2);
  EXPECT_EQ(dkp, 3.5);
  EXPECT_EQ(dt, 1.2);
  EXPECT_EQ(msa, 45);
  EXPECT_TRUE(ParseVehicleTypeArgs("", units, dkp, dt, msa));
  EXPECT_EQ((std::vector<double>{double(units), dkp, dt, msa}), (std::vector<double>{0, 0, 0, 45}));
  EXPECT_FALSE(ParseVehicleTypeArgs("2 x", units, dkp, dt, msa));
  EXPECT_FALSE(ParseVehicleTypeArgs("2 3.5 1.2 45 45", units, dkp, dt, msa));  // a value more than a type holds
  std::string left;
  EXPECT_TRUE(ParseVehicleTypeArgs("2 3.5 1.2 50 45", units, dkp, dt, msa, &left));  // in a job: read, the rest named
  EXPECT_EQ(msa, 50);
  EXPECT_EQ(left, "45");
  EXPECT_FALSE(ParseVehicleTypeArgs("1.5 3.5 1.2", units, dkp, dt, msa));  // a count is whole
  EXPECT_THROW((void)ParseVehicleTypeArgs("40000 1 1", units, dkp, dt, msa), NumberOverflow);

  // The interval as the engine draws at it: a fraction kept, one below 1 m too.
  const std::pair<const char*, double> intervals[] = {{"25", 25}, {"2.5", 2.5}, {"0.5", 0.5}, {"-5", -5}, {"3e9", 3e9}};
  for (const auto& [text, expected] : intervals) {
    double interval = 0;
    EXPECT_TRUE(ParsePlotVehicleArg(text, interval)) << text;
    EXPECT_EQ(interval, expected) << text;
  }
  double interval = 7;
  for (const char* refused : {"1E39", "2.5m", "2.5 5", ""}) EXPECT_FALSE(ParsePlotVehicleArg(refused, interval)) << refused;
  EXPECT_EQ(interval, 7) << "a refused text changes nothing";

  double x = 0, y = 0, z = 0;
  EXPECT_TRUE(ParsePlotterSizeArgs("420 297", x, y));
  EXPECT_FALSE(ParsePlotterSizeArgs("420 -1", x, y));
  EXPECT_TRUE(ParseTemplateArgs("-12.5 0.3", x, y));
  EXPECT_TRUE(ParseStartPositionArgs("-1 -2 270", x, y, z));
  EXPECT_EQ(z, 270);

  std::int16_t code = 0, pp = 0, pi = 0, vp = 0, vi = 0;
  double ax = 0, ay = 0, tx = 0, ty = 0, ang = 0, sc = 0;
  EXPECT_TRUE(ParseStationeryArgs("3 420 297 210 148 0 500 25 2 25 1", code, ax, ay, tx, ty, ang, sc, pp, pi, vp, vi));
  EXPECT_EQ(code, 3);
  EXPECT_EQ(sc, 500);
  EXPECT_EQ(vi, 1);
  EXPECT_FALSE(ParseStationeryArgs("3 420 297 210 148 -1 500 25 2 25 1", code, ax, ay, tx, ty, ang, sc, pp, pi, vp, vi));
  // The code, the pens and the inks are choices: whole numbers.
  EXPECT_FALSE(ParseStationeryArgs("2.5 420 297 210 148 0 500 25 2 25 1", code, ax, ay, tx, ty, ang, sc, pp, pi, vp, vi));
  EXPECT_FALSE(ParseStationeryArgs("3 420 297 210 148 0 500 25 2 25 1.5", code, ax, ay, tx, ty, ang, sc, pp, pi, vp, vi));
  EXPECT_THROW((void)ParseStationeryArgs("3 420 297 210 148 0 500 25 2 25 40000", code, ax, ay, tx, ty, ang, sc, pp,
                                         pi, vp, vi),
               NumberOverflow);
}

// A command's text with more values than it takes: refused where nothing may
// be left (a dialog's own check), read in a job as the engine runs it, the
// values it takes kept and the rest named as written.
TEST(Parsers, TakeTheValuesACommandHoldsAndNameTheRest) {
  struct Case {
    std::string text;
    std::function<bool(std::string_view, std::string*, std::vector<double>&)> parse;
    std::vector<double> taken;
    std::string left;
  };
  const auto scale = [](std::string_view t, std::string* l, std::vector<double>& v) {
    v.assign(1, 0);
    return ParseScaleArg(t, v[0], l);
  };
  const auto interval = [](std::string_view t, std::string* l, std::vector<double>& v) {
    v.assign(1, 0);
    return ParsePlotVehicleArg(t, v[0], l);
  };
  const auto size = [](std::string_view t, std::string* l, std::vector<double>& v) {
    v.assign(2, 0);
    return ParsePlotterSizeArgs(t, v[0], v[1], l);
  };
  const auto segment = [](std::string_view t, std::string* l, std::vector<double>& v) {
    v.assign(3, 0);
    return ParseSegmentArgs(t, v[0], v[1], v[2], l);
  };
  const auto turning = [](std::string_view t, std::string* l, std::vector<double>& v) {
    v.assign(2, 0);
    return ParseTemplateArgs(t, v[0], v[1], l);
  };
  const auto start = [](std::string_view t, std::string* l, std::vector<double>& v) {
    v.assign(3, 0);
    return ParseStartPositionArgs(t, v[0], v[1], v[2], l);
  };
  const auto path = [](std::string_view t, std::string* l, std::vector<double>& v) {
    std::int16_t segments = 0, side = 0;
    double friction = 0;
    const bool read = ParseSteeringPathArgs(t, segments, side, friction, l);
    v = {double(segments), double(side), friction};
    return read;
  };
  const auto stationery = [](std::string_view t, std::string* l, std::vector<double>& v) {
    std::int16_t code = 0, pp = 0, pi = 0, vp = 0, vi = 0;
    double ax = 0, ay = 0, tx = 0, ty = 0, ang = 0, sc = 0;
    const bool read = ParseStationeryArgs(t, code, ax, ay, tx, ty, ang, sc, pp, pi, vp, vi, l);
    v = {double(code), ax, ay, tx, ty, ang, sc, double(pp), double(pi), double(vp), double(vi)};
    return read;
  };
  const Case cases[] = {
      {"250 500", scale, {250}, "500"},
      {"250 2OOO", scale, {250}, "2OOO"},  // a word after the value is not read, as the engine leaves it
      {"250 mm", scale, {250}, ""},        // text after the values is passed over
      {"2 5", interval, {2}, "5"},
      {"2.5 m 5", interval, {2.5}, "5"},
      {"840 594 7", size, {840, 594}, "7"},
      {"840 594 mm", size, {840, 594}, ""},
      {"15 90 10 99", segment, {15, 90, 10}, "99"},
      {"15,90,10,", segment, {15, 90, 10}, ""},  // a comma with no number after it
      {"12.5 0.3 3", turning, {12.5, 0.3}, "3"},
      {"1,000.5 2000 45 9", start, {1000.5, 2000, 45}, "9"},
      {"1000 2000 45 north", start, {1000, 2000, 45}, ""},
      {"3 L 0.5 7", path, {3, 1, 0.5}, "7"},
      {"3 left 0.6", path, {3, 1, 0.6}, ""},  // the side by its first letter, as the engine
      {"3 -1 0.6", path, {3, 1, 0.6}, ""},
      {"3 1 0.6", path, {3, 2, 0.6}, ""},
      // Items are separated by tabs too, as the engine separates them.
      {"3\tR\t0.6", path, {3, 2, 0.6}, ""},
      {"1000\t2000 45\t9", start, {1000, 2000, 45}, "9"},
      {"3 420 297 210 148 0 500 25 2 25 1 7", stationery, {3, 420, 297, 210, 148, 0, 500, 25, 2, 25, 1}, "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<double> values;
    std::string left = "unchanged";
    ASSERT_TRUE(c.parse(c.text, &left, values));
    EXPECT_EQ(values, c.taken);
    EXPECT_EQ(left, c.left);
    // Where nothing may be left, a text with values left is refused.
    EXPECT_EQ(c.parse(c.text, nullptr, values), c.left.empty());
  }
  // A word the command reads is refused as before, values left or not; so
  // are numbers joined by commas past those the command takes ("2,5" may be
  // 2.5), as the engine refuses them.
  std::vector<double> values;
  std::string left;
  for (const char* refused : {"2OOO 500", "15,5 90", "1,250"}) EXPECT_FALSE(scale(refused, &left, values)) << refused;
  EXPECT_FALSE(interval("2,5", &left, values));
  EXPECT_FALSE(segment("15,90,10,5", &left, values));
  EXPECT_FALSE(path("3 R 1,6", &left, values));
  EXPECT_FALSE(path("3,4 R 0.6", &left, values));
  EXPECT_FALSE(path("1.5 R 0.6 7", &left, values));
  EXPECT_FALSE(path("3 X 0.6", &left, values));
  EXPECT_FALSE(start("1000,5 2000 45 9", &left, values));
}

TEST(Parsers, AUnitRecordNeedsSeventeenNumbers) {
  const std::string sixteen = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16";
  VehicleUnitObject unit;
  unit.SetUnitType(3);
  unit.SetVehicleUnitCode(100101);
  EXPECT_FALSE(ParseVehicleUnitArgs(sixteen, unit));
  EXPECT_EQ(unit.FO(), 0);
  ASSERT_TRUE(ParseVehicleUnitArgs(sixteen + " 17", unit));
  EXPECT_EQ(unit.FO(), 1);
  EXPECT_EQ(unit.AL4(), 17);
  EXPECT_EQ(unit.MTA(), 60);
  EXPECT_EQ(unit.UnitType(), 0) << "the unit takes the read unit's type and code";
  EXPECT_EQ(unit.VehicleUnitCode(), 0);
  ASSERT_TRUE(ParseVehicleUnitArgs(sixteen + " 17 18", unit));
  EXPECT_EQ(unit.MTA(), 18);
  // A value more than a unit holds would move the values after it: refused,
  // unless the caller takes the values left (a job's unit, which the engine reads).
  EXPECT_FALSE(ParseVehicleUnitArgs(sixteen + " 17 18 19", unit));
  std::string left = "unchanged";
  ASSERT_TRUE(ParseVehicleUnitArgs(sixteen + " 17 77 7.70 0.00", unit, &left));
  EXPECT_EQ(unit.MTA(), 77);
  EXPECT_EQ(left, "7.70 0.00");
  ASSERT_TRUE(ParseVehicleUnitArgs(sixteen + " 17", unit, &left));
  EXPECT_EQ(left, "");
  left = "unchanged";
  EXPECT_FALSE(ParseVehicleUnitArgs(sixteen + " 17 18 X", unit, &left));  // a word among the values still refuses
  EXPECT_EQ(left, "unchanged");
}

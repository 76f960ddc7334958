// After a turn the vehicle straightens on the exit tangent as a vehicle
// does: every traced point closes on the line it runs on in straight
// running, its sideways steps dying away without a jump and without
// standing still short of the line, and at the tangent's end the result
// table reads as a straight drive's. Over every vehicle of the standard
// library and two of its own (a tridem semi-trailer and a truck with a
// full trailer), both sides of the path, three step sizes and two
// convergence tolerances.

#include "engine/engine_services.hpp"
#include "engine/tests/engine_support.hpp"
#include "engine/tests/swept_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace swept_test;

// The vehicles, by the commands that choose or define them.
struct VehicleCase {
  const char* name;
  const char* commands;
};
const VehicleCase kVehicleCases[] = {
    {"P", "STANDARD/VEHICLE P\n"},
    {"SU", "STANDARD/VEHICLE SU\n"},
    {"CITY_BUS", "STANDARD/VEHICLE CITY-BUS\n"},
    {"WB_12", "STANDARD/VEHICLE WB-12\n"},
    {"WB_15", "STANDARD/VEHICLE WB-15\n"},
    {"WB_19", "STANDARD/VEHICLE WB-19\n"},
    {"WB_20D", "STANDARD/VEHICLE WB-20D\n"},
    {"TridemSemiTrailer",
     "VEHICLE/IDENT TRIDEM SEMI-TRAILER\n"
     "VEHICLE/TYPE 2 1.10 0.15\n"
     "VEHICLE/UNIT 1.20 1.30 1.25 7.85 5.90 5.95 1.30 0 0 53900 53900 0 0 7700 7700 0 0\n"
     "VEHICLE/UNIT 0.90 1.30 1.25 14.60 0 11.70 1.30 1.30 0 53900 53900 53900 0 7700 7700 7700 0\n"},
    {"TruckAndFullTrailer",
     "VEHICLE/IDENT TRUCK AND FULL TRAILER\n"
     "VEHICLE/TYPE 3 1.00 0.15\n"
     "VEHICLE/UNIT 1.20 1.25 1.20 9.50 8.50 5.35 1.30 0 0 53900 53900 0 0 7700 7700 0 0\n"
     "VEHICLE/UNIT 0 1.25 1.20 4.00 3.40 3.40 0 0 0 63000 0 0 0 9000 0 0 0\n"
     "VEHICLE/UNIT 1.00 1.25 1.20 8.00 0 5.35 1.30 0 0 53900 53900 0 0 7700 7700 0 0\n"},
};

// A path and where its exit tangent starts, with the tangent's direction,
// in the path frame.
struct PathCase {
  const char* name;
  std::vector<Segment> segments;
  double x0, y0, dx, dy;
};
const PathCase kPathCases[] = {
    {"QuarterTurn", {{15, 90, 300}}, 15, 15, 1, 0},
    {"HalfTurn", {{15, 180, 300}}, 30, 0, 0, -1},
    {"SCurve", {{20, 90, 0}, {-20, 90, 300}}, 40, 40, 0, 1},
};

struct Steps {
  const char* what;
  float arc_degrees, tangent;  // INTERVAL; 0 for the default steps
};
const Steps kSteps[] = {{"INTERVAL 0.1 0.1", 0.1f, 0.1f}, {"INTERVAL 1 1", 1, 1}, {"default steps", 0, 0}};
const float kConvergence[] = {1.0e-4f, 0.01f};
const int kPathSides[] = {1, -1};

Vehicle vehicle_of(const VehicleCase& c) {
  static std::map<std::string, Vehicle> known;
  auto found = known.find(c.name);
  if (found != known.end()) return found->second;
  TempDir dir;
  engine_test::prepare(dir);
  engine::EngineServices services;
  const engine_test::Job ran = engine_test::run_job(dir, std::string(c.commands) + "$END\n", &services);
  EXPECT_TRUE(ran.job.vehicle.VEHOK) << c.name << "\n" << ran.ran.listing;
  return known.emplace(c.name, ran.job.vehicle).first->second;
}

struct Drive {
  std::vector<WorkRecord> records;
  std::vector<Row> rows;
};

Drive run_of(const Vehicle& v, std::vector<Segment> segments, int side, const Steps& steps, float tol) {
  for (Segment& s : segments) {
    s.arc_interval = steps.arc_degrees;
    s.tangent_interval = steps.tangent;
  }
  SweptRun run(v, make_path(segments, side));
  run.job().tol.TOL1 = tol;
  run.compute(true);
  EXPECT_TRUE(run.job().DONE);
  return {run.records(), rows_of(run.listing.captured())};
}

// The offset fields of a result row with its marks and steering angle:
// what a straight drive repeats in every row.
std::string straight_part(const Row& row) {
  std::ostringstream out;
  out << row.line.substr(5, 9);
  for (const auto& pair : row.pairs) out << " " << pair.first;
  return out.str();
}

void PrintTo(const VehicleCase& c, std::ostream* out) { *out << c.name; }
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class Straightening : public ::testing::TestWithParam<std::tuple<VehicleCase, PathCase>> {};

TEST_P(Straightening, TheVehicleClosesOnItsStraightLineSteadily) {
  const auto& [vc, pc] = GetParam();
  const Vehicle vehicle = vehicle_of(vc);
  const int units = vehicle.NUNITS;
  double arc = 0;
  for (const Segment& s : pc.segments) arc += std::fabs(s.radius) * s.degrees / kDeg;

  constexpr double kSettled = 30.0;      // metres of the tangent before the checks begin
  // A sideways step may exceed the one before by this, and by this part
  // of it: a trailer that swings back to its line after overshooting it
  // gathers sideways speed for a while, smoothly; a jump does not.
  constexpr double kStepGrowth = 2e-4;
  constexpr double kStepGain = 0.05;
  constexpr double kOffLine = 2e-3;      // a point this far off its line must still be moving
  constexpr double kStill = 1e-4;        // ... travelling at least this far sideways over kStillRun metres
  constexpr double kStillRun = 10.0;

  for (const int side : kPathSides)
    for (const Steps& steps : kSteps)
      for (const float tol : kConvergence) {
        const std::string what = std::string(side > 0 ? "right side, " : "left side, ") + steps.what +
                                 ", TOL1 " + std::to_string(tol);
        // Straight running: the offsets of a straight drive's rows (on a
        // segment turning as the last one does, so that they are measured
        // alike), and each traced point's distance to the right of the path.
        const float turn_sign = std::copysign(15.0f, pc.segments.back().radius);
        const Drive straight_drive = run_of(vehicle, {{turn_sign, 0, 20}}, side, steps, tol);
        const Drive turned = run_of(vehicle, pc.segments, side, steps, tol);
        ASSERT_FALSE(straight_drive.records.empty()) << what;
        ASSERT_FALSE(turned.rows.empty()) << what;
        ASSERT_FALSE(straight_drive.rows.empty()) << what;

        // The rows of the tangent's last 10 steps are a straight drive's.
        ASSERT_GT(turned.rows.size(), 10u) << what;
        for (std::size_t k = turned.rows.size() - 10; k < turned.rows.size(); ++k)
          EXPECT_EQ(straight_part(turned.rows[k]), straight_part(straight_drive.rows.front()))
              << what << "\n" << turned.rows[k].line << "\n" << straight_drive.rows.front().line;

        int failures = 0;
        for (int j = 0; j < units && failures < 3; ++j)
          for (std::size_t p = 0; p < kOutputPoints && failures < 3; ++p) {
            const double line = straight_drive.records.front().x[p][size_t(j)];
            // Distance along the tangent and sideways distance off the line.
            std::vector<std::pair<double, double>> track;
            for (const WorkRecord& r : turned.records) {
              const double t = r.distance - arc;
              if (t < kSettled) continue;
              const double across = (r.x[p][size_t(j)] - pc.x0) * pc.dy - (r.y[p][size_t(j)] - pc.y0) * pc.dx;
              track.emplace_back(t, across - line);
            }
            ASSERT_GT(track.size(), 100u) << what;
            const std::string point = what + ", unit " + std::to_string(j + 1) + " point " + std::to_string(p + 1);
            for (std::size_t k = 2; k < track.size() && failures < 3; ++k) {
              const double before = std::fabs(track[k - 1].second - track[k - 2].second);
              const double now = std::fabs(track[k].second - track[k - 1].second);
              if (now > before * (1 + kStepGain) + kStepGrowth) {
                ++failures;
                ADD_FAILURE() << point << ": at " << track[k].first << " m it moves " << now * 1e3
                              << " mm sideways after " << before * 1e3 << " mm";
              }
            }
            // Sideways travel from the track's start, to tell how far the
            // point travels over any kStillRun metres.
            std::vector<double> travelled(track.size(), 0.0);
            for (std::size_t k = 1; k < track.size(); ++k)
              travelled[k] = travelled[k - 1] + std::fabs(track[k].second - track[k - 1].second);
            for (std::size_t k = 0, l = 0; k < track.size() && failures < 3; ++k) {
              while (l < track.size() && track[l].first < track[k].first + kStillRun - 1e-3) ++l;
              if (l == track.size()) break;
              if (std::fabs(track[k].second) > kOffLine && travelled[l] - travelled[k] < kStill) {
                ++failures;
                ADD_FAILURE() << point << ": stands " << track[k].second * 1e3 << " mm off its line from "
                              << track[k].first << " m to " << track[l].first << " m";
              }
            }
          }
      }
}

std::string case_name(const ::testing::TestParamInfo<Straightening::ParamType>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(EveryVehicleAndTurn, Straightening,
                         ::testing::Combine(::testing::ValuesIn(kVehicleCases), ::testing::ValuesIn(kPathCases)),
                         case_name);

}  // namespace

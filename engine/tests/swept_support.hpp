#pragma once
// Running the swept-path computation in-process: vehicles and steering paths
// built in place, an engine of its own with the listing and the screen in
// memory and the work file in a fresh folder, and readers for what it left.

#include "engine/engine.hpp"
#include "engine/mechanics/result_listing.hpp"
#include "engine/mechanics/step_length.hpp"
#include "engine/mechanics/steering_path.hpp"
#include "engine/mechanics/swept_path.hpp"
#include "engine/mechanics/work_file.hpp"
#include "platform/processes/clock.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/text_lines.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace swept_test {

using namespace engine;
using testing_support::TempDir;

inline constexpr double kPi = 3.14159265358979;
inline constexpr double kDeg = 180.0 / kPi;

// A unit with one trailing axle `la` behind its front pivot.
inline VehicleUnit single_axle(float fo, float w, float tr, float lr, float lt, float la) {
  VehicleUnit u;
  u.FO = fo;
  u.W = w;
  u.TR = tr;
  u.LR = lr;
  u.LT = lt;
  u.LA = la;
  u.TS[0] = 600.0f;
  u.AL[0] = 9.0f;
  return u;
}

inline Vehicle make_vehicle(std::vector<VehicleUnit> units, float dkp = 0, float dt = 0) {
  Vehicle v;
  v.VIDENT = "TEST VEHICLE";
  v.NUNITS = static_cast<int>(units.size());
  v.DKP = dkp;
  v.DT = dt;
  float len = 1.0f;
  for (std::size_t j = 0; j < units.size(); ++j) {
    v.unit[j] = units[j];
    len += j + 1 < units.size() ? units[j].LT : units[j].LR;
  }
  v.VEHLEN = len;
  v.VEHOK = true;
  return v;
}

// A rigid truck of wheelbase 6 m with TR 1.25 on a single rear axle.
inline Vehicle rigid_truck(float dkp = 0, float dt = 0) { return make_vehicle({single_axle(1.5f, 1.25f, 1.25f, 9.0f, 0.0f, 6.0f)}, dkp, dt); }

// A rigid truck whose rear group is a tandem of 1.3 m spread centred 6 m
// behind the front axle, tyre stiffness seven times the axle load.
inline Vehicle tandem_truck() {
  VehicleUnit u = single_axle(1.5f, 1.25f, 1.25f, 9.0f, 0.0f, 5.35f);
  u.DA[0] = 1.3f;
  u.TS = {53900.0f, 53900.0f, 0.0f, 0.0f};
  u.AL = {7700.0f, 7700.0f, 0.0f, 0.0f};
  return make_vehicle({u}, 1.0f, 0.15f);
}

// Tractor (LA 4, king pin LT 3.5) and semi-trailer (LA 10), single axles.
inline Vehicle tractor_semi() {
  return make_vehicle({single_axle(1.5f, 1.25f, 1.25f, 4.6f, 3.5f, 4.0f), single_axle(0.9f, 1.25f, 1.25f, 12.0f, 0.0f, 10.0f)});
}

struct Segment {
  float radius, degrees, tangent;
  float arc_interval = 0, tangent_interval = 0;  // INTERVAL in degrees and metres; 0 for the default steps
};

inline SteeringPath make_path(const std::vector<Segment>& segments, int side = 1, float friction = 0.6f) {
  SteeringPath p;
  p.NSEG = static_cast<int>(segments.size());
  p.SIDE = side;
  p.FRICT = friction;
  p.XS[1] = kPathX0;
  p.YS[1] = kPathY0;
  p.BRG[1] = kHalfPi;
  for (int k = 1; k <= p.NSEG; ++k) {
    const Segment& s = segments[static_cast<std::size_t>(k - 1)];
    const auto kk = static_cast<std::size_t>(k);
    p.RAD[kk] = s.radius;
    p.ANG[kk] = s.degrees / kDegreesPerRadian;
    p.TANL[kk] = s.tangent;
    const float r = std::fabs(s.radius);
    p.CINT[kk] = s.arc_interval > 0 ? s.arc_interval / kDegreesPerRadian : STEPLEN(r * p.ANG[kk]) / r;
    p.TINT[kk] = s.tangent_interval > 0 ? s.tangent_interval : STEPLEN(s.tangent);
    place_segment(p, k);
  }
  p.PATHOK = true;
  return p;
}

// An engine of its own with the listing and screen in memory and the work
// file in a fresh folder.
struct SweptRun {
  TempDir dir;
  EngineOptions options;
  MemoryConsole console;
  Listing listing{Listing::InMemory{}};
  platform::FixedClock clock{platform::DateTime{2026, 12, 14, 9, 0, 0, 0}};
  WaitingServices services;
  std::unique_ptr<Engine> engine;

  SweptRun(const Vehicle& v, const SteeringPath& p) {
    EXPECT_TRUE(listing.open(dir.file("KPOUT")));
    engine = std::make_unique<Engine>(options, console, listing, clock, services);
    engine->job.vehicle = v;
    engine->job.path = p;
    EXPECT_TRUE(engine->work_file.open(dir.file("KURVO.WRK"), platform::Form::Binary, platform::Intent::Update));
  }
  JobState& job() { return engine->job; }
  void compute(bool tabulate = false) { SWPATH(*engine, tabulate); }

  std::vector<WorkRecord> records() {
    std::vector<WorkRecord> out;
    EXPECT_TRUE(engine->work_file.rewind());
    WorkRecord r;
    while (read_work_record(engine->work_file, r) == WorkFileStatus::Ok) out.push_back(r);
    return out;
  }
  std::string work_bytes() {
    (void)engine->work_file.close();
    return dir.read("KURVO.WRK");
  }
};

// The rows of the result table: every listing line that begins with a
// position field and a steering angle.
struct Row {
  std::string line;
  double position, steering;
  std::vector<std::pair<double, double>> pairs;
};

using testing_support::lines_of;

// The listing shows records without their carriage-control column.
inline bool is_row(const std::string& line) {
  if (line.size() < 28 || line.find_first_not_of(" 0123456789.-*~^!") != std::string::npos) return false;
  return line[3] == '.' && line[10] == '.';
}

inline std::vector<Row> rows_of(const std::string& listing) {
  std::vector<Row> rows;
  for (const std::string& line : lines_of(listing)) {
    if (!is_row(line)) continue;
    Row r{line, std::stod(line.substr(0, 5)), std::stod(line.substr(7, 7)), {}};
    for (std::size_t at = 15; at + 13 <= line.size(); at += 14)
      r.pairs.emplace_back(std::stod(line.substr(at, 6)), std::stod(line.substr(at + 6, 7)));
    rows.push_back(r);
  }
  return rows;
}

// Midpoint of output points p and p+1 (1-based p) of unit j: the axle centre for points 7 and 8.
inline std::pair<double, double> mid(const WorkRecord& r, int p, int j) {
  const auto a = static_cast<std::size_t>(p - 1), u = static_cast<std::size_t>(j - 1);
  return {(r.x[a][u] + r.x[a + 1][u]) / 2.0, (r.y[a][u] + r.y[a + 1][u]) / 2.0};
}

}  // namespace swept_test

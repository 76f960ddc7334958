// The swept-path computation's inner loop: one step of a 1-, 3- and 11-unit
// vehicle (every unit solved, the nine output points of every unit placed in
// the path frame and packed into a work-file record), and a whole 1 km
// steering path through SWPATH with its work file on disk.

#include "engine/engine.hpp"
#include "engine/mechanics/steering_path.hpp"
#include "engine/mechanics/step_length.hpp"
#include "engine/mechanics/swept_path.hpp"
#include "engine/mechanics/unit_mechanics.hpp"
#include "engine/mechanics/work_file.hpp"
#include "platform/processes/clock.hpp"
#include "platform/tests/temp_dir.hpp"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace engine;

// A prime mover with a tandem drive group, then semi-trailers and trailers
// alternating tandem and single axles: the tyre search has work to do.
Vehicle vehicle_of(int units) {
  Vehicle v;
  v.VIDENT = "BENCHMARK VEHICLE";
  v.NUNITS = units;
  v.DKP = 1.1f;
  v.DT = 0.15f;
  v.VEHLEN = 1.0f;
  for (int j = 0; j < units; ++j) {
    VehicleUnit& u = v.unit[static_cast<std::size_t>(j)];
    const bool tandem = j % 2 == 0;
    u.FO = j == 0 ? 1.2f : 0.9f;
    u.W = 1.3f;
    u.TR = 1.25f;
    u.LR = j == 0 ? 7.0f : 9.0f;
    u.LT = j + 1 < units ? (j == 0 ? 5.9f : 8.0f) : 0.0f;
    u.LA = j == 0 ? 5.3f : 7.0f;
    u.DA[0] = tandem ? 1.3f : 0.0f;
    u.TS = {53900.0f, tandem ? 53900.0f : 0.0f, 0.0f, 0.0f};
    u.AL = {7700.0f, tandem ? 7700.0f : 0.0f, 0.0f, 0.0f};
    v.VEHLEN += j + 1 < units ? u.LT : u.LR;
  }
  v.VEHOK = true;
  return v;
}

void BM_Step(benchmark::State& state) {
  const Vehicle v = vehicle_of(static_cast<int>(state.range(0)));
  const Tolerances tol;
  const float radius = 30.0f;
  const SegmentFrame seg = segment_frame(0.0f, 0.0f, radius, 6.2831855f);
  const SegmentPlacement place{0.0f, 0.0f, 0.0f};
  UnitMechanics m;
  WorkRecord record;
  StepMotion motion;
  motion.arc = true;
  motion.step = 1.0f / radius;
  int steps = 0;
  for (auto _ : state) {
    // Round the circle again from the start now and then, so that every
    // timed step is a step of a real turn.
    if (steps++ % 150 == 0) (void)UNITSET(m, v, 0.6f, 1.0f, seg, true);
    const StepResult r = solve_units(m, v, tol, seg, motion);
    output_points(m, v, place, seg.turn, record);
    benchmark::DoNotOptimize(encode_work_record(record));
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Step)->Arg(1)->Arg(3)->Arg(11);

// Four reverse curves of radius 30 m turning 90 degrees, each followed by
// 78.5 m of tangent: 1005 m of steering path.
SteeringPath kilometre_path() {
  SteeringPath p;
  p.NSEG = 8;
  p.SIDE = 1;
  p.FRICT = 0.6f;
  p.XS[1] = kPathX0;
  p.YS[1] = kPathY0;
  p.BRG[1] = kHalfPi;
  for (int k = 1; k <= p.NSEG; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    p.RAD[kk] = k % 2 == 1 ? 30.0f : -30.0f;
    p.ANG[kk] = 90.0f / kDegreesPerRadian;
    p.TANL[kk] = 78.5f;
    p.CINT[kk] = STEPLEN(30.0f * p.ANG[kk]) / 30.0f;
    p.TINT[kk] = STEPLEN(p.TANL[kk]);
    place_segment(p, k);
  }
  p.PATHOK = true;
  return p;
}

void BM_KilometrePath(benchmark::State& state) {
  testing_support::TempDir dir;
  EngineOptions options;
  MemoryConsole console;
  Listing listing{Listing::InMemory{}};
  const platform::FixedClock clock{platform::DateTime{}};
  WaitingServices services;
  Engine run(options, console, listing, clock, services);
  run.job.vehicle = vehicle_of(static_cast<int>(state.range(0)));
  run.job.path = kilometre_path();
  if (!run.work_file.open(dir.file("KURVO.WRK"), platform::Form::Binary, platform::Intent::Update)) {
    state.SkipWithError("work file");
    return;
  }
  for (auto _ : state) {
    SWPATH(run, false);
    if (!run.job.DONE) {
      state.SkipWithError("computation stopped");
      break;
    }
  }
  state.counters["records"] = run.job.swept.records;
}
BENCHMARK(BM_KilometrePath)->Arg(1)->Arg(3)->Arg(11)->Unit(benchmark::kMillisecond);

}  // namespace

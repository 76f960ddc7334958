// The engine at fine steps: whole runs in-process, each job stepped at
// INTERVAL 0.1 0.1 (ten steps a degree of arc and ten a metre of tangent),
// against the engine of before the vehicle's heading was set from its
// steering angle (bench/baseline/engine_before.hpp: the unit mechanics and
// swept-path computation of that time, the rest of the run today's).
//
// Jobs of several kinds: the four-unit WB-20D round a half turn of 15 m with
// 200 m of tangent, drawn into a DXF file; the WB-15 semi-trailer through a
// reverse curve placed on a bearing, tabulated and drawn; the rigid SU
// through a right turn and a long tangent, tabulated only; turning
// templates of the WB-19 and the WB-20D into a plot-file set.
//
// BM_FineSteps/<job> first runs each engine once untimed (so that neither
// pays for the first touch of its code, data and run folder), then runs the
// engine of today and the engine of before alternately, each first in every other pair, each in a run folder of its
// own, and gives the medians of their processor times (now_ms, before_ms)
// and, today over before, the median of the pairs' ratios (the counter
// cpu_ratio) and the ratio of their sums (ratio). A job that does not run
// cleanly either way fails the benchmark.

#include <algorithm>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/baseline/engine_before.hpp"
#include "bench/engine_job_run.hpp"
#include "bench/large_job.hpp"
#include "bench/run_folder.hpp"
#include "platform/tests/temp_dir.hpp"

namespace {

const char* const kHeader = "SCALE 500\nPLOTTER/SIZE 840 594\nPLOT/VEHICLE 10\n";

const std::string kWb20dHalfTurn = std::string("$JOB FINE STEPS: WB-20D HALF TURN\nPLOT/FILE FINE.DXF\n") + kHeader +
                                   "STANDARD/VEHICLE WB-20D\nSTEERING/PATH 1 R 0.6\n"
                                   "STEERING/SEGMENT 15 180 200\nINTERVAL 0.1 0.1\nPLOT/SWEPT/PATH\n$END\n";

const std::string kWb15ReverseCurve =
    std::string("$JOB FINE STEPS: WB-15 REVERSE CURVE\nPLOT/FILE FINE.DXF\n") + kHeader +
    "START/POSITION 1000.0 2000.0 45.0\nSTANDARD/VEHICLE WB-15\nSTEERING/PATH 2 R 0.6\n"
    "STEERING/SEGMENT 15 90 10\nINTERVAL 0.1 0.1\nSTEERING/SEGMENT -25 45 20\nINTERVAL 0.1 0.1\n"
    "PRINT\nPLOT/SWEPT/PATH\n$END\n";

const std::string kSuLongTangent = "$JOB FINE STEPS: SU AND A LONG TANGENT\nSTANDARD/VEHICLE SU\nSTEERING/PATH 1 L 0.6\n"
                                   "STEERING/SEGMENT 12 90 300\nINTERVAL 0.1 0.1\nPRINT\n$END\n";

const std::string kTemplates = std::string("$JOB FINE STEPS: TEMPLATES\nPLOT/FILE FINE\n") + kHeader +
                               "STANDARD/VEHICLE WB-19\nTEMPLATE 15 0.6\nSTANDARD/VEHICLE WB-20D\nTEMPLATE 15 0.6\n$END\n";

using bench::median;
using bench::RunFolder;

void BM_FineSteps(benchmark::State& state, const std::string& job) {
  const RunFolder now(job);
  const RunFolder before(job);
  std::vector<double> now_cpu, before_cpu, ratios;
  double now_sum = 0, before_sum = 0;
  bool now_first = true;
  engine::bench_run::run_job(now.dir.path());
  bench::baseline::run_engine_before(before.dir.path());
  for (auto _ : state) {
    double t_now = 0, t_before = 0;
    for (int turn = 0; turn < 2; ++turn) {
      if ((turn == 0) == now_first)
        t_now = engine::bench_run::run_job(now.dir.path());
      else
        t_before = bench::baseline::run_engine_before(before.dir.path());
    }
    now_first = !now_first;
    now_sum += t_now;
    before_sum += t_before;
    now_cpu.push_back(t_now);
    before_cpu.push_back(t_before);
    if (t_before > 0) ratios.push_back(t_now / t_before);
  }
  if (!now.ran_cleanly() || !before.ran_cleanly()) {
    state.SkipWithError("the job did not run cleanly");
    return;
  }
  state.counters["now_ms"] = 1e3 * median(now_cpu);
  state.counters["before_ms"] = 1e3 * median(before_cpu);
  state.counters["cpu_ratio"] = median(ratios);
  state.counters["ratio"] = now_sum / before_sum;
  state.counters["pairs"] = static_cast<double>(ratios.size());
}
BENCHMARK_CAPTURE(BM_FineSteps, wb20d_half_turn_dxf, kWb20dHalfTurn)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(BM_FineSteps, wb15_reverse_curve_listing_dxf, kWb15ReverseCurve)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);
BENCHMARK_CAPTURE(BM_FineSteps, su_long_tangent_listing, kSuLongTangent)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(BM_FineSteps, templates_plot_file_set, kTemplates)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

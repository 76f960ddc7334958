// Whole runs of the engine in-process on jobs that write files into shared
// folders, with each folder synced once after all of the run's files in it
// are in place (today), against the syncing of before the folders were
// synced at all (the reference, as the programs did it at commit 5562d33:
// each file's content synced before its rename, no folder ever synced).
//
// The reference is today's program with every fsync of a folder left out:
// this benchmark program defines fsync itself, so that every call of the
// libraries linked into it comes here, counts it, and in the reference's
// turns returns at once for a folder. Everything else of a run (the
// computation, the writing, the temporaries) is the same in both turns, so
// the pairs differ in the folder syncs alone.
//
// Jobs: a turn of the WB-15 drawn into a plot-file set (header, index and
// drawing), with its listing and status file; a turn of the SU drawn into a
// small CAD file (DXF); turning templates of four vehicles into a set of
// several drawings. Each is run once untimed each way, then today and the
// reference alternately (each first in every other pair), each in a run
// folder of its own on the same file system. Counters: the medians of the
// wall times (now_ms, before_ms) and their processor times (now_cpu_ms,
// before_cpu_ms), the median of the pairs' wall-time ratios (wall_ratio)
// and of their processor-time ratios (cpu_ratio), today over the
// reference, and the fsync calls of one run each way (now_fsyncs,
// before_fsyncs). A job that does not run cleanly fails the benchmark.

#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/engine_job_run.hpp"
#include "bench/large_job.hpp"
#include "bench/run_folder.hpp"
#include "platform/tests/temp_dir.hpp"

namespace {

std::atomic<bool> g_reference{false};
std::atomic<int> g_fsyncs{0};

}  // namespace

// Every fsync of the program: counted, and in the reference's turns none of
// a folder.
extern "C" int fsync(int fd) {
  g_fsyncs.fetch_add(1);
  if (g_reference.load()) {
    struct stat st{};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      g_fsyncs.fetch_sub(1);
      return 0;
    }
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

const char* const kHeader = "SCALE 500\nPLOTTER/SIZE 840 594\n";

const std::string kSetJob = std::string("$JOB FOLDER SYNCS: SET\nPLOT/FILE SYNC\n") + kHeader +
                            "STANDARD/VEHICLE WB-15\nSTEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 20\n"
                            "PRINT\nPLOT/SWEPT/PATH\n$END\n";

const std::string kDxfJob = std::string("$JOB FOLDER SYNCS: DXF\nPLOT/FILE SYNC.DXF\n") + kHeader +
                            "STANDARD/VEHICLE SU\nSTEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 20\n"
                            "PLOT/SWEPT/PATH\n$END\n";

const std::string kTemplates = std::string("$JOB FOLDER SYNCS: TEMPLATES\nPLOT/FILE SYNC\n") + kHeader +
                               "STANDARD/VEHICLE SU\nTEMPLATE 15 0.6\nSTANDARD/VEHICLE WB-12\nTEMPLATE 15 0.6\n"
                               "STANDARD/VEHICLE WB-15\nTEMPLATE 15 0.6\nSTANDARD/VEHICLE WB-19\nTEMPLATE 15 0.6\n$END\n";

using bench::median;
using bench::RunFolder;

struct Spent {
  double wall = 0;  // s
  double cpu = 0;   // s of the thread's processor time
  int fsyncs = 0;
};

Spent run(const RunFolder& folder, bool reference) {
  g_reference.store(reference);
  g_fsyncs.store(0);
  const auto start = std::chrono::steady_clock::now();
  const double cpu = engine::bench_run::run_job(folder.dir.path());
  Spent spent{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), cpu, g_fsyncs.load()};
  g_reference.store(false);
  return spent;
}

void BM_FolderSyncs(benchmark::State& state, const std::string& job) {
  const RunFolder now(job);
  const RunFolder before(job);
  const Spent first_now = run(now, false);
  const Spent first_before = run(before, true);
  std::vector<double> now_wall, before_wall, now_cpu, before_cpu, wall_ratios, cpu_ratios;
  bool now_first = true;
  for (auto _ : state) {
    Spent t_now, t_before;
    for (int turn = 0; turn < 2; ++turn) {
      if ((turn == 0) == now_first)
        t_now = run(now, false);
      else
        t_before = run(before, true);
    }
    now_first = !now_first;
    now_wall.push_back(t_now.wall);
    before_wall.push_back(t_before.wall);
    now_cpu.push_back(t_now.cpu);
    before_cpu.push_back(t_before.cpu);
    if (t_before.wall > 0) wall_ratios.push_back(t_now.wall / t_before.wall);
    if (t_before.cpu > 0) cpu_ratios.push_back(t_now.cpu / t_before.cpu);
  }
  if (!now.ran_cleanly() || !before.ran_cleanly()) {
    state.SkipWithError("the job did not run cleanly");
    return;
  }
  state.counters["now_ms"] = 1e3 * median(now_wall);
  state.counters["before_ms"] = 1e3 * median(before_wall);
  state.counters["now_cpu_ms"] = 1e3 * median(now_cpu);
  state.counters["before_cpu_ms"] = 1e3 * median(before_cpu);
  state.counters["wall_ratio"] = median(wall_ratios);
  state.counters["cpu_ratio"] = median(cpu_ratios);
  state.counters["now_fsyncs"] = first_now.fsyncs;
  state.counters["before_fsyncs"] = first_before.fsyncs;
  state.counters["pairs"] = static_cast<double>(wall_ratios.size());
}

}  // namespace

BENCHMARK_CAPTURE(BM_FolderSyncs, set_job, kSetJob)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_FolderSyncs, small_dxf_job, kDxfJob)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_FolderSyncs, templates_set_job, kTemplates)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(5.0)
    ->UseRealTime();

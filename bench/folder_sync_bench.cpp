// Whole runs of the engine in-process on jobs that write files into shared
// folders, with each folder synced once after all of the run's files in it
// are in place (today), against the syncing of before the folders were
// synced at all (the reference, as the programs did it at commit 5562d33:
// each file's content synced before its rename, one sync after another, no
// folder ever synced).
//
// The reference is today's program with every fsync of a folder left out
// and the others made one at a time: this benchmark program defines fsync
// itself, so that every call of the libraries linked into it comes here,
// counts it, and in the reference's turns returns at once for a folder and
// waits for any other sync under way before it starts its own (today's
// program syncs the files it places together, and the folders, all at
// once); it defines sync_file_range too, which does nothing in the
// reference's turns. Everything else of a run (the computation, the
// writing, the temporaries, the status file written before the listing is
// closed) is the same in both turns.
//
// Jobs: a turn of the WB-15 drawn into a plot-file set (header, index and
// drawing), with its listing and status file; a turn of the SU drawn into a
// small CAD file (DXF); turning templates of four vehicles into a set of
// several drawings. Each is run once untimed each way, then today and the
// reference alternately (each first in every other pair), each in a run
// folder of its own on the same file system. Counters: the medians of the
// wall times (now_ms, before_ms) and of the process's processor times, every
// thread's (now_cpu_ms, before_cpu_ms), the median of the pairs' wall-time
// ratios (wall_ratio) and of their processor-time ratios (cpu_ratio), today
// over the reference, and the fsync calls of one run each way (now_fsyncs,
// before_fsyncs). A job that does not run cleanly fails the benchmark.
//
// Figures (wall_ratio and cpu_ratio, today over the reference, each the
// median of a run's pairs; a shared 8-core virtual machine, ext4 on a
// virtio disk). Under a load of 8.5 to 11.4, eight runs one after another,
// the benchmark pinned to four cores, a run of the DXF job taking 3 to 4 ms:
//
//   job                  fsyncs now/before  wall_ratio       cpu_ratio
//   set job              7 / 5              0.89 to 0.92     0.98 to 1.01
//   small DXF job        5 / 3              1.00 to 1.03     1.03 to 1.07
//                                           (median 1.016)
//   templates set job    10 / 8             0.89 to 0.92     0.97 to 0.99
//
// Under a load of about 20 (the machine's processors taken two and a half
// times over, each fsync that needs a journal commit or a cache flush
// taking 2 to 4 ms), the set job took 0.84 to 0.94 and the templates 0.77
// to 0.91, but the small DXF job a median of 1.07 (20 runs, 0.96 to 1.26;
// half within 1.03 to 1.09). Its end has as many rounds of syncs as the
// reference's: the drawing's content (when the drawing is closed), the
// listing's and the status file's contents together (the status file, a
// regular file, is made ready with the listing and renamed after it), and
// the two folders together (the drawing's, the listing's and status
// file's), where the reference had the drawing's, the listing's and the
// status file's contents one after another. What it loses there is most
// likely each round's second sync on a thread of its own, which on a
// machine that busy waits for a processor. Syncing every file and folder
// on the program's own thread instead, one after another, took 1.09 to
// 1.11 under a load of 7 (the folders alone so, 1.02 to 1.05): the threads
// are kept. Syncing the CAD folder with the listing's and status file's
// contents (its drawing is in place by then), so that only the work folder
// is synced at the end, took 1.07 under a load of 20 as well and is not
// done. The drawing's content cannot be synced with the listing's: the end
// of the job writes to the listing and the screen after the drawing is
// closed, and a drawing whose sync fails ends the run there. Each file's
// content is sent to the disk (sync_file_range) before the contents synced
// together are, so that one journal commit takes them all; the reference
// sent none ahead, and here does not either. Whole runs of the program as
// it is started (kurvo, against a build of 5562d33, medians of 40
// interleaved runs each, whose start-up, 140 to 300 ms under a load of 20,
// takes most of their time) took 0.99 and 0.90 times as long for the set
// job and 0.88 and 0.86 for the DXF job: too coarse to tell these apart.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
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
std::mutex g_one_at_a_time;

}  // namespace

// Every fsync of the program: counted, and in the reference's turns none of
// a folder and one at a time.
extern "C" int fsync(int fd) {
  g_fsyncs.fetch_add(1);
  if (g_reference.load()) {
    struct stat st{};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      g_fsyncs.fetch_sub(1);
      return 0;
    }
    const std::lock_guard<std::mutex> hold(g_one_at_a_time);
    return static_cast<int>(::syscall(SYS_fsync, fd));
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

// The reference sent no content to the disk ahead of its syncs.
extern "C" int sync_file_range(int fd, off64_t offset, off64_t count, unsigned int flags) {
  if (g_reference.load()) return 0;
  return static_cast<int>(::syscall(SYS_sync_file_range, fd, offset, count, flags));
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

double process_cpu_seconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct Spent {
  double wall = 0;  // s
  double cpu = 0;   // s of the process's processor time, every thread's
  int fsyncs = 0;
};

Spent run(const RunFolder& folder, bool reference) {
  g_reference.store(reference);
  g_fsyncs.store(0);
  const double cpu_start = process_cpu_seconds();
  const auto start = std::chrono::steady_clock::now();
  (void)engine::bench_run::run_job(folder.dir.path());
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  Spent spent{wall, process_cpu_seconds() - cpu_start, g_fsyncs.load()};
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

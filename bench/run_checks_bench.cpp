// What the file checks of a run cost: whole runs of kurvo as the program it
// is, started by this benchmark, against the reference, a kurvo built from
// an earlier commit (the cache variable KURVO_REFERENCE_KURVO names it;
// configure a second tree at that commit and build its target kurvo).
// Without a reference, today's runs alone are measured.
//
// Jobs, each in a run folder of its own five folders below the temporary
// folder (the folders from / down to it are what every absolute name walks):
// a small DXF job (one vehicle, one turn, drawn into a CAD file), a set job
// (a turn of the WB-15 into a plot-file set, with its listing) and the
// large job of bench/large_job.hpp. Each is run once untimed each way, then
// today's and the reference alternately (each first in every other pair),
// each process pinned to the processor this benchmark may use first.
//
// Counters: the medians of the processes' processor times, user and system
// (now_cpu_ms, before_cpu_ms) and of the pairs' ratios, today over the
// reference (cpu_ratio); and, where strace is there, the system calls of one
// run each way (now_calls, before_calls) and among them those that look up,
// look at and let go of files (openat and openat2, fstat and the other
// newfstatat, close). A run that does not end cleanly fails the benchmark.
//
// Figures against main at 345edf9 (a shared 8-core virtual machine, ext4;
// medians of 30, 20 and 5 pairs; two runs, under a load of 14 to 15 and of
// 18):
//
//   job            calls before/now   open+close+stat before/now       cpu ms before/now         cpu_ratio
//   small DXF job  942 / 605          156+162+302 / 75+83+106          7.32 / 7.02, 8.86 / 8.21  0.97, 0.94
//   set job        1418 / 878         246+258+485 / 123+139+179        7.50 / 6.94, 8.79 / 8.20  0.93, 0.91
//   large job      28755 / 25944      1346+1468+2960 / 666+847+1224    172.6 / 176.1, 198.3 / 199.7  0.99, 1.01
//
// A whole run of the small job takes about 7 ms of processor time either
// way here, most of it the program's start and the engine's own work; the
// look-ups are fewer (the folders before a name reached in one openat2, each
// folder's access list looked at once a run), not the bulk of it.

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/large_job.hpp"
#include "bench/run_folder.hpp"
#include "platform/tests/temp_dir.hpp"

namespace {

#ifndef KURVO_REFERENCE_KURVO
#define KURVO_REFERENCE_KURVO ""
#endif

const char* const kHeader = "SCALE 500\nPLOTTER/SIZE 840 594\n";

const std::string kDxfJob = std::string("$JOB RUN CHECKS: DXF\nPLOT/FILE CHECKS.DXF\n") + kHeader +
                            "STANDARD/VEHICLE SU\nSTEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 20\n"
                            "PLOT/SWEPT/PATH\n$END\n";

const std::string kSetJob = std::string("$JOB RUN CHECKS: SET\nPLOT/FILE CHECKS\n") + kHeader +
                            "STANDARD/VEHICLE WB-15\nSTEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 20\n"
                            "PRINT\nPLOT/SWEPT/PATH\n$END\n";

// A run folder five folders down, laid out as bench::prepare lays one out.
struct DeepRunFolder {
  testing_support::TempDir top;
  std::string path;
  explicit DeepRunFolder(const std::string& job) : path(top.file("projects/roads/2026/junction/run/")) {
    std::filesystem::create_directories(path);
    for (const char* f : {"work", "plot", "cad"}) std::filesystem::create_directory(path + f);
    write("KURVO.INI", "q\nf\n" + path + "\nn\n" + path + "kpout.out\nn\n" + path + "work/\n" +
                           KURVO_SOURCE_DIR "/engine/data/VEHICLES.STD\n" + path + "HELP.TXT\n" + path + "cad/\n" +
                           path + "cad/\n" + path + "cad/\n840 594\n250\nRED BLACK\n");
    write("PLPTHNAM.INI", path + "work/\n" + path + "plot/\n\n");
    write("job.dat", job);
  }
  void write(const std::string& name, const std::string& bytes) const { std::ofstream(path + name) << bytes; }
  [[nodiscard]] bool ran_cleanly() const {
    std::ifstream in(path + "work/job.end");
    std::stringstream end;
    end << in.rdbuf();
    return end.str().find("END OF RUN") != std::string::npos && end.str().find("ABANDONED") == std::string::npos;
  }
};

// The processor this process may use first.
std::size_t first_processor() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return 0;
  for (std::size_t cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &set)) return cpu;
  return 0;
}

// One whole run of `program` in `folder` (under `wrapper` first, when not
// empty): the processor time it took, user and system, in seconds; -1 when
// it did not end with 0.
double run(const std::string& program, const std::string& folder, const std::vector<std::string>& wrapper = {}) {
  std::vector<std::string> words = wrapper;
  for (const std::string& w : {program, std::string("-Ijob.dat"), "-O" + folder + "work/job.out",
                               "-X" + folder + "work/job.end"})
    words.push_back(w);
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first_processor(), &one);
    (void)::sched_setaffinity(0, sizeof one, &one);
    const int null = ::open("/dev/null", O_RDWR);
    if (null < 0 || ::chdir(folder.c_str()) != 0) ::_exit(127);
    for (int fd = 0; fd <= 2; ++fd) (void)::dup2(null, fd);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage used{};
  if (::wait4(pid, &status, 0, &used) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  const auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
  return s(used.ru_utime) + s(used.ru_stime);
}

// The system calls of one run, by name ("total": all of them), as strace
// counts them; empty without strace.
std::map<std::string, double> calls_of(const std::string& program, const std::string& folder) {
  std::map<std::string, double> calls;
  const std::string strace = "/usr/bin/strace";
  if (::access(strace.c_str(), X_OK) != 0) return calls;
  const std::string counted = folder + "calls.txt";
  if (run(program, folder, {strace, "-f", "-c", "-o", counted}) < 0) return calls;
  std::ifstream in(counted);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    // "% time  seconds  usecs/call  calls  [errors]  syscall", and a total line.
    if (w.size() < 5 || w[0].find_first_not_of("0123456789.") != std::string::npos) continue;
    calls[w.back()] = std::stod(w[3]);
  }
  return calls;
}

void count_calls(benchmark::State& state, const std::string& side, const std::map<std::string, double>& calls) {
  if (calls.empty()) return;
  const auto of = [&](const char* name) {
    const auto found = calls.find(name);
    return found == calls.end() ? 0.0 : found->second;
  };
  state.counters[side + "_calls"] = of("total");
  state.counters[side + "_open"] = of("openat") + of("openat2");
  state.counters[side + "_stat"] = of("newfstatat");
  state.counters[side + "_close"] = of("close");
}

void BM_RunChecks(benchmark::State& state, const std::string& job) {
  const std::string now_program = KURVO_ENGINE;
  const std::string before_program = KURVO_REFERENCE_KURVO;
  const bool paired = !before_program.empty();
  DeepRunFolder now(job);
  DeepRunFolder before(job);
  if (run(now_program, now.path) < 0 || (paired && run(before_program, before.path) < 0)) {
    state.SkipWithError("the job did not run cleanly");
    return;
  }
  std::vector<double> now_cpu, before_cpu, ratios;
  bool now_first = true;
  bool clean = true;
  for (auto _ : state) {
    double t_now = 0, t_before = 0;
    for (int turn = 0; turn < (paired ? 2 : 1); ++turn) {
      if ((turn == 0) == now_first)
        t_now = run(now_program, now.path);
      else
        t_before = run(before_program, before.path);
    }
    now_first = !now_first;
    clean = clean && t_now >= 0 && t_before >= 0;
    now_cpu.push_back(t_now);
    if (!paired) continue;
    before_cpu.push_back(t_before);
    if (t_before > 0) ratios.push_back(t_now / t_before);
  }
  if (!clean || !now.ran_cleanly() || (paired && !before.ran_cleanly())) {
    state.SkipWithError("the job did not run cleanly");
    return;
  }
  state.counters["now_cpu_ms"] = 1e3 * bench::median(now_cpu);
  count_calls(state, "now", calls_of(now_program, now.path));
  if (!paired) return;
  state.counters["before_cpu_ms"] = 1e3 * bench::median(before_cpu);
  state.counters["cpu_ratio"] = bench::median(ratios);
  count_calls(state, "before", calls_of(before_program, before.path));
}

}  // namespace

BENCHMARK_CAPTURE(BM_RunChecks, small_dxf_job, kDxfJob)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RunChecks, set_job, kSetJob)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RunChecks, large_job, bench::large_job("CHECKS"))
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

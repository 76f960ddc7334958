// A whole run of the engine on a large job, as kurvo runs it: 56 steering
// paths of three to five segments each, taken by every vehicle of the shipped
// library in turn (the four-unit WB-20D among them), each tabulated (PRINT)
// and drawn into a CAD file (DXF) or a plot-file set; the listing, the work
// file and the output are written to disk. The run is in-process, the screen
// kept in memory and the clock fixed.
//
// Beside the time of the whole run, each iteration runs the same job once
// more untimed as computation alone (no table, nothing drawn, the listing in
// memory): the counter computation_share is that run's elapsed time over the
// whole run's, computation_share_cpu the same for the processor time of the
// thread; the rest of the run is the writing of the listing and outputs.

#include <time.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/large_job.hpp"
#include "engine/commands/command_loop.hpp"
#include "engine/console.hpp"
#include "engine/engine_services.hpp"
#include "engine/listing.hpp"
#include "engine/mechanics/swept_path.hpp"
#include "platform/processes/clock.hpp"
#include "platform/tests/temp_dir.hpp"

namespace {

using bench::large_job;
using bench::prepare;

// The computation alone: every SWPATH without its table, nothing drawn.
class ComputationOnly final : public engine::WaitingServices {
 public:
  void SWPATH(engine::Engine& run, bool) override { engine::SWPATH(run, false); }
};

struct Spent {
  double elapsed = 0;  // s
  double cpu = 0;      // s of the thread's processor time
  Spent& operator+=(const Spent& o) {
    elapsed += o.elapsed;
    cpu += o.cpu;
    return *this;
  }
};

double thread_cpu_seconds() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

Spent run_job(const testing_support::TempDir& dir, engine::Services& services, engine::Listing& listing) {
  engine::EngineOptions options;
  options.arguments = {"-Ijob.dat", "-O" + dir.file("work/job.out"), "-X" + dir.file("work/job.end")};
  options.current_folder = dir.path();
  engine::MemoryConsole console;
  const platform::FixedClock clock(platform::DateTime{2026, 12, 14, 9, 0, 0, 0});
  const auto start = std::chrono::steady_clock::now();
  const double cpu_start = thread_cpu_seconds();
  (void)engine::run_engine(options, console, listing, clock, services);
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          thread_cpu_seconds() - cpu_start};
}

void BM_WholeRun(benchmark::State& state, const std::string& plot_file) {
  const testing_support::TempDir dir;
  prepare(dir);
  dir.write("job.dat", large_job(plot_file));
  Spent whole;
  Spent computation;
  for (auto _ : state) {
    engine::EngineServices services;
    engine::Listing listing;
    whole += run_job(dir, services, listing);
    state.PauseTiming();
    ComputationOnly alone;
    engine::Listing in_memory{engine::Listing::InMemory{}};
    computation += run_job(dir, alone, in_memory);
    state.ResumeTiming();
  }
  const std::string listing = dir.read("work/job.out");
  if (listing.find("ERROR") != std::string::npos || listing.find("RUN ABANDONED") != std::string::npos ||
      dir.read("work/job.end").empty()) {
    state.SkipWithError("the large job did not run cleanly");
    return;
  }
  std::uintmax_t output_bytes = 0;
  for (const char* f : {"cad", "plot"})
    for (const auto& e : std::filesystem::directory_iterator(dir.file(f))) output_bytes += e.file_size();
  state.counters["computation_share"] = computation.elapsed / whole.elapsed;
  state.counters["computation_share_cpu"] = computation.cpu / whole.cpu;
  state.counters["listing_bytes"] = static_cast<double>(listing.size());
  state.counters["output_bytes"] = static_cast<double>(output_bytes);
}
BENCHMARK_CAPTURE(BM_WholeRun, dxf, std::string("LARGE.DXF"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeRun, plot_file_set, std::string("LARGE"))->Unit(benchmark::kMillisecond);

}  // namespace

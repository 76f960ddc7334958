#pragma once
// One whole run of the engine in-process on the job.dat of a run folder (as
// bench::prepare lays it out), as kurvo runs it there, with the clock fixed:
// the processor time of the thread it took. It lies in the engine's own
// namespace, so that the engine of before (bench/baseline/engine_before.hpp),
// which the benchmark build compiles under a namespace of its own, runs its
// own copy of it.

#include <time.h>

#include <string>

#include "engine/commands/command_loop.hpp"
#include "engine/console.hpp"
#include "engine/engine_services.hpp"
#include "engine/listing.hpp"
#include "platform/processes/clock.hpp"

namespace engine::bench_run {

inline double thread_cpu_seconds() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// `folder` ends with a slash; the listing and exit status go into its work/.
inline double run_job(const std::string& folder) {
  EngineOptions options;
  options.arguments = {"-Ijob.dat", "-O" + folder + "work/job.out", "-X" + folder + "work/job.end"};
  options.current_folder = folder;
  MemoryConsole console;
  Listing listing;
  EngineServices services;
  const platform::FixedClock clock(platform::DateTime{2026, 12, 14, 9, 0, 0, 0});
  const double start = thread_cpu_seconds();
  (void)run_engine(options, console, listing, clock, services);
  return thread_cpu_seconds() - start;
}

}  // namespace engine::bench_run

#pragma once
// A run of the engine in-process, as kurvo runs it in its folder, with the
// clock fixed so that its screen and files are the same every time.

#include <string>

#include "engine/commands/command_loop.hpp"
#include "engine/console.hpp"
#include "engine/engine_services.hpp"
#include "engine/listing.hpp"
#include "platform/processes/clock.hpp"
#include "platform/tests/temp_dir.hpp"

namespace bench {

// Runs job.dat of the folder (laid out by prepare) with its listing and
// exit-status file in work/; the text the engine wrote to its screen.
inline std::string run_in_process(const testing_support::TempDir& dir) {
  engine::EngineOptions options;
  options.arguments = {"-Ijob.dat", "-O" + dir.file("work/job.out"), "-X" + dir.file("work/job.end")};
  options.current_folder = dir.path();
  engine::MemoryConsole console;
  engine::Listing listing;
  engine::EngineServices services;
  const platform::FixedClock clock(platform::DateTime{2026, 12, 14, 9, 0, 0, 0});
  (void)engine::run_engine(options, console, listing, clock, services);
  return console.screen();
}

}  // namespace bench

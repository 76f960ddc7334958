#pragma once
// Running the engine in-process for tests: a fresh folder as its current
// folder, the screen and the listing kept in memory, the clock fixed.

#include <string>
#include <string_view>
#include <vector>

#include "engine/commands/command_loop.hpp"
#include "engine/console.hpp"
#include "engine/engine.hpp"
#include "engine/listing.hpp"
#include "engine/services.hpp"
#include "platform/processes/clock.hpp"
#include "platform/processes/exit_codes.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/text_lines.hpp"

namespace engine_test {

using testing_support::TempDir;

inline constexpr platform::DateTime kRunMoment{2026, 12, 14, 9, 5, 7, 0};

struct Ran {
  engine::RunResult result;
  std::string screen;
  std::string listing;       // the listing's bytes
  std::string listing_path;  // the name it was opened with
};

inline engine::EngineOptions options_in(const TempDir& dir, std::vector<std::string> arguments) {
  engine::EngineOptions options;
  options.arguments = std::move(arguments);
  options.current_folder = dir.path();
  options.program_folder = dir.file("fixed-folder");  // missing unless a test makes it
  return options;
}

inline Ran run_kurvo(const engine::EngineOptions& options, std::string typed = {},
                     engine::Services* services = nullptr) {
  engine::MemoryConsole console(std::move(typed));
  engine::Listing listing{engine::Listing::InMemory{}};
  const platform::FixedClock clock(kRunMoment);
  engine::WaitingServices waiting;
  const engine::RunResult result =
      engine::run_engine(options, console, listing, clock, services != nullptr ? *services : waiting);
  return {result, console.screen(), listing.captured(), listing.path()};
}

inline Ran run_kurvo(const TempDir& dir, std::vector<std::string> arguments, std::string typed = {},
                     engine::Services* services = nullptr) {
  return run_kurvo(options_in(dir, std::move(arguments)), std::move(typed), services);
}

// A finished job run in-process, with the job state it left.
struct Job {
  Ran ran;
  engine::JobState job;
  engine::CommandState cmd;
};

// Runs the command file `lines` (each ended by a line end) in `dir`, which
// prepare() has set up, in file mode.
inline Job run_job(const TempDir& dir, const std::string& lines, engine::Services* services = nullptr,
                   std::vector<std::string> arguments = {"-Ij.dat", "-Ol.out", "-Xs.end"}, std::string typed = {}) {
  dir.write("j.dat", lines);
  const engine::EngineOptions options = options_in(dir, std::move(arguments));
  engine::MemoryConsole console(std::move(typed));
  engine::Listing listing{engine::Listing::InMemory{}};
  const platform::FixedClock clock(kRunMoment);
  engine::WaitingServices waiting;
  engine::Engine run(options, console, listing, clock, services != nullptr ? *services : waiting);
  Job job;
  try {
    engine::CMDLOOP(run);
  } catch (const engine::RunEnded& ended) {
    job.ran.result.status = ended.status;
  }
  (void)listing.close();  // in memory: nothing to put in place
  job.ran.result.exit_code = platform::engine_exit_code(job.ran.result.status);
  job.ran.screen = console.screen();
  job.ran.listing = listing.captured();
  job.ran.listing_path = listing.path();
  job.job = run.job;
  job.cmd = run.cmd;
  return job;
}

// A KURVO.INI as the front end writes it, with its folders in `dir`.
inline std::string kurvo_ini(const TempDir& dir, const std::string& help_file = "HELP.TXT") {
  return "q\nf\n" + dir.path() + "\nn\n" + dir.path() + "kpout.out\nn\n" + dir.path() + "work/\n" + dir.path() +
         "VEHICLES.STD\n" + dir.path() + help_file + "\n" + dir.path() + "\n" + dir.path() + "\n" + dir.path() +
         "\nDefault X Dimension of plotter = 840  Default Y dimension = 594\nDefault plot Scale = 250\nRED BLACK\n";
}

// A folder with a KURVO.INI whose work folder exists and the standard vehicle library.
inline void prepare(const TempDir& dir) {
  dir.write("KURVO.INI", kurvo_ini(dir));
  std::filesystem::create_directory(dir.file("work"));
  std::filesystem::copy_file(KURVO_SOURCE_DIR "/engine/data/VEHICLES.STD", dir.file("VEHICLES.STD"));
}

using testing_support::lines_of;

// `text` starting in column `col`.
inline std::string at(int col, const std::string& text) { return std::string(static_cast<size_t>(col - 1), ' ') + text; }

// A screen record as shown: without its carriage-control column.
inline std::string shown(std::string_view record) { return std::string(record.substr(1)); }

// The listing lines written for the last command echoed as `command` (its
// messages), up to the next echo or the end of the run.
inline std::vector<std::string> messages_after(const std::string& listing, const std::string& command) {
  const std::vector<std::string> lines = lines_of(listing);
  size_t at_echo = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "***** " + command) at_echo = i;
  }
  std::vector<std::string> found;
  for (size_t i = at_echo + 1; i < lines.size(); ++i) {
    if (lines[i].rfind("***** ", 0) == 0 || lines[i].find("***  PROGRAM  ZELVO: END OF RUN") != std::string::npos)
      break;
    if (!lines[i].empty()) found.push_back(lines[i]);
  }
  return found;
}

// The listing's line for a command given before the commands it needs.
inline const std::string kOutOfOrder =
    "ERROR: COMMAND OUT OF ORDER. MAY BE DUE TO PREVIOUS COMMAND NOT BEING ACCEPTED";

}  // namespace engine_test

#pragma once
// In-process runs of the engine for the fuzz targets: a fresh folder for
// every input, holding a KURVO.INI whose folders are relative to it, the
// shipped vehicle library, a work folder and a path table; the screen and the
// listing kept in memory, the clock fixed, the engine's own services.

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/commands/command_loop.hpp"
#include "engine/console.hpp"
#include "engine/engine_services.hpp"
#include "engine/listing.hpp"
#include "platform/processes/clock.hpp"
#include "platform/tests/temp_dir.hpp"

namespace fuzzing {

// Settings with every folder relative to the run's folder.
inline constexpr std::string_view kKurvoIni =
    "q\nf\n./\nn\nkpout.out\nn\nwork/\nVEHICLES.STD\nHELP.TXT\n./\n./\n./\n"
    "Default X Dimension of plotter = 840  Default Y dimension = 594\nDefault plot Scale = 250\nRED BLACK\n";

// A job that reads the library every way.
inline constexpr std::string_view kLibraryJob =
    "STANDARD/VEHICLE NAMES\nSTANDARD/VEHICLE LIST\nSTANDARD/VEHICLE WB-15\n"
    "STEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 20 45 5\nPRINT\nSTANDARD/VEHICLE NONE\n$END\n";

// The shipped vehicle library, read once.
inline const std::string& shipped_library() {
  static const std::string bytes = testing_support::TempDir::read_file(KURVO_SOURCE_DIR "/engine/data/VEHICLES.STD");
  return bytes;
}

// Files the process writes may grow to 4 MB, as if the disk were that small
// (the fuzzer's own log stays far below): a job asking for kilometres of
// path then meets the engine's own error for a work file that cannot be
// written, rather than filling the disk for minutes. Set once a process.
inline void limit_file_size() {
  static const bool limited = [] {
    constexpr rlim_t kMaxFileBytes = rlim_t{4} << 20;
    (void)std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    limit.rlim_cur = std::min(limit.rlim_max, kMaxFileBytes);
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }();
  (void)limited;
}

class RunFolder {
 public:
  // The standard folder; each named file then replaces or adds a file.
  RunFolder() {
    limit_file_size();
    std::filesystem::create_directory(dir_.file("work"));
    std::filesystem::create_directory(dir_.file("plot"));
    dir_.write("KURVO.INI", std::string(kKurvoIni));
    dir_.write("VEHICLES.STD", shipped_library());
    dir_.write("HELP.TXT", "HELP\n A help text.\n");
    dir_.write("PLPTHNAM.INI", dir_.file("work/") + "\n" + dir_.file("plot/") + "\n\n");
  }
  void write(const std::string& name, std::string_view bytes) const { dir_.write(name, std::string(bytes)); }

  // Runs the engine with `arguments` and `typed` as the keyboard's lines;
  // returns the screen, then the listing.
  std::string run(std::vector<std::string> arguments, std::string typed = {}) const {
    engine::EngineOptions options;
    options.arguments = std::move(arguments);
    options.current_folder = dir_.path();
    options.program_folder = dir_.file("fixed/");
    engine::MemoryConsole console(std::move(typed));
    engine::Listing listing{engine::Listing::InMemory{}};
    const platform::FixedClock clock(platform::DateTime{2026, 12, 14, 9, 5, 7, 0});
    engine::EngineServices services;
    (void)engine::run_engine(options, console, listing, clock, services);
    return console.screen() + listing.captured();
  }

 private:
  testing_support::TempDir dir_;
};

inline std::string_view bytes_of(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzzing

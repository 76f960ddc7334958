#pragma once
// A started engine for the vehicle routines, without a command file: a fresh
// folder as its current folder (holding VEHICLES.STD when a test writes one),
// the listing and the screen kept in memory, the clock fixed.

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/tests/engine_support.hpp"

namespace engine_test {

struct VehicleRun {
  TempDir dir;
  engine::EngineOptions options = options_in(dir, {});
  engine::MemoryConsole console;
  engine::Listing listing{engine::Listing::InMemory{}};
  platform::FixedClock clock{kRunMoment};
  engine::WaitingServices services;
  engine::Engine run{options, console, listing, clock, services};

  explicit VehicleRun(const std::string& library = {}) {
    (void)listing.open("kpout.out");
    run.job.RUNDAT = "14/12/2026";
    run.job.VEHFIL = run.job.VEHFI0 = "VEHICLES.STD";
    if (!library.empty()) dir.write("VEHICLES.STD", library);
  }

  // The listing and the screen as lines, without their carriage control.
  [[nodiscard]] std::vector<std::string> listed() const { return lines_of(listing.captured()); }
  [[nodiscard]] std::vector<std::string> shown() const { return lines_of(console.screen()); }

  // Runs `step`; the run's status when it ended the run, nothing when it returned.
  template <typename Step>
  std::optional<int> ends(Step step) {
    try {
      step();
    } catch (const engine::RunEnded& ended) {
      return ended.status;
    }
    return std::nullopt;
  }
};

}  // namespace engine_test

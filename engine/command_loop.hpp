#pragma once
// CMDLOOP, the engine's main routine: start-up, banner, then one command
// record after another until $END, the end of the input or a fatal condition.

#include "engine/console.hpp"
#include "engine/engine.hpp"
#include "engine/listing.hpp"
#include "engine/services.hpp"
#include "platform/clock.hpp"

namespace engine {

// How a run ended.
struct RunResult {
  int status = 0;     // -1 for an abandoned run, else the number of rejected commands
  int exit_code = 0;  // the process exit code for that status
};

// Runs the engine from its start-up to its end of run.
[[nodiscard]] RunResult run_engine(const EngineOptions& options, Console& console, Listing& listing,
                                   const platform::Clock& clock, Services& services);

// The command loop of a started engine; it returns only by the end of run.
[[noreturn]] void CMDLOOP(Engine& run);

}  // namespace engine

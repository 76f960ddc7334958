#pragma once
// KPINIT, the engine's start-up: where the commands come from and where the
// listing, the exit-status file and the work file go, from KPPARAM, KPRUN.DAT,
// the command line, KURVO.INI and, for names still blank, questions on the
// console.

#include <string>
#include <vector>

namespace engine {

class Engine;

// The command line split into its items as the engine reads them: at most
// five blank-separated items.
[[nodiscard]] std::vector<std::string> command_line_items(const std::vector<std::string>& arguments);

// Runs the whole start-up; a failure ends the run through ENDRUN.
void KPINIT(Engine& run);

}  // namespace engine

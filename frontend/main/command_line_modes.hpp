#pragma once
// The front end's command-line modes, run without the main window:
//   -s<file>   writes the settings report to <file> (quotes allowed; a relative
//              name is taken from the current folder); a file that cannot be
//              written is told of
//   -i<job>    runs the engine on a job, hidden, and waits for it; an
//              argument that holds a blank is refused and nothing is run
// The mode is the first two characters, in any case, of a command line
// longer than two characters; anything else does nothing.

#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/application/ui.hpp"
#include "frontend/main/settings_source.hpp"

namespace femain {

// `arguments` are the program's own arguments; the command line is them
// joined by blanks. The engine is given the items of the command line, its
// file names made absolute against the folder Kurvomnu was started from (see
// EngineArguments). Gives the program's exit code: in the engine mode the
// engine's own (255 when it could not be run); in the report mode 0 when the
// report was written whole, 1 otherwise; else 0.
int RunKurvoFromCommandLine(const std::vector<std::string>& arguments, SettingsSource& settings,
                            fecore::MessageUi& ui);

// The engine's arguments for a command line: its items, split at blanks as
// the engine splits them, with the file names of -I, -O and -X and a bare
// job file name taken against `start_folder` when they are relative (the
// engine runs in its own folder). A blank of the folder is written "?", as
// every blank of a file name on the engine's command line.
[[nodiscard]] std::vector<std::string> EngineArguments(const std::vector<std::string>& arguments,
                                                       const std::string& start_folder);

// Writes the report; a failure is shown ("Error in OutputSettingsToFile:")
// and gives false.
[[nodiscard]] bool OutputSettingsToFile(const std::string& file, const SettingsValues& values, fecore::MessageUi& ui);

}  // namespace femain

#pragma once
// The front end's command-line modes, run without the main window:
//   -s<file>   writes the settings report to <file> (quotes allowed; a relative
//              name is taken from the current folder); a file that cannot be
//              written is told of
//   -i<job>    runs the engine on a job, hidden, and waits for it; an
//              argument that holds a blank is refused and nothing is run
// The mode is the first two characters, in any case, of the command line.
// A command line that is not understood (another mode, a mode without its
// file name, an item the engine does not take) is told on standard error
// with the usage, and nothing is run.

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/application/ui.hpp"
#include "frontend/main/settings_source.hpp"

namespace femain {

// How Kurvomnu is started, told with a command line it does not understand.
inline constexpr std::string_view kUsage = "usage: Kurvomnu [-s<reportfile> | -I<job> -O<listing> -X<statusfile>]";

// What of the command line is not understood ("-x" is not understood, -I
// needs the job file's name); empty when all of it is.
[[nodiscard]] std::string CommandLineProblem(const std::vector<std::string>& arguments);

// `arguments` are the program's own arguments; the command line is them
// joined by blanks. The engine is given the items of the command line, its
// file names made absolute against the folder Kurvomnu was started from (see
// EngineArguments). Gives the program's exit code: in the engine mode the
// engine's own (255 when it could not be run); in the report mode 0 when the
// report was written whole, 1 otherwise. A command line that is not
// understood is told on `errors` and gives 1 (255 in the engine mode); so is
// the reason of an engine run that was abandoned or could not be started.
int RunKurvoFromCommandLine(const std::vector<std::string>& arguments, SettingsSource& settings,
                            fecore::MessageUi& ui, std::ostream& errors = std::cerr);

// The engine's arguments for a command line: its items, split at blanks as
// the engine splits them (a switch written apart from its value, "-I job",
// is taken as one item, "-Ijob"), with the file names of -I, -O and -X and a bare
// job file name taken against `start_folder` when they are relative (the
// engine runs in its own folder). A blank of the folder is written "?", as
// every blank of a file name on the engine's command line.
[[nodiscard]] std::vector<std::string> EngineArguments(const std::vector<std::string>& arguments,
                                                       const std::string& start_folder);

// Writes the report; a failure is shown ("Error in OutputSettingsToFile:")
// and gives false.
[[nodiscard]] bool OutputSettingsToFile(const std::string& file, const SettingsValues& values, fecore::MessageUi& ui);

}  // namespace femain

#pragma once
// The front end's command-line modes, run without the main window:
//   -s<file>   writes the settings report to <file> (a full name; quotes allowed)
//   -i<job>    runs the engine on a job, hidden, and waits for it
// The mode is the first two characters, in any case, of a command line
// longer than two characters; anything else does nothing.

#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/application/ui.hpp"
#include "frontend/main/settings_source.hpp"

namespace femain {

// `arguments` are the program's own arguments; the command line is them
// joined by blanks. The engine is given the arguments unchanged. Gives the
// program's exit code (0).
int RunKurvoFromCommandLine(const std::vector<std::string>& arguments, SettingsSource& settings,
                            fecore::MessageUi& ui);

// Writes the report; a failure is shown ("Error in OutputSettingsToFile:").
void OutputSettingsToFile(const std::string& file, const SettingsValues& values, fecore::MessageUi& ui);

}  // namespace femain

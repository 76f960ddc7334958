#pragma once
// What Kurvomnu hands over to once its settings stand: the main window of an
// interactive run and the command-line modes.

#include <string>
#include <vector>

#include "frontend/core/application/app_settings.hpp"
#include "frontend/core/application/ui.hpp"

class QWidget;

namespace kurvomnu {

// Shows the main window, which takes over the splash window (it redraws it
// once more and closes it when its opening work is done); returns when the
// main window has been closed.
int ShowMainWindow(fecore::AppSettings& settings, fecore::MessageUi& ui, QWidget* splash);

// The command-line modes, given the arguments as they came.
int RunKurvoFromCommandLine(fecore::AppSettings& settings, const std::vector<std::string>& arguments,
                            fecore::MessageUi& ui);

}  // namespace kurvomnu

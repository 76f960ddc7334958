// The main window and the command-line modes are not built yet: the start
// ends once the settings are written.
// TODO(29): replaced by the main window's entry points.

#include <QWidget>

#include "frontend/app/entry.hpp"

namespace kurvomnu {

int ShowMainWindow(fecore::AppSettings&, fecore::MessageUi&, QWidget* splash) {
  if (splash != nullptr) splash->close();
  return 0;
}

int RunKurvoFromCommandLine(fecore::AppSettings&, const std::vector<std::string>&, fecore::MessageUi&) { return 0; }

}  // namespace kurvomnu

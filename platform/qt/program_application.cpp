/*
 * Builds the Qt application, then copies the arguments Qt left and sets up the X11 windows.
 */
#include "platform/qt/program_application.hpp"

#include "platform/qt/server_colormap.hpp"
#include "platform/qt/window_fit.hpp"

namespace platform {

ProgramApplication::ProgramApplication(int& argc, char** argv) : app_(argc, argv) {
  // Member initialisation builds app_ first, so argv no longer holds Qt's own options.
  for (int i = 1; i < argc; ++i) arguments_.emplace_back(argv[i]);
  UseServerColormap(app_);
  FitWindowsToScreen(app_);
}

}  // namespace platform

// oskaplot [PLOTNAME [DRAWING [AREAS...]]]: the plot driver. Without
// arguments it shows its run-mode menu; a plot name previews that plot-file
// set at once (see README.md). Its settings, device files and path table
// are read from the current folder.

#include <QApplication>

#include <string>
#include <vector>

#include "platform/interactive.hpp"
#include "plotdriver/core/app/plot_driver.hpp"
#include "plotdriver/qt/qt_kit.hpp"

int main(int argc, char** argv) {
  // Without a display the program still runs: its messages go to standard error.
  if (!platform::runs_interactive() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  int status = 0;
  {
    plotdriver::qt::QtKit kit;
    status = plotdriver::app::run_plot_driver(kit, arguments, "");
  }
  return status;
}

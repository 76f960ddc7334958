// oskaplot [PLOTNAME [DRAWING [AREAS...]]]: the plot driver. Without
// arguments it shows its run-mode menu; a plot name previews that plot-file
// set at once (see README.md). Its settings, device files and path table
// are read from the current folder. Qt's own options ("-platform xcb") may
// stand anywhere on the command line and are Qt's.

#include <QApplication>

#include "platform/qt/program_application.hpp"

#include <cstdio>
#include <string>

#include "platform/processes/command_line.hpp"
#include "platform/processes/exit_codes.hpp"
#include "platform/processes/interactive.hpp"
#include "platform/processes/write_signals.hpp"
#include "plotdriver/core/app/plot_driver.hpp"
#include "plotdriver/qt/qt_kit.hpp"

int main(int argc, char** argv) {
  // A closed pipe or a file-size limit fails a write, which a transfer reports.
  platform::ignore_write_signals();
  const platform::CommandLine line = platform::take_command_line(argc, argv);
  // Everything the plot driver does happens in its window, on someone's
  // choice: without a display there is no one to choose, so it says so and
  // ends rather than wait. A preview that was asked for is not made (status 1).
  if (!platform::runs_interactive()) {
    std::fputs("oskaplot: no display, so the plot driver's window does not open.\n", stderr);
    return line.arguments.empty() ? 0 : 1;
  }
  platform::ProgramApplication program(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  int status = 0;
  {
    plotdriver::qt::QtKit kit;
    // A failure nothing else caught ends the plot driver with a message box
    // and status 1, like a preview that could not be made.
    status = platform::guarded_main(
        "oskaplot", 1, [&] { return plotdriver::app::run_plot_driver(kit, program.arguments(), ""); },
        [&kit](const std::string& text) {
          kit.wmessagebox(plotdriver::kit::BoxButtons::Ok, plotdriver::kit::BoxIcon::Stop, 1, text, "Error");
        });
  }
  return status;
}

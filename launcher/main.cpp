// OskaLaunch: makes sure the plot system's path table lies beside it, then
// starts the plot driver from its own folder with its own arguments and ends.

#include "platform/qt/program_application.hpp"

#include <iostream>
#include <string>
#include <vector>

#include "launcher/launcher_windows.hpp"
#include "launcher/plot_driver_start.hpp"
#include "launcher/ui/qt_windows.hpp"
#include "platform/processes/command_line.hpp"
#include "platform/processes/exit_codes.hpp"
#include "platform/settings/folders.hpp"
#include "platform/processes/interactive.hpp"
#include "platform/processes/write_signals.hpp"

namespace {

// The status of a run that stopped on a failure nothing else caught.
constexpr int kFailedExitCode = 1;

}  // namespace

int main(int argc, char** argv) {
  // A path table that cannot be written whole is told, not a silent end.
  platform::ignore_write_signals();
  // The plot driver gets the command line unchanged, Qt's options with it
  // ("-platform xcb", "-display :1"): it opens where the launcher's windows
  // would, and reads its own arguments as the launcher reads them. Qt's
  // options decide, as for every program, whether windows may open here.
  const std::vector<std::string> args(argv + 1, argv + argc);
  (void)platform::take_command_line(argc, argv);
  const std::string own_folder = platform::installation_folder();
  const std::string data_folder = platform::default_data_folder();
  launcher::DetachedStarter starter;

  // A failure nothing else caught is told like the launcher's other errors,
  // and no plot driver is started.
  const auto guarded = [&](launcher::LauncherWindows& windows) {
    return platform::guarded_main(
        "OskaLaunch", kFailedExitCode,
        [&] { return launcher::run_launcher(args, own_folder, data_folder, windows, starter); },
        [&windows](const std::string& line) { windows.message(line, launcher::kErrorTitle); });
  };
  if (!platform::runs_interactive()) {
    launcher::StreamWindows windows(std::cerr);
    return guarded(windows);
  }
  const platform::ProgramApplication program(argc, argv);
  launcher::QtWindows windows;
  return guarded(windows);
}

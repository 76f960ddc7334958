// OskaLaunch: makes sure the plot system's path table lies beside it, then
// starts the plot driver from its own folder with its own arguments and ends.

#include <QApplication>

#include "platform/qt/server_colormap.hpp"
#include "platform/qt/window_fit.hpp"

#include <iostream>
#include <string>
#include <vector>

#include "launcher/launcher_windows.hpp"
#include "launcher/plot_driver_start.hpp"
#include "launcher/ui/qt_windows.hpp"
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
  // Taken before Qt sees the command line: the plot driver gets it unchanged.
  const std::vector<std::string> args(argv + 1, argv + argc);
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
  QApplication app(argc, argv);
  platform::UseServerColormap(app);
  platform::FitWindowsToScreen(app);
  launcher::QtWindows windows;
  return guarded(windows);
}

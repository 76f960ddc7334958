/*
 * Runs the launcher: makes sure the path table exists, turns the launcher folder into an absolute
 * path, checks that the plot driver is there, and starts it through the given starter. Each
 * failure is shown in a message box and gives status 1; only a started driver gives 0.
 */
#include "launcher/plot_driver_start.hpp"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "launcher/launcher_windows.hpp"
#include "launcher/path_table_setup.hpp"
#include "platform/files/paths.hpp"
#include "platform/processes/process.hpp"

namespace launcher {

StartResult DetachedStarter::start_detached(const std::string& program, const std::vector<std::string>& args,
                                            const std::string& folder) {
  // argv[0] is the program path, followed by the launcher's arguments unchanged.
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  // The platform call returns an error number, zero on success.
  if (const int error = platform::start_detached(argv, folder); error != 0)
    return {false, "Unable to start " + program + ": " + std::strerror(error)};
  return {true, {}};
}

int run_launcher(const std::vector<std::string>& args, const std::string& launcher_folder,
                 const std::string& data_folder, LauncherWindows& windows, ProgramStarter& starter) {
  const EnsureResult table = ensure_path_table(launcher_folder, data_folder, windows);
  if (!table) {
    windows.message(table.error, kErrorTitle);
    return 1;
  }

  // An absolute path: the program is started in its folder and found by
  // nothing else (no search of PATH).
  std::error_code ec;
  // An empty launcher folder, which installation_folder gives when its link cannot be read, stands
  // for the current folder.
  const std::string folder = launcher_folder.empty() ? std::filesystem::current_path(ec).string()
                                                     : std::filesystem::absolute(launcher_folder, ec).string();
  if (ec) {
    windows.message(std::string(kPlotDriverMissing) + ": " + ec.message(), kLauncherTitle);
    return 1;
  }
  const std::string program = platform::join_path(folder, kPlotDriver);
  struct stat st{};
  // Only existence is checked here; a file that cannot run fails in the starter with the system's
  // reason.
  if (::stat(program.c_str(), &st) != 0) {
    windows.message(kPlotDriverMissing, kLauncherTitle);
    return 1;
  }

  const StartResult started = starter.start_detached(program, args, folder);
  if (!started) {
    windows.message(started.error, kLauncherTitle);
    return 1;
  }
  return 0;
}

}  // namespace launcher

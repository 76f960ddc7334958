#include "launcher/plot_driver_start.hpp"

#include <sys/stat.h>

#include "launcher/launcher_windows.hpp"
#include "launcher/path_table_setup.hpp"
#include "platform/paths.hpp"

namespace launcher {

int run_launcher(const std::vector<std::string>& args, const std::string& launcher_folder,
                 const std::string& data_folder, LauncherWindows& windows, ProgramStarter& starter) {
  const EnsureResult table = ensure_path_table(launcher_folder, data_folder, windows);
  if (!table) {
    windows.message(table.error, kErrorTitle);
    return 1;
  }

  const std::string program = platform::join_path(launcher_folder, kPlotDriver);
  struct stat st{};
  if (::stat(program.c_str(), &st) != 0) {
    windows.message(kPlotDriverMissing, kLauncherTitle);
    return 1;
  }

  const StartResult started = starter.start_detached(program, args, launcher_folder);
  if (!started) {
    windows.message(started.error, kLauncherTitle);
    return 1;
  }
  return 0;
}

}  // namespace launcher

#pragma once
// The launcher's run: make sure the path table exists, then start the plot
// driver from the launcher's folder with the launcher's own arguments, and
// end without waiting for it.

#include <string>
#include <string_view>
#include <vector>

namespace launcher {

class LauncherWindows;

inline constexpr std::string_view kPlotDriver = "oskaplot";
inline constexpr std::string_view kPlotDriverMissing = "Unable to find 'oskaplot'";
inline constexpr std::string_view kLauncherTitle = "OSKA";
inline constexpr std::string_view kErrorTitle = "Error";

struct StartResult {
  bool ok = false;
  std::string error;  // the system's reason, empty on success
  explicit operator bool() const { return ok; }
};

// Starts a program without waiting for it: `program` by its path (no shell,
// no search of PATH), `args` as its arguments, in `folder`.
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  virtual StartResult start_detached(const std::string& program, const std::vector<std::string>& args,
                                     const std::string& folder) = 0;
};

// The system's way: a session of its own, reaped when it ends
// (platform::start_detached).
class DetachedStarter final : public ProgramStarter {
 public:
  StartResult start_detached(const std::string& program, const std::vector<std::string>& args,
                             const std::string& folder) override;
};

// The launcher's run; returns its exit status (0 when the plot driver was
// started). `launcher_folder` is the folder of the launcher's program file.
[[nodiscard]] int run_launcher(const std::vector<std::string>& args, const std::string& launcher_folder,
                               const std::string& data_folder, LauncherWindows& windows, ProgramStarter& starter);

}  // namespace launcher

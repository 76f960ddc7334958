#pragma once
// The launcher's windows with a display: Qt message boxes, the folder picker
// and the set-up wizard, each shown modally.

#include "launcher/launcher_windows.hpp"

namespace launcher {

class QtWindows final : public LauncherWindows {
 public:
  void message(std::string_view text, std::string_view title) override;
  bool ask_yes_no(std::string_view text, std::string_view title) override;
  std::string pick_folder(std::string_view description, const std::string& start) override;
  void run_wizard(SetupWizard& wizard) override;
};

}  // namespace launcher

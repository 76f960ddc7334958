#include "frontend/core/application/startup.hpp"

#include <iostream>

#include "frontend/core/application/single_instance.hpp"

namespace fecore {

std::string VersionText(int major, int minor, int revision) {
  return " V" + (major == 0 ? std::string() : std::to_string(major)) + "." + std::to_string(minor) + "." +
         std::to_string(revision);
}

std::string VersionText() { return VersionText(kVersionMajor, kVersionMinor, kVersionRevision); }

bool IsInteractiveRun(const std::vector<std::string>& arguments) {
  for (const std::string& a : arguments)
    if (a.find_first_not_of(' ') != std::string::npos) return false;
  return true;
}

int RunFrontEnd(const std::vector<std::string>& arguments, MessageUi& ui, const FrontEndEntry& entry,
                const AppFolders& folders) {
  const auto lock = ClaimSingleInstance(ui);
  if (!lock) return kRefusedExitCode;
  AppSettings settings(ui, folders);
  if (!settings.ProgramFolderNote().empty()) std::cerr << "Kurvomnu: " << settings.ProgramFolderNote() << '\n';
  if (IsInteractiveRun(arguments)) return entry.interactive ? entry.interactive(settings) : 0;
  return entry.command_line ? entry.command_line(settings, arguments) : 0;
}

}  // namespace fecore

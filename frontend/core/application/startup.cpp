/*
 * Starts the front end: claims the single instance, builds the settings, then hands over to the
 * entry's interactive or command-line function. The mode, the first two characters of the joined
 * arguments, chooses the exit code of a refused start and of a failed settings report.
 */
#include "frontend/core/application/startup.hpp"

#include <iostream>

#include "frontend/core/application/single_instance.hpp"
#include "platform/text/letter_case.hpp"

namespace fecore {

std::string VersionText(int major, int minor, int revision) {
  // VersionText(1, 0, 0) gives " V1.0.0"; a major of 0 drops the number but keeps the point, so
  // (0, 3, 1) gives " V.3.1".
  return " V" + (major == 0 ? std::string() : std::to_string(major)) + "." + std::to_string(minor) + "." +
         std::to_string(revision);
}

std::string VersionText() { return VersionText(kVersionMajor, kVersionMinor, kVersionRevision); }

bool IsInteractiveRun(const std::vector<std::string>& arguments) {
  for (const std::string& a : arguments)
    if (a.find_first_not_of(' ') != std::string::npos) return false;
  return true;
}

std::string CommandLineMode(const std::vector<std::string>& arguments) {
  std::string line;
  // Joining stops once two characters are held: ["-S", "file"] stops at "-S" and yields "-s";
  // ["-"] alone is too short and yields the empty text.
  for (std::size_t i = 0; i < arguments.size() && line.size() < 2; ++i) line += (i > 0 ? " " : "") + arguments[i];
  return line.size() >= 2 ? platform::to_lower(line.substr(0, 2)) : std::string();
}

int RunFrontEnd(const std::vector<std::string>& arguments, MessageUi& ui, const FrontEndEntry& entry,
                const AppFolders& folders) {
  const std::string mode = CommandLineMode(arguments);
  const auto lock = ClaimSingleInstance(ui);
  if (!lock) return mode == "-i" ? kEngineNotRunExitCode : kRefusedExitCode;
  AppSettings settings(ui, folders);
  if (!settings.ProgramFolderNote().empty()) std::cerr << "Kurvomnu: " << settings.ProgramFolderNote() << '\n';
  if (IsInteractiveRun(arguments)) return entry.interactive ? entry.interactive(settings) : 0;
  const int code = entry.command_line ? entry.command_line(settings, arguments) : 0;
  // The report tells where the folders and files are; when some could not
  // be made, the start failed, whatever the report says.
  if (code == 0 && mode == "-s" && settings.StartFailed()) return kRefusedExitCode;
  return code;
}

}  // namespace fecore

#pragma once
// The start of the front end: one instance per user, the version text, the
// one settings object, then either the interactive run (splash and main
// window) or the command-line modes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/application/app_settings.hpp"
#include "frontend/core/application/ui.hpp"

namespace fecore {

// The front end's version.
inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 0;

// " V" and the version: the major number without leading zeros (nothing
// when it is 0), then the minor and revision numbers (" V3.0.3").
[[nodiscard]] std::string VersionText(int major, int minor, int revision);
// The version text of this front end.
[[nodiscard]] std::string VersionText();

// True when the arguments hold nothing but blanks: an interactive run.
[[nodiscard]] bool IsInteractiveRun(const std::vector<std::string>& arguments);

// The command-line mode: the first two characters, in lower case, of the
// command line (the arguments joined by blanks): "-s", "-i", or what else
// they are; empty for a shorter command line.
[[nodiscard]] std::string CommandLineMode(const std::vector<std::string>& arguments);

// What the front end does once its settings stand.
struct FrontEndEntry {
  // The splash and the main window; returns when the main window is closed.
  std::function<int(AppSettings&)> interactive;
  // The command-line modes, given the arguments as they came.
  std::function<int(AppSettings&, const std::vector<std::string>& arguments)> command_line;
};

// Exit code of a start refused because another instance runs, and of a
// settings report written while the start could not make every folder or
// settings file.
inline constexpr int kRefusedExitCode = 1;
// Exit code of the engine mode when the engine could not be run (refused
// starts included): that of an abandoned run.
inline constexpr int kEngineNotRunExitCode = 255;

// Refuses a second instance (nothing else is done then), makes the settings
// object and hands over to the interactive run or the command-line modes.
int RunFrontEnd(const std::vector<std::string>& arguments, MessageUi& ui, const FrontEndEntry& entry,
                const AppFolders& folders = AppFolders::FromSystem());

}  // namespace fecore

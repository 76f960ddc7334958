#pragma once
// The plot driver's start-up inputs: its settings file "oskadata" and its
// command line.

#include <string>
#include <string_view>
#include <vector>

#include "plotdriver/core/app/session.hpp"

namespace plotdriver::app {

inline constexpr std::string_view kSettingsFile = "oskadata";
inline constexpr int kMaxDescriptions = 20;
inline constexpr int kMaxPens = 20;
// Millimetres to tenths of a point.
inline constexpr double kPenWidthScale = 28.346458;

// The settings from the lines of a settings file (all lines, comments
// included); settings the lines do not reach keep their defaults.
[[nodiscard]] Settings read_settings(const std::vector<std::string>& lines);

// oz_configure: the settings from "oskadata" in `folder` (letter case
// ignored when the exact name is missing); the defaults when there is none.
// The file steers the plot driver, so one of another user's (not root's or
// the installer's), or a pipe or device under its name, is not read: the
// defaults are taken and `not_read`, when given, says why.
[[nodiscard]] Settings oz_configure(const std::string& folder, std::string* not_read = nullptr);

// The lines of a text (LF or CR LF).
[[nodiscard]] std::vector<std::string> text_lines(std::string_view text);

// The command line (the program's arguments joined by blanks) into the
// selection table: plot name, drawing for every slot, area list.
void read_command_line(const std::vector<std::string>& arguments, Selection& selection);

}  // namespace plotdriver::app

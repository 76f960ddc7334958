#pragma once
// The settings report: the program's folders and files in 21 lines, written
// to a file by the command-line mode "-s" and shown in the settings dialog.

#include <string>
#include <vector>

#include "frontend/main/settings_source.hpp"

namespace femain {

// The 21 lines; the first ends with the date and time given.
[[nodiscard]] std::vector<std::string> SettingsReportLines(const SettingsValues& values, const std::string& date_time);

// The lines joined with line ends, one after the last: the settings dialog's text.
[[nodiscard]] std::string SettingsText(const SettingsValues& values);

// The machine's date and time of day in the user's short date and time format.
[[nodiscard]] std::string CurrentDateTimeText();

}  // namespace femain

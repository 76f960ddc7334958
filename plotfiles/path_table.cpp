/*
 * Reads the three-folder path table and gives its file name for each build profile.
 * read_path_table finds the file without regard to case, opens it to be read as a steering file,
 * then takes its first three lines in turn. Each line is checked for length and control characters
 * before its trailing blanks are trimmed and a slash is added. The caller's table is assigned only
 * after all three lines pass.
 */
#include "plotfiles/path_table.hpp"

#include <algorithm>
#include <cerrno>

#include "platform/files/file_read.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/record_file.hpp"

namespace plotfiles {

const char* path_table_file_name(BuildProfile profile) {
  return profile == BuildProfile::PlotDriver ? "plpthnam.ini" : kPathTableFile;
}

namespace {

// Tab is allowed inside a folder line; every other byte below 0x20, and DEL, counts as a control
// character.
bool is_control(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u < 0x20 && c != '\t') || u == 0x7F;
}

}  // namespace

PathTableStatus read_path_table(const std::string& path, PathTable& table, std::string* cause) {
  const auto found = platform::find_existing_nocase(path);
  if (!found) return PathTableStatus::Missing;
  platform::RecordFile file;
  if (const platform::FileResult opened = file.open(*found, platform::Form::Text, platform::Intent::ReadSteering);
      !opened) {
    const int err = opened.number;
    // A name that is gone, or turns out to be a folder, between the lookup and the open counts as
    // Missing, not Refused.
    if (err == ENOENT || err == EISDIR || err == ENOTDIR) return PathTableStatus::Missing;
    if (cause != nullptr) *cause = platform::not_read_message(*found, err);
    return PathTableStatus::Refused;
  }

  const auto unreadable = [cause](std::string why) {
    if (cause != nullptr) *cause = std::move(why);
    return PathTableStatus::Unreadable;
  };
  std::string folders[3];
  int number = 0;
  for (auto& folder : folders) {
    std::string line;
    ++number;
    // Asking for one character more than kFolderField lets the check below see an over-long line
    // and refuse it.
    const platform::FileResult read = file.read_line(line, kFolderField + 1);
    // Ending before the third line gives Unreadable with an empty cause, the case where no reason
    // is reported.
    if (read.at_end()) return unreadable({});
    if (!read)
      return unreadable("LINE " + std::to_string(number) + " CANNOT BE READ:" + platform::error_reason(read.number));
    if (line.size() > kFolderField)
      return unreadable("LINE " + std::to_string(number) + " IS LONGER THAN " + std::to_string(kFolderField) +
                        " CHARACTERS");
    if (std::any_of(line.begin(), line.end(), is_control))
      return unreadable("LINE " + std::to_string(number) + " HOLDS A CONTROL CHARACTER");
    const std::string_view trimmed = platform::trim_trailing_blanks(line);
    folder = platform::with_trailing_slash(trimmed);
  }
  // The table is assigned only here, so any failing line leaves the caller's table as it was.
  table.work_folder = std::move(folders[0]);
  table.plot_folder = std::move(folders[1]);
  table.system_folder = std::move(folders[2]);
  return PathTableStatus::Ok;
}

}  // namespace plotfiles

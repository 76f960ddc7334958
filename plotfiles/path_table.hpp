#pragma once
// The path table: the three folders that the logical-file service puts in
// front of file names, read from the first three lines of a text file in the
// program's current folder (work files, plot files, system files). Lines
// after the third are free text.

#include <cstddef>
#include <string>

#include "plotfiles/logical_names.hpp"

namespace plotfiles {

// Longest folder a line may hold; a longer line is refused, never cut.
inline constexpr std::size_t kFolderField = 255;

struct PathTable {
  std::string work_folder;    // line 1
  std::string plot_folder;    // line 2
  std::string system_folder;  // line 3
};

enum class PathTableStatus {
  Ok,
  Missing,     // no such file
  Refused,     // a file that is not read: another user's, or a pipe, device or socket
  Unreadable,  // fewer than three lines, a read error, or a line that is no folder
};

// The spelling under which the table is written.
inline constexpr const char* kPathTableFile = "PLPTHNAM.INI";

// The table's file name as each program spells it.
[[nodiscard]] const char* path_table_file_name(BuildProfile profile);

// Reads the table from `path`, or from the file of the same folder whose name
// matches it without regard to case. Each folder is its line without trailing
// blanks (blanks inside belong to it), with a "/" added when it has none; an
// empty line is the current folder (""). A line longer than kFolderField or
// holding control characters makes the table unreadable. `table` is changed
// only when the status is Ok. For an unreadable table `cause`, when given,
// says why, unless the file simply has fewer than three lines. The table
// steers where the programs read and write, so it is read only when it is
// this user's, root's or the installer's (platform/files/file_read.hpp);
// for a table refused so `cause` names it, its owner and what to do.
[[nodiscard]] PathTableStatus read_path_table(const std::string& path, PathTable& table,
                                              std::string* cause = nullptr);

}  // namespace plotfiles

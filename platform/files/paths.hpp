#pragma once
// Names and folders as the system uses them on Linux: "/" separators, folders
// that end with "/", names with blanks carried as "?", and files found without
// regard to letter case when the exact spelling is missing.

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/letter_case.hpp"

namespace platform {

// Folder + name, with exactly one "/" between them. An empty folder gives the name.
[[nodiscard]] std::string join_path(std::string_view folder, std::string_view name);

// The folder with a trailing "/" added when it has none (an empty folder stays empty).
[[nodiscard]] std::string with_trailing_slash(std::string_view folder);

// The text without its trailing blanks (blanks and tabs); inner blanks stay.
[[nodiscard]] std::string_view trim_trailing_blanks(std::string_view text);

// The text without the spaces at either end (tabs and inner spaces stay).
[[nodiscard]] std::string trim_spaces(std::string_view text);

// Every "?" turned into a blank: how a name read from a job line or command line is used.
[[nodiscard]] std::string question_to_blank(std::string_view text);
// Every blank turned into "?": how a name is written on a job line or command line.
[[nodiscard]] std::string blank_to_question(std::string_view text);

// True when a name holds a control character (a NUL, a line end, an escape,
// DEL ...). Such a name is never opened or looked for: the C library would
// cut it at a NUL and so reach another file.
[[nodiscard]] bool has_control_character(std::string_view name);

// The text with every control character turned into a blank.
[[nodiscard]] std::string control_to_blank(std::string_view text);

// The path of an existing file named `path`: the exact spelling when it exists,
// else the one entry of the same folder whose name matches without regard to
// case (the first in byte order when several do). Nothing when neither exists.
[[nodiscard]] std::optional<std::string> find_existing_nocase(const std::string& path);

// True when the path names an existing regular file (a folder is not a file).
[[nodiscard]] bool is_regular_file(const std::string& path);

// Why the path names no regular file to read: what the system says of a name
// it cannot look up (missing, a loop of symbolic links, a folder that may not
// be searched), of a folder, or "not a regular file" for a FIFO, a device or
// a socket. Empty for a regular file.
[[nodiscard]] std::string not_a_file_reason(const std::string& path);

// True when the path names an existing folder.
[[nodiscard]] bool is_directory(const std::string& path);

// The folder an environment variable names (HOME, XDG_DATA_HOME,
// KURVO_APPS_DIR ...): its value when that is an absolute path, else empty.
// A relative value is ignored, as the XDG rules say: it would name another
// folder for every program started from another folder.
[[nodiscard]] std::string folder_from_environment(const char* name);

// The user's home folder: $HOME, else the one the user database names
// (empty when neither is an absolute path).
[[nodiscard]] std::string home_folder();

// The fixed program folder, used when the installation folder cannot be
// written: $KURVO_APPS_DIR, else $XDG_DATA_HOME/kurvo, else
// ~/.local/share/kurvo (empty when none of these can be formed). Relative
// values are passed over (folder_from_environment).
[[nodiscard]] std::string fixed_program_folder();

}  // namespace platform

#pragma once
// Settings files of sections and keys ("[Section]" lines, "key=value"
// lines), read and changed the way the system has always treated them:
//   - section and key names match without regard to case; the first match wins;
//   - a value is read with the blanks around it removed and one pair of
//     enclosing double or single quotes taken off, and is cut to 999 bytes;
//   - lines starting with ";" are comments and never match;
//   - a change rewrites only the line of that key ("key=value"); a missing key
//     goes after the last entry of its section, a missing section is added at
//     the end; every other line is kept byte for byte;
//   - the file is written through a temporary file and a rename.
// Files are bytes; LF and CRLF line ends are read alike, new lines end with LF.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_read.hpp"
#include "platform/files/safe_write.hpp"

namespace platform {

// The longest value a read gives back, in bytes.
inline constexpr std::size_t kIniValueLimit = 999;

class IniFile {
 public:
  IniFile() = default;
  explicit IniFile(std::string_view bytes);

  // The value of the key in the first section of that name; nothing when the
  // section or the key is missing. An empty value is a value.
  [[nodiscard]] std::optional<std::string> get(std::string_view section, std::string_view key) const;

  void set(std::string_view section, std::string_view key, std::string_view value);

  [[nodiscard]] std::string bytes() const;

 private:
  struct Line {
    std::string text;  // without its line end
    // "\n", "\r\n", "\r" or "" for a last line without an end (a literal's view).
    std::string_view end;
  };
  struct Found {
    std::size_t section = 0;  // index of the "[...]" line
    std::size_t after = 0;    // index behind the section's last entry
    std::optional<std::size_t> key;
  };
  [[nodiscard]] std::optional<Found> find(std::string_view section, std::string_view key) const;
  std::vector<Line> lines_;
};

// Reading a whole file: nothing when it is missing; an error text when it
// exists but cannot be read.
struct IniLoad {
  std::optional<IniFile> file;
  std::string error;
};
[[nodiscard]] IniLoad load_ini_file(const std::string& path, Trust trust = Trust::Named);

// The value of a key of an INI file, or `fallback` when the file, the section
// or the key is missing or the file cannot be read.
[[nodiscard]] std::string ini_string(const std::string& path, std::string_view section, std::string_view key,
                                     std::string_view fallback);

// The whole number a key starts with (optional sign, decimal digits), or
// `fallback` when there is none.
[[nodiscard]] long long ini_int(const std::string& path, std::string_view section, std::string_view key,
                                long long fallback);

// Writes the key into the file, creating the file, the section or the key
// as needed. A file that exists but cannot be read is left alone and reported.
[[nodiscard]] FileResult write_ini_string(const std::string& path, std::string_view section,
                                           std::string_view key, std::string_view value);

}  // namespace platform

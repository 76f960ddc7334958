#pragma once
// The DOGS line-style table DOGLINE.CFG: comment lines begin with "*"; the
// first other line holds the title; each further line holds the line type,
// pen code and ink and the DOGS style name that stands for them.

#include <string>
#include <string_view>

#include "plotlib/devices/dogs_style_table.hpp"

namespace plotlib {

inline constexpr std::string_view kNoDogsStyleFile = "NO DOGS LINE STYLE FILE PRESENT - OSKA LINE STYLES ASSUMED";
inline constexpr std::string_view kDogsStyleFileCorrupt =
    "OSKA TO DOGS LINE STYLE FILE CORRUPT - OSKA LINE STYLES ASSUMED";
inline constexpr std::string_view kInputFileCorrupt = " INPUT FILE CORRUPT";

// The version words of the macro start, without and with the table.
inline constexpr std::string_view kDogsVersionPlain = "3.2   ";
inline constexpr std::string_view kDogsVersionStyles = "4.3   ";

enum class DogsStyleStatus {
  Read,        // the table holds the file's title and entries
  Missing,     // no such file
  CannotOpen,  // the file is there but cannot be opened
  Corrupt,     // a line cannot be read, or more than 100 entries
};

[[nodiscard]] DogsStyleStatus read_dogs_style_table(const std::string& path, DogsStyleTable& table);

// Reads the table of a drawing with DOGS line styles and says what happened
// with the system's message for it (empty when the table was read). `styles`
// is true when the macro ends with the style block.
struct DogsStyleSetup {
  DogsStyleStatus status = DogsStyleStatus::Missing;
  bool styles = false;
  std::string_view version = kDogsVersionPlain;
  std::string_view message;
};
[[nodiscard]] DogsStyleSetup set_up_dogs_styles(const std::string& path, DogsStyleTable& table);

}  // namespace plotlib

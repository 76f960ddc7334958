#pragma once
// Spooling a device file to a printer program: the spooling routines of the
// HP-GL and PostScript writers take three texts, the program and its two
// arguments, and run them through the logical-file service's command
// operation. Each text, trimmed of blanks, is one item of the argument list
// (an empty one is left out), so a blank or any other character in a file
// name stays part of that name and nothing is read by a shell.

#include <string_view>

#include "plotfiles/oskaio.hpp"

namespace plotlib {

[[nodiscard]] plotfiles::OskaioStatus hp_spool(plotfiles::Oskaio& io, std::string_view program, std::string_view a,
                                               std::string_view b);
[[nodiscard]] plotfiles::OskaioStatus pspool(plotfiles::Oskaio& io, std::string_view program, std::string_view a,
                                             std::string_view b);

}  // namespace plotlib

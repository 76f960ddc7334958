#pragma once
// Letter case as every case rule of the system uses it (file names, command
// keywords, vehicle names, plot identifiers): the ASCII letters fold by ASCII
// rules and every other byte stays as it is, whatever the locale. The C
// library's toupper and tolower follow the locale: in Turkish, tolower('I')
// is not 'i'.

#include <string>
#include <string_view>

namespace platform {

[[nodiscard]] constexpr char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
[[nodiscard]] constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The upper-case form of a text (ASCII letters only; other bytes unchanged).
[[nodiscard]] std::string to_upper(std::string_view text);
// The lower-case form of a text (ASCII letters only; other bytes unchanged).
[[nodiscard]] std::string to_lower(std::string_view text);

// True when two texts are the same without regard to case (ASCII letters only).
[[nodiscard]] bool same_nocase(std::string_view a, std::string_view b);

// Order without regard to case (ASCII letters only): true when `a` comes
// before `b`. Texts that differ only in case are equivalent.
[[nodiscard]] bool less_nocase(std::string_view a, std::string_view b);

}  // namespace platform

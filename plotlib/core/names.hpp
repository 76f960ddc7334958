#pragma once
// Text and file-name helpers of the plot driver.

#include <string>
#include <string_view>

namespace plotlib {

// `in` with a to z turned into A to Z, filled with blanks or cut to
// `length` characters.
[[nodiscard]] std::string upcase(std::string_view in, std::size_t length);

// Upper-cases the text in place up to its first blank (80 characters at most).
void hptuc(std::string& text);

// The full name of a file in a folder: the name alone when it is absolute
// or the folder is blank, else folder and name joined by one "/". Trailing
// blanks of the folder do not count.
[[nodiscard]] std::string setful(std::string_view folder, std::string_view name);

// 1 when the folder, without its trailing blanks, ends with "/"; else 0.
[[nodiscard]] int ckpath(std::string_view folder);

// The position (1-based) of the first non-blank character; 0 when all blank.
[[nodiscard]] int fstr(std::string_view text);

}  // namespace plotlib

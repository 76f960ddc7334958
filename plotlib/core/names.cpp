/*
 * Fixed-width text and folder-name helpers: upper-casing to a padded width, joining a folder to a
 * file name, and finding the first non-blank position.
 */
#include "plotlib/core/names.hpp"

#include <algorithm>

#include "platform/files/paths.hpp"

namespace plotlib {

std::string upcase(std::string_view in, std::size_t length) {
  std::string out = platform::to_upper(in.substr(0, std::min(in.size(), length)));
  // Padding after the cut keeps the result at exactly `length` characters: "ab" at 4 gives "AB  ".
  out.resize(length, ' ');
  return out;
}

void hptuc(std::string& text) {
  const std::size_t n = std::min<std::size_t>(text.size(), 80);
  // find gives npos when there is no blank, so min leaves the first 80 characters (or all of a
  // shorter text) to be upper-cased.
  const std::size_t end = std::min(text.find(' '), n);
  text.replace(0, end, platform::to_upper(std::string_view(text).substr(0, end)));
}

std::string setful(std::string_view folder, std::string_view name) {
  const std::string_view trimmed = platform::trim_trailing_blanks(folder);
  if (trimmed.empty() || (!name.empty() && name.front() == '/')) return std::string(name);
  return platform::join_path(trimmed, name);
}

int ckpath(std::string_view folder) {
  const std::string_view trimmed = platform::trim_trailing_blanks(folder);
  return !trimmed.empty() && trimmed.back() == '/' ? 1 : 0;
}

int fstr(std::string_view text) {
  const std::size_t k = text.find_first_not_of(' ');
  // npos (an empty or all-blank text) gives 0; "  x" gives 3.
  return k == std::string_view::npos ? 0 : static_cast<int>(k) + 1;
}

}  // namespace plotlib

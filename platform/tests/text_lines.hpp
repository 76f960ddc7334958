#pragma once
// A text cut into its lines, for tests that look at a file line by line,
// and the small searches in a text that tests use most.

#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// The lines of `text` without their line ends; a last line without an end
// counts too.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Whether `part` occurs in `text`.
inline bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// How often `part` occurs in `text`, overlapping occurrences included.
inline std::size_t count_of(const std::string& text, std::string_view part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace testing_support

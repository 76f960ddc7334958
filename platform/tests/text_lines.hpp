#pragma once
// A text cut into its lines, for tests that look at a file line by line.

#include <sstream>
#include <string>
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

}  // namespace testing_support

#pragma once
// The items of one line of a developer tool's text script: separated by
// blanks, a text in double quotes one item with its quotes, everything after
// a "#" outside a text ignored.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tool_scripts {

// False, with the reason in `error`, when a text has no closing quote.
inline bool split(std::string_view line, std::vector<std::string_view>& items, std::string& error) {
  items.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      const std::size_t end = line.find('"', i + 1);
      if (end == std::string_view::npos) {
        error = "text without its closing quote";
        return false;
      }
      items.push_back(line.substr(i, end + 1 - i));
      i = end + 1;
    } else {
      std::size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
      items.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return true;
}

}  // namespace tool_scripts

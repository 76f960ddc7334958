#pragma once
// The DOGS line-style table of DOGLINE.CFG: per entry the line type, pen
// code and ink it stands for and the DOGS style name.

#include <string>
#include <vector>

namespace plotlib {

struct DogsStyleTable {
  struct Entry {
    int line_type = 0, pen_code = 0, ink = 0;
    std::string name;
  };
  static constexpr int kMaxEntries = 100;
  std::string title;
  std::vector<Entry> entries;
};

}  // namespace plotlib

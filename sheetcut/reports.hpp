#pragma once
// The two report files of a sheetcut run: STDOUT (the program's report, the
// work file OZSTDOUT) and LOGFIL (trace and step messages). A file that is
// not open takes nothing; a failed write to a report does not stop the run.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/record_file.hpp"

namespace sheetcut {

struct Reports {
  platform::RecordFile* stdout_file = nullptr;
  platform::RecordFile* log_file = nullptr;

  void report(std::string_view line) const { put(stdout_file, line); }
  void log(std::string_view line) const { put(log_file, line); }

 private:
  static void put(platform::RecordFile* file, std::string_view line) {
    if (file != nullptr && file->is_open()) (void)file->write_text(line);
  }
};

namespace detail {
inline void append_item(std::string& out, std::string_view text) { out += text; }
inline void append_item(std::string& out, std::integral auto value) { out += std::to_string(value); }
}  // namespace detail

// A line in list-directed form: one leading blank, then the items separated
// by one blank (texts as they stand, integers in as many digits as they need).
template <typename... Items>
[[nodiscard]] std::string list_directed(const Items&... items) {
  std::string out;
  ((out += ' ', detail::append_item(out, items)), ...);
  return out;
}

}  // namespace sheetcut

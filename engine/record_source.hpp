#pragma once
// Where records come from: a text file, or the console (the keyboard in
// command mode and for the start-up questions).

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/console.hpp"
#include "platform/files/record_file.hpp"

namespace engine {

class RecordSource {
 public:
  virtual ~RecordSource() = default;
  // The next record, blank-padded or cut to `width` characters; at_end()
  // where none is left.
  [[nodiscard]] virtual platform::FileResult read(std::string& record, std::size_t width) = 0;
  // The line number of the record last read (0 where lines are not counted).
  [[nodiscard]] virtual long line() const { return 0; }
  // True when the record last read was cut: its line holds more than blanks
  // after the width it was read with.
  [[nodiscard]] virtual bool overlong() const { return false; }
};

// What is said of a line longer than a record can be, which would be read cut:
// "LINE 12 OF JOB.DAT IS LONGER THAN 256 BYTES".
[[nodiscard]] inline std::string line_too_long(long line, std::string_view file, std::size_t width) {
  return "LINE " + std::to_string(line) + " OF " + std::string(file) + " IS LONGER THAN " + std::to_string(width) +
         " BYTES";
}

// How far past the width a line is looked at; a line that is not blank
// there is longer than the width.
inline constexpr std::size_t kLookPast = 4096;

// What is said of a line typed at the console longer than a record can be:
// "THE LINE TYPED IS LONGER THAN 256 BYTES".
[[nodiscard]] inline std::string typed_line_too_long(std::size_t width) {
  return "THE LINE TYPED IS LONGER THAN " + std::to_string(width) + " BYTES";
}

// Every text the engine reads from a file (the job, its settings, the
// vehicle library, the help) ends its lines at LF, CR LF or a CR alone.
class FileRecords final : public RecordSource {
 public:
  // Opens an existing file for reading. A file that steers the run is
  // opened with Intent::ReadSteering.
  [[nodiscard]] platform::FileResult open(const std::string& path, platform::Intent intent = platform::Intent::Read) {
    line_ = 0;
    overlong_ = false;
    return file_.open(path, platform::Form::Text, intent);
  }
  [[nodiscard]] platform::FileResult read(std::string& record, std::size_t width) override {
    // Read a little past the width, to see whether the line runs on beyond it.
    platform::FileResult read = file_.read_line(record, width + kLookPast, platform::LineEnds::AlsoLoneCr);
    if (!read) return read;
    ++line_;
    overlong_ = record.size() > width && record.find_first_not_of(' ', width) != std::string::npos;
    record.resize(width, ' ');
    return read;
  }
  [[nodiscard]] bool is_open() const { return file_.is_open(); }
  void close() { (void)file_.close(); }
  // The line number of the record last read (1 for the first line).
  [[nodiscard]] long line() const override { return line_; }
  [[nodiscard]] bool overlong() const override { return overlong_; }

 private:
  platform::RecordFile file_;
  long line_ = 0;
  bool overlong_ = false;
};

class ConsoleRecords final : public RecordSource {
 public:
  explicit ConsoleRecords(Console& console) : console_(console) {}
  [[nodiscard]] platform::FileResult read(std::string& record, std::size_t width) override {
    // A typed line is looked at past the width as a file's line is.
    if (!console_.read_line(record, width + kLookPast))
      return platform::FileResult{false, "no line left to read", platform::kEndOfFile};
    overlong_ = record.size() > width && record.find_first_not_of(' ', width) != std::string::npos;
    record.resize(width, ' ');
    return platform::FileResult{true, {}, 0};
  }
  [[nodiscard]] bool overlong() const override { return overlong_; }

 private:
  Console& console_;
  bool overlong_ = false;
};

}  // namespace engine

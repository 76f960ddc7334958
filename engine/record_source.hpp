#pragma once
// Where records come from: a text file, or the console (the keyboard in
// command mode and for the start-up questions).

#include <cstddef>
#include <string>

#include "engine/console.hpp"
#include "platform/files/record_file.hpp"

namespace engine {

class RecordSource {
 public:
  virtual ~RecordSource() = default;
  // The next record, blank-padded or cut to `width` characters.
  [[nodiscard]] virtual platform::IoStatus read(std::string& record, std::size_t width) = 0;
  // errno of the last failed read or open (0 when none).
  [[nodiscard]] virtual int last_error() const { return 0; }
};

// Every text the engine reads from a file (the job, its settings, the
// vehicle library, the help) ends its lines at LF, CR LF or a CR alone.
class FileRecords final : public RecordSource {
 public:
  // Opens an existing file for reading; false when it cannot be read.
  [[nodiscard]] bool open(const std::string& path) {
    return file_.open(path, platform::Form::Text, platform::Intent::Read) == platform::IoStatus::Ok;
  }
  [[nodiscard]] platform::IoStatus read(std::string& record, std::size_t width) override {
    return file_.read_text(record, width, platform::LineEnds::AlsoLoneCr);
  }
  [[nodiscard]] int last_error() const override { return file_.last_error(); }
  [[nodiscard]] bool is_open() const { return file_.is_open(); }
  void close() { (void)file_.close(); }

 private:
  platform::RecordFile file_;
};

class ConsoleRecords final : public RecordSource {
 public:
  explicit ConsoleRecords(Console& console) : console_(console) {}
  [[nodiscard]] platform::IoStatus read(std::string& record, std::size_t width) override {
    if (!console_.read_line(record, width)) return platform::IoStatus::EndOfFile;
    record.resize(width, ' ');
    return platform::IoStatus::Ok;
  }

 private:
  Console& console_;
};

}  // namespace engine

#pragma once
// The two report streams of a sheetcut run: STDOUT (the program's report,
// the work file OZSTDOUT) and LOGFIL (trace and step messages). A stream
// without a sink takes nothing; a failed write to a report does not stop
// the run.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "plotfiles/message_sink.hpp"
#include "plotfiles/oskaio.hpp"

namespace sheetcut {

struct Reports {
  plotfiles::MessageSink* out = nullptr;  // STDOUT
  plotfiles::MessageSink* log_sink = nullptr;  // LOGFIL

  void report(std::string_view line) const {
    if (out != nullptr) out->message(line);
  }
  void log(std::string_view line) const {
    if (log_sink != nullptr) log_sink->message(line);
  }
  // A record left out of the set: its line goes to LOGFIL, and the count to
  // STDOUT at the end of the run, so that no record is lost without a word.
  void drop(std::string_view line) const {
    ++dropped;
    log(line);
  }

  mutable long dropped = 0;
};

inline constexpr std::string_view kRecordsDropped = "INVALID RECORDS DROPPED, LISTED IN LOGFIL";

// The lines of a file open on a unit of the logical-file service; nothing
// while the unit is not open.
class UnitSink final : public plotfiles::MessageSink {
 public:
  UnitSink(plotfiles::Oskaio& io, int unit) : io_(io), unit_(unit) {}
  void message(std::string_view line) override {
    if (platform::RecordFile* f = io_.file(unit_)) (void)f->write_text(line);
  }

 private:
  plotfiles::Oskaio& io_;
  int unit_;
};

// The console output of the logical-file service: sheetcut's STDOUT work
// file once it is open, the program's console before.
class ConsoleOutputSink final : public plotfiles::MessageSink {
 public:
  explicit ConsoleOutputSink(plotfiles::Oskaio& io) : io_(io) {}
  void message(std::string_view line) override { io_.write_console(line); }

 private:
  plotfiles::Oskaio& io_;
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

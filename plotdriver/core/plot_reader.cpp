#include "plotdriver/core/plot_reader.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/direct_output.hpp"
#include "platform/files/file_read.hpp"
#include "platform/files/file_handle.hpp"
#include "platform/files/file_result.hpp"
#include "platform/text/letter_case.hpp"
#include "plotfiles/fields.hpp"
#include "plotfiles/logical_names.hpp"
#include "plotfiles/plot_file_set.hpp"
#include "plotfiles/plot_records.hpp"
#include "plotdriver/core/record_fields.hpp"

namespace plotdriver {

namespace {

using plotfiles::kIndexFlagLines;
using plotfiles::kMaxAreas;
using plotfiles::kMaxDrawings;
using plotfiles::OskaioStatus;
using platform::FileResult;
using platform::kEndOfFile;

// The run-time status shown for a record that does not hold what its length
// says, or whose length is out of range: the file is damaged.
constexpr int kDamaged = EIO;
// The longest line a text record may take; longer lines are read cut.
constexpr std::size_t kLineLimit = 4 * kRecordWords + 64;
// The codes an area file begins and ends with.
constexpr int kAreaStart = static_cast<int>(plotfiles::RecordCode::AreaStart);
constexpr int kAreaWindow = static_cast<int>(plotfiles::RecordCode::AreaWindow);
constexpr int kAreaEnd = static_cast<int>(plotfiles::RecordCode::AreaEnd);

bool valid_drawing(int d) { return d >= 1 && d <= kMaxDrawings; }

// A plot identifier that would lead out of the plot folder names no set.
bool safe_identifier(std::string_view id) {
  return id.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// A refusal of the file module's own shows 0: the reason that follows says it.
std::string status_text(int run_time_status) {
  return plotfiles::format_i(platform::shown_status(run_time_status), 6);
}

std::int32_t le_word(const std::vector<std::uint8_t>& bytes, std::size_t index) {
  const std::uint8_t* b = bytes.data() + 4 * index;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                   static_cast<std::uint32_t>(b[2]) << 16 |
                                   static_cast<std::uint32_t>(b[3]) << 24);
}

enum class Read { Ok, End, Failed };

// One area record into the buffer: text words 2 to L (word 1 is left as it
// was), binary words 1 to n. The length is checked before a word is stored;
// a record refused says why in `why`. `line` holds the text record as read.
Read read_record(platform::RecordFile& file, SetForm form, RecordBuffer& buffer, std::string& line,
                 int& run_time_status, std::string& why) {
  if (form == SetForm::Text) {
    const FileResult st = file.read_line(line, kLineLimit);
    if (st.at_end()) return Read::End;
    if (!st) {
      run_time_status = st.number;
      return Read::Failed;
    }
    const std::string_view field = plotfiles::column_field(line, 1, 4);
    const auto length = plotfiles::read_i(field);
    run_time_status = kDamaged;
    if (!length) {
      why = "ITS LENGTH \"" + std::string(field) + "\" IS NOT A NUMBER";
      return Read::Failed;
    }
    if (*length < 2 || *length > kRecordWords) {
      why = "ITS LENGTH " + std::to_string(*length) + " LIES OUTSIDE 2 TO " + std::to_string(kRecordWords);
      return Read::Failed;
    }
    if (line.size() < 4 * static_cast<std::size_t>(*length)) {
      why = "ITS LENGTH " + std::to_string(*length) + " NEEDS " + std::to_string(4 * *length) +
            " CHARACTERS, THE LINE HOLDS " + std::to_string(line.size()) + ": THE RECORD IS CUT SHORT";
      return Read::Failed;
    }
    run_time_status = 0;
    const int L = static_cast<int>(*length);
    buffer.set_groups(2, std::string_view(line).substr(4, 4 * static_cast<std::size_t>(L - 1)));
    buffer.set_length(L);
    return Read::Ok;
  }
  std::vector<std::uint8_t> bytes;
  const FileResult st = file.read_binary(bytes, 4 * kRecordWords);
  if (st.at_end()) return Read::End;
  if (!st) {
    run_time_status = st.number;
    if (run_time_status == EIO) why = "ITS FRAME IS BROKEN: THE RECORD IS CUT SHORT";
    return Read::Failed;
  }
  const std::size_t words = bytes.size() / 4;
  if (bytes.size() % 4 != 0 || words < 2 || le_word(bytes, 0) != static_cast<std::int32_t>(words)) {
    run_time_status = kDamaged;
    why = bytes.size() % 4 != 0 || words < 2
              ? "IT HOLDS " + std::to_string(bytes.size()) + " BYTES, NOT 2 OR MORE WHOLE WORDS"
              : "ITS WORD COUNT " + std::to_string(le_word(bytes, 0)) + " IS NOT ITS " + std::to_string(words) +
                    " WORDS";
    return Read::Failed;
  }
  for (std::size_t k = 0; k < words; ++k) buffer.set_word(static_cast<int>(k + 1), le_word(bytes, k));
  buffer.set_length(static_cast<int>(words));
  return Read::Ok;
}

// Where a read failed: the file, the record (0 for the file as a whole) and
// what is wrong, after the message and the run-time status. A failure of the
// system says its own reason.
std::string read_error_text(std::string_view message, int run_time_status, std::string_view file, int record,
                            std::string_view why) {
  std::string text = std::string(message) + status_text(run_time_status) + ": " + std::string(file);
  if (record > 0) text += ", RECORD " + std::to_string(record);
  if (!why.empty()) text += ": " + std::string(why);
  else if (run_time_status != kDamaged) text += platform::error_reason(run_time_status, ": ");
  return text;
}

// The lock of the set whose prefix the service holds, shared while this
// lives, so that no writer puts its files in place meanwhile. A set without
// a lock file, or whose lock file is another user's private one, is read
// without; where the lock cannot be had for another reason (a pipe under
// its name, a link refused, a failing disk) the messages say why and the
// set is read without it all the same. A lock another
// run holds is waited for kSetLockWait, said once as the wait begins where
// the program shows its waits (the plot driver's status line), not in a
// message that would hold the wait until it is answered, and told there
// when it is over; then `held` tells and the messages have been told why
// the set is not read.
class SetLock {
 public:
  explicit SetLock(ReaderIo io) {
    const std::string path = io.io.plot_prefix() + plotfiles::kSetLockExtension;
    bool told = false;
    const auto waiting = [&] {
      if (!std::exchange(told, true)) platform::show_wait(std::string(kSetLockWaiting) + path + holder());
    };
    platform::FileResult locked = platform::look_up(path, platform::kFollowLast | platform::kRegularFile, lock_);
    if (locked) locked = lock_.lock(platform::LockMode::Shared, kSetLockWait, waiting);
    // A writer killed while it put the set in place since the set was
    // opened: its previous files come back before anything is read.
    if (locked && plotfiles::settle_needed(io.io.plot_prefix())) {
      lock_.unlock();
      if (const platform::FileResult settled = plotfiles::settle_set(io.io.plot_prefix(), kSetLockWait); !settled) {
        if (told) platform::show_wait({});
        held_ = true;
        io.messages.message(settled.error);
        return;
      }
      locked = lock_.lock(platform::LockMode::Shared, kSetLockWait, waiting);
    }
    if (told) platform::show_wait({});
    if (locked) return;
    if (locked.number == platform::kLockNotFreed) {
      held_ = true;
      io.messages.message(std::string(kSetLockHeld) + path + holder());
      return;
    }
    // A set without a lock file, or whose lock file is another user's
    // private one, is read without its lock as a matter of course; any other
    // reason the lock cannot be had is said, and the set is read all the same.
    if (locked.number != ENOENT && locked.number != EACCES)
      io.messages.message(std::string(kSetReadWithoutLock) + locked.error);
  }
  [[nodiscard]] bool held() const { return held_; }

 private:
  // " (nobody's, held by process 1234)", as far as it can be told.
  [[nodiscard]] std::string holder() const { return lock_.holder().empty() ? "" : " (" + lock_.holder() + ")"; }

  platform::FileHandle lock_;
  bool held_ = false;
};

void close_area(ReaderState& state, ReaderIo io) {
  if (!state.area_open) return;
  if (platform::RecordFile* f = io.io.file(state.unit)) (void)f->rewind();
  (void)io.io.close(state.unit, "KEEP");
  state.area_open = false;
}

class Reader {
 public:
  Reader(ReaderState& state, ReaderIo io) : s_(state), io_(io) {}

  ReaderStatus open(const RecordBuffer& buffer);
  ReaderStatus next(ReaderPosition& p, RecordBuffer& buffer);
  ReaderStatus used_areas(const ReaderPosition& p, RecordBuffer& buffer) const;

 private:
  // The message with the run-time status, the file, the record and why.
  ReaderStatus read_error(std::string_view message, int run_time_status, std::string_view file, int record,
                          std::string_view why) {
    io_.messages.message(read_error_text(message, run_time_status, file, record, why));
    return ReaderStatus::FileFailed;
  }
  // The open area file does not run from an area start to an area end.
  ReaderStatus area_damaged(int run_time_status, int record, std::string_view why) {
    const std::string file = s_.area_file;
    close_area(s_, io_);
    return read_error(kPlotFileReadError, run_time_status, file, record, why);
  }
  ReaderStatus open_text_header(bool& is_text);
  ReaderStatus open_binary_header();
  ReaderStatus read_index();

  ReaderState& s_;
  ReaderIo io_;
};

ReaderStatus Reader::open_text_header(bool& is_text) {
  is_text = false;
  int unit = s_.unit;
  if (io_.io.open_header("HEADER", unit, plotfiles::Access::ReadOnly) != OskaioStatus::Done) {
    // A pipe or a device in the header's place, told already, is not tried again as a binary header.
    return platform::is_wrong_kind(io_.io.last_error()) ? ReaderStatus::FileFailed : ReaderStatus::Done;
  }
  s_.unit = unit;
  const std::string file = io_.io.full_name();
  platform::RecordFile* f = io_.io.file(unit);
  std::string line;
  if (f == nullptr || !f->read_line(line, kLineLimit) || !line.starts_with("  31")) {
    (void)io_.io.close(unit, "KEEP");
    return ReaderStatus::Done;
  }
  is_text = true;
  s_.form = SetForm::Text;
  FileResult st = f->rewind();
  if (st) st = f->read_line(line, kLineLimit);
  if (!st) {
    (void)io_.io.close(unit, "KEEP");
    return read_error(kPlotFileReadError, st.number, file, 1, st.at_end() ? "THE HEADER RECORD IS GONE" : "");
  }
  // A header cut short would be read with blanks for what it lost: the job
  // of "  31000100" would be 100. Every writer writes the whole record.
  if (line.size() < 4 * static_cast<std::size_t>(kHeaderWords)) {
    (void)io_.io.close(unit, "KEEP");
    return read_error(kPlotFileReadError, kDamaged, file, 1,
                      "THE HEADER HOLDS " + std::to_string(line.size()) + " CHARACTERS OF ITS " +
                          std::to_string(4 * kHeaderWords) + ": IT IS CUT SHORT");
  }
  // Word 1 is the length group; words 2 to 31 the remaining groups.
  const std::string record = plotfiles::format_a(line, 4 * kHeaderWords);
  std::memcpy(s_.header.data(), record.data(), s_.header.size());
  (void)io_.io.close(unit, "KEEP");
  return ReaderStatus::Done;
}

ReaderStatus Reader::open_binary_header() {
  int unit = s_.unit;
  if (const OskaioStatus st = io_.io.open("HEADER", unit, plotfiles::Access::ReadOnly); st != OskaioStatus::Done)
    return static_cast<ReaderStatus>(plotfiles::code(st));
  s_.unit = unit;
  const std::string file = io_.io.full_name();
  platform::RecordFile* f = io_.io.file(unit);
  std::vector<std::uint8_t> bytes;
  // A header that does not hold one record of 31 words beginning with 31 is
  // no header of either form.
  if (f == nullptr || !f->read_binary(bytes, 4 * kRecordWords) ||
      bytes.size() != 4 * kHeaderWords || le_word(bytes, 0) != kHeaderWords) {
    (void)io_.io.close(unit, "KEEP");
    return ReaderStatus::SetMissing;
  }
  s_.form = SetForm::Binary;
  FileResult st = f->rewind();
  if (st) st = f->read_binary(bytes, 4 * kRecordWords);
  if (!st || bytes.size() != 4 * kHeaderWords) {
    (void)io_.io.close(unit, "KEEP");
    return read_error(kPlotFileReadError, st ? kDamaged : st.number, file, 1,
                      st.at_end() ? "THE HEADER RECORD IS GONE"
                      : st        ? "THE HEADER RECORD CHANGED WHILE IT WAS READ"
                                  : "");
  }
  std::memcpy(s_.header.data(), bytes.data(), s_.header.size());
  (void)io_.io.close(unit, "KEEP");
  return ReaderStatus::Done;
}

ReaderStatus Reader::read_index() {
  int unit = s_.unit;
  if (io_.io.open("DRWIDX", unit, plotfiles::Access::ReadOnly) != OskaioStatus::Done) return ReaderStatus::FileFailed;
  s_.unit = unit;
  const std::string file = io_.io.full_name();
  s_.index_file = file;
  platform::RecordFile* f = io_.io.file(unit);
  int record = 0;  // the index's records read, the failing one included
  const auto fail = [&](int status, const std::string& why) {
    (void)io_.io.close(unit, "KEEP");
    return read_error(kIndexReadError, status, file, record, why);
  };
  const auto read_failed = [&](const FileResult& st, std::string_view what) {
    if (st.at_end()) return fail(kEndOfFile, "THE INDEX ENDS BEFORE " + std::string(what) + ": IT IS CUT SHORT");
    return fail(st.number, st.number == EIO ? "ITS FRAME IS BROKEN: THE INDEX IS CUT SHORT" : "");
  };
  if (f == nullptr) return fail(EBADF, "");

  std::string line;
  std::vector<std::uint8_t> bytes;
  for (int row = 0; row < kIndexFlagLines; ++row) {
    auto& flags = s_.flags[static_cast<std::size_t>(row)];
    ++record;
    const std::string what = "ITS FLAG RECORD " + std::to_string(row + 1) + " OF " + std::to_string(kIndexFlagLines);
    if (s_.form == SetForm::Text) {
      const FileResult st = f->read_line(line, kLineLimit);
      if (!st) return read_failed(st, what);
      // Every writer writes all 100 flags: a shorter line is cut.
      if (line.size() < static_cast<std::size_t>(kMaxDrawings))
        return fail(kDamaged, "A FLAG RECORD OF " + std::to_string(line.size()) + " CHARACTERS, NOT " +
                                  std::to_string(kMaxDrawings) + ": THE INDEX IS CUT SHORT");
      for (int d = 0; d < kMaxDrawings; ++d) {
        const char c = line[static_cast<std::size_t>(d)];
        if (c == ' ') flags[static_cast<std::size_t>(d)] = 0;
        else if (c >= '0' && c <= '9') flags[static_cast<std::size_t>(d)] = c - '0';
        else return fail(kDamaged, "THE FLAG OF DRAWING " + std::to_string(d + 1) + " IS \"" + std::string(1, c) +
                                       "\", NOT A DIGIT");
      }
    } else {
      const FileResult st = f->read_binary(bytes, 4 * kRecordWords);
      if (!st) return read_failed(st, what);
      if (bytes.size() != 4 * kMaxDrawings)
        return fail(kDamaged, "A FLAG RECORD OF " + std::to_string(bytes.size()) + " BYTES, NOT " +
                                  std::to_string(4 * kMaxDrawings));
      for (int d = 0; d < kMaxDrawings; ++d)
        flags[static_cast<std::size_t>(d)] = le_word(bytes, static_cast<std::size_t>(d));
    }
  }

  std::array<bool, kMaxDrawings + 1> entered{};
  for (;;) {
    int drawing = 0;
    std::array<char, 4 * kEntryWords> entry{};
    ++record;
    if (s_.form == SetForm::Text) {
      const FileResult st = f->read_line(line, kLineLimit);
      if (st.at_end()) break;
      if (!st) return read_failed(st, "");
      const std::string_view number = plotfiles::column_field(line, 1, 4);
      const auto d = plotfiles::read_i(number);
      if (!d) return fail(kDamaged, "ITS DRAWING NUMBER \"" + std::string(number) + "\" IS NOT A NUMBER");
      // Every writer writes the whole entry: a shorter line is cut.
      if (line.size() < 4 * static_cast<std::size_t>(kEntryWords + 1))
        return fail(kDamaged, "THE ENTRY OF DRAWING " + std::to_string(*d) + " HOLDS " + std::to_string(line.size()) +
                                  " CHARACTERS, NOT " + std::to_string(4 * (kEntryWords + 1)) +
                                  ": THE INDEX IS CUT SHORT");
      drawing = *d < 0 || *d > kMaxDrawings ? -1 : static_cast<int>(*d);
      const std::string groups = plotfiles::format_a(plotfiles::column_field(line, 5, 4 * kEntryWords), 4 * kEntryWords);
      std::memcpy(entry.data(), groups.data(), entry.size());
    } else {
      const FileResult st = f->read_binary(bytes, 4 * kRecordWords);
      if (st.at_end()) break;
      if (!st) return read_failed(st, "");
      if (bytes.size() != 4 * (kEntryWords + 1))
        return fail(kDamaged, "AN ENTRY OF " + std::to_string(bytes.size()) + " BYTES, NOT " +
                                  std::to_string(4 * (kEntryWords + 1)));
      const std::int32_t d = le_word(bytes, 0);
      drawing = d < 0 || d > kMaxDrawings ? -1 : static_cast<int>(d);
      std::memcpy(entry.data(), bytes.data() + 4, entry.size());
    }
    // Entries are kept per drawing 1 to 100; any other number is skipped.
    if (valid_drawing(drawing)) {
      s_.entries[static_cast<std::size_t>(drawing)] = entry;
      entered[static_cast<std::size_t>(drawing)] = true;
    }
  }
  // The writer writes an entry for every drawing its flags mark: one
  // missing was cut off the end of the index.
  for (int d = 1; d <= kMaxDrawings; ++d) {
    if (s_.flag(d, 0) != 0 && !entered[static_cast<std::size_t>(d)]) {
      record = 0;
      return fail(kEndOfFile, "THE INDEX HOLDS NO ENTRY FOR DRAWING " + std::to_string(d) +
                                  ", WHICH ITS FLAGS MARK USED: IT IS CUT SHORT");
    }
  }
  (void)io_.io.close(unit, "KEEP");
  return ReaderStatus::Done;
}

ReaderStatus Reader::open(const RecordBuffer& buffer) {
  close_area(s_, io_);
  s_.header.fill(' ');
  for (auto& row : s_.flags) row.fill(0);
  for (auto& entry : s_.entries) entry.fill(' ');

  std::string identifier(buffer.text(1, 3));
  identifier.replace(0, 4, platform::to_upper(std::string_view(identifier).substr(0, 4)));
  if (!safe_identifier(identifier)) return ReaderStatus::SetMissing;
  if (io_.io.set_plot(plotfiles::format_a(identifier, 24)) != OskaioStatus::Done) return ReaderStatus::SetMissing;
  // A run killed while it put this set in place: its previous files come back first.
  if (const platform::FileResult settled = plotfiles::settle_set(io_.io.plot_prefix(), kSetLockWait); !settled) {
    io_.messages.message(settled.error);
    return ReaderStatus::FileFailed;
  }
  if (io_.io.inquire("HEADER") != OskaioStatus::Done) return ReaderStatus::SetMissing;
  // The header and the index are read as one writer left them.
  const SetLock lock(io_);
  if (lock.held()) return ReaderStatus::FileFailed;

  bool is_text = false;
  if (const ReaderStatus st = open_text_header(is_text); st != ReaderStatus::Done) return st;
  if (!is_text) {
    if (const ReaderStatus st = open_binary_header(); st != ReaderStatus::Done) return st;
  }
  if (const ReaderStatus st = read_index(); st != ReaderStatus::Done) return st;
  s_.area_open = false;
  return ReaderStatus::Done;
}

ReaderStatus Reader::next(ReaderPosition& p, RecordBuffer& buffer) {
  ReaderStatus status = ReaderStatus::Done;
  for (;;) {
    if (p.continuation == 1) {
      if (!s_.area_open) return ReaderStatus::NoAreaOpen;
    } else if (p.area != 0) {
      // Start area a of drawing d.
      close_area(s_, io_);
      if (!valid_drawing(p.drawing) || p.area < 0 || p.area > kMaxAreas || s_.flag(p.drawing, p.area) == 0)
        return ReaderStatus::AreaNotUsed;
      int unit = s_.unit;
      const SetLock lock(io_);
      if (lock.held()) return ReaderStatus::FileFailed;
      if (io_.io.open(plotfiles::area_logical_name(p.drawing, p.area), unit, plotfiles::Access::ReadOnly) !=
          OskaioStatus::Done)
        return ReaderStatus::FileFailed;
      s_.unit = unit;
      s_.area_open = true;
      s_.area_file = io_.io.full_name();
      s_.area_records = 0;
      s_.last_code = -1;
      p.continuation = 1;
    } else if (p.drawing > 0) {
      // Start drawing d: its entry, then on to its first used area.
      static constexpr std::array<char, 4 * kEntryWords> kNoEntry = [] {
        std::array<char, 4 * kEntryWords> blank{};
        blank.fill(' ');
        return blank;
      }();
      const auto& entry = valid_drawing(p.drawing) ? s_.entries[static_cast<std::size_t>(p.drawing)] : kNoEntry;
      buffer.set_text(std::string_view(entry.data(), entry.size()));
      buffer.set_length(kEntryWords);
      close_area(s_, io_);
      rdnxto(s_, p, status);
      return status;
    } else if (p.drawing == 0) {
      buffer.set_text(std::string_view(s_.header.data(), s_.header.size()));
      buffer.set_length(kHeaderWords);
      return ReaderStatus::Done;
    } else {
      return ReaderStatus::NoFurtherDrawing;
    }

    platform::RecordFile* f = io_.io.file(s_.unit);
    int run_time_status = 0;
    std::string why;
    const Read r = f == nullptr ? Read::Failed : read_record(*f, s_.form, buffer, s_.line, run_time_status, why);
    if (r == Read::Failed) return area_damaged(f == nullptr ? EBADF : run_time_status, s_.area_records + 1, why);
    if (r == Read::Ok) {
      const int code = RecordFields(buffer, s_.form).code();
      if (++s_.area_records == 1 && code != kAreaStart && code != kAreaWindow)
        return area_damaged(kDamaged, 1, "IT BEGINS WITH CODE " + std::to_string(code) + ", NOT AN AREA START (CODE " +
                                             std::to_string(kAreaStart) + "): THE FILE IS DAMAGED");
      s_.last_code = code;
      return ReaderStatus::Done;
    }
    // The end of the area file: whole when its last record is the area end.
    if (s_.area_records == 0)
      return area_damaged(kEndOfFile, 0, "THE FILE IS EMPTY, YET THE INDEX MARKS DRAWING " + std::to_string(p.drawing) +
                                             " AREA " + std::to_string(p.area) + " USED");
    if (s_.last_code != kAreaEnd)
      return area_damaged(kEndOfFile, 0, "IT ENDS AFTER RECORD " + std::to_string(s_.area_records) + ", CODE " +
                                             std::to_string(s_.last_code) + ", WITHOUT AN AREA END (CODE " +
                                             std::to_string(kAreaEnd) + "): THE FILE IS CUT SHORT");
    // On to the next used area or drawing.
    close_area(s_, io_);
    rdnxto(s_, p, status);
    if (status == ReaderStatus::NoFurtherDrawing) return status;
  }
}

ReaderStatus Reader::used_areas(const ReaderPosition& p, RecordBuffer& buffer) const {
  if (!valid_drawing(p.drawing) || s_.flag(p.drawing, 0) == 0) return ReaderStatus::NoSuchDrawing;
  for (int a = 1; a <= kMaxAreas; ++a) buffer.set_group(a, s_.flag(p.drawing, a) == 1 ? "USED" : "    ");
  buffer.set_length(kMaxAreas);
  return ReaderStatus::Done;
}

}  // namespace

int ReaderState::flag(int drawing, int area) const {
  if (!valid_drawing(drawing) || area < 0 || area >= kIndexFlagLines) return 0;
  return flags[static_cast<std::size_t>(area)][static_cast<std::size_t>(drawing - 1)];
}

void rdnxto(const ReaderState& state, ReaderPosition& p, ReaderStatus& status) {
  p.continuation = 0;
  if (p.drawing > 0 && p.area < kMaxAreas) {
    for (int k = std::max(p.area + 1, 1); k <= kMaxAreas; ++k) {
      if (state.flag(p.drawing, k) != 0) {
        p.area = k;
        return;
      }
    }
  }
  for (int k = std::max(p.drawing + 1, 1); k <= kMaxDrawings; ++k) {
    if (state.flag(k, 0) != 0) {
      p.area = 0;
      p.drawing = k;
      return;
    }
  }
  p.area = 0;
  status = ReaderStatus::NoFurtherDrawing;
}

ReaderStatus plotrd(ReaderState& state, ReaderIo io, ReaderPosition& position, RecordBuffer& buffer, int mode) {
  Reader reader(state, io);
  switch (mode) {
    case static_cast<int>(ReaderMode::Open):
      return reader.open(buffer);
    case static_cast<int>(ReaderMode::Next):
      return reader.next(position, buffer);
    case static_cast<int>(ReaderMode::CloseArea):
      close_area(state, io);
      return ReaderStatus::Done;
    case static_cast<int>(ReaderMode::UsedAreas):
      return reader.used_areas(position, buffer);
    default:
      return ReaderStatus::BadMode;
  }
}

}  // namespace plotdriver

#pragma once
// The layout of an OSKA plot-file set: a header file (prefix + "HDR") holding
// the header record, a drawing index (prefix + "IDX") and one file per used
// area of a used drawing (prefix + area extension), all in the plot folder
// under the set prefix. Up to 100 drawings of up to 10 areas each.
//
// Drawing index, text form:
//   line 1        100 drawing flags, character d for drawing d
//   lines 2-11    100 area flags each, line a + 1 for area a
//   then          one 28-character entry per drawing whose flag is not "0",
//                 in increasing order: the drawing in four columns, then the
//                 first 24 characters of its drawing-start record
// Flags: "0" unused, "1" used, "2" marked for deletion.

#include <array>
#include <chrono>
#include <string>

#include "platform/files/file_result.hpp"

#include "platform/processes/clock.hpp"
#include "plotfiles/logical_names.hpp"

namespace plotfiles {

inline constexpr int kMaxDrawings = 100;
inline constexpr int kMaxAreas = 10;
inline constexpr int kIndexFlagLines = 11;
inline constexpr int kEntryWidth = 24;        // six groups of the drawing-start record
inline constexpr int kHeaderWidth = 124;      // the header record, 31 groups
inline constexpr int kHeaderDateColumn = 101; // columns 101 to 124: date and time

// The lock file beside a set (prefix + "LCK"): its writer holds it exclusive
// while it puts the set's files in place, a reader shared while it reads the
// header and index and opens an area file, so that nobody sees, or makes, a
// set of files from two runs.
inline constexpr const char* kSetLockExtension = "LCK";
// The set's drawing index (prefix + "IDX").
inline constexpr const char* kIndexExtension = "IDX";
// The journal of a writer putting the set's files in place (prefix + "JNL",
// platform/files/file_group.hpp): found by anyone who holds the set's lock,
// it is of a run that ended before its set was whole in place, and the
// set's previous files are put back before the set is read or written.
inline constexpr const char* kJournalExtension = "JNL";

inline constexpr char kFlagUnused = '0';
inline constexpr char kFlagUsed = '1';
inline constexpr char kFlagDeleted = '2';

// Row 0 the drawing flags, row a the flags of area a; element (d, a) is
// character d - 1 of row a.
class IndexFlags {
 public:
  IndexFlags() { clear(); }
  void clear() { rows_.fill(std::string(kMaxDrawings, kFlagUnused)); }
  [[nodiscard]] char& at(int drawing, int area) { return rows_[static_cast<size_t>(area)][static_cast<size_t>(drawing - 1)]; }
  [[nodiscard]] char at(int drawing, int area) const {
    return rows_[static_cast<size_t>(area)][static_cast<size_t>(drawing - 1)];
  }
  [[nodiscard]] const std::string& row(int area) const { return rows_[static_cast<size_t>(area)]; }
  // Sets a row from an index line; a character other than "1" or "2" reads as "0".
  void set_row(int area, const std::string& line);
  [[nodiscard]] bool operator==(const IndexFlags&) const = default;

 private:
  std::array<std::string, kIndexFlagLines> rows_;
};

// Puts the set whose prefix is `prefix` back whole when a run that wrote it
// ended while it put its files in place (a journal is there): the set's lock
// is taken exclusive for it, waited for at most `patience` (the screen told
// as lock waits are), and let go. Done at once when there is no journal.
[[nodiscard]] platform::FileResult settle_set(const std::string& prefix, std::chrono::milliseconds patience);
// True when a journal of the set whose prefix is `prefix` is there.
[[nodiscard]] bool settle_needed(const std::string& prefix);

// Columns 101 to 124 of the header record. The engine's sets carry the year
// in four digits ("dd/ mm/ yyyyhh: mm: ss  "); the other producers' the
// service's date and time text in six groups ("dd/ mm/yy   hh: mm: ss  ").
[[nodiscard]] std::string header_date_columns(BuildProfile profile, const platform::DateTime& run_time,
                                              const std::string& datime);

}  // namespace plotfiles

/*
 * Puts a half-replaced plot-file set back, fills drawing-index flag rows, and builds the header's
 * date columns. settle_set looks for the journal first, then takes the set lock exclusive and
 * settles the journal under it.
 */
#include "plotfiles/plot_file_set.hpp"

#include "platform/files/file_group.hpp"
#include "platform/files/file_lock.hpp"
#include "plotfiles/fields.hpp"

namespace plotfiles {

bool settle_needed(const std::string& prefix) { return platform::journal_there(prefix + kJournalExtension); }

platform::FileResult settle_set(const std::string& prefix, std::chrono::milliseconds patience) {
  const std::string journal = prefix + kJournalExtension;
  // With no journal the lock is never taken and success is returned.
  if (!settle_needed(prefix)) return {true, {}, 0};
  platform::FileLock lock;
  // A lock that fails or times out is returned as it is, and the journal is left untouched.
  if (const platform::FileResult locked = lock.lock(prefix + kSetLockExtension, platform::FileLock::Mode::Exclusive, patience);
      !locked)
    return locked;
  return platform::settle_journal(journal, lock.locked());
}

void IndexFlags::set_row(int area, const std::string& line) {
  std::string& row = rows_[static_cast<size_t>(area)];
  // A row keeps its kMaxDrawings length: a short line pads with "0" and extra characters are
  // ignored, so "12x" gives "120" followed by 97 zeros.
  for (size_t d = 0; d < row.size(); ++d) {
    const char c = d < line.size() ? line[d] : kFlagUnused;
    row[d] = (c == kFlagUsed || c == kFlagDeleted) ? c : kFlagUnused;
  }
}

std::string header_date_columns(BuildProfile profile, const platform::DateTime& t, const std::string& datime) {
  if (profile == BuildProfile::Engine) {
    // The date is built from the run time with a four-digit year: 2+2+2+2+4+2+2+2+2+2 characters,
    // plus 2 blanks, make 24.
    return Line().i(t.day, 2, 2).a("/ ").i(t.month, 2, 2).a("/ ").i(t.year, 4, 4).i(t.hour, 2, 2).a(": ")
        .i(t.minute, 2, 2).a(": ").i(t.second, 2, 2).x(2).str();
  }
  // Characters 1-3, 4-7, 8-9, 10-12, 13-15 and 16-17 of the date and time text.
  static constexpr struct { int from, width; } kGroups[] = {{1, 3}, {4, 4}, {8, 2}, {10, 3}, {13, 3}, {16, 2}};
  Line line;
  // Each group is padded to four characters. For "dd/mm/yy hh:mm:ss" the groups are "dd/", "mm/y",
  // "y ", "hh:", "mm:" and "ss", which give "dd/ mm/yy   hh: mm: ss  ".
  for (const auto& g : kGroups) line.a(column_field(datime, g.from, g.width), 4);
  return line.str();
}

}  // namespace plotfiles

#pragma once
// The external sort of raw plot records by drawing, area and record number.
// Runs of records are sorted in memory and written alternately to the first
// two of four work files; the runs are then merged two by two, each pass
// reading one pair of work files and writing the other, until a pass writes
// straight to the output. A run in a work file ends with the end-of-run
// record, a record of the single word 0.

#include <array>
#include <compare>
#include <cstdint>
#include <span>

#include "platform/files/record_file.hpp"
#include "plotfiles/oskaio.hpp"
#include "sheetcut/reports.hpp"

namespace sheetcut {

// A record the sort takes holds at most 142 words, its word count included.
inline constexpr int kSortMaxWords = 142;
// The run store: 60000 words and at most 3750 records a run.
inline constexpr int kRunWords = 60000;
inline constexpr int kRunRecords = 3750;

inline constexpr std::string_view kWriteErrorMessage = " ERROR IN WRITING TO UNIT";
inline constexpr std::string_view kReadErrorMessage = " ERROR IN READ FROM";
inline constexpr std::string_view kUnexpectedEndMessage = " UNEXPECTED END OF FILE ";
inline constexpr std::string_view kRecordsSortedMessage = " RECORDS SORTED";

// Words 2, 3 and 4 of a record, compared as signed integers in that order.
struct SortKey {
  std::int32_t drawing = 0;
  std::int32_t area = 0;
  std::int32_t number = 0;
  friend auto operator<=>(const SortKey&, const SortKey&) = default;
};

// A file of the sort and the unit number that its messages name with the file.
struct SortFile {
  platform::RecordFile* file = nullptr;
  int unit = 0;
};

enum class SortStatus { Done, Failed };

struct SortResult {
  SortStatus status = SortStatus::Failed;
  std::int64_t records = 0;  // records sorted (the sum of the run sizes)
};

// Sorts `order` (indices into `keys`) so that the keys it points to ascend:
// a diminishing-increment insertion sort with the increments 1, 4, 13, ...,
// 1093, starting from the largest whose triple is below the count.
void insort(std::span<const SortKey> keys, std::span<int> order);

// Sorts the records of `input` (positioned at its start) into `output`
// through the four work files, which are open for reading and writing. On
// success the output holds every record in key order and " RECORDS SORTED"
// with the count goes to STDOUT. A failure writes its message to LOGFIL. In
// either case the output is ended and rewound; the work files are left open.
[[nodiscard]] SortResult sort_records(SortFile input, SortFile output, const std::array<SortFile, 4>& work,
                                      const Reports& reports);

// forsrt: the sort of sheetcut's run. Opens the work files SORT1 to SORT4
// through the logical-file service, sorts the records of the unit `input`
// into the unit `output` (both open, the input at its start) and closes the
// work files with "DELETE", also after a failure. On return the output has
// been ended and rewound.
[[nodiscard]] SortStatus forsrt(plotfiles::Oskaio& io, int input, int output, const Reports& reports);

// The merge passes alone: merges the `runs` runs held by the first two work
// files (each ended by its end-of-run record) into `output`. A damaged run
// (one that starts with its end-of-run record, ends without one, or holds a
// record the sort cannot take) is a failure reported to LOGFIL.
[[nodiscard]] SortStatus merge_runs(int runs, SortFile output, const std::array<SortFile, 4>& work,
                                    const Reports& reports);

}  // namespace sheetcut

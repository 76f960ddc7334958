#pragma once
// plotrd, the plot-file reader: opens one OSKA plot-file set by its plot
// identifier, keeps its header and drawing index in memory and hands out its
// records one at a time, walking from drawing to drawing and area to area.
// It reads the text form (lines of 4-character groups) and the binary form
// (framed records of 32-bit little-endian words: a record's word 1 is its
// word count; the header is one record of 31 words, the index eleven records
// of 100 flags and then one record of drawing number and six words per
// drawing). All files are reached through the plot driver's logical-file
// service.

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "plotdriver/core/record_buffer.hpp"
#include "plotfiles/message_sink.hpp"
#include "plotfiles/oskaio.hpp"
#include "plotfiles/plot_file_set.hpp"

namespace plotdriver {

inline constexpr int kHeaderWords = 31;
inline constexpr int kEntryWords = 6;

enum class ReaderMode : int { Open = 1, Next = 2, CloseArea = 3, UsedAreas = 5 };

enum class ReaderStatus : int {
  Done = 0,
  SetMissing = 1,        // set missing, or its header no header
  FileFailed = 3,        // a file of the set failed to open or read
  BadMode = 4,           // mode out of range
  NoSuchDrawing = 6,     // (used areas) drawing outside 1 to 100 or not used
  NoFurtherDrawing = 7,  // end of the set
  AreaNotUsed = 8,       // the requested area is not used
  NoAreaOpen = 9,        // a continuation while no area file is open
};

[[nodiscard]] constexpr int code(ReaderStatus status) { return static_cast<int>(status); }

inline constexpr std::string_view kPlotFileReadError = "PLOT FILE READ ERROR = ";
// A set whose lock another run holds is waited for this long, the screen
// told which lock file and whose it is; then the set is not read.
inline constexpr std::chrono::seconds kSetLockWait{10};
inline constexpr std::string_view kSetLockWaiting = "Waiting 10 seconds for another run to let go of the set's lock ";
inline constexpr std::string_view kSetLockHeld = "PLOT FILE HELD BY ANOTHER RUN: ";
// A set whose lock cannot be had for another reason is read without it; the
// reason follows ("cannot lock X: Is not a regular file").
inline constexpr std::string_view kSetReadWithoutLock = "PLOT FILE READ WITHOUT ITS LOCK: ";
inline constexpr std::string_view kIndexReadError = "DRAWING INDEX READ ERROR = ";

enum class SetForm { Text, Binary };

// The reader's set, kept between calls.
struct ReaderState {
  SetForm form = SetForm::Text;
  std::array<char, 4 * kHeaderWords> header{};  // 31 words, in the set's form
  // GRCMRD: row 0 the drawing flags, row a the flags of area a; element
  // [a][d - 1] for drawing d. 0 unused, 1 used, 2 marked.
  std::array<std::array<int, plotfiles::kMaxDrawings>, plotfiles::kIndexFlagLines> flags{};
  // The six words of each drawing's index entry, [d] for drawing d (0 unused).
  std::array<std::array<char, 4 * kEntryWords>, plotfiles::kMaxDrawings + 1> entries{};
  bool area_open = false;
  // The open area file: its name, the records read from it and the code of
  // the last one (-1 before the first), so that a file that does not run
  // from its area start to its area end is told, not drawn as whole.
  std::string area_file;
  std::string index_file;  // the drawing index, as read at the open
  int area_records = 0;
  int last_code = -1;
  int unit = 91;
  std::string line;  // the last text record read, its room kept for the next

  [[nodiscard]] int flag(int drawing, int area) const;
};

// Position in the set, owned by the caller: drawing d, area a, continuation
// c (0 start the item named by d and a, 1 an area file is being read).
struct ReaderPosition {
  int drawing = 0;
  int area = 0;
  int continuation = 0;
};

// The files and the messages of the plot driver: its logical-file service
// and the sink its message boxes go through.
struct ReaderIo {
  plotfiles::Oskaio& io;
  plotfiles::MessageSink& messages;
};

// plotrd(position, buffer, mode, status), the modes by number:
//   1 open the set whose plot identifier is the buffer's first 12 characters
//   2 next record (or the header at (0, 0, 0), or a drawing's entry at (d, 0, 0))
//   3 close the open area file
//   5 used areas of drawing d: ten 4-character words, "USED" or blanks
[[nodiscard]] ReaderStatus plotrd(ReaderState& state, ReaderIo io, ReaderPosition& position, RecordBuffer& buffer,
                                  int mode);

// rdnxto(d, a, c, status): c := 0 and the position moves to the next used
// area of d, else to the next used drawing; status := 7 when none is left
// (otherwise status is left as it was).
void rdnxto(const ReaderState& state, ReaderPosition& position, ReaderStatus& status);

}  // namespace plotdriver

#pragma once
// PLOTWR, the plot-file set writer: writes one set from a stream of text
// plot records. It opens the set by its plot identifier, routes each record
// to the header file, the drawing index or the current area file, checks
// the order of drawings and areas, and at the close writes the drawing index
// and deletes the files of the set's previous version that this run did not
// write again. All file access goes through the logical-file service.
//
// The files a run writes go under temporary names beside their own and are
// put in place at the close as one, the index last; a run that stops before
// the close (killed, a full disk, a refused record) leaves the previous set
// whole and, where it can, removes what it wrote, and one killed while it
// puts its files in place leaves a journal by which the previous set is put
// back (plot_file_set.hpp, kJournalExtension) before the set is next read or
// written. The close holds the set's lock
// (kSetLockExtension) while it puts the files in place, so that two runs
// writing one set leave the whole set of the one that closed last.
//
// Merge mode (type codes FB and PV; the engine knows FB only): a drawing
// that is started again keeps those areas of its previous version that this
// run does not write; a drawing of the previous set that is not started
// again is dropped.

#include <string>
#include <string_view>
#include <vector>

#include "plotfiles/oskaio.hpp"
#include "plotfiles/plot_file_set.hpp"

namespace plotfiles {

enum class PlotwrStatus : int {
  Done = 0,
  FileFailed = 3,      // a file failed to open, read or write
  BadMode = 4,         // mode out of range
  OutOfOrder = 5,      // out of order or out of range
  AlreadyStarted = 6,  // drawing or area already started
};

[[nodiscard]] constexpr int code(PlotwrStatus status) { return static_cast<int>(status); }

// The operations, by the writer's mode numbers.
enum class PlotwrMode : int { Open = 1, Write = 2, Close = 3, Delete = 4, Areas = 5 };

inline constexpr std::string_view kPlotWriteError = "PLOTFILE WRITE ERROR = ";
inline constexpr std::string_view kPlotWriteErrorCode = " RECODE = ";
inline constexpr std::string_view kIndexEntryError = "PLOT FILE WRITE ERROR = ";
inline constexpr std::string_view kIndexEntryErrorDrawing = " DRAWING = ";

// A previous index that does not hold its eleven flag lines of 100 flags:
// the file, the line and what is wrong follow the first text; a run that
// replaces the whole set goes on, saying so, and a merge, which keeps areas
// only that index names, stops, saying what to do.
inline constexpr std::string_view kIndexDamaged = "THE SET'S INDEX ";
inline constexpr std::string_view kIndexDamagedAt = " IS DAMAGED AT LINE ";
inline constexpr std::string_view kIndexReplacedWhole = "THIS RUN REPLACES THE WHOLE SET, ITS INDEX INCLUDED";
inline constexpr std::string_view kIndexDamagedMerge = "A MERGE NEEDS THE SET'S INDEX: REMOVE ";
inline constexpr std::string_view kIndexDamagedMergeEnd = " (OR THE WHOLE SET) AND RUN AGAIN: THE SET IS THEN WRITTEN ANEW";

enum class StartKind { Drawing = 1, Area = 2 };

// Checks a drawing start (area 0) or an area start against the flags of the
// set being written: numbers out of range, or an area of a drawing not yet
// started, give OutOfOrder; a drawing or area already started AlreadyStarted.
[[nodiscard]] PlotwrStatus chkwda(const IndexFlags& flags, int drawing, int area, StartKind what);

// The argument of the writer's mode entry: the plot identifier for the open
// (mode 1); the drawing for a write (mode 2, read by an area start) and for
// the used areas (mode 5); drawing and area for a delete mark (mode 4).
struct PlotwrArgument {
  std::string identifier;
  int drawing = 0;
  int area = 0;
};

class PlotWriter {
 public:
  explicit PlotWriter(Oskaio& io) : io_(io) {}
  ~PlotWriter();
  PlotWriter(const PlotWriter&) = delete;
  PlotWriter& operator=(const PlotWriter&) = delete;

  // Mode 1: opens the set named by the plot identifier ("PLOT" + type code +
  // job name) and reads the flags of its previous index.
  [[nodiscard]] PlotwrStatus open(std::string_view identifier);
  // Mode 2: one text record; `drawing` is the current drawing, used by an area start.
  [[nodiscard]] PlotwrStatus write(int drawing, std::string_view record);
  // Mode 3: writes the index and deletes the stale area files.
  [[nodiscard]] PlotwrStatus close();
  // Mode 4: marks a drawing (area 0) or an area for deletion; written at the close.
  [[nodiscard]] PlotwrStatus mark_delete(int drawing, int area);
  // Mode 5: ten 4-character words, "USED" for each area of the drawing in use.
  [[nodiscard]] PlotwrStatus areas(int drawing, std::string& words) const;

  // PLOTWR(arg, record, mode, status): the operations above by their mode
  // numbers; `record` is the record written (mode 2) or receives the used
  // areas (mode 5). Returns the status: BadMode for any other mode.
  int PLOTWR(const PlotwrArgument& arg, std::string& record, int mode);

  [[nodiscard]] const IndexFlags& flags() const { return flags_; }
  // An area file is open: its area-end record has not come yet.
  [[nodiscard]] bool area_open() const { return area_open_; }
  [[nodiscard]] bool merging() const { return merge_; }
  // The run-time status (errno) of the last failed open or write, 0 when none failed.
  [[nodiscard]] int last_error() const { return last_error_; }
  // Why the last operation failed, after `lead`, as the screen says it: the
  // file module's whole message where it gave one (the set's lock file and
  // whose process holds it), else the text of last_error(); empty when none
  // failed.
  [[nodiscard]] std::string last_reason(std::string_view lead = " ") const;

 private:
  [[nodiscard]] PlotwrStatus write_area_line(std::string_view line);
  [[nodiscard]] PlotwrStatus end_area_file();
  // The screen is told the error: its number and what the number means. The
  // failure is noted, `reason` (the file module's whole message) telling
  // why in place of the number's own text when given.
  void write_error(int run_time_status, const std::string& reason = {});
  // The failure last_error() and last_reason() tell, `reason` in place of
  // the error number's own text when given.
  void note_failure(int run_time_status, std::string reason = {});
  // A file of the set did not open: FileFailed, with the service's error number.
  [[nodiscard]] PlotwrStatus open_failed();
  // The flags of the set's index as it is now (all "0" when there is none).
  // An index that does not hold its flag lines gives the flags of the lines
  // before the first damaged one and, in `damage`, that line and what is
  // wrong with it (index_file_ names the file).
  [[nodiscard]] PlotwrStatus read_index(IndexFlags& into, std::string& damage);
  // At the close, under the set's lock: when another run has put its set in
  // place since the open, its index is the previous one this run replaces.
  void follow_set_written_meanwhile();
  // Closes the unit keeping its records for the close of the set.
  [[nodiscard]] bool stage(int unit);
  // Closes a unit opened to be replaced, leaving the file it replaces.
  void drop(int unit);
  // Drops every file written since the open.
  void discard();

  Oskaio& io_;
  bool open_ = false;
  int unit_ = 91;
  bool area_open_ = false;
  bool merge_ = false;
  int last_code_ = 0;
  int last_error_ = 0;
  std::string index_file_;  // the previous index read last
  std::string last_reason_;  // the module's message of the last failure, when it gave one
  IndexFlags flags_;     // the set being written
  IndexFlags previous_;  // the index of the set's previous version
  IndexFlags opened_;    // that index as it was read at the open
  IndexFlags written_;   // the drawings and areas this run started
  std::array<std::string, kMaxDrawings + 1> entries_;
  std::vector<platform::RecordFile::Staged> staged_;  // in the order they are put in place
  std::vector<std::string> staged_paths_;             // the name each of them takes
};

}  // namespace plotfiles

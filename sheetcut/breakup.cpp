/*
 * Splits one drawing, read record by record, into the boxes of a sheet grid and writes each box's
 * share to the output. run reads the records and dispatch keeps the drawing start, the area start,
 * the note, the reference and each area's state records. dispatch also writes every element to
 * each box it touches, with the box number in word 2. The grid is set up at the first area start
 * and needs a drawing start before it; until then elements are dropped. The area end writes a
 * drawing start and each area's kept state and window to every used box, which ends the run.
 */
#include "sheetcut/breakup.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <cmath>
#include <vector>

#include "platform/files/record_file.hpp"
#include "plotfiles/fields.hpp"
#include "sheetcut/element.hpp"
#include "sheetcut/raw_plot_record.hpp"
#include "sheetcut/sheet_grid.hpp"

namespace sheetcut {

namespace {

using plotfiles::Line;
using platform::FileResult;

constexpr int kMaxAreas = 10;
// Record numbers that put a box's area start first and its area end last.
constexpr std::int32_t kAreaEndNumber = 9999999;

// Word counts of the records the breakup keeps and writes out.
constexpr int kPenWords = 12;
constexpr int kTextStyleWords = 23;
constexpr int kLineTextWords = 13;
constexpr int kGridWords = 12;
constexpr int kDrawingStartWords = 9;
constexpr int kAreaStartWords = 22;
constexpr int kAreaEndWords = 6;
constexpr int kReferenceWords = 11;
constexpr int kLineTextCharacters = 12;

struct Kept {
  bool kept = false;
  RawPlotRecord record;
};

// The state records kept for one area.
struct AreaState {
  Kept pen, text_style, line_text, grid;
};

// The record cut to `words` words (its word count following), when it holds
// at least `needed` of them; nothing otherwise.
std::optional<RawPlotRecord> cut_to(const RawPlotRecord& r, int words, int needed) {
  if (r.count() < needed) return std::nullopt;
  RawPlotRecord out = r;
  if (out.count() > words) out.resize(words);
  return out;
}

class Breakup {
 public:
  Breakup(platform::RecordFile& input, platform::RecordFile& output, bool trace, const Reports& reports)
      : input_(input), output_(output), trace_(trace), reports_(reports) {}

  [[nodiscard]] BreakupStatus run();

 private:
  enum class Step { Next, AreaEnd, Failed };

  [[nodiscard]] Step dispatch(RawPlotRecord& r);
  [[nodiscard]] Step element(const RawPlotRecord& r);
  [[nodiscard]] Step state_record(const RawPlotRecord& r);
  [[nodiscard]] Step drawing_start(const RawPlotRecord& r);
  [[nodiscard]] Step area_start(const RawPlotRecord& r);
  [[nodiscard]] bool set_up_grid(const RawPlotRecord& r);
  [[nodiscard]] bool area_end(const RawPlotRecord& r);

  [[nodiscard]] bool write(const RawPlotRecord& r) {
    const FileResult written = output_.write_binary(r.to_bytes());
    // Only failures are stored, so written_ stays true until a write fails.
    if (!written) written_ = written;
    return written.ok;
  }
  // The record written to box b with its drawing number set to b.
  [[nodiscard]] bool write_to_box(RawPlotRecord r, int box, bool trace) {
    r.set_word(2, box);
    if (trace && trace_) reports_.log(list_directed(" RECNO=", r.number(), " RECCOD=", r.code(), " DNUM=", box));
    return write(r);
  }
  void invalid(const RawPlotRecord& r) {
    reports_.drop(Line().a(kInvalidRecord).i(r.code(), 6).a(" RECNO ").i(r.number(), 8).str());
  }
  void abandon(std::string_view why) {
    reports_.report(list_directed(why));
    reports_.log(list_directed(why));
    all_records_processed();
  }
  void all_records_processed() { reports_.report(Line().a(" ALL ").i(count_, 6).a(kRecordsProcessed).str()); }
  // A failure of the input in the layout of the log: carriage control "0",
  // ten blanks, the message and where the input failed; then the
  // system-error banner on STDOUT, followed by the same.
  void input_failure(std::string_view message, std::string_view where) {
    const std::string said = std::string(message) + ": " + std::string(where);
    reports_.log(Line().a("0").x(10).a(said).str());
    syserr(said);
  }
  void syserr(std::string_view said) {
    reports_.report("");
    reports_.report(std::string(16, '*') + std::string(kSystemError) + std::string(17, '*'));
    // Appended rather than " " + std::string(said), on which GCC 12 at -O3
    // gives a false -Wrestrict warning.
    reports_.report(std::string(" ").append(said));
    reports_.report("");
  }

  platform::RecordFile& input_;
  platform::RecordFile& output_;
  const bool trace_;
  const Reports& reports_;

  SheetGrid grid_;
  bool grid_set_ = false;
  // What became of the writes to the output: done until one fails.
  FileResult written_{true, {}, 0};
  std::int64_t count_ = 0;
  std::vector<int> areas_;  // area numbers in order of first appearance
  // Indexed by area number minus one; state_record and area_start keep that number between 1 and
  // kMaxAreas.
  std::array<AreaState, kMaxAreas> area_state_{};
  Kept note_, reference_, drawing_start_, area_start_;
};

BreakupStatus Breakup::run() {
  BreakupStatus status = BreakupStatus::Done;
  std::vector<std::uint8_t> bytes;
  for (;;) {
    const FileResult st = input_.read_binary(bytes);
    // Reaching the end of the input before an area end is an error, but the output is still ended
    // and rewound below.
    if (st.at_end()) {
      input_failure(kNoAreaEnd, count_ == 0 ? input_.path() + " IS EMPTY"
                                            : input_.path() + " ENDS AFTER RECORD " + std::to_string(count_) +
                                                  " WITHOUT AN AREA END (CODE 22)");
      status = BreakupStatus::NoAreaEnd;
      break;
    }
    if (!st) {
      const int error = st.number;
      input_failure(kReadInputError,
                    input_.path() + ", RECORD " + std::to_string(count_ + 1) + ": " +
                        (error == EIO     ? std::string("ITS LENGTH FRAME IS BROKEN (THE RECORD IS CUT SHORT, OR "
                                                        "ITS TWO LENGTH WORDS DIFFER)")
                         : error == EFBIG ? std::string("ITS LENGTH IS ABOVE WHAT A RECORD MAY HOLD")
                                          : platform::error_reason(error, "")));
      status = BreakupStatus::ReadError;
      break;
    }
    ++count_;
    if (count_ % 100 == 0) reports_.report(list_directed(count_, kRecordsProcessed));
    auto record = RawPlotRecord::from_bytes(bytes, kMaxBreakupWords);
    if (!record) {
      // A record the buffers cannot hold is dropped, never read past.
      const std::int32_t code = bytes.size() >= 20 ? get_word(bytes, 4) : 0;
      reports_.drop(Line().a(kInvalidRecord).i(code, 6).a(" RECNO ").i(count_, 8).str());
      continue;
    }
    RawPlotRecord& r = *record;
    // A record number of 0 is replaced by the record's position in the input, counting from 1.
    if (r.number() == 0) r.set_word(4, static_cast<std::int32_t>(count_));
    if (trace_) {
      reports_.log(Line().a(" RECNUM ").i(count_, 8).a(" RECCOD ").i(r.code(), 4).a(" RECNO ").i(r.number(), 8)
                       .a(" ANUM ").i(r.word(6), 2).str());
    }
    const Step step = dispatch(r);
    if (step == Step::AreaEnd) break;
    if (step == Step::Failed) {
      // A step fails either on a failed write or when the grid cannot be set up, and written_
      // tells the two apart.
      status = written_ ? BreakupStatus::Abandoned : BreakupStatus::WriteError;
      break;
    }
  }
  // The output is ended and rewound whatever stopped the loop, and a failure there also makes the
  // status a write error.
  FileResult ended = output_.end_file();
  if (ended) ended = output_.rewind();
  if (!ended) written_ = ended;
  if (!written_) status = BreakupStatus::WriteError;
  if (status == BreakupStatus::WriteError)
    reports_.log(Line().a("0").x(10).a(kWriteOutputError).a(platform::error_reason(written_.number, ": ")).str());
  return status;
}

Breakup::Step Breakup::dispatch(RawPlotRecord& r) {
  const int code = r.code();
  if (is_element_code(code)) return element(r);
  switch (code) {
    case 31:
    case 301:
    case 321:
    case 501:
      return state_record(r);
    case 21:
      return area_start(r);
    case 5:
      // Only the latest note and the latest reference are kept; they reach every box at the area
      // end.
      note_ = {true, r};
      return Step::Next;
    case 25:
      if (r.count() < kReferenceWords) {
        invalid(r);
        return Step::Next;
      }
      reference_ = {true, r};
      return Step::Next;
    case 1:
      // Words 2 to 4 are cleared, so this record is written once with drawing number 0.
      r.set_word(2, 0);
      r.set_word(3, 0);
      r.set_word(4, 0);
      return write(r) ? Step::Next : Step::Failed;
    case 11:
      return drawing_start(r);
    case 22:
      return area_end(r) ? Step::AreaEnd : Step::Failed;
    case 32:
      // This code is dropped without a report.
      return Step::Next;
    case 3011:
      return write(r) ? Step::Next : Step::Failed;
    default:
      reports_.drop(Line().a(kInvalidRecordCode).i(code, 6).str());
      return Step::Next;
  }
}

Breakup::Step Breakup::element(const RawPlotRecord& r) {
  const auto e = element_of(r);
  if (!e) {
    invalid(r);
    return Step::Next;
  }
  // Elements that arrive before the first area start reach no box and are lost without a report.
  if (!grid_set_) return Step::Next;  // no boxes yet: the element is dropped
  // With one box nothing is marked: set_up_grid has already set that box touched, so every element
  // goes to it.
  if (grid_.boxes() >= 2) {
    switch (e->kind) {
      case ElementKind::Point: mark_point(grid_, e->points.front(), reports_); break;
      case ElementKind::Polyline: mark_polyline(grid_, e->points); break;
      case ElementKind::Arc: mark_arc(grid_, e->arc); break;
    }
  }
  for (int b = 1; b <= grid_.boxes(); ++b) {
    if (grid_.touched[static_cast<std::size_t>(b - 1)] && !write_to_box(r, b, true)) return Step::Failed;
  }
  return Step::Next;
}

Breakup::Step Breakup::state_record(const RawPlotRecord& r) {
  const int area = r.area();
  std::optional<RawPlotRecord> keep;
  switch (r.code()) {
    case 31: keep = cut_to(r, kPenWords, kPenWords); break;
    case 301: keep = cut_to(r, kTextStyleWords, kTextStyleWords); break;
    case 501: keep = cut_to(r, kGridWords, kGridWords); break;
    case 321: {
      const int n = r.word(10);
      // A line text of n characters needs 10 words plus one word per four characters, rounded up.
      // For example, n = 5 needs 12 words, n = 12 needs 13 and n = 0 needs 10, while a count
      // outside 0..12 leaves nothing to keep.
      if (n >= 0 && n <= kLineTextCharacters) keep = cut_to(r, kLineTextWords, 10 + (n + 3) / 4);
      break;
    }
    default: break;
  }
  if (!keep || area < 1 || area > kMaxAreas) {
    invalid(r);
    return Step::Next;
  }
  AreaState& s = area_state_[static_cast<std::size_t>(area - 1)];
  Kept& slot = r.code() == 31 ? s.pen : r.code() == 301 ? s.text_style : r.code() == 321 ? s.line_text : s.grid;
  if (slot.kept) {
    // The state in force so far reaches every box in use.
    const bool traced = r.code() != 501;
    for (int b = 1; b <= grid_.boxes(); ++b) {
      if (grid_.used[static_cast<std::size_t>(b - 1)] && !write_to_box(slot.record, b, traced)) return Step::Failed;
    }
  }
  slot = {true, std::move(*keep)};
  return Step::Next;
}

Breakup::Step Breakup::drawing_start(const RawPlotRecord& r) {
  auto keep = cut_to(r, kDrawingStartWords, kDrawingStartWords);
  if (!keep) {
    invalid(r);
    return Step::Next;
  }
  drawing_start_ = {true, std::move(*keep)};
  return Step::Next;
}

Breakup::Step Breakup::area_start(const RawPlotRecord& r) {
  const int area = r.word(6);
  // Only the first area start needs its full kAreaStartWords words; later ones merely add their
  // area to areas_.
  if (area < 1 || area > kMaxAreas || (!grid_set_ && r.count() < kAreaStartWords)) {
    invalid(r);
    return Step::Next;
  }
  if (!grid_set_) {
    if (!set_up_grid(r)) return Step::Failed;
    // cut_to cannot fail here, because the check above required kAreaStartWords words while no
    // grid was set.
    area_start_ = {true, *cut_to(r, kAreaStartWords, kAreaStartWords)};
    grid_set_ = true;
  }
  if (std::find(areas_.begin(), areas_.end(), area) == areas_.end()) areas_.push_back(area);
  return Step::Next;
}

bool Breakup::set_up_grid(const RawPlotRecord& r) {
  if (!drawing_start_.kept) {
    abandon(kNoDrawingStart);
    return false;
  }
  const double x_scale = r.real(9);
  const double y_scale = r.real(11);
  // Box size is a drawing-start word times the area start's scale over 1000; for example, word 8 =
  // 400 with an x scale of 250 gives boxlth 100.
  const double boxlth = 0.001 * drawing_start_.record.word(8) * x_scale;
  const double boxwdh = 0.001 * drawing_start_.record.word(9) * y_scale;
  if (!(std::isfinite(boxlth) && std::isfinite(boxwdh) && boxlth > 0 && boxwdh > 0 && x_scale > 0 &&
        y_scale > 0)) {
    abandon(kBadSheet);
    return false;
  }
  // A box smaller than the tolerance a point is placed with has no inside
  // to place a point in: a point within the tolerance of the grid would lie
  // countless boxes away from it.
  if (boxlth < kEdgeTolerance || boxwdh < kEdgeTolerance) {
    abandon(kSheetTooSmall);
    return false;
  }
  double xmin = r.real(15), xmax = r.real(17), ymin = r.real(19), ymax = r.real(21);
  if (!(std::isfinite(xmin) && std::isfinite(xmax) && std::isfinite(ymin) && std::isfinite(ymax) && xmin <= xmax &&
        ymin <= ymax)) {
    abandon(kBadWindow);
    return false;
  }
  if (trace_) reports_.log(Line().a(" BOXLTH=").f(boxlth, 12, 3).a(" BOXWDH=").f(boxwdh, 12, 3).str());
  // The window grows by a hundredth of the scale on each side before the boxes are counted.
  xmin -= 0.01 * x_scale;
  xmax += 0.01 * x_scale;
  ymin -= 0.01 * y_scale;
  ymax += 0.01 * y_scale;
  // A window that is an exact multiple of the box size (within a
  // ten-thousandth of a box) gets no extra box. The counts stay in double
  // until they are known to be small.
  const double nx = std::max(1.0, std::trunc((xmax - xmin) / boxlth + 1 - 0.0001));
  const double ny = std::max(1.0, std::trunc((ymax - ymin) / boxwdh + 1 - 0.0001));
  const double total = nx * ny;
  auto shown = [](double v) { return static_cast<std::int64_t>(std::min(v, 1e6)); };
  if (trace_) {
    reports_.log("");
    reports_.log(Line().x(5).a("XORIGN = ").f(xmin, 10, 3).x(5).a("YORIGN = ").f(ymin, 10, 3).str());
    reports_.log(Line().x(5).a("XNOS = ").i(shown(nx), 3).x(5).a("YNOS = ").i(shown(ny), 3).str());
  }
  reports_.report(kDrawingsGenerated);
  reports_.report(Line().x(1).i(shown(nx), 3).a(kAlongX).str());
  reports_.report(Line().x(1).i(shown(ny), 3).a(kAlongY).str());
  reports_.report(Line().a(kGivingTotal).i(shown(total), 3).a(kForTheJob).str());
  // Too many boxes ends the run as abandoned, once the counts have been reported.
  if (total > kMaxBoxes) {
    reports_.report(list_directed(kTooManyDrawings));
    all_records_processed();
    return false;
  }
  grid_.xorign = xmin;
  grid_.yorign = ymin;
  grid_.boxlth = boxlth;
  grid_.boxwdh = boxwdh;
  grid_.xnos = static_cast<int>(nx);
  grid_.ynos = static_cast<int>(ny);
  // The sheet ends on box boundaries, so it can reach past the padded window, or fall short of it
  // by under a ten-thousandth of a box.
  grid_.xmxsht = grid_.xorign + boxlth * grid_.xnos;
  grid_.ymxsht = grid_.yorign + boxwdh * grid_.ynos;
  grid_.used.fill(false);
  grid_.touched.fill(false);
  if (grid_.boxes() == 1) {
    grid_.used[0] = true;
    grid_.touched[0] = true;
  }
  return true;
}

bool Breakup::area_end(const RawPlotRecord& r) {
  RawPlotRecord end = r;
  // The area-end record is set to its six words, then copied for each box and each area.
  end.resize(kAreaEndWords);
  for (int b = 1; b <= grid_.boxes(); ++b) {
    if (!grid_.used[static_cast<std::size_t>(b - 1)]) continue;
    const int c = grid_.column_of(b);
    const int row = grid_.row_of(b);
    const double xmin = grid_.xorign + grid_.boxlth * (c - 1);
    const double ymin = grid_.yorign + grid_.boxwdh * (row - 1);
    const double xmax = xmin + grid_.boxlth;
    const double ymax = ymin + grid_.boxwdh;

    RawPlotRecord drawing = drawing_start_.record;
    // Each used box gets its own copy of the drawing start, with words 3 and 4 cleared and word 6
    // set to the box.
    drawing.set_word(3, 0);
    drawing.set_word(4, 0);
    drawing.set_word(6, b);
    if (trace_) {
      reports_.log(list_directed(" DRAWING ", b, " YBOXV ", row, " XBOXV ", c - 1) +
                   Line().a(" MINX ").f(xmin, 12, 3).a(" MINY ").f(ymin, 12, 3).a(" MAXX ").f(xmax, 12, 3)
                       .a(" MAXY ").f(ymax, 12, 3).str());
    }
    if (!write_to_box(drawing, b, false)) return false;

    // Areas follow the order of their first appearance. For each area, the kept pen, text style
    // and line text come first, then the area end and the area start carrying this box's window,
    // then the note, reference and grid. Each record is marked with the area in word 3, and kinds
    // never kept are skipped.
    for (const int m : areas_) {
      const AreaState& s = area_state_[static_cast<std::size_t>(m - 1)];
      auto put = [&](const Kept& k) {
        if (!k.kept) return true;
        RawPlotRecord copy = k.record;
        copy.set_word(3, m);
        return write_to_box(std::move(copy), b, false);
      };
      RawPlotRecord area_end = end;
      area_end.set_word(3, m);
      area_end.set_word(4, kAreaEndNumber);
      area_end.set_word(6, m);
      RawPlotRecord area_start = area_start_.record;
      area_start.set_word(3, m);
      area_start.set_word(4, 0);
      area_start.set_word(6, m);
      area_start.set_real(15, xmin);
      area_start.set_real(17, xmax);
      area_start.set_real(19, ymin);
      area_start.set_real(21, ymax);
      if (!put(s.pen) || !put(s.text_style) || !put(s.line_text) || !write_to_box(area_end, b, false) ||
          !write_to_box(area_start, b, false) || !put(note_) || !put(reference_) || !put(s.grid))
        return false;
    }
  }
  // The summary is reported only after every used box has been written.
  all_records_processed();
  return true;
}

}  // namespace

// Each call runs a fresh Breakup, so no state carries over from one call to the next.
BreakupStatus temp(platform::RecordFile& input, platform::RecordFile& output, bool trace, const Reports& reports) {
  Breakup breakup(input, output, trace, reports);
  return breakup.run();
}

}  // namespace sheetcut

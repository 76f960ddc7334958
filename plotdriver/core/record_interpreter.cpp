/*
 * Decodes the records of the open plot-file set and drives the plotting library with them. oz_plot
 * resets the per-call context, parses the selection and sets up the output, then calls
 * draw_selection, which runs one Interpreter over the chosen drawing or over every drawing the
 * reader flags. Interpreter::draw reads the drawing's used-area list and its index entry, and
 * dispatches that entry as the drawing start. walk_area then reads each selected, used area record
 * by record and hands each record to the handler that kRecordKinds pairs with its code. Every read
 * shares the reader position in run.driver.info1, and a CorruptRecord thrown by any handler
 * unwinds to draw_selection, whose message names where_.
 */
#include "plotdriver/core/record_interpreter.hpp"

#include <array>
#include <climits>
#include <cmath>
#include <vector>

#include "plotdriver/core/output_setup.hpp"
#include "plotdriver/core/pferror.hpp"
#include "plotdriver/core/record_fields.hpp"
#include "plotlib/drawing/arcs.hpp"
#include "plotlib/drawing/curves.hpp"
#include "plotlib/core/device_writer.hpp"
#include "plotlib/core/drawing_steps.hpp"
#include "plotlib/drawing/hatching.hpp"
#include "plotlib/drawing/lines.hpp"
#include "plotlib/core/record_codes.hpp"
#include "plotlib/drawing/symbols.hpp"
#include "plotlib/text/text_state.hpp"
#include "plotfiles/fields.hpp"
#include "plotfiles/plot_records.hpp"
#include "platform/text/utf8_text.hpp"

namespace plotdriver {

namespace {

using plotlib::PlotContext;
using plotlib::geometry::Point;

using plotlib::DeviceFamily;

// True only for the setups that accept drawing 0 (every drawing of the set in one call): the
// PostScript family, any device with the hpgl2 or spoolable flag, and the screen while its
// pman.print flag is set. For any other setup, draw_selection rejects drawing 0 with
// kInvalidCommand.
bool walks_every_drawing(const PlotContext& ctx) {
  return ctx.family() == DeviceFamily::PostScript || ctx.dev_flags.hpgl2 != 0 || ctx.dev_flags.spoolable != 0 ||
         (ctx.family() == DeviceFamily::Screen && ctx.pman.print != 0);
}

// What the record loop found at the end of one area.
enum class AreaOutcome { Ended, Failed, Cancelled };

// What follows a record: the next record of the area, or the area's end.
enum class Next { Record, AreaEnd };

using plotfiles::RecordCode;

// Holds what outlives a single record: the last pen and ink sent to the device, whether a best-fit
// curve is still open, and the text naming the record in hand. One instance serves every drawing
// of a draw_selection call, so pen_code_ and ink_ carry over from one drawing to the next.
class Interpreter {
 public:
  explicit Interpreter(PlotRun& run) : run_(run), ctx_(run.ctx) {}

  // Draws drawing d with the selected areas; false when the call must stop
  // (status set).
  bool draw(int drawing, const std::array<int, 10>& selected, int& status);
  // The record being drawn: its file, its record number and its code.
  [[nodiscard]] const std::string& where() const { return where_; }

 private:
  // The handler of one record kind: reads the record's fields and draws it
  // (or offers it to the measuring tool).
  using Handler = Next (Interpreter::*)(RecordFields&);
  struct RecordKind {
    RecordCode code;
    Handler handle;
  };
  // record() scans this table in order for every record. AreaStart and AreaWindow share
  // area_start, and the three codes mapped to nothing are accepted without their fields being
  // read.
  static const std::array<RecordKind, 24> kRecordKinds;

  // The reader updates position as it reads; walk_area compares the position against its own
  // drawing and area to learn whether the record it got still belongs to that area.
  ReaderStatus read(ReaderPosition& position, RecordBuffer& buffer, int mode) {
    return plotrd(run_.driver.reader, {run_.io, run_.messages}, position, buffer, mode);
  }
  AreaOutcome walk_area(int drawing, int area, bool& area_end);
  // "SET /x/plots/KPTEST.*, DRAWING d AREA a" (no area for 0).
  [[nodiscard]] std::string set_named(int drawing, int area) const {
    // For drawing 3 and area 2 this gives "SET " + prefix + "*, DRAWING 3 AREA 2". With area 0,
    // draw leaves out the area part when it reports errors about the whole drawing.
    return "SET " + run_.io.plot_prefix() + "*, DRAWING " + std::to_string(drawing) +
           (area > 0 ? " AREA " + std::to_string(area) : std::string());
  }
  // Handles one record by the handler of its code.
  Next record(RecordFields& f);
  void close_pending_fit(int code);
  void snap(SnapKind kind, std::span<const double> values) {
    if (run_.snap != nullptr) run_.snap->oz_snap_point(kind, values);
  }
  [[nodiscard]] bool measuring() const { return run_.snap != nullptr; }

  Next nothing(RecordFields& f);
  Next drawing_start(RecordFields& f);
  Next area_start(RecordFields& f);
  Next area_end(RecordFields& f);
  Next reference_point(RecordFields& f);
  Next pen(RecordFields& f);
  Next line(RecordFields& f);
  Next symbol_line(RecordFields& f);
  Next arc(RecordFields& f);
  Next general_curve(RecordFields& f);
  Next best_fit(RecordFields& f);
  Next parabola(RecordFields& f);
  Next spiral(RecordFields& f);
  Next text_defaults(RecordFields& f);
  Next text(RecordFields& f);
  Next text_along_line(RecordFields& f);
  Next symbol(RecordFields& f);
  Next grid(RecordFields& f);
  Next arrowhead(RecordFields& f);
  Next circle_hatching(RecordFields& f);
  Next ten_values(RecordFields& f);
  Next other(RecordFields& f);

  PlotRun& run_;
  PlotContext& ctx_;
  // A value that no four-character I4 field can hold, so in the text form the first pen record
  // never matches it and always reaches change_pen.
  int pen_code_ = INT_MIN;
  int ink_ = INT_MIN;
  // Handed to hpbest. While it is nonzero, close_pending_fit ends the open curve before the next
  // record of another code.
  int fit_pending_ = 0;
  // Set before each record is handled, so it still names that record when a CorruptRecord reaches
  // draw_selection.
  std::string where_;
};

// The record kinds the interpreter draws; a code not in the table is read
// and not used (`other`).
const std::array<Interpreter::RecordKind, 24> Interpreter::kRecordKinds = {{
    {RecordCode::Header, &Interpreter::nothing},
    {RecordCode::Note, &Interpreter::nothing},
    {RecordCode::Ignored, &Interpreter::nothing},
    {RecordCode::DrawingStart, &Interpreter::drawing_start},
    {RecordCode::AreaStart, &Interpreter::area_start},
    {RecordCode::AreaWindow, &Interpreter::area_start},
    {RecordCode::AreaEnd, &Interpreter::area_end},
    {RecordCode::ReferencePoint, &Interpreter::reference_point},
    {RecordCode::Pen, &Interpreter::pen},
    {RecordCode::Line, &Interpreter::line},
    {RecordCode::SymbolLine, &Interpreter::symbol_line},
    {RecordCode::Arc, &Interpreter::arc},
    {RecordCode::Curve, &Interpreter::general_curve},
    {RecordCode::BestFitCurve, &Interpreter::best_fit},
    {RecordCode::Parabola, &Interpreter::parabola},
    {RecordCode::Spiral, &Interpreter::spiral},
    {RecordCode::TextStyle, &Interpreter::text_defaults},
    {RecordCode::Text, &Interpreter::text},
    {RecordCode::LineText, &Interpreter::text_along_line},
    {RecordCode::Symbol, &Interpreter::symbol},
    {RecordCode::Grid, &Interpreter::grid},
    {RecordCode::Arrow, &Interpreter::arrowhead},
    {RecordCode::HatchedCircle, &Interpreter::circle_hatching},
    {RecordCode::TenValues, &Interpreter::ten_values},
}};

// Consecutive best-fit records extend one curve. A record of any other code (a pen change, a line,
// the area end) first ends the curve and clears the flag. record() calls this before every
// dispatch, and draw calls it with 0 once the last area is walked.
void Interpreter::close_pending_fit(int code) {
  if (fit_pending_ == 0 || code == static_cast<int>(RecordCode::BestFitCurve)) return;
  plotlib::end_curve(ctx_);
  fit_pending_ = 0;
}

// RecordFields gives a negative code when the code group is not a number. Such a record is
// reported as corrupt before any pending curve is touched. A code missing from the table still has
// its fields read by other(), so a non-number there is caught as well.
Next Interpreter::record(RecordFields& f) {
  const int code = f.code();
  if (code < 0) throw CorruptRecord("ITS CODE IS NOT A NUMBER FROM 0 TO 9999");
  close_pending_fit(code);
  for (const RecordKind& kind : kRecordKinds)
    if (static_cast<int>(kind.code) == code) return (this->*kind.handle)(f);
  return other(f);
}

// Reads n D12.4 reals in record order. Each real() throws CorruptRecord when it is not a number or
// when it lies past the record's end, so n taken from count() cannot read beyond the record.
std::vector<double> reals(RecordFields& f, int n) {
  std::vector<double> v(static_cast<std::size_t>(n));
  for (double& x : v) x = f.real();
  return v;
}

Next Interpreter::nothing(RecordFields& /*f*/) { return Next::Record; }

// Reads the four I4 fields, stamps the header strip with the drawing number, date and time, copies
// columns 9 to 88 into the output header and starts the drawing.
Next Interpreter::drawing_start(RecordFields& f) {
  plotlib::DrawingStart d;
  d.drawing = f.integer(4);
  d.second = f.integer(4);
  d.width = f.integer(4);
  d.height = f.integer(4);
  // The header copy carries the drawing number and the time of this plot in
  // columns 50 to 80, and nothing of the title between them or after them up
  // to the strip's end (column 88), so that a long title leaves no letters
  // beside the number, the date and the time.
  auto& header = run_.driver.reader.header;
  int unit = -100;
  std::string name;
  int mode = 14;
  run_.io.OSKAIO(unit, name, mode);
  // The date is datime()'s first 8 characters, padded to 9 by format_a, and the time is the 8
  // characters from index 9. The text written at index 49 is 8 + 3 + 2 + 9 + 1 + 8 + 8 = 39
  // characters, running from column 50 to column 88, and its eight trailing blanks clear any title
  // letters left there.
  const std::string& datime = run_.io.datime();
  const std::string date = plotfiles::format_a(datime.substr(0, 8), 9);
  const std::string time = plotfiles::format_a(datime.substr(9, 8), 8);
  // Written over the title's columns: a UTF-8 character they cut goes whole.
  platform::utf8_overwrite(header, 49,
                           " DRAWING" + plotfiles::format_i(d.drawing, 3) + "  " + date + " " + time + std::string(8, ' '));
  // Columns 9 to 88, ending before a character of the title that would not fit whole.
  ctx_.output.header = platform::utf8_field(std::string_view(header.data() + 8, header.size() - 8), 80);
  ctx_.info1.drawing = d.drawing;
  plotlib::start_drawing(ctx_, d);
  return Next::Record;
}

Next Interpreter::area_start(RecordFields& f) {
  plotlib::AreaStart a;
  a.record_code = f.code();
  a.area = f.integer(4);
  a.value = f.scaled(8, 5);
  a.scale_x = f.scaled(8, 2);
  a.scale_y = f.scaled(8, 2);
  a.offset_x = f.integer(4);
  a.offset_y = f.integer(4);
  a.xmin = f.real();
  a.xmax = f.real();
  a.ymin = f.real();
  a.ymax = f.real();
  // On the screen, value is read as degrees and stored in radians. 1.570796327 / 90 is π/180, so
  // 45 gives about 0.7854.
  if (ctx_.family() == DeviceFamily::Screen) run_.driver.area_angle = a.value * 1.570796327 / 90;
  plotlib::start_area(ctx_, a);
  // A quit seen on the screen during start_area becomes the driver's cancel flag. walk_area checks
  // that flag right after this record and returns AreaOutcome::Cancelled.
  if (ctx_.family() == DeviceFamily::Screen && run_.driver.screen.quit) run_.driver.cancelled = true;
  return Next::Record;
}

Next Interpreter::area_end(RecordFields& /*f*/) { return Next::AreaEnd; }

// x and y are read into locals first because the order in which a call's arguments are evaluated
// is unspecified. Only the last field, the D8.5 value, is read inside the call.
Next Interpreter::reference_point(RecordFields& f) {
  const double x = f.real();
  const double y = f.real();
  plotlib::set_reference_point(ctx_, x, y, f.scaled(8, 5));
  return Next::Record;
}

Next Interpreter::pen(RecordFields& f) {
  const int pen_code = f.integer(4);
  const int ink = f.integer(4);
  const int line_type = f.integer(4);
  const double length_factor = f.scaled(6, 3);
  const double symbol_factor = f.scaled(6, 3);
  // The measuring path returns only after all five fields are read, so a malformed pen record is
  // reported exactly as it is when drawing.
  if (measuring()) return Next::Record;
  plotlib::set_line_type(ctx_, line_type, length_factor, symbol_factor);
  // On a device without line styles, change_pen is skipped when the pen-change setting is 'I' or
  // when pen and ink repeat the last pair sent. A device that draws line styles gets change_pen
  // for every pen record. For example, pen 2 ink 1 twice in a row sends one change on the first
  // kind of device and two on the second.
  if (!ctx_.writer().draws_line_styles(ctx_) &&
      (run_.driver.settings.pen_change == 'I' || (pen_code == pen_code_ && ink == ink_)))
    return Next::Record;
  plotlib::change_pen(ctx_, pen_code, ink);
  // Updated only when change_pen actually ran, so a skipped change leaves the comparison pair as
  // it was.
  pen_code_ = pen_code;
  ink_ = ink;
  return Next::Record;
}

Next Interpreter::line(RecordFields& f) {
  // An I4 count of points, each point being two D12.4 reals: 24 characters, or 4 words as two
  // doubles. For 3 points, six reals are read as x1 y1 x2 y2 x3 y3.
  const int n = f.count(4, 24, 4);
  const std::vector<double> xy = reals(f, 2 * n);
  if (measuring()) snap(SnapKind::Line, xy);
  else plotlib::hpline(ctx_, xy);
  return Next::Record;
}

Next Interpreter::symbol_line(RecordFields& f) {
  // Each item holds x and y (D12.4 each), an I4 symbol code and, in the binary form, one unused
  // word: 28 characters, or 2 + 2 + 1 + 1 = 6 words. triples therefore holds x, y and code for
  // each item, with the code stored as a double.
  const int n = f.count(4, 28, 6);
  std::vector<double> triples;
  for (int k = 0; k < n; ++k) {
    triples.push_back(f.real());
    triples.push_back(f.real());
    triples.push_back(f.integer(4));
    f.unused();
  }
  if (measuring()) snap(SnapKind::SymbolLine, triples);
  else plotlib::hplsym(ctx_, n, triples);
  return Next::Record;
}

Next Interpreter::arc(RecordFields& f) {
  // Seven reals and an I2 direction. hpdarc takes the reals in the order 0, 1, 4, 5, 2, 3, while
  // the measuring tool gets all eight values as read, with the direction last.
  std::vector<double> r = reals(f, 7);
  int direction = f.integer(2);
  if (measuring()) {
    r.push_back(direction);
    snap(SnapKind::Arc, r);
  } else {
    plotlib::hpdarc(ctx_, r[0], r[1], r[4], r[5], r[2], r[3], direction);
  }
  return Next::Record;
}

Next Interpreter::general_curve(RecordFields& f) {
  const std::vector<double> r = reals(f, 6);
  // General curves are read but offer nothing to the measuring tool.
  const double shape = f.scaled(4, 2);
  if (!measuring()) plotlib::hpgncv(ctx_, r[0], r[1], r[2], r[3], r[4], r[5], shape);
  return Next::Record;
}

// Unlike most handlers, this one both snaps and draws. snap() does nothing without a store, and
// hpbest runs whether or not a store is present.
Next Interpreter::best_fit(RecordFields& f) {
  const double b1 = f.scaled(8, 5);
  const double b2 = f.scaled(8, 5);
  const int first = f.integer(4);
  const int n = f.count(4, 24, 4);
  const std::vector<double> xy = reals(f, 2 * n);
  snap(SnapKind::BestFit, xy);
  std::vector<Point> points;
  for (int k = 0; k < n; ++k)
    points.push_back({xy[2 * static_cast<std::size_t>(k)], xy[2 * static_cast<std::size_t>(k) + 1]});
  plotlib::hpbest(ctx_, b1, b2, first, points, fit_pending_);
  return Next::Record;
}

// Like best_fit, it both snaps and draws.
Next Interpreter::parabola(RecordFields& f) {
  const std::vector<double> r = reals(f, 6);
  snap(SnapKind::Parabola, r);
  plotlib::hpparb(ctx_, r[0], r[1], r[2], r[3], r[4], r[5]);
  return Next::Record;
}

Next Interpreter::spiral(RecordFields& f) {
  plotlib::geometry::SpiralRecord s;
  s.bearing1 = f.scaled(8, 5);
  s.bearing2 = f.scaled(8, 5);
  const std::vector<double> r = reals(f, 6);
  s.point1 = {r[0], r[1]};
  s.point2 = {r[2], r[3]};
  s.radius = r[4];
  s.length = r[5];
  s.turn = f.integer(2);
  s.origin = f.integer(2);
  // The measuring tool gets the ten values in record order, with turn and origin widened to
  // double.
  const std::array<double, 10> values{s.bearing1, s.bearing2, r[0], r[1], r[2], r[3], r[4], r[5],
                                      static_cast<double>(s.turn), static_cast<double>(s.origin)};
  snap(SnapKind::Spiral, values);
  plotlib::hpspir(ctx_, s);
  return Next::Record;
}

Next Interpreter::text_defaults(RecordFields& f) {
  // All ten fields are read although only six are used. A text-style record must therefore hold
  // 4+2+6+6+4+2+6+6+4+4 = 44 characters after the first eight, or it is reported corrupt.
  const double height = f.scaled(4, 1);
  const int font = f.integer(2);
  const double denominator = f.scaled(6, 3);
  const double numerator = f.scaled(6, 3);
  const double slant = f.scaled(4, 1);
  const int second_font = f.integer(2);
  // Four values the text defaults do not use.
  f.scaled(6, 3);
  f.scaled(6, 3);
  f.scaled(4, 1);
  f.scaled(4, 3);
  if (!measuring()) plotlib::hptxen(ctx_, height, font, denominator, numerator, slant, second_font);
  return Next::Record;
}

// In the text form the character count is an I2 field, so at most 99 characters fit. text(n) reads
// them in (n + 3) / 4 groups; for example, 10 characters take 3 groups of 12 characters.
Next Interpreter::text(RecordFields& f) {
  const std::vector<double> r = reals(f, 4);
  const int type = f.integer(2);
  const double along = f.scaled(4, 1);
  const double across = f.scaled(4, 1);
  const int n = f.count(2, 1, 0);
  const std::string chars = f.text(n);
  if (!measuring()) plotlib::hptxst(ctx_, r[0], r[1], r[2], r[3], type, along, across, n, chars);
  return Next::Record;
}

// The same as text but with an I4 count, which allows up to 9999 characters in the text form.
Next Interpreter::text_along_line(RecordFields& f) {
  const double height = f.scaled(4, 1);
  const double spacing = f.scaled(4, 1);
  const int n = f.count(4, 1, 0);
  const std::string chars = f.text(n);
  if (!measuring()) plotlib::hptxln(ctx_, height, spacing, n, chars);
  return Next::Record;
}

Next Interpreter::symbol(RecordFields& f) {
  const double x = f.real();
  const double y = f.real();
  const int code = f.integer(4);
  const double angle = f.scaled(8, 4);
  if (measuring()) {
    const std::array<double, 4> values{x, y, static_cast<double>(code), angle};
    snap(SnapKind::Symbol, values);
    return Next::Record;
  }
  // Converts the angle from degrees to radians and flips its sign: 0.01745329267623711 is about
  // π/180. An angle of 90 gives turn ≈ −1.5708, sin −1 and cos ≈ 0. hpsymb takes position, code
  // and rotation from ctx_.symwk, so all of these fields are set before the call.
  const double turn = -angle * 0.01745329267623711;
  ctx_.symwk.sin_angle = std::sin(turn);
  ctx_.symwk.cos_angle = std::cos(turn);
  ctx_.symwk.x = x;
  ctx_.symwk.y = y;
  ctx_.symwk.code = code;
  plotlib::hpsymb(ctx_);
  return Next::Record;
}

Next Interpreter::grid(RecordFields& f) {
  plotlib::geometry::GridRecord g;
  g.x_interval = f.scaled(12, 4);
  g.y_interval = f.scaled(12, 4);
  g.kind = f.integer(2);
  g.size = f.scaled(6, 3);
  if (!measuring()) plotlib::hpgrid(ctx_, g);
  return Next::Record;
}

Next Interpreter::arrowhead(RecordFields& f) {
  const double angle = f.scaled(8, 5);
  const double spacing = f.scaled(4, 1);
  const double x = f.real();
  const double y = f.real();
  const int n = f.count(4, 24, 4);
  std::vector<Point> points;
  for (int k = 0; k < n; ++k) {
    const double px = f.real();
    points.push_back({px, f.real()});
  }
  // The measuring tool gets nothing from this record, but the points are read first so that the
  // record is still checked.
  if (measuring()) return Next::Record;
  plotlib::HatchRecord h;
  h.angle = angle;
  // The D4.1 spacing is multiplied by the store's y scale and by 0.001. For example, spacing 5.0
  // with scale_y 500 gives 2.5.
  h.spacing = spacing * ctx_.store.scale_y * 0.001;
  h.reference = {x, y};
  h.points = points;
  plotlib::hparah(ctx_, 2, 0, h);
  return Next::Record;
}

Next Interpreter::circle_hatching(RecordFields& f) {
  plotlib::geometry::CircleHatchRecord c;
  c.bearing = f.scaled(8, 5);
  c.spacing = f.scaled(4, 1);
  const std::vector<double> r = reals(f, 9);
  c.reference = {r[0], r[1]};
  c.arc_start = {r[2], r[3]};
  c.arc_end = {r[4], r[5]};
  c.centre = {r[6], r[7]};
  c.radius = r[8];
  c.direction = f.integer(2);
  c.mode = f.integer(2);
  if (!measuring()) plotlib::hpcirh(ctx_, c);
  return Next::Record;
}

// holds() stops before any field that would run past the record, so a shorter record is accepted.
// A field that is present but not a number still throws.
Next Interpreter::ten_values(RecordFields& f) {
  // Read and not used: only the fields the record holds are checked.
  for (int k = 0; k < 10 && f.holds(12, 2); ++k) f.real();
  if (f.holds(2, 1)) f.integer(2);
  return Next::Record;
}

// text(4) consumes one group (one word in the binary form), which brings the text position to 12.
// A record of unknown code with fewer fields ends the loop early instead of failing.
Next Interpreter::other(RecordFields& f) {
  // Any other code: up to seven reals after the first 12 characters.
  if (f.holds(4, 1)) f.text(4);
  for (int k = 0; k < 7 && f.holds(12, 2); ++k) f.real();
  return Next::Record;
}

// Reads the records of one area in mode 2, starting at {drawing, area, 0}. It stops at the area's
// end record, at an error, or when the reader moves past the area. A record belongs to the area
// only when the reader leaves position at this drawing and area with continuation 1; anything else
// means the area had no end record. Both ways of ending make a mode-3 read whose result is
// ignored. The Failed and Cancelled returns skip that read.
AreaOutcome Interpreter::walk_area(int drawing, int area, bool& area_end) {
  ReaderPosition& position = run_.driver.info1;
  position = {drawing, area, 0};
  RecordBuffer buffer;
  area_end = false;
  for (;;) {
    buffer.set_length(0);
    const ReaderStatus st = read(position, buffer, 2);
    const bool same_area = position.drawing == drawing && position.area == area && position.continuation == 1;
    if (st == ReaderStatus::NoFurtherDrawing || (st == ReaderStatus::Done && !same_area)) {
      // The area file ended without an area end: the area ends here.
      (void)read(position, buffer, 3);
      return AreaOutcome::Ended;
    }
    if (st != ReaderStatus::Done) {
      oz_pferror(run_.messages, st, set_named(drawing, area));
      return AreaOutcome::Failed;
    }
    RecordFields fields(buffer, run_.driver.reader.form);
    const ReaderState& reader = run_.driver.reader;
    // Gives text such as "<area file>, RECORD 17 (CODE n)", leaving the code out when it is not a
    // number. It is set before record() so that a CorruptRecord from the handler is reported
    // against this record.
    where_ = reader.area_file + ", RECORD " + std::to_string(reader.area_records) +
             (fields.code() < 0 ? std::string() : " (CODE " + std::to_string(fields.code()) + ")");
    if (record(fields) == Next::AreaEnd) {
      area_end = true;
      (void)read(position, buffer, 3);
      return AreaOutcome::Ended;
    }
    // The cancel flag is set by area_start on a screen quit. It ends the walk without the closing
    // mode-3 read.
    if (run_.driver.cancelled) return AreaOutcome::Cancelled;
  }
}

// Reads the drawing's used-area list in mode 5, finds the first selected area it marks USED, then
// reads the index entry in mode 2 and dispatches it as the drawing start. It walks each area, ends
// the drawing and, for devices with a file per drawing, closes the output. Every failure return
// sets status to 1, while a cancel returns false and leaves status untouched.
bool Interpreter::draw(int drawing, const std::array<int, 10>& selected, int& status) {
  ReaderPosition& position = run_.driver.info1;
  RecordBuffer used;
  position = {drawing, 0, 0};
  if (const ReaderStatus st = read(position, used, 5); st != ReaderStatus::Done) {
    oz_pferror(run_.messages, st, set_named(drawing, 0));
    status = 1;
    return false;
  }
  // Areas run from 1 to 10. Area a qualifies when group a of the used list reads "USED" and
  // selected[a − 1] is nonzero. For example, with areas 2 and 5 used and only 5 selected,
  // next_area(0) is 5 and next_area(5) is 0.
  auto next_area = [&](int after) {
    for (int a = after + 1; a <= 10; ++a)
      if (used.group(a) == "USED" && selected[static_cast<std::size_t>(a - 1)] != 0) return a;
    return 0;
  };
  int area = next_area(0);
  if (area == 0) {
    // The areas asked for, none of which the drawing uses.
    std::string asked;
    int count = 0;
    for (int a = 1; a <= 10; ++a) {
      if (selected[static_cast<std::size_t>(a - 1)] == 0) continue;
      asked += " " + std::to_string(a);
      ++count;
    }
    // Selecting area 3 alone gives " AREA 3", selecting 2 and 7 gives " AREAS 2 7", and selecting
    // all ten gives " AREAS 1 TO 10".
    const std::string areas = count == 10 ? " AREAS 1 TO 10" : count == 1 ? " AREA" + asked : " AREAS" + asked;
    oz_pferror(run_.messages, ReaderStatus::AreaNotUsed, set_named(drawing, 0) + areas);
    status = 1;
    return false;
  }
  // The drawing start: the drawing's index entry.
  RecordBuffer entry;
  // The position is reset to the drawing's start because the mode-5 read went through the same
  // info1.
  position = {drawing, 0, 0};
  if (const ReaderStatus st = read(position, entry, 2); st != ReaderStatus::Done) {
    oz_pferror(run_.messages, st, set_named(drawing, 0));
    status = 1;
    return false;
  }
  RecordFields start(entry, run_.driver.reader.form, /*entry=*/true);
  where_ = run_.driver.reader.index_file + ", THE ENTRY OF DRAWING " + std::to_string(drawing);
  // The entry holds the drawing start; without it (the index names another
  // drawing there) there is no sheet and no page to draw on: the set is
  // damaged.
  if (start.code() != 11) throw CorruptRecord("IT HOLDS NO DRAWING START (CODE 11)");
  (void)record(start);
  while (area != 0) {
    bool area_end = false;
    const AreaOutcome outcome = walk_area(drawing, area, area_end);
    if (outcome == AreaOutcome::Failed) {
      status = 1;
      return false;
    }
    if (outcome == AreaOutcome::Cancelled) return false;
    area = next_area(area);
  }
  // A best-fit curve still open after the last area is ended before end_drawing runs.
  close_pending_fit(0);
  if (!plotlib::end_drawing(ctx_)) {
    // The failure reason is taken before abandon_output runs. The output name in the message is
    // cut to 67 characters by utf8_cut.
    const std::string why = run_.driver.output.write_failure();
    // The file as it was before the drawing, before the message waits on the user.
    abandon_output(run_);
    run_.messages.message(std::string(kCanNotWrite) + std::string(platform::utf8_cut(run_.driver.output.name(), 67)) + ": " + why);
    status = 1;
    return false;
  }
  // A file of one drawing is complete with it.
  if (ctx_.writer().file_per_drawing() && !close_output(run_)) {
    status = 1;
    return false;
  }
  return true;
}

// The chosen drawing, or every drawing of the set where the device takes
// them all; false when the call must stop (status set, or left as it was
// when the user cancelled).
bool draw_selection(PlotRun& run, const plotlib::DrawingSelection& chosen, int& status) {
  Interpreter interpreter(run);
  try {
    if (chosen.drawing != 0) return interpreter.draw(chosen.drawing, chosen.areas, status);
    if (!walks_every_drawing(run.ctx)) {
      run.messages.message(kInvalidCommand);
      status = 1;
      return false;
    }
    // Drawing 0 walks drawings 1 to kMaxDrawings and skips any whose reader flag (d, 0) is 0. It
    // stops at the first drawing that fails or is cancelled, and oz_plot then abandons the whole
    // output, including the drawings already drawn.
    for (int d = 1; d <= plotfiles::kMaxDrawings; ++d) {
      if (run.driver.reader.flag(d, 0) == 0) continue;
      if (!interpreter.draw(d, chosen.areas, status)) return false;
    }
    return true;
  } catch (const CorruptRecord& corrupt) {
    // Catches a CorruptRecord thrown from any drawing. where() still names the record or index
    // entry being read when it was thrown.
    run.messages.message(std::string(kInputFileCorrupt) + ": " + interpreter.where() + ": " + corrupt.what());
    status = 1;
    return false;
  }
}

}  // namespace

// The per-call context is reset first, so these settings are in place even when the call stops at
// once because no set is open.
void oz_plot(PlotRun& run, std::string& outname, std::string_view selection, int& newfile, int& status) {
  PlotContext& ctx = run.ctx;
  ctx.softch = run.driver.settings.hardware_characters == 'N' ? 1 : 0;
  ctx.store.annotated_line = 0;
  run.driver.cancelled = false;
  ctx.output.copies = 1;
  ctx.output.pen_change = run.driver.settings.pen_change;
  plotlib::start_plot(ctx);

  if (!run.driver.set_open) {
    run.messages.message(kNoPlotFileOpen);
    status = 1;
    return;
  }
  // The selection is cut or padded to exactly 40 characters before hpctoi parses it; for example,
  // "12 1 3" becomes those six characters followed by 34 blanks. A result with fewer than two
  // items is rejected.
  std::string text(selection.substr(0, std::min<std::size_t>(selection.size(), 40)));
  text.resize(40, ' ');
  const plotlib::DrawingSelection chosen = plotlib::hpctoi(text);
  if (chosen.count < 2) {
    run.messages.message(kIllegalDrawingOrArea);
    status = 1;
    return;
  }
  const SetupResult setup = set_up_output(run, outname, newfile);
  // A cancel during output setup returns with status unchanged.
  if (setup == SetupResult::Cancelled) return;
  if (setup == SetupResult::Failed) {
    status = 1;
    return;
  }

  // The output takes the drawings only when all of them are drawn: a call
  // that fails leaves the file as it was.
  const bool drawn = draw_selection(run, chosen, status);
  // complete_output runs only when every drawing was drawn, and its failure sets status to 1. When
  // draw_selection fails it has already set status itself, or left it unchanged on a cancel.
  const bool complete = drawn && complete_output(run);
  if (drawn && !complete) status = 1;
  if (!complete) {
    abandon_output(run);
    run.ctx.set_device_output(nullptr);
    return;
  }
  status = 0;
  // The closing mode-3 read works on a copy of info1 and its result is ignored. After success,
  // set_open becomes false, so the next oz_plot call reports kNoPlotFileOpen until set_open is
  // true again.
  ReaderPosition closing = run.driver.info1;
  RecordBuffer buffer;
  (void)plotrd(run.driver.reader, {run.io, run.messages}, closing, buffer, 3);
  run.driver.set_open = false;
}

}  // namespace plotdriver

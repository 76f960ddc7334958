#include "plotfiles/plot_records.hpp"

namespace plotfiles {

namespace {

constexpr EncodeStatus kDone = EncodeStatus::Done;
constexpr EncodeStatus kRefused = EncodeStatus::Refused;

void i(RecordSink& out, std::int64_t value, int w) { out.integer(value, w, -1); }

void start(RecordSink& out, RecordCode code) { out.start(static_cast<int>(code)); }

bool count_fits(int n, int limit) { return n >= 0 && n <= limit; }

template <typename T>
bool points_fit(int n, int limit, std::span<const T> points, size_t per_point) {
  return count_fits(n, limit) && points.size() >= per_point * static_cast<size_t>(n);
}

template <typename T>
void pairs(RecordSink& out, int n, std::span<const T> points) {
  for (size_t i = 0; i < 2 * static_cast<size_t>(n); ++i) out.real(static_cast<double>(points[i]));
}

void reals(RecordSink& out, std::span<const double> values) {
  for (const double v : values) out.real(v);
}

void area_fields(RecordSink& out, const AreaValues& a) {
  out.integer(a.area, 4, -1);
  out.scaled(a.value, 8, 5);
  out.scaled(a.x_scale, 8, 2);
  out.scaled(a.y_scale, 8, 2);
  out.integer(a.x_offset, 4, -1);
  out.integer(a.y_offset, 4, -1);
  out.real(a.x_min);
  out.real(a.x_max);
  out.real(a.y_min);
  out.real(a.y_max);
}

template <typename T>
EncodeStatus line_record(RecordSink& out, int n, std::span<const T> points) {
  if (!points_fit(n, kMaxLinePoints, points, 2)) return kRefused;
  start(out, RecordCode::Line);
  i(out, n, 4);
  pairs(out, n, points);
  return kDone;
}

}  // namespace

EncodeStatus pl001(RecordSink& out, int job, std::string_view title) {
  start(out, RecordCode::Header);
  out.integer(job, 6, 6);
  out.blank(6);
  out.unused_word();
  out.text(title, kTitleChars);
  out.blank(24);  // date and time, filled by the set writer
  return kDone;
}

EncodeStatus pl005(RecordSink& out, int n, std::string_view text) {
  if (!count_fits(n, kMaxNoteChars)) return kRefused;
  start(out, RecordCode::Note);
  i(out, n, 4);
  out.text(text, n);
  return kDone;
}

EncodeStatus pl011(RecordSink& out, int drawing, int stationery, int width, int height) {
  start(out, RecordCode::DrawingStart);
  i(out, drawing, 4);
  i(out, stationery, 4);
  i(out, width, 4);
  i(out, height, 4);
  return kDone;
}

EncodeStatus pl021(RecordSink& out, const AreaValues& area) {
  start(out, RecordCode::AreaStart);
  area_fields(out, area);
  return kDone;
}

EncodeStatus pl022(RecordSink& out, int area) {
  start(out, RecordCode::AreaEnd);
  i(out, area, 4);
  return kDone;
}

EncodeStatus pl025(RecordSink& out, double x, double y, double value) {
  start(out, RecordCode::ReferencePoint);
  out.real(x);
  out.real(y);
  out.scaled(value, 8, 5);
  return kDone;
}

EncodeStatus pl031(RecordSink& out, int pen, int ink, int line_type, double length_factor, double symbol_factor) {
  start(out, RecordCode::Pen);
  i(out, pen, 4);
  i(out, ink, 4);
  i(out, line_type, 4);
  out.scaled(length_factor, 6, 3);
  out.scaled(symbol_factor, 6, 3);
  return kDone;
}

EncodeStatus pl032(RecordSink& out, const AreaValues& area) {
  start(out, RecordCode::AreaWindow);
  area_fields(out, area);
  return kDone;
}

EncodeStatus pl101(RecordSink& out, int n, std::span<const double> points) { return line_record(out, n, points); }

EncodeStatus pl101r(RecordSink& out, int n, std::span<const float> points) { return line_record(out, n, points); }

EncodeStatus pl111(RecordSink& out, int n, std::span<const SymbolPoint> points) {
  if (!points_fit(n, kMaxLinePoints, points, 1)) return kRefused;
  start(out, RecordCode::SymbolLine);
  i(out, n, 4);
  for (int k = 0; k < n; ++k) {
    const SymbolPoint& p = points[static_cast<size_t>(k)];
    out.real(p.x);
    out.real(p.y);
    i(out, p.symbol, 4);
    out.unused_word();
  }
  return kDone;
}

EncodeStatus pl1101(RecordSink& out, int n, std::span<const double> points, const std::array<double, 3>& values) {
  if (!points_fit(n, kMaxLinePoints, points, 2)) return kRefused;
  start(out, RecordCode::LineValues);
  i(out, n, 4);
  pairs(out, n, points);
  reals(out, values);
  return kDone;
}

EncodeStatus pl1201(RecordSink& out, const std::array<double, 10>& values, int integer) {
  start(out, RecordCode::TenValues);
  for (const double v : values) out.scaled(v, 12, 4);
  i(out, integer, 2);
  out.blank(2);
  return kDone;
}

EncodeStatus pl201(RecordSink& out, double start_x, double start_y, double end_x, double end_y, double centre_x,
                   double centre_y, double radius, int direction) {
  start(out, RecordCode::Arc);
  reals(out, std::array{start_x, start_y, end_x, end_y, centre_x, centre_y, radius});
  i(out, direction, 2);
  out.blank(2);
  return kDone;
}

EncodeStatus pl211(RecordSink& out, const std::array<double, 6>& values, double shape) {
  start(out, RecordCode::Curve);
  reals(out, values);
  out.scaled(shape, 4, 2);
  return kDone;
}

EncodeStatus pl221(RecordSink& out, double start_bearing, double end_bearing, int curve_flag, int n,
                   std::span<const double> points) {
  if (!points_fit(n, kMaxLinePoints, points, 2)) return kRefused;
  start(out, RecordCode::BestFitCurve);
  out.scaled(start_bearing, 8, 5);
  out.scaled(end_bearing, 8, 5);
  i(out, curve_flag, 4);
  i(out, n, 4);
  pairs(out, n, points);
  return kDone;
}

EncodeStatus pl231(RecordSink& out, const std::array<double, 6>& values) {
  start(out, RecordCode::Parabola);
  reals(out, values);
  return kDone;
}

EncodeStatus pl241(RecordSink& out, double bearing1, double bearing2, const std::array<double, 6>& values,
                   int integer1, int integer2) {
  start(out, RecordCode::Spiral);
  out.scaled(bearing1, 8, 5);
  out.scaled(bearing2, 8, 5);
  reals(out, values);
  i(out, integer1, 2);
  i(out, integer2, 2);
  return kDone;
}

EncodeStatus pl301(RecordSink& out, const TextStyle& s) {
  start(out, RecordCode::TextStyle);
  out.scaled(s.height, 4, 1);
  i(out, s.font, 2);
  out.scaled(s.width_denominator, 6, 3);
  out.scaled(s.width_numerator, 6, 3);
  out.scaled(s.slant, 4, 1);
  i(out, s.second_font, 2);
  out.scaled(s.value7, 6, 3);
  out.scaled(s.value8, 6, 3);
  out.scaled(s.value9, 4, 1);
  out.scaled(s.value10, 4, 3);
  return kDone;
}

EncodeStatus pl311(RecordSink& out, double start_x, double start_y, double end_x, double end_y, int integer,
                   double value1, double value2, int n, std::string_view text) {
  if (!count_fits(n, kMaxTextChars)) return kRefused;
  start(out, RecordCode::Text);
  reals(out, std::array{start_x, start_y, end_x, end_y});
  i(out, integer, 2);
  out.scaled(value1, 4, 1);
  out.scaled(value2, 4, 1);
  i(out, n, 2);
  out.text(text, n);
  return kDone;
}

EncodeStatus pl321(RecordSink& out, double value1, double value2, int n, std::string_view text) {
  if (!count_fits(n, kMaxLineTextChars)) return kRefused;
  start(out, RecordCode::LineText);
  out.scaled(value1, 4, 1);
  out.scaled(value2, 4, 1);
  i(out, n, 4);
  out.text(text, n);
  return kDone;
}

EncodeStatus pl401(RecordSink& out, double x, double y, int symbol, double angle) {
  start(out, RecordCode::Symbol);
  out.real(x);
  out.real(y);
  i(out, symbol, 4);
  out.scaled(angle, 8, 4);
  return kDone;
}

EncodeStatus pl501(RecordSink& out, double value1, double value2, int integer, double value3) {
  start(out, RecordCode::Grid);
  out.scaled(value1, 12, 4);
  out.scaled(value2, 12, 4);
  i(out, integer, 2);
  out.scaled(value3, 6, 3);
  return kDone;
}

EncodeStatus pl511(RecordSink& out, double value1, double value2, double x, double y, int n,
                   std::span<const double> points) {
  if (!points_fit(n, kMaxArrowPoints, points, 2)) return kRefused;
  start(out, RecordCode::Arrow);
  out.scaled(value1, 8, 5);
  out.scaled(value2, 4, 1);
  out.real(x);
  out.real(y);
  i(out, n, 4);
  pairs(out, n, points);
  return kDone;
}

EncodeStatus pl521(RecordSink& out, double value1, double value2, const std::array<double, 9>& values, int integer1,
                   int integer2) {
  start(out, RecordCode::HatchedCircle);
  out.scaled(value1, 8, 5);
  out.scaled(value2, 4, 1);
  reals(out, values);
  i(out, integer1, 2);
  i(out, integer2, 2);
  return kDone;
}

}  // namespace plotfiles

#pragma once
// The plot records: one encoder for each record code, writing the code's
// fields in their layout to a RecordSink (TextRecord for the text form of a
// plot-file set, BinaryRecord for the binary form, see record_form.hpp).
//
// An encoder given more points or characters than its record holds refuses
// the record and writes nothing.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "plotfiles/record_form.hpp"

namespace plotfiles {

enum class RecordCode : int {
  Header = 1,
  Note = 5,
  DrawingStart = 11,
  AreaStart = 21,
  AreaEnd = 22,
  ReferencePoint = 25,
  Pen = 31,
  AreaWindow = 32,
  Line = 101,
  SymbolLine = 111,
  Arc = 201,
  Curve = 211,
  BestFitCurve = 221,
  Parabola = 231,
  Spiral = 241,
  TextStyle = 301,
  Text = 311,
  LineText = 321,
  Symbol = 401,
  Grid = 501,
  Arrow = 511,
  HatchedCircle = 521,
  LineValues = 1101,
  TenValues = 1201,
  HardCopySelection = 3011,  // only in sheetcut's binary input
  Ignored = 9999,
};

// What each record holds at most.
inline constexpr int kMaxLinePoints = 21;    // codes 101, 111, 221, 1101
inline constexpr int kMaxArrowPoints = 10;   // code 511
inline constexpr int kMaxNoteChars = 40;     // code 5
inline constexpr int kMaxTextChars = 80;     // code 311
inline constexpr int kMaxLineTextChars = 12; // code 321
inline constexpr int kTitleChars = 80;       // code 1

enum class EncodeStatus : int { Done = 0, Refused = 1 };

// Area start (21) and area window (32).
struct AreaValues {
  int area = 0;
  double value = 0;     // area value
  double x_scale = 0;
  double y_scale = 0;
  int x_offset = 0;     // mm
  int y_offset = 0;     // mm
  double x_min = 0, x_max = 0, y_min = 0, y_max = 0;  // window
};

// One point of a symbol line (111).
struct SymbolPoint {
  double x = 0;
  double y = 0;
  std::int32_t symbol = 0;
};

// Text defaults (301), in record order.
struct TextStyle {
  double height = 0;             // S4.1
  int font = 0;                  // I2
  double width_denominator = 0;  // S6.3
  double width_numerator = 0;    // S6.3
  double slant = 0;              // S4.1
  int second_font = 0;           // I2
  double value7 = 0;             // S6.3
  double value8 = 0;             // S6.3
  double value9 = 0;             // S4.1
  double value10 = 0;            // S4.3
};

// Points are x, y pairs.
[[nodiscard]] EncodeStatus pl001(RecordSink& out, int job, std::string_view title);
[[nodiscard]] EncodeStatus pl005(RecordSink& out, int n, std::string_view text);
[[nodiscard]] EncodeStatus pl011(RecordSink& out, int drawing, int stationery, int width, int height);
[[nodiscard]] EncodeStatus pl021(RecordSink& out, const AreaValues& area);
[[nodiscard]] EncodeStatus pl022(RecordSink& out, int area);
[[nodiscard]] EncodeStatus pl025(RecordSink& out, double x, double y, double value);
[[nodiscard]] EncodeStatus pl031(RecordSink& out, int pen, int ink, int line_type, double length_factor,
                                 double symbol_factor);
[[nodiscard]] EncodeStatus pl032(RecordSink& out, const AreaValues& area);
[[nodiscard]] EncodeStatus pl101(RecordSink& out, int n, std::span<const double> points);
[[nodiscard]] EncodeStatus pl101r(RecordSink& out, int n, std::span<const float> points);
[[nodiscard]] EncodeStatus pl111(RecordSink& out, int n, std::span<const SymbolPoint> points);
[[nodiscard]] EncodeStatus pl1101(RecordSink& out, int n, std::span<const double> points,
                                  const std::array<double, 3>& values);
[[nodiscard]] EncodeStatus pl1201(RecordSink& out, const std::array<double, 10>& values, int integer);
[[nodiscard]] EncodeStatus pl201(RecordSink& out, double start_x, double start_y, double end_x, double end_y,
                                 double centre_x, double centre_y, double radius, int direction);
// Curve: first end, second end, corner (x, y each), then the shape number.
[[nodiscard]] EncodeStatus pl211(RecordSink& out, const std::array<double, 6>& reals, double shape);
[[nodiscard]] EncodeStatus pl221(RecordSink& out, double start_bearing, double end_bearing, int curve_flag, int n,
                                 std::span<const double> points);
// Parabola: start, end, corner (x, y each).
[[nodiscard]] EncodeStatus pl231(RecordSink& out, const std::array<double, 6>& reals);
[[nodiscard]] EncodeStatus pl241(RecordSink& out, double bearing1, double bearing2,
                                 const std::array<double, 6>& reals, int integer1, int integer2);
[[nodiscard]] EncodeStatus pl301(RecordSink& out, const TextStyle& style);
[[nodiscard]] EncodeStatus pl311(RecordSink& out, double start_x, double start_y, double end_x, double end_y,
                                 int integer, double value1, double value2, int n, std::string_view text);
[[nodiscard]] EncodeStatus pl321(RecordSink& out, double value1, double value2, int n, std::string_view text);
[[nodiscard]] EncodeStatus pl401(RecordSink& out, double x, double y, int symbol, double angle);
[[nodiscard]] EncodeStatus pl501(RecordSink& out, double value1, double value2, int integer, double value3);
[[nodiscard]] EncodeStatus pl511(RecordSink& out, double value1, double value2, double x, double y, int n,
                                 std::span<const double> points);
[[nodiscard]] EncodeStatus pl521(RecordSink& out, double value1, double value2, const std::array<double, 9>& reals,
                                 int integer1, int integer2);

}  // namespace plotfiles

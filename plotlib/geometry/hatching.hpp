#pragma once
// Parallel hatch lines cut to a polygon (plot records 501 and 511) or to a
// region bounded by a circular arc (plot record 521). The lines lie a whole
// number of spacings from a reference point, so neighbouring regions hatched
// from one reference point line up.

#include <vector>

#include "plotlib/geometry/point.hpp"

namespace plotlib::geometry {

// Error numbers of the library's error routine that hatching reports.
enum : int {
  kHatchSpacingTooSmall = 29,  // polygon spacing at most 0.001
  kHatchNoLines = 30,          // no hatch line inside, or 1000 or more
  kHatchNonConvex = 31,        // too many crossings, or a tangent region of a half circle
};

struct HatchLine {
  int number = 0;                 // 1 for the first line drawn
  std::vector<Segment> segments;  // the pieces inside, in drawing order
};

struct HatchLayout {
  int error = 0;                  // 0, or the error that stopped the hatching
  std::vector<HatchLine> lines;   // the lines laid before any error
  double first_steps = 0.0;       // whole spacings from the reference line to the first line
  bool moved_down = false;        // the first line was taken one spacing lower
};

// Polygon hatching: lines along the bearing angle (degrees clockwise from
// +Y), spacing world units apart, one of them through reference. The polygon
// is closed by repeating its first point.
[[nodiscard]] HatchLayout polygon_hatch(double angle, double spacing, Point reference,
                                        const std::vector<Point>& polygon);

// The label value of a hatch line: origin_value belongs to the line through
// the reference point, step is the value from one line to the next.
[[nodiscard]] double hatch_label_value(const HatchLayout& layout, int line_number,
                                       double origin_value, double step);

struct CircleHatchRecord {
  double bearing = 0.0;   // of the hatch lines, degrees clockwise from +Y
  double spacing = 0.0;   // on paper, mm
  Point reference;        // one hatch line passes through it
  Point arc_start;
  Point arc_end;
  Point centre;
  double radius = 0.0;
  int direction = 0;      // 0 or above anticlockwise from start to end
  int mode = 1;           // 1 segment between arc and chord, else the tangent region
};

// Sorts the crossings of one hatch line so that the pen runs back and
// forth: down on odd line numbers, up on even ones.
void sort_alternating(std::vector<double>& crossings, int line_number);

// Circle hatching; the spacing is turned into world units with the Y scale.
[[nodiscard]] HatchLayout circle_hatch(const CircleHatchRecord& record, double y_scale);

}  // namespace plotlib::geometry

#pragma once
// Layout of the coordinate grid of plot record 501 as families of hatch
// lines over the area window, and the corner marks of a drawing sheet.

#include <array>
#include <vector>

#include "plotlib/geometry/point.hpp"

namespace plotlib::geometry {

// The error number the grid reports through the library's error routine.
inline constexpr int kGridError = 10;

struct GridRecord {
  double x_interval = 0.0;  // world units
  double y_interval = 0.0;
  int kind = 0;             // 1 crosses, 2 lines, 3 crosses with labels, 4 lines with labels
  double size = 0.0;        // cross size
};

// One family of parallel grid lines, hatched over the window.
struct GridFamily {
  double angle = 0.0;         // bearing of the lines, degrees clockwise from +Y
  double spacing = 0.0;       // world units
  int mode = 0;               // hatching mode: 1 crosses, 2 lines, 3 and 4 labelled
  int axis = 0;               // 0 for the lines of equal Y, 1 for those of equal X
  double origin_value = 0.0;  // label of the line through the grid origin
  double label_step = 0.0;    // label step from one line to the next
};

struct GridPlan {
  int error = 0;                    // 0 or kGridError: nothing is drawn
  Point origin;                     // the grid point all lines are laid from
  bool labelled = false;            // kinds 3 and 4
  double cross_size = 0.0;
  double cross_spacing = 0.0;       // along the lines of crosses
  std::vector<GridFamily> families; // in drawing order
};

// reference and rotation (degrees, anticlockwise) are the area's reference
// point and value, or without one the window's lower left corner and the
// area value.
[[nodiscard]] GridPlan grid_plan(const GridRecord& record, Point reference, double rotation);

// The window as the polygon the grid is hatched over.
[[nodiscard]] std::vector<Point> window_polygon(const Window& window);

// The eight 3 mm corner strokes of a sheet width by height mm.
[[nodiscard]] std::array<Segment, 8> border_strokes(double width, double height);

}  // namespace plotlib::geometry

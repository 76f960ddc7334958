#pragma once
// Best-fit curve of plot record 221: a chain of cubic segments through the
// given points, each laid down as short parabolic pieces; and the curve
// fitter that builds it from coded points.

#include <cstddef>
#include <vector>

#include "plotlib/geometry/point.hpp"
#include "plotlib/geometry/strokes.hpp"

namespace plotlib::geometry {

// Point codes of the curve fitter. On the first point of a curve: open,
// closed, or straight (1 and above). On later points: draw, move or end.
enum : int {
  kFitClosed = -1,
  kFitOpen = 0,
  kFitStraight = 1,
  kFitDraw = -2,
  kFitMove = -3,
  kFitEnd = -23,
};

// Fitter messages, reported through the library's error routine.
enum : int {
  kFitBadCode = 1260,       // a code that does not fit; the point is ignored
  kFitEndTooSoon = 1261,    // an end code on the second or third point
  kFitNotClosed = 1262,     // a closed curve whose last point is not its first
};

// Takes the points of one curve after the other until its end code, and
// draws as it goes. After an end code, also a refused one, it is empty again.
class CurveFitter {
 public:
  explicit CurveFitter(Scales scales) : scales_(scales) {}

  void feed(Point p, int code);

  [[nodiscard]] const std::vector<Polyline>& polylines() const { return out_.polylines(); }
  [[nodiscard]] const std::vector<int>& errors() const { return errors_; }

 private:
  enum class Mode { straight, open, closed };

  void window_moved();
  void finish();
  void reset() { count_ = 0; }
  void cubic(Point p1, Point p2, Point t1, Point t2, double chord);

  Scales scales_;
  Strokes out_;
  std::vector<int> errors_;
  int count_ = 0;
  Mode mode_ = Mode::open;
  Point win_[3];
  int codes_[3] = {0, 0, 0};
  Point first_[3];
  int first_codes_[3] = {0, 0, 0};
  Point t1_;
  Point t2_;
  Point pen_;
  std::size_t points_drawn_ = 0;  // on the pieces of the whole curve
};

// Draws the best-fit curve through points, its ends leaning toward the two
// bearings (degrees clockwise from +Y). A point closer than 0.5 mm on paper
// to the one before is dropped and overwritten in the list with that one.
// Nothing is drawn for fewer than two points or values that are not finite.
[[nodiscard]] std::vector<Polyline> best_fit_curve(double start_bearing, double end_bearing,
                                                   std::vector<Point>& points, Scales scales);

}  // namespace plotlib::geometry

#pragma once
// Measuring: two points picked by clicks or typed, their distance and
// bearing in site coordinates; a clicked point snaps to the nearest point
// of a drawn line, vertex or circle within a tolerance.

#include <span>
#include <string>
#include <string_view>

#include "plotdriver/core/app/session.hpp"
#include "plotdriver/core/record_interpreter.hpp"

namespace plotdriver::app {

inline constexpr int kMeasureDialog = 108;
inline constexpr int kResultDialog = 109;
inline constexpr std::string_view kSamePoints = "SELECTED POINTS MUST NOT BE THE SAME";
inline constexpr std::string_view kMeasureControls =
    "Enter type of input- (pointer or coordinate) and measurement restrictions";
inline constexpr double kNoDistance = 999999.0;

struct Point {
  double x = 0, y = 0;
};

// The snapping store: of the elements a drawing offers, the point nearest
// to the measured point within the tolerance.
class Snapper final : public SnapStore {
 public:
  Snapper(Point measured, double tolerance) : measured_(measured), tolerance_(tolerance) {}

  void oz_snap_point(SnapKind kind, std::span<const double> values) override;
  // A drawn segment (the screen's pen-down moves in store mode).
  void segment(double x1, double y1, double x2, double y2);

  [[nodiscard]] bool found() const { return vertex_found_ || segment_found_; }
  [[nodiscard]] Point snapped() const { return snapped_; }
  // The point the measurement takes: the snapped point when one was found.
  [[nodiscard]] Point result() const { return found() ? snapped_ : measured_; }

 private:
  void take(Point p, double d, bool vertex_point);
  void vertex(double x, double y);
  void segment_test(Point a, Point b);
  void arc(std::span<const double> values);

  Point measured_;
  double tolerance_;
  double near_ = kNoDistance;
  bool vertex_found_ = false;
  bool segment_found_ = false;
  Point snapped_;
};

// svrotd: turns (x, y) anticlockwise by `angle` radians about (xc, yc).
void svrotd(double angle, double xc, double yc, double& x, double& y);

// The bearing from the first point to the second, clockwise from +Y, as the
// results dialog shows it: degrees, minutes and seconds ("0°    0'    0.00\"").
// The numbers of these texts are in the user's number form (kit.shown_number).
[[nodiscard]] std::string bearing_text(double dx, double dy, const kit::Kit& kit);
// The results dialog's texts.
[[nodiscard]] std::string point_text(Point p, const kit::Kit& kit);
[[nodiscard]] std::string distance_text(double d, const kit::Kit& kit);

// pr_measure: 0 when the run is to redraw and measure again, 1 when
// measuring is left or snapping failed.
int pr_measure(Session& s);

}  // namespace plotdriver::app

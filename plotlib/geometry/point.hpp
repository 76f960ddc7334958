#pragma once
// Points and polylines in world units, the currency of the geometry routines:
// each routine turns its defining values into strokes that the drawing
// routines send to the line routine point after point.

#include <cmath>
#include <vector>

namespace plotlib::geometry {

struct Point {
  double x = 0.0;
  double y = 0.0;

  friend bool operator==(const Point&, const Point&) = default;
};

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator*(double k, Point a) { return {k * a.x, k * a.y}; }
inline double dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
inline double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
inline double length(Point a) { return std::hypot(a.x, a.y); }
inline bool finite(Point a) { return std::isfinite(a.x) && std::isfinite(a.y); }

// Points joined one after the other: each consecutive pair is one call of
// the line routine, so a dash pattern runs on along the whole polyline.
using Polyline = std::vector<Point>;

struct Segment {
  Point from;
  Point to;
};

// The area window in world units, edges included.
struct Window {
  double xmin = 0.0;
  double xmax = 0.0;
  double ymin = 0.0;
  double ymax = 0.0;

  [[nodiscard]] bool contains(Point p) const {
    return p.x >= xmin && p.x <= xmax && p.y >= ymin && p.y <= ymax;
  }
};

// Area scales: world units per metre of paper (1000 at 1:1000).
struct Scales {
  double x = 1000.0;
  double y = 1000.0;

  [[nodiscard]] bool usable() const {
    return std::isfinite(x) && std::isfinite(y) && x > 0.0 && y > 0.0;
  }
};

}  // namespace plotlib::geometry

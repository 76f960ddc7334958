#pragma once
// Collects drawn pieces into polylines: a piece that starts where the last
// one ended extends it, any other piece starts a new polyline.

#include <vector>

#include "plotlib/geometry/point.hpp"

namespace plotlib::geometry {

class Strokes {
 public:
  void line(Point from, Point to);
  // Joins the points of a polyline one after the other.
  void polyline(const Polyline& points);

  [[nodiscard]] const std::vector<Polyline>& polylines() const { return polylines_; }

 private:
  std::vector<Polyline> polylines_;
};

}  // namespace plotlib::geometry

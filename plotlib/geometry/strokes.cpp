/*
 * Appends each piece to the last polyline when it starts exactly, by == on coordinates, where that
 * polyline ended; otherwise it opens a new one.
 */
#include "plotlib/geometry/strokes.hpp"

namespace plotlib::geometry {

void Strokes::line(Point from, Point to) {
  if (polylines_.empty() || polylines_.back().back() != from) polylines_.push_back({from});
  polylines_.back().push_back(to);
}

void Strokes::polyline(const Polyline& points) {
  for (std::size_t i = 1; i < points.size(); ++i) line(points[i - 1], points[i]);
}

}  // namespace plotlib::geometry

/*
 * Turns symbol-table drawings into world strokes: coordinates are scaled by the area scale and
 * symbol factor, rotated by the placement's cosine and sine, and moved to the reference point.
 * symbol_line walks a list of coded points. It trims each segment by the paper-millimetre gap of
 * the symbols at its ends and places each symbol along its incoming segment.
 */
#include "plotlib/geometry/symbol_figure.hpp"

#include <cmath>

#include "plotlib/geometry/symbol_table.hpp"

namespace plotlib::geometry {

SymbolFigure symbol_figure(const SymbolPlacement& p, Scales scales, double factor) {
  SymbolFigure figure;
  const SymbolDefinition* def = symbol_definition(p.number);
  if (def == nullptr) return figure;
  // Symbol units are scaled as paper millimetres: at 1:1000 with factor 1, one unit is one world
  // unit.
  const double sx = scales.x * factor * 0.001;
  // The bow-tie keeps its height whatever the symbol factor.
  const double sy = p.number == 36 ? scales.y * 0.001 : scales.y * factor * 0.001;
  auto map = [&](double px, double py) {
    return Point{p.at.x + px * sx * p.cos - py * sy * p.sin, p.at.y + py * sy * p.cos + px * sx * p.sin};
  };
  for (const auto& line : def->polylines) {
    Polyline mapped;
    for (const SymbolPoint& q : line) mapped.push_back(map(q.x, q.y));
    figure.polylines.push_back(std::move(mapped));
  }
  for (const SymbolCircle& c : def->circles) {
    const Point centre = map(c.x, c.y);
    // The start point lies left of the centre along world X, unturned, and takes its radius from
    // the X scale; a full circle needs no turn.
    const Point start{centre.x - c.radius * sx, centre.y};
    figure.arcs.push_back({start, centre, start, 2});
  }
  for (const SymbolArc& a : def->arcs) {
    figure.arcs.push_back({map(a.start.x, a.start.y), map(a.centre.x, a.centre.y),
                           map(a.end.x, a.end.y), -1});
  }
  return figure;
}

std::vector<Segment> symbol99_ticks(Point at, double f) {
  std::vector<Segment> strokes{{{at.x, at.y - 3 * f}, {at.x, at.y + 3 * f}},
                               {{at.x - 3 * f, at.y}, {at.x + 3 * f, at.y}}};
  // Draws 720 ticks, one every half degree anticlockwise from +X. All start at radius 100 except
  // the longest: every 10 degrees runs 96 to 106, every 5 degrees to 105, every whole degree to
  // 103, and the rest to 101.5. For example, half 30 is 15 degrees and reaches 105.
  for (int half = 0; half < 720; ++half) {
    double inner = 100.0;
    double outer = 101.5;
    if (half % 20 == 0) {
      inner = 96.0;
      outer = 106.0;
    } else if (half % 10 == 0) {
      outer = 105.0;
    } else if (half % 2 == 0) {
      outer = 103.0;
    }
    const double a = half * 0.5 * 3.14159265358979 / 180.0;
    const Point dir{std::cos(a), std::sin(a)};
    strokes.push_back({at + (inner * f) * dir, at + (outer * f) * dir});
  }
  return strokes;
}

int symbol_code(double slot) {
  // The range guard keeps the cast inside int. The cast truncates toward zero, so 2.7 gives 2 and
  // −2.7 gives −2.
  if (!std::isfinite(slot) || std::fabs(slot) >= 1e9) return 0;
  return static_cast<int>(slot);
}

std::vector<SymbolLineStep> symbol_line(const std::vector<SymbolLinePoint>& points, Scales scales,
                                        double factor, bool dogs_family) {
  std::vector<SymbolLineStep> steps;
  if (points.empty() || !scales.usable()) return steps;
  auto gap = [&](int code) { return dogs_family || code <= 0 ? 0.0 : symbol_gap(code) * factor; };
  auto direction = [&](Point a, Point b) {
    // Directions are taken on paper, so unequal X and Y scales do not skew where the gaps are cut;
    // coincident points fall back to +X.
    const Point paper{(b.x - a.x) * 1000.0 / scales.x, (b.y - a.y) * 1000.0 / scales.y};
    const double len = length(paper);
    return len > 0.0 ? (1.0 / len) * paper : Point{1.0, 0.0};
  };
  // Converts millimetres along a paper direction back to world offsets per axis: at 1:1000, 2 mm
  // along +X is 2 world units.
  auto along = [&](double mm, Point dir) {
    return Point{mm * scales.x * 0.001 * dir.x, mm * scales.y * 0.001 * dir.y};
  };
  const Point first_dir = points.size() > 1 ? direction(points[0].at, points[1].at) : Point{1, 0};
  // The first point's symbol follows the first segment, or +X when the line has only one point.
  if (points[0].code > 0) {
    steps.push_back({std::nullopt, SymbolPlacement{first_dir.x, first_dir.y, points[0].at, points[0].code}});
  }
  for (std::size_t k = 1; k < points.size(); ++k) {
    const SymbolLinePoint& from = points[k - 1];
    const SymbolLinePoint& to = points[k];
    const Point dir = direction(from.at, to.at);
    SymbolLineStep step;
    // Each end is pulled in by its own symbol's gap, so a segment between two coded points is
    // shortened at both ends.
    step.segment = Segment{from.at + along(gap(from.code), dir), to.at - along(gap(to.code), dir)};
    if (to.code > 0) step.symbol = SymbolPlacement{dir.x, dir.y, to.at, to.code};
    steps.push_back(step);
  }
  return steps;
}

}  // namespace plotlib::geometry

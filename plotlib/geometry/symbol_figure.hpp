#pragma once
// A symbol of the symbol set placed in the world: its strokes turned,
// scaled and moved to the reference point; and the layout of a symbol line,
// which stops short of the symbols on its points.

#include <optional>
#include <vector>

#include "plotlib/geometry/point.hpp"

namespace plotlib::geometry {

// Where and how a symbol is drawn: the turn as its cosine and sine, the
// reference point in world units, and the symbol number.
struct SymbolPlacement {
  double cos = 1.0;
  double sin = 0.0;
  Point at;
  int number = 0;
};

// A circle or arc of a symbol, for the arc routine: full circles (direction
// 2) start and end left of their centre, arcs (direction -1) run clockwise.
struct SymbolArcStroke {
  Point start;
  Point centre;
  Point end;
  int direction = 2;
};

struct SymbolFigure {
  std::vector<Polyline> polylines;     // drawn first
  std::vector<SymbolArcStroke> arcs;   // the circles, then the arcs
};

// The figure of the placed symbol at the area scales and symbol factor; empty
// for numbers without a definition.
[[nodiscard]] SymbolFigure symbol_figure(const SymbolPlacement& placement, Scales scales,
                                         double factor);

// The ring of ticks and the cross that symbol 99 draws before its circle: in
// world units times the symbol factor, not turned.
[[nodiscard]] std::vector<Segment> symbol99_ticks(Point at, double factor);

// A symbol code as held in a real slot; codes that are not whole numbers in
// range read as the nearest smaller whole number, non-finite ones as 0.
[[nodiscard]] int symbol_code(double slot);

struct SymbolLinePoint {
  Point at;
  int code = 0;
};

// One step of a symbol line: a shortened segment, a symbol, or both.
struct SymbolLineStep {
  std::optional<Segment> segment;
  std::optional<SymbolPlacement> symbol;
};

// The steps of a symbol line in drawing order. Gaps are left only off the
// DOGS family, where the macro symbols lie on the line.
[[nodiscard]] std::vector<SymbolLineStep> symbol_line(const std::vector<SymbolLinePoint>& points,
                                                      Scales scales, double factor,
                                                      bool dogs_family);

}  // namespace plotlib::geometry

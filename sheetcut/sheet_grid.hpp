#pragma once
// The grid of drawing boxes (sheets) that the breakup lays over a drawing's
// window, and the box assignment of one drawing element: which boxes a
// point, a polyline or an arc touches. Boxes are numbered along Y first:
// box (column c, row r) is (c - 1) x YNOS + r.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "sheetcut/reports.hpp"

namespace sheetcut {

inline constexpr int kMaxBoxes = 100;
// Tolerance of a point against the grid and the box edges.
inline constexpr double kEdgeTolerance = 0.0001;

inline constexpr std::string_view kPointOutside = "POINT OUTSIDE BOUNDARIES X1 = ";

struct Point {
  double x = 0;
  double y = 0;
};

// An arc as the breakup holds it: running clockwise from p1 to p3 about the
// centre; direction 2 is a full circle.
struct ArcElement {
  Point p1, centre, p3;
  double radius = 0;
  int direction = 0;
};

// WRKSTG: the grid and the box flags.
struct SheetGrid {
  double xorign = 0, yorign = 0;  // grid origin
  double boxlth = 0, boxwdh = 0;  // box size along X and Y
  double xmxsht = 0, ymxsht = 0;  // grid end
  int xnos = 0, ynos = 0;         // box counts along X and Y
  std::array<bool, kMaxBoxes> used{};
  std::array<bool, kMaxBoxes> touched{};

  [[nodiscard]] int boxes() const { return xnos * ynos; }
  [[nodiscard]] int box(int column, int row) const { return (column - 1) * ynos + row; }
  [[nodiscard]] int column_of(int box) const { return (box - 1) / ynos + 1; }
  [[nodiscard]] int row_of(int box) const { return (box - 1) % ynos + 1; }

  // setind: marks box (column, row) touched and used; a column or row
  // outside the grid marks nothing.
  void setind(int column, int row);
  void clear_touched() { touched.fill(false); }
};

// calbxs for the three kinds: clear every touched flag, then mark the boxes
// that the element touches. A point outside the grid is logged and marks
// nothing; parts of a polyline outside the grid are cut away.
void mark_point(SheetGrid& grid, Point p, const Reports& reports);
void mark_polyline(SheetGrid& grid, std::span<const Point> points);
void mark_arc(SheetGrid& grid, const ArcElement& arc);

// arcbox: a path that encloses the arc (at most seven points).
[[nodiscard]] std::vector<Point> arcbox(const ArcElement& arc);

// cawcbr: the bearing from `from` to `to`, clockwise from +Y, in 0 to 2 pi;
// pi / 2 for coincident points.
[[nodiscard]] double cawcbr(Point from, Point to);

// intsec: the intersection of segments a1-a2 and b1-b2. code 0 when it lies
// within both segments (ends included); else a code from its position on
// each (see the table in the source), or -1 when the segments do not meet.
struct Intersection {
  int code = -1;
  Point at;
};
[[nodiscard]] Intersection intsec(Point a1, Point a2, Point b1, Point b2);

}  // namespace sheetcut

#include "sheetcut/sheet_grid.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "plotfiles/fields.hpp"

namespace sheetcut {

namespace {

constexpr double kPi = std::numbers::pi;
// Tolerance of a point's position on a segment.
constexpr double kOnSegment = 0.0002;
// Two lines are parallel when the determinant of their directions is below this.
constexpr double kParallel = 1e-7;

// isided: 2 when v lies between b and c (ends included, within the
// tolerance), 1 when outside beyond b, 3 when outside beyond c, 0 when b and
// c coincide and v equals them.
int isided(double v, double b, double c) {
  if (std::fabs(b - c) <= 2 * kOnSegment && std::fabs(v - b) <= kOnSegment) return 0;
  const double lo = std::min(b, c) - kOnSegment;
  const double hi = std::max(b, c) + kOnSegment;
  if (v >= lo && v <= hi) return 2;
  const bool below = v < lo;
  return (below == (b <= c)) ? 1 : 3;
}

// instyd: the position of a point on a segment by its x, by its y when the
// x says nothing; 2 when neither does.
int instyd(Point p, Point s1, Point s2) {
  int r = isided(p.x, s1.x, s2.x);
  if (r == 0) r = isided(p.y, s1.y, s2.y);
  return r == 0 ? 2 : r;
}

// The code of an intersection from its positions on the first and the second
// segment (1 before the start, 2 within, 3 beyond the end).
int position_code(int p1, int p2) {
  static constexpr int kCodes[3][3] = {{8, 2, 7}, {4, 0, 3}, {5, 1, 6}};
  return kCodes[p1 - 1][p2 - 1];
}

bool is_single_point(Point a, Point b) {
  return std::fabs(b.x - a.x) < kOnSegment && std::fabs(b.y - a.y) < kOnSegment;
}

// pntrld: a point against a segment; -1 when it is off the segment's line,
// else its position on the segment.
int point_on_segment(Point p, Point s1, Point s2) {
  if (std::fabs(s2.x - s1.x) < kParallel) {
    // A vertical segment: the point is on its line when its x is.
    if (std::fabs(p.x - s1.x) >= kOnSegment) return -1;
    return instyd(p, s1, s2);
  }
  // dscxtp: the segment's y at the point's x.
  const double y = s1.y + (s2.y - s1.y) * (p.x - s1.x) / (s2.x - s1.x);
  if (std::fabs(p.y - y) >= kOnSegment) return -1;
  return instyd(p, s1, s2);
}

// parlnd: two parallel segments meet when they lie on one line and overlap;
// the intersection is an end of the overlap.
Intersection parallel_segments(Point a1, Point a2, Point b1, Point b2) {
  const double dx = a2.x - a1.x, dy = a2.y - a1.y;
  const double length = std::hypot(dx, dy);
  auto off_line = [&](Point p) { return std::fabs(dx * (p.y - a1.y) - dy * (p.x - a1.x)) / length > kParallel; };
  if (off_line(b1) || off_line(b2)) return {};
  // Positions along the first segment's main axis.
  const bool along_x = std::fabs(dx) >= std::fabs(dy);
  auto t = [&](Point p) { return along_x ? p.x : p.y; };
  auto within = [&](Point p, Point s1, Point s2) {
    return t(p) >= std::min(t(s1), t(s2)) - kParallel && t(p) <= std::max(t(s1), t(s2)) + kParallel;
  };
  for (Point p : {b1, b2}) {
    if (within(p, a1, a2)) return {0, p};
  }
  for (Point p : {a1, a2}) {
    if (within(p, b1, b2)) return {0, p};
  }
  return {};
}

}  // namespace

Intersection intsec(Point a1, Point a2, Point b1, Point b2) {
  const double dx1 = a2.x - a1.x, dy1 = a2.y - a1.y;
  const double dx2 = b2.x - b1.x, dy2 = b2.y - b1.y;
  const double det = dy1 * dx2 - dy2 * dx1;
  if (std::fabs(det) >= kParallel) {
    const double t = ((b1.x - a1.x) * dy2 - (b1.y - a1.y) * dx2) / -det;
    const bool a_vertical = std::fabs(dx1) < kOnSegment;
    const bool b_vertical = std::fabs(dx2) < kOnSegment;
    Point at;
    at.x = b_vertical ? b1.x : a_vertical ? a1.x : a1.x + t * dx1;
    // The y from a segment that is not vertical.
    if (!b_vertical) at.y = b1.y + (at.x - b1.x) * dy2 / dx2;
    else if (!a_vertical) at.y = a1.y + (at.x - a1.x) * dy1 / dx1;
    else at.y = a1.y + t * dy1;
    return {position_code(instyd(at, a1, a2), instyd(at, b1, b2)), at};
  }
  const bool a_point = is_single_point(a1, a2);
  const bool b_point = is_single_point(b1, b2);
  if (a_point && b_point) {
    const bool same = std::fabs(a1.x - b1.x) < kParallel && std::fabs(a1.y - b1.y) < kParallel;
    return same ? Intersection{0, a1} : Intersection{};
  }
  if (a_point) {
    const int pos = point_on_segment(a1, b1, b2);
    return pos < 0 ? Intersection{} : Intersection{position_code(2, pos), a1};
  }
  if (b_point) {
    const int pos = point_on_segment(b1, a1, a2);
    return pos < 0 ? Intersection{} : Intersection{position_code(pos, 2), b1};
  }
  return parallel_segments(a1, a2, b1, b2);
}

double cawcbr(Point from, Point to) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  if (dx * dx + dy * dy <= 1e-7) return kPi / 2;
  double b = kPi / 2 - std::atan2(dy, dx);
  if (b < 0) b += 2 * kPi;
  if (b >= 2 * kPi) b -= 2 * kPi;
  return b;
}

void SheetGrid::setind(int column, int row) {
  if (column < 1 || column > xnos || row < 1 || row > ynos) return;
  const auto b = static_cast<std::size_t>(box(column, row) - 1);
  touched[b] = true;
  used[b] = true;
}

void mark_point(SheetGrid& grid, Point p, const Reports& reports) {
  grid.clear_touched();
  const double tol = kEdgeTolerance;
  if (!(p.x >= grid.xorign - tol && p.x <= grid.xmxsht + tol && p.y >= grid.yorign - tol &&
        p.y <= grid.ymxsht + tol)) {
    using plotfiles::Line;
    reports.log(Line().a(kPointOutside).f(p.x, 12, 3).a(" Y1 = ").f(p.y, 12, 3).str());
    reports.log(Line().a(" XORIGN ").f(grid.xorign, 12, 3).a(" YORIGN ").f(grid.yorign, 12, 3)
                    .a(" XMXSHT ").f(grid.xmxsht, 12, 3).a(" YMXSHT ").f(grid.ymxsht, 12, 3).str());
    return;
  }
  const double fx = (p.x - grid.xorign) / grid.boxlth + 1;
  const double fy = (p.y - grid.yorign) / grid.boxwdh + 1;
  // Taken to the column or row past the grid's edge before they become
  // integers: with a box below the tolerance a point within it of the grid
  // lies beyond any int.
  const int c = static_cast<int>(std::clamp(fx + tol, 0.0, grid.xnos + 2.0));
  const int r = static_cast<int>(std::clamp(fy + tol, 0.0, grid.ynos + 2.0));
  const bool on_vertical_edge = std::fabs(fx - c) <= tol;
  const bool on_horizontal_edge = std::fabs(fy - r) <= tol;
  if (on_vertical_edge) {
    grid.setind(c - 1, r);
    grid.setind(c, r);
  }
  if (on_horizontal_edge) {
    grid.setind(c, r - 1);
    grid.setind(c, r);
  }
  if (!on_vertical_edge && !on_horizontal_edge) grid.setind(c, r);
}

namespace {

// buschk: cuts the segment s-e at a boundary, keeping the side where
// `inside` holds. False when the segment lies wholly beyond the boundary or
// touches it only at its outer end.
template <typename Beyond>
bool cut_at(Point& s, Point& e, bool along_x, double bound, Beyond beyond) {
  auto coord = [&](Point p) { return along_x ? p.x : p.y; };
  const bool s_out = beyond(coord(s));
  const bool e_out = beyond(coord(e));
  if (!s_out && !e_out) return true;
  if (s_out && e_out) return false;
  Point& outer = s_out ? s : e;
  const Point inner = s_out ? e : s;
  if (coord(inner) == bound) return false;
  const double ratio = (bound - coord(inner)) / (coord(outer) - coord(inner));
  if (along_x) outer = {bound, inner.y + (outer.y - inner.y) * ratio};
  else outer = {inner.x + (outer.x - inner.x) * ratio, bound};
  return true;
}

bool cut_to_grid(const SheetGrid& g, Point& s, Point& e) {
  return cut_at(s, e, true, g.xmxsht, [&](double v) { return v > g.xmxsht; }) &&
         cut_at(s, e, true, g.xorign, [&](double v) { return v < g.xorign; }) &&
         cut_at(s, e, false, g.ymxsht, [&](double v) { return v > g.ymxsht; }) &&
         cut_at(s, e, false, g.yorign, [&](double v) { return v < g.yorign; });
}

// The walk of one segment from its left end through the boxes it crosses.
void walk_segment(SheetGrid& g, Point s, Point e) {
  if (!cut_to_grid(g, s, e)) return;
  const Point left = e.x < s.x ? e : s;
  const Point right = e.x < s.x ? s : e;
  const int ydir = left.y <= right.y ? 1 : -1;
  int c = g.xnos;
  for (int k = 1; k <= g.xnos; ++k) {
    if (left.x <= g.xorign + k * g.boxlth) {
      c = k;
      break;
    }
  }
  int r = g.ynos;
  for (int k = 1; k <= g.ynos; ++k) {
    if (left.y < g.yorign + k * g.boxwdh) {
      r = k;
      break;
    }
  }
  // Every step moves one column right or one row in the Y direction, so the
  // walk ends within XNOS + YNOS steps.
  while (c <= g.xnos && r >= 1 && r <= g.ynos) {
    g.setind(c, r);
    const double x0 = g.xorign + (c - 1) * g.boxlth;
    const double x1 = g.xorign + c * g.boxlth;
    const double y_lo = g.yorign + (r - 1) * g.boxwdh;
    const double y_hi = g.yorign + r * g.boxwdh;
    const double y_edge = ydir > 0 ? y_hi : y_lo;
    const double y_other = ydir > 0 ? y_lo : y_hi;
    if (intsec(left, right, {x0, y_edge}, {x1, y_edge}).code == 0) {
      r += ydir;
    } else if (intsec(left, right, {x1, y_edge}, {x1, y_other}).code == 0) {
      ++c;
    } else {
      break;
    }
  }
}

}  // namespace

void mark_polyline(SheetGrid& grid, std::span<const Point> points) {
  grid.clear_touched();
  for (std::size_t i = 0; i + 1 < points.size(); ++i) walk_segment(grid, points[i], points[i + 1]);
}

std::vector<Point> arcbox(const ArcElement& arc) {
  const Point c = arc.centre;
  const double r = arc.radius;
  const std::vector<Point> square{{c.x - r, c.y - r}, {c.x - r, c.y + r}, {c.x + r, c.y + r}, {c.x + r, c.y - r}};
  const std::vector<Point> whole_square{square[0], square[1], square[2], square[3], square[0]};
  if (arc.direction == 2) return whole_square;

  const double b1 = cawcbr(c, arc.p1);
  double sweep = cawcbr(c, arc.p3) - b1;
  if (sweep < -0.0001) sweep += 2 * kPi;
  if (sweep < kPi - 0.0001) {
    // A minor arc: the chord moved out by the arc's height over it.
    const Point m{(arc.p1.x + arc.p3.x) / 2, (arc.p1.y + arc.p3.y) / 2};
    const double d = std::hypot(m.x - c.x, m.y - c.y);
    Point s{0, 0};
    if (d > 0) {
      const double h = r - d;
      s = {(m.x - c.x) / d * h, (m.y - c.y) / d * h};
    }
    return {arc.p1, {arc.p1.x + s.x, arc.p1.y + s.y}, {arc.p3.x + s.x, arc.p3.y + s.y}, arc.p3};
  }

  // A major arc: from the chord line's crossing of the square nearer p1,
  // round the corners on the arc's side, to the crossing nearer p3.
  std::vector<Point> cuts;
  for (std::size_t k = 0; k < 4; ++k) {
    const Intersection x = intsec(arc.p1, arc.p3, square[k], square[(k + 1) % 4]);
    const bool on_side = x.code == 0 || x.code == 1 || x.code == 2;
    if (!on_side) continue;
    const bool seen = std::any_of(cuts.begin(), cuts.end(), [&](Point q) {
      return std::fabs(q.x - x.at.x) <= 0.0001 && std::fabs(q.y - x.at.y) <= 0.0001;
    });
    if (!seen) cuts.push_back(x.at);
  }
  // A chord too short to give a line: the whole square encloses the arc.
  if (cuts.size() != 2) return whole_square;
  auto dist2 = [](Point a, Point b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); };
  const bool first_nearer_p1 = dist2(cuts[0], arc.p1) <= dist2(cuts[1], arc.p1);
  const Point a = first_nearer_p1 ? cuts[0] : cuts[1];
  const Point b = first_nearer_p1 ? cuts[1] : cuts[0];

  const double mid = b1 + sweep / 2;
  const Point arc_mid{c.x + r * std::sin(mid), c.y + r * std::cos(mid)};
  auto side = [&](Point q) {
    const double cross = (arc.p3.x - arc.p1.x) * (q.y - arc.p1.y) - (arc.p3.y - arc.p1.y) * (q.x - arc.p1.x);
    return cross > 0 ? 1 : cross < 0 ? -1 : 0;
  };
  const int arc_side = side(arc_mid);
  std::vector<Point> corners;
  for (Point q : square) {
    if (side(q) == arc_side) corners.push_back(q);
  }
  // Corners in the arc's direction, clockwise about the centre from a.
  const double from = cawcbr(c, a);
  auto turn = [&](Point q) {
    double t = cawcbr(c, q) - from;
    if (t < 0) t += 2 * kPi;
    return t;
  };
  std::sort(corners.begin(), corners.end(), [&](Point p, Point q) { return turn(p) < turn(q); });
  std::vector<Point> path{a};
  path.insert(path.end(), corners.begin(), corners.end());
  path.push_back(b);
  return path;
}

void mark_arc(SheetGrid& grid, const ArcElement& arc) {
  const std::vector<Point> path = arcbox(arc);
  mark_polyline(grid, path);
}

}  // namespace sheetcut

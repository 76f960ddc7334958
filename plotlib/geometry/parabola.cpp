/*
 * Builds the parabola in a frame turned by an angle chosen from the quarters in which the two
 * sides lie. In that frame each side of the corner becomes a quadratic piece: each piece is
 * tangent to its side at its end point, and both run parallel to the chord where they meet under
 * the corner. Points are taken at whole steps along each piece's chord, lifted onto the piece and
 * turned back to world units.
 */
#include "plotlib/geometry/parabola.hpp"

#include <algorithm>
#include <cmath>

namespace plotlib::geometry {
namespace {

constexpr double kFullTurn = 6.283185308;
double angle_of(Point from, Point to) {
  double a = std::atan2(to.y - from.y, to.x - from.x);
  if (a < 0.0) a += kFullTurn;
  return a;
}

// Numbers the quarter turn an angle lies in, counting from 1: 0.5 rad gives 0.5 × 0.6366 + 1 =
// 1.32, so 1, and 2.0 rad gives 2.27, so 2.
int quarter(double a) { return static_cast<int>(a * 0.6366197722844561 + 1.0); }

// Keeps a near-zero difference from dividing: any value smaller in size than eps is replaced by
// +eps.
double divisor(double d, double eps) { return std::fabs(d) < eps ? eps : d; }

}  // namespace

Polyline parabola_points(Point p1, Point p3, Point m, Scales scales, double most_steps) {
  if (!finite(p1) || !finite(p3) || !finite(m) || !scales.usable()) return {};
  const double a1 = angle_of(m, p1);
  const double a3 = angle_of(m, p3);
  const int q1 = quarter(a1);
  const int q3 = quarter(a3);
  double theta = 0.0;
  // When both sides lie in one quarter, the turn brings their mean direction to a quarter turn:
  // angles 0.2 and 0.6 give theta 1.1708, and the mean 0.4 lands at 1.5708. The listed
  // opposite-quarter pairs are turned a quarter turn, and every other pair keeps theta 0.
  if (q1 == q3) {
    theta = 1.570796327 - (a1 + a3) * 0.5;
  } else if ((q1 == 1 && q3 == 4) || (q1 == 4 && q3 == 1) || (q1 == 2 && q3 == 3) ||
             (q1 == 3 && q3 == 2)) {
    theta = 1.570796327;
  }
  const double c = std::cos(theta);
  const double s = std::sin(theta);
  auto to_frame = [&](Point p) { return Point{c * p.x - s * p.y, s * p.x + c * p.y}; };
  auto to_world = [&](double u, double v) { return Point{c * u + s * v, -s * u + c * v}; };
  const Point f1 = to_frame(p1);
  const Point f3 = to_frame(p3);
  const Point fm = to_frame(m);

  // At 1:1000, eps is 0.001 world units.
  const double eps = scales.x * 0.001 * 0.001;
  const double da = fm.x - f1.x;
  const double db = f3.x - fm.x;
  const double dc = f3.x - f1.x;
  const double sa = (fm.y - f1.y) / divisor(da, eps);
  const double sb = (f3.y - fm.y) / divisor(db, eps);
  const double sc = (f3.y - f1.y) / divisor(dc, eps);
  // These coefficients make each piece's slope reach the chord slope sc at the corner's u, since
  // sa + 2·ka·da = sc. Both pieces also reach the same height vj there, because (sc − sa)·da
  // equals (sb − sc)·db.
  const double ka = 0.5 * (sc - sa) / divisor(da, eps);
  const double kb = 0.5 * (sb - sc) / divisor(db, eps);
  const double vj = f1.y + sa * da + ka * da * da;

  const double bend = std::max(std::fabs(ka), std::fabs(kb));
  double step = 0.005 * scales.x;
  if (bend > 0.0) {
    // Flatter pieces take longer steps, capped at 5 mm of paper and floored at 0.5 mm. At 1:1000,
    // a bend of 0.01 gives 0.025 / 0.01 = 2.5 world units.
    step = static_cast<double>(0.025f) / bend * scales.y / scales.x;
    step = std::min(step, static_cast<double>(0.005f) * scales.x);
  }
  step = std::max(step, static_cast<double>(0.0005f) * scales.x);

  Polyline points{p1};
  // Points at whole steps along the chord from (u0, v0) to (u0 + du, v_end),
  // each lifted onto the piece v(u).
  auto piece = [&](double u0, double du, double v0, double v_end, auto v) {
    const double len = std::sqrt(du * du + (v_end - v0) * (v_end - v0));
    // Capping the count at most_steps leaves the rest of the side to the straight stroke to the
    // junction or to p3.
    const double n = std::min(std::trunc(len / step), most_steps);
    for (int k = 1; k <= static_cast<int>(n); ++k) {
      const double u = u0 + k * step * du / len;
      points.push_back(to_world(u, v(u)));
    }
  };
  // First piece from p1 to the junction under the corner, then from the
  // junction to p3; both pass the junction parallel to the chord.
  piece(f1.x, da, f1.y, vj, [&](double u) { return f1.y + sa * (u - f1.x) + ka * (u - f1.x) * (u - f1.x); });
  points.push_back(to_world(fm.x, vj));
  piece(fm.x, db, vj, f3.y, [&](double u) { return f3.y + sb * (u - f3.x) + kb * (u - f3.x) * (u - f3.x); });
  points.push_back(p3);
  return points;
}

}  // namespace plotlib::geometry

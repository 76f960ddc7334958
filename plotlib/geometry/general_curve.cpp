/*
 * Walks the curve corner + u w^e + v (1 - w)^e from w = 1, at p1, down to w = 0, at p2, with e
 * taken from the shape number. One of four step functions, chosen by e, sizes each step from the
 * curve's constants A, B, C' and D and the current w, and each step is bounded to 0.01 to 0.3.
 * Collinear points give D = 0, and only the two ends are returned.
 */
#include "plotlib/geometry/general_curve.hpp"

#include <algorithm>
#include <cmath>

namespace plotlib::geometry {
namespace {

// Float literals widened to double, so the bounds equal the float values.
constexpr double kSmallest = static_cast<double>(0.01f);
constexpr double kLargest = static_cast<double>(0.3f);

// A step that is not a number (a radicand below 0 from rounding) would let
// the walk stand still: it takes the smallest step instead.
double bounded(double step) {
  // NaN fails every comparison, so clamp alone would let it through.
  if (std::isnan(step)) return kSmallest;
  return std::clamp(step, kSmallest, kLargest);
}

}  // namespace

double hp5(double a, double b, double c, double d, double w) {
  const double q = w * (1.0 - w);
  // w (1 - w) below 0.02 means w below about 0.02 or above about 0.98, where a fixed step of 0.05
  // is used.
  if (q < static_cast<double>(0.02f)) return static_cast<double>(0.05f);
  return bounded(std::sqrt(8.0 * q * std::sqrt((1.0 - w) * a - std::sqrt(q) * b + w * c) / d));
}

double h1p5(double a, double b, double c, double d, double w) {
  const double q = w * (1.0 - w);
  if (q < static_cast<double>(0.02f)) return static_cast<double>(0.05f);
  return bounded(
      std::sqrt(8.0 * q * std::sqrt(c / w + a / (1.0 - w) - b / std::sqrt(q)) / (3.0 * d)));
}

double h2(double a, double b, double c, double d, double w) {
  const double v = 1.0 - w;
  return bounded(std::sqrt(std::sqrt(v * v * c + w * w * a - v * w * b) / d));
}

double h3(double a, double b, double c, double d, double w) {
  // At w = 1 the ratio r would divide by zero, so that end takes the largest step.
  if (w < static_cast<double>(0.05f)) return static_cast<double>(0.1f);
  if (w >= 1.0) return kLargest;
  const double r = (w * w) / ((1.0 - w) * (1.0 - w));
  return bounded(std::sqrt(std::sqrt(c / r + r * a - b) / (3.0 * d)));
}

double general_curve_exponent(double shape) {
  // Shapes 10 to 19 give 1.5, 20 to 29 give 2, 30 to 39 give 3, and all others, 5 or 40 for
  // example, give 0.5.
  const double k = std::trunc(0.1 * shape + 1.0);
  if (k == 2.0) return 1.5;
  if (k == 3.0) return 2.0;
  if (k == 4.0) return 3.0;
  return 0.5;
}

Polyline general_curve_points(Point p1, Point p2, Point corner, double shape,
                              const Window& window) {
  if (!finite(p1) || !finite(p2) || !finite(corner)) return {};
  // The curve is drawn when the corner or p2 lies in the window.
  if (!window.contains(corner) && !window.contains(p2)) return {};
  const double e = general_curve_exponent(shape);
  double (*step)(double, double, double, double, double) = hp5;
  if (e == 1.5) step = h1p5;
  if (e == 2.0) step = h2;
  if (e == 3.0) step = h3;

  const Point u = p1 - corner;
  const Point v = p2 - corner;
  // The constants are rounded to float before the steps use them.
  const double a = static_cast<float>(dot(u, u));
  const double c = static_cast<float>(dot(v, v));
  const double b = static_cast<float>(2.0 * dot(u, v));
  const double d = static_cast<float>(std::fabs(cross(u, v)) / 0.32);
  Polyline points{p1};
  if (d > 0.0) {
    double w = 1.0;
    for (;;) {
      const double h1 = step(a, b, c, d, w);
      const double next = step(a, b, c, d, w - h1);
      // The step averages the step at w and the step a step further on; as every step is positive,
      // w always falls below 0 and the loop ends.
      w -= (h1 + next) * 0.5;
      if (w < 0.0) break;
      points.push_back(corner + std::pow(w, e) * u + std::pow(1.0 - w, e) * v);
    }
  }
  points.push_back(p2);
  return points;
}

}  // namespace plotlib::geometry

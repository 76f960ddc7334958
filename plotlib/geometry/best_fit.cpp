#include "plotlib/geometry/best_fit.hpp"

#include <algorithm>
#include <cmath>

#include "plotlib/geometry/parabola.hpp"

namespace plotlib::geometry {
namespace {

// More sample pairs than any drawable segment needs; keeps absurd values finite.
constexpr double kMaxPairs = 50000.0;
// Points of one curve: 25 m of paper at the finest step of 0.5 mm. Only
// points far beyond any sheet need more; the rest of their curve is drawn
// as straight lines between its points, so that the curve still ends.
constexpr std::size_t kMaxCurvePoints = 50000;

Point bearing_vector(double degrees) {
  const double b = degrees * 0.01745329277777778;
  return {std::sin(b), std::cos(b)};
}

// Share of the first of two distances in their sum; halves when both are 0.
double weight(double first, double second) {
  const double sum = first + second;
  return sum > 0.0 ? first / sum : 0.5;
}

}  // namespace

void CurveFitter::feed(Point p, int code) {
  if (count_ == 0) {
    if (code >= kFitStraight) {
      mode_ = Mode::straight;
    } else if (code == kFitOpen) {
      mode_ = Mode::open;
    } else if (code == kFitClosed) {
      mode_ = Mode::closed;
    } else {
      errors_.push_back(kFitBadCode);
      return;
    }
    pen_ = p;
    first_[0] = win_[0] = p;
    first_codes_[0] = codes_[0] = code;
    count_ = 1;
    return;
  }
  if (mode_ == Mode::straight) {
    if (code == kFitDraw) out_.line(pen_, p);
    pen_ = p;
    if (code == kFitEnd) reset();
    return;
  }
  if (code != kFitDraw && code != kFitMove && code != kFitEnd) {
    errors_.push_back(kFitBadCode);
    return;
  }
  if (code == kFitEnd) {
    if (count_ < 3) {
      errors_.push_back(kFitEndTooSoon);
      reset();
    } else {
      finish();
    }
    return;
  }
  if (count_ < 3) {
    first_[count_] = win_[count_] = p;
    first_codes_[count_] = codes_[count_] = code;
    ++count_;
    if (count_ == 3) window_moved();
    return;
  }
  win_[0] = win_[1];
  win_[1] = win_[2];
  win_[2] = p;
  codes_[0] = codes_[1];
  codes_[1] = codes_[2];
  codes_[2] = code;
  t1_ = t2_;
  ++count_;
  window_moved();
}

// The segment from the oldest to the middle point of the window, now that
// the tangent at the middle point is known.
void CurveFitter::window_moved() {
  const Point p1 = win_[0];
  const Point p2 = win_[1];
  const Point p3 = win_[2];
  const double d1 = length(p2 - p1);
  const double d2 = length(p3 - p2);
  const double w1 = weight(d1, d2);
  const double w2 = weight(d2, d1);
  t2_ = w2 * (p3 - p1);
  if (count_ == 3) {
    if (mode_ == Mode::closed) {
      pen_ = p2;
      return;
    }
    t1_ = (p2 - p1) - w1 * (p3 - p1);
  }
  if (codes_[1] == kFitMove) {
    pen_ = p3;
    return;
  }
  cubic(p1, p2, t1_, t2_, d1);
}

void CurveFitter::finish() {
  if (mode_ == Mode::open) {
    const Point pa = win_[0];
    const Point pb = win_[1];
    const Point pc = win_[2];
    if (codes_[2] != kFitMove) {
      const double w = weight(length(pc - pb), length(pb - pa));
      cubic(pb, pc, t2_, (pc - pb) - w * (pc - pa), length(pc - pb));
    }
    reset();
    return;
  }
  const Point last = win_[2];
  if (std::fabs(last.x - first_[0].x) > 1e-5 || std::fabs(last.y - first_[0].y) > 1e-5) {
    errors_.push_back(kFitNotClosed);
    reset();
    return;
  }
  // Running on across the closure draws the segment into the first point
  // and the first segment, held back until now.
  const Point second = first_[1];
  const Point third = first_[2];
  const int second_code = first_codes_[1];
  const int third_code = first_codes_[2];
  feed(second, second_code);
  feed(third, third_code);
  reset();
}

void CurveFitter::cubic(Point p1, Point p2, Point t1, Point t2, double chord) {
  const Point d = p2 - p1;
  const Point a2 = 3.0 * d - 2.0 * t1 - t2;
  const Point a3 = t1 + t2 - 2.0 * d;
  auto at = [&](double t) { return p1 + t * t1 + (t * t) * a2 + (t * t * t) * a3; };
  double n = std::trunc(chord / (0.5 * scales_.x / 300.0));
  if (!std::isfinite(n)) n = 0.0;
  const int pairs = static_cast<int>(std::clamp(std::trunc(n / 2.0), 2.0, kMaxPairs));
  const double step = 1.0 / (2.0 * pairs);
  Point last = p1;
  for (int j = 1; j <= pairs && points_drawn_ < kMaxCurvePoints; ++j) {
    const Point start = at((2 * j - 2) * step);
    const Point end = at((2 * j) * step);
    const Point middle = at((2 * j - 1) * step);
    const double steps_left = static_cast<double>(kMaxCurvePoints - points_drawn_);
    Polyline piece = parabola_points(start, end, middle, scales_, std::ceil(steps_left / 2));
    points_drawn_ += piece.size();
    out_.polyline(piece);
    last = end;
  }
  out_.line(last, p2);
  pen_ = p2;
}

std::vector<Polyline> best_fit_curve(double start_bearing, double end_bearing,
                                     std::vector<Point>& points, Scales scales) {
  if (points.empty() || !scales.usable() || !std::isfinite(start_bearing) ||
      !std::isfinite(end_bearing) || !std::all_of(points.begin(), points.end(), finite)) {
    return {};
  }
  const double mm = 0.001 * scales.x;
  const Point b1 = bearing_vector(start_bearing);
  const Point b2 = bearing_vector(end_bearing);
  CurveFitter fitter(scales);
  fitter.feed(points[0] - 2.0 * mm * b1, kFitOpen);
  fitter.feed(points[0] - mm * b1, kFitMove);
  fitter.feed(points[0], kFitMove);
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (length(points[i] - points[i - 1]) < 0.5 * mm) {
      points[i] = points[i - 1];
      continue;
    }
    fitter.feed(points[i], kFitDraw);
  }
  const Point lead_out = points.back() + mm * b2;
  fitter.feed(lead_out, kFitMove);
  fitter.feed(lead_out, kFitEnd);
  return fitter.polylines();
}

}  // namespace plotlib::geometry

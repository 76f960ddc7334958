#include "frontend/drawing/board/draw_target.hpp"

#include <algorithm>
#include <cmath>

#include "frontend/core/application/geometry.hpp"

namespace fedrawing {

namespace {
// The full turn the drawing data is written with: a wheel arc from it to 0
// is a whole circle.
constexpr double kTwoPi = fecore::kTwoPi;
}

void CheckPenStyle(int style) {
  if (style < 0 || style > kLastPenStyle) throw TargetRejected("pen style out of range");
}

void CheckPenWidth(double width) {
  if (!(width >= 1.0 && width <= 32767.0)) throw TargetRejected("pen width out of range");
}

double ArcSweep(double start, double end) {
  double sweep = std::fmod(end - start, kTwoPi);
  if (sweep <= 1e-12) sweep += kTwoPi;
  return std::min(sweep, kTwoPi);
}

}  // namespace fedrawing

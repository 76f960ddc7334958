#include "engine/mechanics/segment_frame.hpp"

#include <cmath>

namespace engine {

namespace {

// Below these the frame is taken as unturned and a point as lying on its centre.
constexpr double kNoRotation = 1.0E-6;
constexpr double kNoRadius = 1.0E-6;

}  // namespace

PathPoint SEGTOPATH(const SegmentPlacement& seg, float x, float y, int turn) {
  float px = turn < 0 ? static_cast<float>(2.0 * seg.B - x) : x;
  float py = y;
  if (std::fabs(static_cast<double>(seg.rotation)) >= kNoRotation) {
    const double dx = static_cast<double>(px) - seg.B;
    const double dy = static_cast<double>(py) - seg.C;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double angle = (r < kNoRadius ? 0.0 : std::atan2(dy, dx)) + seg.rotation;
    px = static_cast<float>(seg.B + r * std::cos(angle));
    py = static_cast<float>(seg.C + r * std::sin(angle));
  }
  return {px, py};
}

}  // namespace engine

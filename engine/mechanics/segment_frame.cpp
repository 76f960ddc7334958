/*
 * Maps a segment-frame point into the path frame: x is negated for a left turn, the point is
 * rotated by the segment's rotation unless that is under 1E-6, then moved to the start (B, C).
 */
#include "engine/mechanics/segment_frame.hpp"

#include <cmath>

namespace engine {

namespace {

// Below these the frame is taken as unturned and a point as lying on its centre.
constexpr double kNoRotation = 1.0E-6;
constexpr double kNoRadius = 1.0E-6;

}  // namespace

PathPoint SEGTOPATH(const SegmentPlacement& seg, float x, float y, int turn) {
  // Subtracting from 0.0 mirrors a zero to +0 rather than -0, a sign that placed() would keep.
  const float px = turn < 0 ? static_cast<float>(0.0 - x) : x;
  const float py = y;
  if (std::fabs(static_cast<double>(seg.rotation)) >= kNoRotation) {
    const double r = std::sqrt(static_cast<double>(px) * px + static_cast<double>(py) * py);
    const double angle = (r < kNoRadius ? 0.0 : std::atan2(static_cast<double>(py), static_cast<double>(px))) + seg.rotation;
    return {static_cast<float>(seg.B + r * std::cos(angle)), static_cast<float>(seg.C + r * std::sin(angle))};
  }
  return {placed(seg.B, px), placed(seg.C, py)};
}

SegmentToPath::SegmentToPath(const SegmentPlacement& seg, int turn)
    : seg_(seg), turn_(turn), turned_(std::fabs(static_cast<double>(seg.rotation)) >= kNoRotation) {
  if (!turned_) return;
  cos_ = std::cos(static_cast<double>(seg.rotation));
  sin_ = std::sin(static_cast<double>(seg.rotation));
  reach_ = 1.0 + std::fabs(static_cast<double>(seg.rotation));
}

}  // namespace engine

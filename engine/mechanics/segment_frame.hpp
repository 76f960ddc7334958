#pragma once
// The frame each steering-path segment is computed in: the segment starts at
// its origin heading +y and always turns right. SEGTOPATH takes a point of
// that frame into the path frame, mirroring left turns about the start
// direction, turning the frame to the segment's start direction D and
// placing its origin on the segment's start (B, C). A segment is thus
// computed alike wherever it starts: single precision kept at 300 m from the
// path origin would round every position to 3E-5 m.

#include <cmath>

namespace engine {

struct SegmentPlacement {
  float B = 0;         // segment start in the path frame, x
  float C = 0;         // segment start in the path frame, y
  float rotation = 0;  // D - pi/2: the start direction's turn from +y
};

struct PathPoint {
  float x = 0;
  float y = 0;
};

// x, y: a point of the segment frame; turn: the segment's turn sign, -1 for
// a left turn.
[[nodiscard]] PathPoint SEGTOPATH(const SegmentPlacement& seg, float x, float y, int turn);

// The start point added to a coordinate; a start at 0 leaves the coordinate
// as it is, a zero's sign included.
[[nodiscard]] inline float placed(float start, float v) {
  return start == 0.0f ? v : static_cast<float>(static_cast<double>(start) + v);
}

// SEGTOPATH for the many points of one segment and turn sign, with the same
// results in fewer operations: the frame's turn is a cosine and sine worked
// out once instead of a radius, an angle, a cosine and a sine for every
// point. Where SEGTOPATH's own rounding could leave it a last place apart,
// the point goes through SEGTOPATH.
class SegmentToPath {
 public:
  SegmentToPath(const SegmentPlacement& seg, int turn);

  [[nodiscard]] PathPoint operator()(float x, float y) const {
    const float px = turn_ < 0 ? static_cast<float>(0.0 - x) : x;
    if (!turned_) return {placed(seg_.B, px), placed(seg_.C, y)};
    const double dx = px, dy = y;
    if (dx * dx + dy * dy > kSurelyOffCentre) {
      const double along = std::fabs(dx) + std::fabs(dy);
      const double X = seg_.B + (dx * cos_ - dy * sin_);
      const double Y = seg_.C + (dx * sin_ + dy * cos_);
      const double mx = kMargin * (along * reach_ + std::fabs(double(seg_.B)));
      const double my = kMargin * (along * reach_ + std::fabs(double(seg_.C)));
      const float x_lo = static_cast<float>(X - mx), y_lo = static_cast<float>(Y - my);
      if (x_lo == static_cast<float>(X + mx) && y_lo == static_cast<float>(Y + my) && x_lo != 0.0f && y_lo != 0.0f)
        return {x_lo, y_lo};
    }
    return SEGTOPATH(seg_, x, y, turn_);
  }

 private:
  // SEGTOPATH works a place out in double to within some 1E-15 of the
  // distances involved (the point's from the start, widened by a large
  // turn, and the start's from the origin), and so does the turn by the
  // cosine and sine. Where every value within kMargin of them of the place
  // found here rounds to the same nonzero single-precision value, that is
  // SEGTOPATH's; elsewhere (some points in a hundred thousand) SEGTOPATH
  // is asked.
  static constexpr double kMargin = 1.0E-12;
  // Points this close to the start are placed by SEGTOPATH, which turns no
  // point closer than 1E-6 about the start.
  static constexpr double kSurelyOffCentre = 1.01E-12;

  SegmentPlacement seg_;
  int turn_;
  bool turned_;
  double cos_ = 1, sin_ = 0;
  double reach_ = 1;  // 1 + |rotation|: a larger turn is known less exactly
};

}  // namespace engine

#pragma once
// Cutting a circle or an arc into the pieces that lie inside an area window,
// shared by the DXF and DOGS writers.

#include <vector>

namespace plotlib {

// The single-precision value of two pi that the angles are brought under.
inline constexpr double kTwoPiSingle = 6.283185005187988;

struct ClipWindow {
  double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
};

struct ArcPiece {
  bool full = false;  // a whole circle; the angles then mean nothing
  double start = 0;   // radians, counter-clockwise from +X
  double end = 0;     // above start, at most two turns
};

// The angle of (x, y) seen from the centre, in 0 up to two pi.
[[nodiscard]] double clip_angle(double cx, double cy, double x, double y);

// The pieces of a circle (full) or of the counter-clockwise arc from
// `start` to `end` (radians) that lie inside the window, cut at each window
// edge in the order left, bottom, right, top.
[[nodiscard]] std::vector<ArcPiece> clparc(bool full, double cx, double cy, double r, double start, double end,
                                           const ClipWindow& window);

}  // namespace plotlib

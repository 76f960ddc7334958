#include "engine/mechanics/path_offset.hpp"

#include <cmath>

namespace engine {

namespace {

// A full turn with pi to the engine's eight digits, as its offtrack
// distances have always been measured.
constexpr double kTwoPi = 2.0 * 3.1415927;
// Beyond this angle a turn may bring a point round past its start line.
constexpr double kFullTurnGuard = 5.5;

}  // namespace

Offtrack PATHOFF(const SegmentFrame& arc, float x, float y, float previous_distance) {
  const double r_abs = arc.abs_R;
  const double dx = static_cast<double>(x) - (static_cast<double>(arc.B) + r_abs);
  const double dy = static_cast<double>(y) - arc.C;
  const double prev = previous_distance;
  const float arc_length = static_cast<float>(r_abs * arc.E);

  // Not yet past the start line: measured across it.
  if (dy < 0 && prev <= 0) return {static_cast<float>(dx + r_abs), static_cast<float>(dy)};

  if (prev < arc_length) {
    Offtrack on_arc;
    const double r = std::sqrt(dx * dx + dy * dy);
    if (r <= kTiny) {
      on_arc = {static_cast<float>(r_abs), static_cast<float>(prev < 0 ? 0.0 : prev)};
    } else {
      double phi = std::atan2(dy, -dx);
      if (phi < 0) phi += kTwoPi;
      on_arc = {static_cast<float>(r_abs - r), static_cast<float>(r_abs * phi)};
    }
    const bool long_turn = arc.E > kFullTurnGuard;
    if (((dy < 0 || !long_turn) && on_arc.distance <= arc_length) ||
        (dy >= 0 && long_turn && prev < kFullTurnGuard * r_abs))
      return on_arc;
  }

  // On the exit tangent.
  const double cos_e = arc.cos_E;
  const double sin_e = arc.sin_E;
  return {static_cast<float>(dx * cos_e - dy * sin_e + r_abs),
          static_cast<float>(arc_length + dx * sin_e + dy * cos_e)};
}

}  // namespace engine

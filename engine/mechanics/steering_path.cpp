#include "engine/mechanics/steering_path.hpp"

#include <cmath>

namespace engine {

int turn_sign(float radius) { return (radius < 0.0f && radius != kNegativeZero) ? -1 : 1; }

void place_segment(SteeringPath& p, int segment) {
  const auto k = static_cast<std::size_t>(segment);
  // Evaluated in double and stored in single precision, as the stored fields
  // of the engine are.
  const double turn = turn_sign(p.RAD[k]);
  const double absrad = std::fabs(static_cast<double>(p.RAD[k]));
  const double angle = p.ANG[k];
  const double tangent = p.TANL[k];

  // The centre lies a radius away, square to the start direction on the side
  // of the turn.
  const double a = kHalfPi * turn + p.BRG[k];
  p.XC[k] = static_cast<float>(p.XS[k] - absrad * std::cos(a));
  p.YC[k] = static_cast<float>(p.YS[k] - absrad * std::sin(a));

  // The arc end: the radius to the start turned on by the angle of the turn.
  const double b = a - angle * turn;
  p.XE[k] = static_cast<float>(p.XC[k] + absrad * std::cos(b));
  p.YE[k] = static_cast<float>(p.YC[k] + absrad * std::sin(b));

  // The exit tangent runs on from the arc end in the exit direction.
  const double c = p.BRG[k] - angle * turn;
  p.XS[k + 1] = static_cast<float>(p.XE[k] + tangent * std::cos(c));
  p.YS[k + 1] = static_cast<float>(p.YE[k] + tangent * std::sin(c));
  p.BRG[k + 1] = static_cast<float>(c);
}

}  // namespace engine

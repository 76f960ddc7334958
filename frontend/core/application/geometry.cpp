/*
 * Works out the straight-line distance and the clockwise-from-north bearing between two plan
 * points.
 */
#include "frontend/core/application/geometry.hpp"

#include <cmath>

namespace fecore {

void GetBearingDistance(PlanPoint from, PlanPoint to, double& distance, double& bearing) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  distance = std::sqrt(dx * dx + dy * dy);
  // Due east or west the quotient dx/dy cannot be formed, so the bearing is set directly.
  if (dy == 0.0) {
    bearing = dx >= 0.0 ? kPi / 2.0 : 3.0 * kPi / 2.0;
  } else if (dy > 0.0) {
    bearing = std::atan(dx / dy);
    if (dx < 0.0) bearing += kTwoPi;
  } else {
    bearing = std::atan(dx / dy) + kPi;
  }
  while (bearing > kTwoPi) bearing -= kTwoPi;
}

}  // namespace fecore

#include "engine/drawing/point_codes.hpp"

#include <algorithm>
#include <cmath>

#include "engine/mechanics/tyre.hpp"

namespace engine {

namespace {

enum Item { kFront = 0, kRear = 1, kOfftrack = 2 };

// Where the trailing-axle group of a unit is centred behind its front pivot.
float axle_group_centre(const VehicleUnit& unit, float friction) { return unit_constants(unit, friction).Lg; }

}  // namespace

PointCodes PTCODES(const Vehicle& vehicle, const SteeringPath& path) {
  PointCodes codes;
  codes.fill("N");
  const int N = std::clamp(vehicle.NUNITS, 0, kMaxUnits);
  if (N == 0) return codes;
  auto set = [&codes](int unit, Item item, const std::string& code) {
    codes[static_cast<std::size_t>(3 * (unit - 1) + item)] = code;
  };
  auto unit = [&vehicle](int j) -> const VehicleUnit& { return vehicle.unit[static_cast<std::size_t>(j - 1)]; };
  auto Lg = [&](int j) { return axle_group_centre(unit(j), path.FRICT); };
  auto wide = [&](int j) { return std::max(unit(j).W, unit(j).TR); };

  // The outside and inside of the turns; both sides when the path turns both ways.
  const int segments = std::clamp(path.NSEG, 1, kMaxSegments);
  bool right = false, left = false;
  float Rmin = 0;
  for (int k = 1; k <= segments; ++k) {
    const float R = path.RAD[static_cast<std::size_t>(k)];
    (turn_sign(R) < 0 ? left : right) = true;
    if (k == 1 || std::fabs(R) < Rmin) Rmin = std::fabs(R);
  }
  const bool both_ways = left && right;
  const std::string c1 = both_ways ? "B" : (right ? "L" : "R");
  const std::string c2 = both_ways ? "B" : (right ? "R" : "L");

  // Unit 1: its front corners always; its rear corners when the body reaches
  // far behind the axle group or the tyres stand out from the body.
  set(1, kFront, c1);
  const VehicleUnit& u1 = unit(1);
  const float reach1 = u1.LR - Lg(1);
  float w = u1.W;
  if ((reach1 > 2.6f && N == 1 && Rmin <= 13.01f) || reach1 > 3.2f || u1.W + 0.2f < u1.TR) {
    set(1, kRear, c1);
    w = std::max(u1.W, u1.TR);
  }

  // The last unit cuts in furthest.
  set(N, kOfftrack, c2);

  for (int j = 2; j <= N - 1; ++j) {
    const VehicleUnit& u = unit(j);
    const float e = wide(j);
    if (u.FO > 1.41f && Rmin < 20.0f && u.W >= w) {
      set(j, kFront, c1);
      w = e;
    } else {
      const float h = std::max(unit(j + 1).W, unit(j + 1).TR + 0.2f);
      if (e > w + 0.2f) {
        if (both_ways || e > h) set(j, kOfftrack, c2);
        else set(j, kRear, c1);
        w = e;
      }
    }
    if (u.LR - Lg(j) > 3.7f) set(j, kRear, c1);
  }

  if (N > 1) {
    const VehicleUnit& u = unit(N);
    const float e = wide(N);
    if (u.FO > 1.41f && Rmin < 20.0f && u.W >= w) set(N, kFront, c1);
    else if (e > w + 0.2f) set(N, kRear, c1);
    if (u.LR - Lg(N) > 3.7f) set(N, kRear, c1);
    const float q = wide(N - 1) - e;
    if ((q > 0.2f && Lg(N) < 4.0f && Rmin > 15.0f) || q > 0.5f) set(N - 1, kOfftrack, c2);
  }
  return codes;
}

}  // namespace engine

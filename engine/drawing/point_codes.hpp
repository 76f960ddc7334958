#pragma once
// The automatic choice of the vehicle points whose paths make up the swept
// path (PTCODES): the corners and offtrack points that can lie on the outer
// or inner edge of the swept area for this vehicle on this path.

#include <array>
#include <string>

#include "engine/mechanics/steering_path.hpp"
#include "engine/vehicles/vehicle.hpp"

namespace engine {

// Three items per unit, in unit order: front corners, rear corners, maximum-
// offtrack points. The first character of an item selects the sides: "L"
// left, "R" right, "B" both, anything else none.
using PointCodes = std::array<std::string, 33>;

[[nodiscard]] PointCodes PTCODES(const Vehicle& vehicle, const SteeringPath& path);

}  // namespace engine

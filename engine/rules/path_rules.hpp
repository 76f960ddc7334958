#pragma once
// The bounds a steering path and a turning template must keep for the engine
// to take them: plain checks over the numbers of STEERING/PATH,
// STEERING/SEGMENT and TEMPLATE. The engine's path commands refuse what they
// find; the front end's steering-path wizard refuses the same at entry, so
// that no job it writes loses a path to them.

#include <cmath>

#include "engine/rules/numbers.hpp"

namespace engine {

// The most segments of one steering path.
inline constexpr int kMaxSegments = 20;
// The shortest radius of an arc or a template, metres, either sign.
inline constexpr float kShortestRadius = 1.0f;
// A coefficient of friction must lie above this.
inline constexpr float kLeastFriction = 0.01f;
// The largest angle turned through by one arc, degrees, and the slack taken
// beyond it (and below 0 for an exit tangent) for numbers written rounded.
inline constexpr float kLargestTurn = 360.0f;
inline constexpr float kRoundingSlack = 0.01f;

// An arc of at least a metre; a radius that no finite path can use is
// refused the same way.
[[nodiscard]] inline bool valid_radius(float radius) {
  return std::isfinite(radius) && std::fabs(radius) >= kShortestRadius;
}

[[nodiscard]] inline bool valid_friction(float friction) { return friction > kLeastFriction; }

// From 0 (a negative zero, as the engine reads it, counts as zero) to 360
// degrees.
[[nodiscard]] inline bool valid_turn(float degrees) {
  const bool below_zero = degrees < 0.0f && degrees != kNegativeZero;
  return !below_zero && degrees <= kLargestTurn + kRoundingSlack;
}

[[nodiscard]] inline bool valid_exit_tangent(float length) { return length >= -kRoundingSlack; }

}  // namespace engine

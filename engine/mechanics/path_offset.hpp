#pragma once
// PATHOFF: the offtrack of a point relative to the current steering-path
// segment, for the result listing. Worked in the segment frame, where the
// segment starts at (B, C) heading +y and turns right about (B + |R|, C).

#include "engine/mechanics/unit_mechanics.hpp"

namespace engine {

struct Offtrack {
  float offset = 0;    // positive toward the centre of the turn, negative outside
  float distance = 0;  // from the start of the segment along the steering path
};

// previous_distance is the distance the same point had at the previous step
// (0 for the front corner and -1 for the units' points at a segment start).
[[nodiscard]] Offtrack PATHOFF(const SegmentFrame& arc, float x, float y, float previous_distance);

}  // namespace engine

#pragma once
// The default step along a length: the length cut into the nearest whole
// number of equal steps, at least one, so that steps lie near one metre.

namespace engine {

// STEPLEN: 1.0 for a length of zero or less; otherwise length/n with n the
// length rounded to the nearest integer (halves away from zero), at least 1.
// 1.49 gives 1.49 (one step), 1.5 gives 0.75, 7.3 gives 7.3/7.
[[nodiscard]] float STEPLEN(float length);

}  // namespace engine

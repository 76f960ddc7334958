#pragma once
// The number the engine keeps for a negative zero it reads: so that its sign
// survives (the sign of a radius chooses the turn direction) and the bounds
// that take a zero take it too.

namespace engine {

inline constexpr float kNegativeZero = -1.0e-31f;

}  // namespace engine

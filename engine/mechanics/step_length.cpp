#include "engine/mechanics/step_length.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float STEPLEN(float length) {
  if (!(length > 0.0f)) return 1.0f;
  // Rounded as a float: no conversion to an integer, so a huge length cannot
  // overflow one.
  const float n = std::max(1.0f, std::round(length));
  return length / n;
}

}  // namespace engine

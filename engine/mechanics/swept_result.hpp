#pragma once
// What the latest swept-path computation left for the drawing besides the
// work file: how many records it wrote and the box its vehicle swept.

#include "engine/mechanics/segment_frame.hpp"

namespace engine {

// The box the drawing must hold, in the path frame.
struct PathExtents {
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;

  // The starting box: x from x0 to x0, y from y0 - VEHLEN to FO of unit 1.
  static PathExtents start(float x0, float y0, float vehlen, float front_overhang) {
    return {x0, x0, y0 - vehlen, front_overhang};
  }
  void widen(PathPoint p) {
    if (p.x <= xmin) xmin = p.x;
    if (p.x >= xmax) xmax = p.x;
    if (p.y <= ymin) ymin = p.y;
    if (p.y >= ymax) ymax = p.y;
  }
};

struct SweptPathResult {
  int records = 0;  // work-file records of the latest computation
  PathExtents extents;
};

}  // namespace engine

#pragma once
// The frame each steering-path segment is computed in: the segment starts at
// (B, C) heading +y and always turns right. SEGTOPATH takes a point of that
// frame into the path frame, mirroring left turns about the start direction
// and turning the frame to the segment's start direction D.

namespace engine {

struct SegmentPlacement {
  float B = 0;         // segment start in the path frame, x
  float C = 0;         // segment start in the path frame, y
  float rotation = 0;  // D - pi/2: the start direction's turn from +y
};

struct PathPoint {
  float x = 0;
  float y = 0;
};

// turn: the segment's turn sign, -1 for a left turn.
[[nodiscard]] PathPoint SEGTOPATH(const SegmentPlacement& seg, float x, float y, int turn);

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

}  // namespace engine

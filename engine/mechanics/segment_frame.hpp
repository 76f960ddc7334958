#pragma once
// The frame each steering-path segment is computed in: the segment starts at
// its origin heading +y and always turns right. SEGTOPATH takes a point of
// that frame into the path frame, mirroring left turns about the start
// direction, turning the frame to the segment's start direction D and
// placing its origin on the segment's start (B, C). A segment is thus
// computed alike wherever it starts: single precision kept at 300 m from the
// path origin would round every position to 3E-5 m.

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

// x, y: a point of the segment frame; turn: the segment's turn sign, -1 for
// a left turn.
[[nodiscard]] PathPoint SEGTOPATH(const SegmentPlacement& seg, float x, float y, int turn);

}  // namespace engine

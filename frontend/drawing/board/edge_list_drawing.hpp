#pragma once
// Drawing an edge list on a target: outlines, arcs, centre lines and
// dimension lines with their texts, each kind in its own format, then the
// ticks and drag marks at the dimension ends.

#include "frontend/drawing/board/board_format.hpp"
#include "frontend/drawing/board/primitives.hpp"
#include "frontend/drawing/edges.hpp"

namespace fedrawing {

// A step that fails is skipped and kept in `skipped`; the drawing goes on
// with the next one.
void DrawEdgeList(const EdgeListClass& list, DrawTarget& target, const BoardMapping& mapping,
                  const BoardFormat& format, fecore::SkippedSteps& skipped);

// The ends of every dimension line. The first failure ends it and is kept in
// `skipped`.
void DrawDimEnds(const EdgeListClass& list, DrawTarget& target, const BoardMapping& mapping,
                 const BoardFormat& format, fecore::SkippedSteps& skipped);

}  // namespace fedrawing

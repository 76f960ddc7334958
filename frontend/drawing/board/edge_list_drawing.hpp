#pragma once
// Drawing an edge list on a target: outlines, arcs, centre lines and
// dimension lines with their texts, each kind in its own format, then the
// ticks and drag marks at the dimension ends.

#include <functional>
#include <vector>

#include "frontend/drawing/board/board_format.hpp"
#include "frontend/drawing/board/primitives.hpp"
#include "frontend/drawing/edges.hpp"

namespace fedrawing {

// A step that fails is skipped and kept in `skipped`; the drawing goes on
// with the next one.
void DrawEdgeList(const EdgeListClass& list, DrawTarget& target, const BoardMapping& mapping,
                  const BoardFormat& format, fecore::SkippedSteps& skipped);

// How far each dimension text is moved from its place beside its line
// (target units), one entry per dimension line in list order. A text that
// would cover a text placed before it moves further out from its line, by
// its own height above or below a line along x, by its width beside one
// along y, until it stands clear; the others stay where they are.
// `to_target` maps a world point, `width` and `height` measure a text in
// the font the texts are written in.
[[nodiscard]] std::vector<TwipPoint> DimTextShifts(const EdgeListClass& list,
                                                   const std::function<TwipPoint(double, double)>& to_target,
                                                   const std::function<double(const QString&)>& width,
                                                   const std::function<double(const QString&)>& height);

// The ends of every dimension line. The first failure ends it and is kept in
// `skipped`.
void DrawDimEnds(const EdgeListClass& list, DrawTarget& target, const BoardMapping& mapping,
                 const BoardFormat& format, fecore::SkippedSteps& skipped);

}  // namespace fedrawing

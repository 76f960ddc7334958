#pragma once
// The view a board opens a drawing with: the scale and the scroll positions
// at which the whole drawing, its dimension texts included, lies inside the
// viewport; and what a drawing covers on paper. The board's first scale is 1:100; a drawing that does not fit
// at it is shown at the first of a few rounder, smaller scales at which it
// does.

#include "frontend/drawing/board/board_format.hpp"
#include "frontend/drawing/board/dim_layout.hpp"
#include "frontend/drawing/board/mapping.hpp"
#include "frontend/drawing/edges.hpp"

namespace fedrawing {

// The scales tried, in order (1:n).
inline constexpr double kFitScales[] = {100, 125, 150, 200, 250, 300, 400, 500, 750, 1000, 1500, 2000, 3000, 5000};

// What a drawing covers on the canvas, in twips.
struct CanvasExtent {
  double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
  bool empty = true;
};

// Everything DrawEdgeList would draw with these settings: lines, arcs,
// ticks, drag marks and texts measured with `measure`.
[[nodiscard]] CanvasExtent DrawnExtent(const EdgeListClass& list, const BoardFormat& format,
                                       const CanvasMapping& mapping, TextMeasure& measure);

// What a drawing covers on paper, in world metres (y upwards).
struct WorldExtent {
  double left = 0.0, bottom = 0.0, right = 0.0, top = 0.0;
  bool empty = true;
};

// Everything DrawEdgeList would print at `zoom` centimetres of paper per
// metre, texts at their printed size as `measure` (which follows the font
// the drawing sets) gives them in twips. Ticks and marks keep their size on
// paper, and texts are printed in whole points, so the extent in metres
// changes with the zoom.
[[nodiscard]] WorldExtent PrintedExtent(const EdgeListClass& list, const BoardFormat& format, double zoom,
                                        TextMeasure& measure);

struct FittedView {
  double scale = 100.0;  // ScaleFactor
  int h = 50;            // scroll positions
  int v = 50;
  bool fits = true;  // false: not even at the smallest scale; the first view is kept
};

// The view for the list on a canvas of the given size (twips) under a
// viewport of the given size (twips); `view` gives the canvas's extent in
// metres of screen length. An empty list, and one that fits at no scale,
// keep the first view.
[[nodiscard]] FittedView FitView(const EdgeListClass& list, const BoardFormat& format, TextMeasure& measure,
                                 const ViewPreferencesClass& view, double canvas_width, double canvas_height,
                                 double viewport_width, double viewport_height);

}  // namespace fedrawing

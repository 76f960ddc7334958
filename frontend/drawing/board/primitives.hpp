#pragma once
// The five things the board draws with: a line, an arc, the oblique tick at a
// dimension end, the square mark at a draggable end and a dimension text.
// Each takes world points, maps them for its target and sets the pen and font
// state it needs; an arc keeps the width, and a drag mark the style and width,
// that the calls before left on the target.

#include <QString>

#include "frontend/core/application/skipped_steps.hpp"
#include "frontend/drawing/board/draw_target.hpp"
#include "frontend/drawing/board/mapping.hpp"

namespace fedrawing {

struct WorldPoint {
  double x = 0.0;
  double y = 0.0;
};

// Both mappings; a target is mapped by its kind, and a target that is neither
// canvas nor printer gets the origin.
struct BoardMapping {
  CanvasMapping canvas;
  PrinterMapping printer;

  [[nodiscard]] TwipPoint WorldToTarget(WorldPoint p, TargetKind kind) const;
  [[nodiscard]] double LengthToTarget(double length, TargetKind kind) const;
};

// A line and an arc skip a setting (or the stroke) the target refuses, keep
// the refusal in `skipped` and go on.
void DrawLine(DrawTarget& target, const BoardMapping& mapping, WorldPoint start, WorldPoint end, RgbColour colour,
              double width, int style, fecore::SkippedSteps& skipped);
void DrawArc(DrawTarget& target, const BoardMapping& mapping, WorldPoint centre, double radius, double start_angle,
             double end_angle, RgbColour colour, int style, fecore::SkippedSteps& skipped);

// The other three stop at a refused setting and throw TargetRejected.
void DrawLeadTick(DrawTarget& target, const BoardMapping& mapping, WorldPoint point, double angle_degrees,
                  double length_twips, RgbColour colour, double width, int style);
void DrawDragMark(DrawTarget& target, const BoardMapping& mapping, WorldPoint point, double size_twips,
                  RgbColour colour);
// Alignment 1 centred above the point, 2 centred one text height below it,
// 3 ending at it and 4 starting at it (both centred on it vertically); any
// other alignment writes at the target's origin. On the printer the font
// size is scaled by the paper's PrinterZoom for the text and set back after.
// `shift` moves the text from that place (target units).
void DrawDimText(DrawTarget& target, const BoardMapping& mapping, WorldPoint point, const QString& text, int alignment,
                 RgbColour colour, int font_size, const QString& font_name, TwipPoint shift = {});
// The top-left corner of a text of that size written at a point with that
// alignment, as DrawDimText writes it.
[[nodiscard]] TwipPoint DimTextCorner(TwipPoint point, double width, double height, int alignment);

}  // namespace fedrawing

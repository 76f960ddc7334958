/*
 * Maps world points to the target through BoardMapping, chosen by the target's kind, and issues
 * the line, arc, tick, square and text calls the board draws with. DimTextCorner is shared with
 * DimTextShifts, so a text is measured and written at the same top-left corner.
 */
#include "frontend/drawing/board/primitives.hpp"

#include <cmath>
#include <numbers>

namespace fedrawing {

TwipPoint BoardMapping::WorldToTarget(WorldPoint p, TargetKind kind) const {
  switch (kind) {
    case TargetKind::Canvas: return canvas.WorldToTarget(p.x, p.y);
    case TargetKind::Printer: return printer.WorldToTarget(p.x, p.y);
    default: return {};
  }
}

double BoardMapping::LengthToTarget(double length, TargetKind kind) const {
  switch (kind) {
    case TargetKind::Canvas: return canvas.LengthToTarget(length);
    case TargetKind::Printer: return printer.LengthToTarget(length);
    default: return 0.0;
  }
}

void DrawLine(DrawTarget& target, const BoardMapping& mapping, WorldPoint start, WorldPoint end, RgbColour colour,
              double width, int style, fecore::SkippedSteps& skipped) {
  // Points are mapped before any pen setting; each step is skipped on its own, so a refused style
  // still lets the stroke be drawn with the style left before.
  const TwipPoint a = mapping.WorldToTarget(start, target.kind());
  const TwipPoint b = mapping.WorldToTarget(end, target.kind());
  skipped.run<TargetRejected>([&] { target.setPenStyle(style); });
  skipped.run<TargetRejected>([&] { target.setPenWidth(width); });
  skipped.run<TargetRejected>([&] { target.line(a, b, colour); });
}

void DrawArc(DrawTarget& target, const BoardMapping& mapping, WorldPoint centre, double radius, double start_angle,
             double end_angle, RgbColour colour, int style, fecore::SkippedSteps& skipped) {
  const TwipPoint c = mapping.WorldToTarget(centre, target.kind());
  // The radius goes through LengthToTarget, which on the canvas follows the vertical scale.
  const double r = mapping.LengthToTarget(radius, target.kind());
  skipped.run<TargetRejected>([&] { target.setPenStyle(style); });
  skipped.run<TargetRejected>([&] { target.arc(c, r, start_angle, end_angle, colour); });
}

void DrawLeadTick(DrawTarget& target, const BoardMapping& mapping, WorldPoint point, double angle_degrees,
                  double length_twips, RgbColour colour, double width, int style) {
  target.setPenStyle(style);
  target.setPenWidth(width);
  const TwipPoint p = mapping.WorldToTarget(point, target.kind());
  const double a = angle_degrees * std::numbers::pi / 180.0;
  const double h = length_twips / 2.0;
  // The tick is centred on the point, half its length to each side; target y runs down, so sine is
  // subtracted for the first end. E.g. angle 90, length 200 gives ends (p.x, p.y − 100) and (p.x,
  // p.y + 100).
  target.line({p.x + h * std::cos(a), p.y - h * std::sin(a)}, {p.x - h * std::cos(a), p.y + h * std::sin(a)}, colour);
}

void DrawDragMark(DrawTarget& target, const BoardMapping& mapping, WorldPoint point, double size_twips,
                  RgbColour colour) {
  const TwipPoint p = mapping.WorldToTarget(point, target.kind());
  const double h = size_twips / 2.0;
  // A square of side size_twips centred on the point.
  target.rect({p.x + h, p.y + h}, {p.x - h, p.y - h}, colour);
}

TwipPoint DimTextCorner(TwipPoint p, double tw, double th, int alignment) {
  switch (alignment) {
    // E.g. point (1000, 1000), width 400, height 200: alignment 1 gives (800, 800) and alignment 4
    // gives (1000, 900).
    case 1: return {p.x - tw / 2.0, p.y - th};
    case 2: return {p.x - tw / 2.0, p.y + th};
    case 3: return {p.x - tw, p.y - th / 2.0};
    case 4: return {p.x, p.y - th / 2.0};
    default: return {};
  }
}

void DrawDimText(DrawTarget& target, const BoardMapping& mapping, WorldPoint point, const QString& text, int alignment,
                 RgbColour colour, int font_size, const QString& font_name, TwipPoint shift) {
  target.setTextColour(colour);
  target.setFontName(font_name);
  if (target.kind() == TargetKind::Printer)
    target.setFontSize(RoundHalfEven(font_size * mapping.printer.paper.PrinterZoom, 0));
  else
    target.setFontSize(font_size);
  const TwipPoint p = mapping.WorldToTarget(point, target.kind());
  TwipPoint at = DimTextCorner(p, target.textWidth(text), target.textHeight(text), alignment);
  // The shift applies only to the four known alignments, so text with any other alignment stays at
  // the origin.
  if (alignment >= 1 && alignment <= 4) at = {at.x + shift.x, at.y + shift.y};
  target.setTextPosition(at.x, at.y);
  target.print(text);
  // Restores the unscaled size, which on the printer undoes the PrinterZoom scaling.
  target.setFontSize(font_size);
}

}  // namespace fedrawing

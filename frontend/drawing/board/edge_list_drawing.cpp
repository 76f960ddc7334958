/*
 * Draws an edge list on one target in a fixed order: outline lines, arcs and centre lines, then
 * dimension lines with their texts, and last the ticks or drag marks at the dimension ends.
 * DrawEdgeList first sets the dimension font on the target and asks DimTextShifts how far each
 * text must move to clear the texts before it. DimTextShifts measures in target units through the
 * mapping and the target's own text metrics. Strokes go through the skipping primitives; text
 * measuring, each text and the whole end pass each run as one step in `skipped`, so a failure
 * drops only that step. Edge lists are indexed from 1.
 */
#include "frontend/drawing/board/edge_list_drawing.hpp"

#include <algorithm>

namespace fedrawing {

namespace {

// A null point reference maps to the world origin rather than failing.
WorldPoint at(const PointRef& p) { return p ? WorldPoint{p->x(), p->Y()} : WorldPoint{}; }

// A horizontal dimension (text above or below) whose ticks would lie along
// it, or a vertical one likewise, gets its ticks turned a quarter.
double TickAngle(double angle, int align) {
  if ((angle == 0.0 || angle == 180.0) && (align == 1 || align == 2)) return angle + 90.0;
  if ((angle == 90.0 || angle == 270.0) && (align == 3 || align == 4)) return angle + 90.0;
  return angle;
}

}  // namespace

void DrawEdgeList(const EdgeListClass& list, DrawTarget& target, const BoardMapping& mapping, const BoardFormat& f,
                  fecore::SkippedSteps& skipped) {
  for (int i = 1; i <= list.NoOfLines(); ++i) {
    if (const auto e = list.LineEdge(i))
      DrawLine(target, mapping, at(e->StartPoint()), at(e->EndPoint()), f.OutlineColor, f.OutlineWidth, f.OutLineType,
               skipped);
  }
  for (int i = 1; i <= list.NoOfArcs(); ++i) {
    if (const auto e = list.ArcEdge(i))
      DrawArc(target, mapping, at(e->Centre()), e->Radius(), e->StartAngle(), e->EndAngle(), f.OutlineColor,
              f.OutLineType, skipped);
  }
  for (int i = 1; i <= list.NoOfCenterLines(); ++i) {
    if (const auto e = list.CenterLineEdge(i))
      DrawLine(target, mapping, at(e->StartPoint()), at(e->EndPoint()), f.CenterlineColor, f.CenterlineWidth,
               f.CenterLineType, skipped);
  }
  // The texts are measured in the font they are written in.
  std::vector<TwipPoint> shifts(static_cast<std::size_t>(std::max<int>(list.NoOfDimLines(), 0)));
  // Measuring runs as one skippable step; the vector is sized first, so if this step fails every
  // text still finds a zero shift.
  skipped.run([&] {
    target.setFontName(f.FontName);
    // The printer size is scaled by PrinterZoom and rounded to whole points, as DrawDimText does,
    // so the measured sizes match the written ones; the unscaled size is set back afterwards.
    const double points = target.kind() == TargetKind::Printer
                              ? RoundHalfEven(f.FontSize * mapping.printer.paper.PrinterZoom, 0)
                              : f.FontSize;
    target.setFontSize(points);
    shifts = DimTextShifts(
        list, [&](double x, double y) { return mapping.WorldToTarget(WorldPoint{x, y}, target.kind()); },
        [&](const QString& t) { return target.textWidth(t); }, [&](const QString& t) { return target.textHeight(t); });
    target.setFontSize(f.FontSize);
  });
  for (int i = 1; i <= list.NoOfDimLines(); ++i) {
    const auto e = list.DimLineEdge(i);
    // A dimension line with no text is skipped here, line included, but DrawDimEnds still draws
    // its ends.
    if (!e || e->DimensionTxt().isEmpty()) continue;
    DrawLine(target, mapping, at(e->StartPoint()), at(e->EndPoint()), f.DimlineColor, f.DimlineWidth, f.DimLineType,
             skipped);
    // Index k follows DimTextShifts' one-entry-per-line order; the bound check falls back to no
    // shift.
    const std::size_t k = static_cast<std::size_t>(i - 1);
    skipped.run([&] {
      DrawDimText(target, mapping, at(e->txtInsPoint()), e->DimensionTxt(), e->TxtAlign(), f.FontColor, f.FontSize,
                  f.FontName, k < shifts.size() ? shifts[k] : TwipPoint{});
    });
  }
  DrawDimEnds(list, target, mapping, f, skipped);
}

// Boxes are placed in list order, so an earlier text never moves to make room for a later one.
std::vector<TwipPoint> DimTextShifts(const EdgeListClass& list, const std::function<TwipPoint(double, double)>& to_target,
                                     const std::function<double(const QString&)>& width,
                                     const std::function<double(const QString&)>& height) {
  struct Box {
    double left, top, right, bottom;
    [[nodiscard]] bool covers(const Box& o) const {
      // Strict comparisons, so boxes that only share an edge do not count as covering each other.
      return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
  };
  // Enough steps for any pile of texts a vehicle's drawing has.
  constexpr int kMostSteps = 32;
  std::vector<TwipPoint> shifts;
  std::vector<Box> placed;
  for (int i = 1; i <= list.NoOfDimLines(); ++i) {
    shifts.emplace_back();
    const auto e = list.DimLineEdge(i);
    const int align = e ? e->TxtAlign() : 0;
    // A missing edge, empty text or alignment outside 1 to 4 keeps a zero shift and adds no box,
    // so it never pushes other texts out.
    if (!e || e->DimensionTxt().isEmpty() || align < 1 || align > 4) continue;
    const QString& text = e->DimensionTxt();
    const double tw = width(text);
    const double th = height(text);
    const TwipPoint corner = DimTextCorner(to_target(e->txtInsPoint()->x(), e->txtInsPoint()->Y()), tw, th, align);
    // Out from the line: up for a text above it, down below it, left and
    // right beside a vertical one.
    const TwipPoint step = align == 1 ? TwipPoint{0, -th} : align == 2 ? TwipPoint{0, th}
                           : align == 3 ? TwipPoint{-tw, 0} : TwipPoint{tw, 0};
    TwipPoint shift;
    // Tries whole multiples of the step; e.g. a text above its line with height 200 that overlaps
    // at n 0 but not at n 1 gets shift (0, -200). At n equal to kMostSteps the box is taken even
    // if it still overlaps.
    for (int n = 0; n <= kMostSteps; ++n) {
      shift = {step.x * n, step.y * n};
      const Box box{corner.x + shift.x, corner.y + shift.y, corner.x + shift.x + tw, corner.y + shift.y + th};
      if (std::none_of(placed.begin(), placed.end(), [&](const Box& b) { return b.covers(box); }) || n == kMostSteps) {
        placed.push_back(box);
        break;
      }
    }
    shifts.back() = shift;
  }
  return shifts;
}

void DrawDimEnds(const EdgeListClass& list, DrawTarget& target, const BoardMapping& mapping, const BoardFormat& f,
                 fecore::SkippedSteps& skipped) {
  // The first failure leaves the ends of the remaining dimension lines undrawn.
  skipped.run([&] {
    for (int i = 1; i <= list.NoOfDimLines(); ++i) {
      const auto e = list.DimLineEdge(i);
      // A missing edge ends the whole pass, not just this line, so the ends of later dimension
      // lines stay undrawn.
      if (!e) return;
      const double angle = TickAngle(f.leadlineAngle, e->TxtAlign());
      const auto tick = [&](const PointRef& p) {
        DrawLeadTick(target, mapping, at(p), angle, f.LeadLineLength, f.DimlineColor, f.DimlineWidth, f.DimLineType);
      };
      // With drag marks on, the end named by DragEnd (1 start, 2 end) gets a square and the other
      // end a tick only when OppDragEnd is 0; any other DragEnd ticks the start.
      if (!f.MarkDragPoints) {
        tick(e->StartPoint());
        tick(e->EndPoint());
      } else if (e->DragEnd() == 1) {
        DrawDragMark(target, mapping, at(e->StartPoint()), f.DragMarkSize, f.DimlineColor);
        if (e->OppDragEnd() == 0) tick(e->EndPoint());
      } else if (e->DragEnd() == 2) {
        DrawDragMark(target, mapping, at(e->EndPoint()), f.DragMarkSize, f.DimlineColor);
        if (e->OppDragEnd() == 0) tick(e->StartPoint());
      } else {
        tick(e->StartPoint());
        if (e->OppDragEnd() == 0) tick(e->EndPoint());
      }
    }
  });
}

}  // namespace fedrawing

#include "frontend/drawing/board/edge_list_drawing.hpp"

namespace fedrawing {

namespace {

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
  for (int i = 1; i <= list.NoOfDimLines(); ++i) {
    const auto e = list.DimLineEdge(i);
    if (!e || e->DimensionTxt().isEmpty()) continue;
    DrawLine(target, mapping, at(e->StartPoint()), at(e->EndPoint()), f.DimlineColor, f.DimlineWidth, f.DimLineType,
             skipped);
    skipped.run([&] {
      DrawDimText(target, mapping, at(e->txtInsPoint()), e->DimensionTxt(), e->TxtAlign(), f.FontColor, f.FontSize,
                  f.FontName);
    });
  }
  DrawDimEnds(list, target, mapping, f, skipped);
}

void DrawDimEnds(const EdgeListClass& list, DrawTarget& target, const BoardMapping& mapping, const BoardFormat& f,
                 fecore::SkippedSteps& skipped) {
  // The first failure leaves the ends of the remaining dimension lines undrawn.
  skipped.run([&] {
    for (int i = 1; i <= list.NoOfDimLines(); ++i) {
      const auto e = list.DimLineEdge(i);
      if (!e) return;
      const double angle = TickAngle(f.leadlineAngle, e->TxtAlign());
      const auto tick = [&](const PointRef& p) {
        DrawLeadTick(target, mapping, at(p), angle, f.LeadLineLength, f.DimlineColor, f.DimlineWidth, f.DimLineType);
      };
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

/*
 * Helpers that each append one edge to an EdgeListClass and fill in its points and settings, so a
 * test can build a small drawing one edge per line. Each helper first calls the list's Add method,
 * then fetches the new edge by the list's count of that kind, which assumes edges are numbered
 * from 1 and the newest one is last.
 */
#pragma once
// Small edge lists for the board's tests, in world metres.

#include <QString>

#include "frontend/drawing/edges.hpp"

namespace fedrawing::testing {

inline void AddLine(EdgeListClass& list, double x1, double y1, double x2, double y2) {
  list.AddLineEdge();
  const auto e = list.LineEdge(list.NoOfLines());
  e->StartPoint()->Setx(x1);
  e->StartPoint()->SetY(y1);
  e->EndPoint()->Setx(x2);
  e->EndPoint()->SetY(y2);
}

inline void AddCentreLine(EdgeListClass& list, double x1, double y1, double x2, double y2) {
  list.AddCenterLineEdge();
  const auto e = list.CenterLineEdge(list.NoOfCenterLines());
  e->StartPoint()->Setx(x1);
  e->StartPoint()->SetY(y1);
  e->EndPoint()->Setx(x2);
  e->EndPoint()->SetY(y2);
}

inline void AddArc(EdgeListClass& list, double cx, double cy, double r, double start, double end) {
  list.AddArcEdge();
  const auto e = list.ArcEdge(list.NoOfArcs());
  e->Centre()->Setx(cx);
  e->Centre()->SetY(cy);
  e->SetRadius(r);
  e->SetStartAngle(start);
  e->SetEndAngle(end);
}

// A brace list of ten values leaves opp_drag_end at 1, so {"LA", "5.000", 0, -1, 5, -1, 2.5, -1,
// 1, 0} gives align 1, drag_end 0 and opp_drag_end 1.
struct Dim {
  QString tag;
  QString text;
  double x1, y1, x2, y2;  // start and end
  double tx, ty;          // text point
  int align = 1;
  int drag_end = 2;
  int opp_drag_end = 1;
};

// align, drag_end and opp_drag_end are narrowed to std::int16_t for the edge's setters.
inline void AddDim(EdgeListClass& list, const Dim& d) {
  list.AddDimLineEdge();
  const auto e = list.DimLineEdge(list.NoOfDimLines());
  e->StartPoint()->Setx(d.x1);
  e->StartPoint()->SetY(d.y1);
  e->EndPoint()->Setx(d.x2);
  e->EndPoint()->SetY(d.y2);
  e->txtInsPoint()->Setx(d.tx);
  e->txtInsPoint()->SetY(d.ty);
  e->SetLineTag(d.tag);
  e->SetDimensionTxt(d.text);
  e->SetTxtAlign(static_cast<std::int16_t>(d.align));
  e->SetDragEnd(static_cast<std::int16_t>(d.drag_end));
  e->SetOppDragEnd(static_cast<std::int16_t>(d.opp_drag_end));
}

// World x of a canvas x at the default mapping (567 twips a metre, origin at 28350).
inline double WorldX(double twips) { return (twips - 28350.0) / 567.0; }
// y is mirrored because canvas y grows downward: twips 27783 give (28350 - 27783) / 567 = 1 metre
// up.
inline double WorldY(double twips) { return (28350.0 - twips) / 567.0; }

}  // namespace fedrawing::testing

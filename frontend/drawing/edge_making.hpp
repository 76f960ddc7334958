#pragma once
// Appending a filled edge: the builders add an empty edge and set the end
// points of the new last one.

#include "frontend/core/application/geometry.hpp"
#include "frontend/drawing/edges.hpp"

namespace fedrawing {

inline void set_ends(LineEdgeClass& e, fecore::PlanPoint a, fecore::PlanPoint b) {
  e.StartPoint()->Setx(a.x);
  e.StartPoint()->SetY(a.y);
  e.EndPoint()->Setx(b.x);
  e.EndPoint()->SetY(b.y);
}

inline void add_line(EdgeListClass& list, fecore::PlanPoint a, fecore::PlanPoint b) {
  list.AddLineEdge();
  set_ends(*list.LineEdge(list.NoOfLines()), a, b);
}

inline void add_center_line(EdgeListClass& list, fecore::PlanPoint a, fecore::PlanPoint b) {
  list.AddCenterLineEdge();
  set_ends(*list.CenterLineEdge(list.NoOfCenterLines()), a, b);
}

}  // namespace fedrawing

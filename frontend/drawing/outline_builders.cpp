// The side view of each unit type.
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "frontend/drawing/dim_lines.hpp"
#include "frontend/drawing/edge_making.hpp"
#include "frontend/drawing/unit_builders.hpp"
#include "frontend/drawing/unit_types.hpp"

namespace fedrawing {

namespace {

using fecore::PlanPoint;

// Joins consecutive points, so n points give n − 1 lines and fewer than two points give none. prev
// points into the initializer list's own array, which lives for the whole call.
void add_polyline(EdgeListClass& list, std::initializer_list<PlanPoint> points) {
  const PlanPoint* prev = nullptr;
  for (const PlanPoint& p : points) {
    if (prev != nullptr) add_line(list, *prev, p);
    prev = &p;
  }
}

void add_wheel(EdgeListClass& list, double x) {
  // The new arc is the last one, so it is fetched at NoOfArcs() and shaped through its shared
  // centre point. A start angle of 2π and an end angle of 0 give a full circle. Only the centre,
  // radius and angles are set, so the end points and Length keep their initial values.
  list.AddArcEdge();
  ArcEdgeClass& a = *list.ArcEdge(list.NoOfArcs());
  a.Centre()->Setx(x);
  a.Centre()->SetY(0.0);
  a.SetRadius(kWheelRadius);
  a.SetStartAngle(fecore::kTwoPi);
  a.SetEndAngle(0.0);
}

// A coupling mark: a post and a bar 0.16 long from (barX1, barY) to (barX2, barY).
void add_mark(EdgeListClass& list, double x, double postY1, double postY2, double barX1, double barX2, double barY) {
  // The post is vertical at x and the bar horizontal at barY. Both are ordinary lines, not centre
  // lines.
  add_line(list, {x, postY1}, {x, postY2});
  add_line(list, {barX1, barY}, {barX2, barY});
}

// The steps every outline builder shares: the wheels (the front wheel for a
// truck or prime mover, then the rear axle group), the body and marks drawn
// by `body`, the length dimensions and the centre lines.
template <class Body>
void build_outline(const fecore::VehicleObject& vehicle, int unitIndex, EdgeListClass& outline,
                   EdgeListClass& unitLengthDims, EdgeListClass& vehicleLengthDims, BuildContext& ctx,
                   bool frontWheel, Body body) {
  // Only the outline is reset here; the builders append to the two dimension lists as they are
  // given.
  outline.Initialize();
  const fecore::VehicleUnitObject* unit = vehicle.VehicleUnit(unitIndex);
  if (unit == nullptr) throw std::out_of_range("no vehicle unit at that index");
  const fecore::VehicleUnitObject& u = *unit;

  // The wheels are added before the body, so arcs 1 .. n are the wheels in order, as
  // AddWheelCenterLines expects. For example, with LA 5, DA1 1.3 and DA2 1.3, rear wheels stand at
  // 5, 6.3 and 7.6, and last_axle is 3.
  if (frontWheel) add_wheel(outline, 0.0);
  add_wheel(outline, u.LA());
  int last_axle = 1;
  if (u.DA1() > 0) {
    add_wheel(outline, u.LA() + u.DA1());
    last_axle = 2;
  }
  if (u.DA2() > 0) {
    add_wheel(outline, u.LA() + u.DA1() + u.DA2());
    last_axle = 3;
  }
  if (u.DA3() > 0) {
    add_wheel(outline, u.LA() + u.DA1() + u.DA2() + u.DA3());
    last_axle = 4;
  }

  body(outline, u);

  // Both dimension builders measure in the unit's own frame, with the origin at (0, 0); assembly
  // moves the result later.
  const PlanPoint origin{0.0, 0.0};
  AddUnitViewLengthDimLines(u, unitLengthDims, origin, last_axle, unitIndex, ctx.refs, ctx.format);
  AddVehicleViewLengthDimLines(u, vehicleLengthDims, origin, last_axle, unitIndex, vehicle.NoofVehicleUnits(),
                               ctx.refs, ctx.format);
  AddWheelCenterLines(outline, unitIndex, last_axle, kWheelRadius, ctx.refs);
}

// Bumper, cab and chassis of a truck or prime mover.
void add_truck_body(EdgeListClass& list, const fecore::VehicleUnitObject& u) {
  const double fo = u.FO();
  const double lr = u.LR();
  // Runs from a bumper 0.15 deep and 0.3 tall at x = −FO, up the cab front to a roof at 2.4 that
  // ends at 0.8, then down to the chassis top at 0.9 and back to LR, ending at 0.6.
  add_polyline(list, {{0.15 - fo, -0.15},
                      {-fo, -0.15},
                      {-fo, 0.15},
                      {0.15 - fo, 0.15},
                      {0.15 - fo, 1.0},
                      {-0.6, 2.4},
                      {0.8, 2.4},
                      {0.8, 0.9},
                      {lr, 0.9},
                      {lr, 0.6}});
}

}  // namespace

void BuildRigidTruckOutlineEdges(const fecore::VehicleObject& vehicle, int unitIndex, EdgeListClass& outline,
                                 EdgeListClass& unitLengthDims, EdgeListClass& vehicleLengthDims, BuildContext& ctx) {
  build_outline(vehicle, unitIndex, outline, unitLengthDims, vehicleLengthDims, ctx, true,
                [](EdgeListClass& list, const fecore::VehicleUnitObject& u) {
                  add_truck_body(list, u);
                  // The hitch post is short when there is a towing point.
                  const double lt = u.LT();
                  // With a towing point, the post runs from 0.9 down to 0.82 and the bar lies at
                  // 0.82. Without one, both go down to 0.7.
                  const double d = lt > 0 ? 0.2 * 0.4 : 0.2 * 1.0;
                  add_mark(list, lt, 0.9, 0.9 - d, lt - 0.08, lt + 0.08, 0.9 - d);
                });
}

void BuildSemiTruckOutlineEdges(const fecore::VehicleObject& vehicle, int unitIndex, EdgeListClass& outline,
                                EdgeListClass& unitLengthDims, EdgeListClass& vehicleLengthDims, BuildContext& ctx) {
  build_outline(vehicle, unitIndex, outline, unitLengthDims, vehicleLengthDims, ctx, true,
                [](EdgeListClass& list, const fecore::VehicleUnitObject& u) {
                  add_truck_body(list, u);
                  const double lt = u.LT();
                  // The post rises from the chassis top at 0.9 to 1.1, where the bar lies.
                  add_mark(list, lt, 0.9, 1.1, lt - 0.08, lt + 0.08, 1.1);  // fifth wheel
                });
}

void BuildACouplerOutlineEdges(const fecore::VehicleObject& vehicle, int unitIndex, EdgeListClass& outline,
                               EdgeListClass& unitLengthDims, EdgeListClass& vehicleLengthDims, BuildContext& ctx) {
  build_outline(vehicle, unitIndex, outline, unitLengthDims, vehicleLengthDims, ctx, false,
                [](EdgeListClass& list, const fecore::VehicleUnitObject& u) {
                  // The frame starts the wheel radius and 0.2 clear ahead of the first wheel.
                  const double frame = u.LA() - 0.8;
                  // For example, with LA 3.0 the drawbar runs from −FO to 2.2 between heights
                  // 0.675 and 0.825, and the frame runs from 2.2 to LR between 0.6 and 0.9.
                  AddRectangleEdges(list, {-u.FO(), 0.675}, {frame, 0.825});  // drawbar
                  AddRectangleEdges(list, {frame, 0.6}, {u.LR(), 0.9});
                  add_mark(list, 0.0, 0.825, 0.9, -0.08, 0.08, 0.9);  // coupling point
                  // The turntable stands on the frame, or on the drawbar ahead of it.
                  const double lt = u.LT();
                  // An LT of 2.5 with the frame starting at 2.2 puts the mark on the frame top at
                  // 0.9; an LT of 1.0 puts it on the drawbar top at 0.825.
                  const double h = lt > frame ? 0.9 : 0.825;
                  add_mark(list, lt, h, h + 0.2, lt - 0.08, lt + 0.08, h + 0.2);
                });
}

void BuildBCouplerOutlineEdges(const fecore::VehicleObject& vehicle, int unitIndex, EdgeListClass& outline,
                               EdgeListClass& unitLengthDims, EdgeListClass& vehicleLengthDims, BuildContext& ctx) {
  build_outline(vehicle, unitIndex, outline, unitLengthDims, vehicleLengthDims, ctx, false,
                [](EdgeListClass& list, const fecore::VehicleUnitObject& u) {
                  const double fo = u.FO();
                  const double lr = u.LR();
                  const double lt = u.LT();
                  // The deck steps down 2.0 ahead of the fifth wheel, never before 3.2.
                  double s = lt - 2.0;
                  // s is the larger of 3.2 and LT − 2.0. For example, LT 7.0 gives 5.0, and LT 4.0
                  // gives 3.2.
                  if (3.0 + 0.2 > lt - 2.0) s = 3.0 + 0.2;
                  // The last point repeats the first, so the deck outline closes: the upper deck
                  // runs at 1.1 .. 1.3 to s, the lower deck at 0.9 runs to LR, and the underside
                  // runs at 0.6 back to x = 3.0.
                  add_polyline(list, {{-fo, 1.1},
                                      {-fo, 1.3},
                                      {s, 1.3},
                                      {s, 0.9},
                                      {lr, 0.9},
                                      {lr, 0.6},
                                      {3.0, 0.6},
                                      {3.0, 1.1},
                                      {-fo, 1.1}});
                  add_mark(list, 0.0, 1.1, 0.9, -0.08, 0.08, 0.9);  // kingpin
                  // The post runs from 1.1 down to 0.9 at LT, with the bar at the top at 1.1,
                  // unlike the kingpin's bar at 0.9.
                  add_mark(list, lt, 1.1, 0.9, lt - 0.08, lt + 0.08, 1.1);  // fifth wheel
                });
}

void BuildSemiTrailerOutlineEdges(const fecore::VehicleObject& vehicle, int unitIndex, EdgeListClass& outline,
                                  EdgeListClass& unitLengthDims, EdgeListClass& vehicleLengthDims,
                                  BuildContext& ctx) {
  build_outline(vehicle, unitIndex, outline, unitLengthDims, vehicleLengthDims, ctx, false,
                [](EdgeListClass& list, const fecore::VehicleUnitObject& u) {
                  const double fo = u.FO();
                  const double lr = u.LR();
                  const double lt = u.LT();
                  // The outline closes back at its first point, and its underside steps up from
                  // 0.6 to 1.1 halfway along LA.
                  add_polyline(list, {{-fo, 1.1},
                                      {-fo, 1.3},
                                      {lr, 1.3},
                                      {lr, 0.6},
                                      {u.LA() / 2, 0.6},
                                      {u.LA() / 2, 1.1},
                                      {-fo, 1.1}});
                  add_mark(list, 0.0, 1.1, 0.9, -0.08, 0.08, 0.9);  // kingpin
                  // The post spans the body from its top at 1.3 down to 0.9, and the bar lies at
                  // 0.9.
                  add_mark(list, lt, 1.3, 0.9, lt + 0.08, lt - 0.08, 0.9);  // towing point
                });
}

void AddWheelCenterLines(EdgeListClass& list, int unitIndex, int lastAxle, double wheelRadius,
                         const UnitRefDistanceArray& refs) {
  const double r = wheelRadius;
  // Unit 1 counts one more wheel than lastAxle, for the front wheel that comes first in its arc
  // list.
  const int wheels = unitIndex == 1 ? lastAxle + 1 : lastAxle;
  struct Segment {
    PlanPoint a, b;
  };
  std::vector<Segment> segments;
  // A wheel the list does not hold repeats the lines of the wheel before it.
  double cx = 0.0;
  double cy = 0.0;
  for (int k = 1; k <= wheels; ++k) {
    // cx and cy keep the previous wheel's centre, so a missing arc k reuses it.
    if (auto arc = list.ArcEdge(k)) {
      cx = arc->Centre()->x();
      cy = arc->Centre()->Y();
    }
    // The front wheel's vertical reaches 1.2 above it.
    const double m = (k == 1 && unitIndex == 1) ? 4.0 : 1.0;
    // For a wheel centred at x = 5, the horizontal runs from 4.7 − r to 5.3 + r. The vertical runs
    // 0.3 past the rim below and 0.3·m past it above.
    segments.push_back({{cx - r - 0.3, cy}, {cx + r + 0.3, cy}});
    segments.push_back({{cx, cy + r + 0.3 * m}, {cx, cy - r - 0.3}});
  }
  double ref = 0.0;
  // The reference distance counts only when refs holds this unit; otherwise the mark stands at x =
  // 0.
  if (unitIndex >= 1 && unitIndex <= refs.Count()) ref = refs.Get(unitIndex);
  // The reference mark is drawn at the last wheel's centre height: a bar ±0.3 wide and a post from
  // 0.3 below to 1.7 above.
  segments.push_back({{ref - 0.3, cy}, {ref + 0.3, cy}});
  segments.push_back({{ref, cy - 0.3}, {ref, cy + 1.7}});
  // Every segment becomes a centre line, not a line, so the outline's line and arc lists are left
  // unchanged.
  for (const Segment& s : segments) add_center_line(list, s.a, s.b);
}

}  // namespace fedrawing

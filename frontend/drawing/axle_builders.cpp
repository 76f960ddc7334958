// The plan view of each unit type.
#include <stdexcept>
#include <vector>

#include "frontend/drawing/dim_lines.hpp"
#include "frontend/drawing/edge_making.hpp"
#include "frontend/drawing/unit_builders.hpp"

namespace fedrawing {

namespace {

using fecore::PlanPoint;

// Rectangle outlines the unit from -FO to LR. DollyFrame starts the outline short of the first
// axle and adds a V-shaped drawbar to the hitch.
enum class Body { Rectangle, DollyFrame };

// The steps every axle builder shares: body, steer axle (truck or prime
// mover), rear axle group, centre lines, extension lines, width dimensions.
void build_axles(const fecore::VehicleObject& vehicle, int unitIndex, EdgeListClass& axles,
                 EdgeListClass& unitLateralDims, EdgeListClass& vehicleLateralDims, EdgeListClass& unitCenter,
                 BuildContext& ctx, Body body, bool steerAxle) {
  // Only the axle list is emptied here; the other three lists are appended to by the helpers
  // below.
  axles.Initialize();
  const fecore::VehicleUnitObject* unit = vehicle.VehicleUnit(unitIndex);
  // A missing unit throws after the axle list was emptied but before any edge is added.
  if (unit == nullptr) throw std::out_of_range("no vehicle unit at that index");
  const fecore::VehicleUnitObject& u = *unit;
  const double w = u.w();

  // The outline spans y from -w to w, so w is a half-width.
  if (body == Body::Rectangle) {
    AddRectangleEdges(axles, {-u.FO(), -w}, {u.LR(), w});
  } else {
    // The dolly frame starts 0.8 ahead of the first axle; the drawbar runs
    // from the hitch to the frame at three quarters of the half-width.
    const double frame = u.LA() - 0.8;
    // Example: LA 3.0 puts the frame front at 2.2; the drawbar lines run from (-FO, 0) to (2.2,
    // ±0.75 w).
    AddRectangleEdges(axles, {frame, -w}, {u.LR(), w});
    add_line(axles, {-u.FO(), 0.0}, {frame, 0.75 * w});
    add_line(axles, {-u.FO(), 0.0}, {frame, -0.75 * w});
  }

  // Only the rigid and semi truck builders pass true. The steer tyres are 0.3 wide, with their
  // outer edge at ±(DKP + DT) taken from the vehicle, not the unit, and an axle bar 0.07 wide
  // joins their inner edges. For example, DKP 0.9 and DT 0.3 give tyres at y 0.9..1.2.
  if (steerAxle) {
    const double s = vehicle.DKP() + vehicle.DT();
    AddRectangleEdges(axles, {-0.6, s - 0.3}, {0.6, s});
    AddRectangleEdges(axles, {-0.6, -(s - 0.3)}, {0.6, -s});
    AddRectangleEdges(axles, {-0.035, -s + 0.3}, {0.035, s - 0.3});
  }

  // Dual tyres on each side: outer from Tr - 0.3 to Tr, inner 0.1 inside it.
  const double tr = u.Tr();
  // Each tyre block is 1.2 long, centred on x. Example: Tr 1.25 gives outer tyres at 0.95..1.25
  // and inner tyres at 0.55..0.85, with the axle bar spanning ±0.55.
  auto add_axle = [&](double x) {
    AddRectangleEdges(axles, {x - 0.6, tr - 0.3}, {x + 0.6, tr});
    AddRectangleEdges(axles, {x - 0.6, -(tr - 0.3)}, {x + 0.6, -tr});
    AddRectangleEdges(axles, {x - 0.6, tr - 0.7}, {x + 0.6, tr - 0.4});
    AddRectangleEdges(axles, {x - 0.6, -(tr - 0.7)}, {x + 0.6, -(tr - 0.4)});
    AddRectangleEdges(axles, {x - 0.035, -tr + 0.7}, {x + 0.035, tr - 0.7});
  };
  add_axle(u.LA());
  // DA1..DA3 are spacings from the previous axle, and a non-positive one does not end the chain.
  // With DA1 0 and DA2 positive, axle 3 is drawn at LA + DA2 and last_axle becomes 3.
  int last_axle = 1;
  if (u.DA1() > 0) {
    add_axle(u.LA() + u.DA1());
    last_axle = 2;
  }
  if (u.DA2() > 0) {
    add_axle(u.LA() + u.DA1() + u.DA2());
    last_axle = 3;
  }
  if (u.DA3() > 0) {
    add_axle(u.LA() + u.DA1() + u.DA2() + u.DA3());
    last_axle = 4;
  }

  // Every helper draws the unit in its own frame, with the origin at the coupling or steer axle.
  const PlanPoint origin{0.0, 0.0};
  AddAxleCenterLines(u, axles, origin, last_axle, unitIndex);
  AddUnitViewCenterLines(vehicle, u, unitCenter, origin, unitIndex);
  AddUnitViewLateralDimLines(vehicle, u, unitLateralDims, origin, unitIndex, ctx.format);
  AddVehicleViewLateralDimLines(vehicle, u, vehicleLateralDims, origin, unitIndex, ctx.format);
}

}  // namespace

void BuildRigidTruckAxleEdges(const fecore::VehicleObject& vehicle, int unitIndex, EdgeListClass& axles,
                              EdgeListClass& unitLateralDims, EdgeListClass& vehicleLateralDims,
                              EdgeListClass& unitCenter, BuildContext& ctx) {
  build_axles(vehicle, unitIndex, axles, unitLateralDims, vehicleLateralDims, unitCenter, ctx, Body::Rectangle, true);
}

void BuildSemiTruckAxleEdges(const fecore::VehicleObject& vehicle, int unitIndex, EdgeListClass& axles,
                             EdgeListClass& unitLateralDims, EdgeListClass& vehicleLateralDims,
                             EdgeListClass& unitCenter, BuildContext& ctx) {
  build_axles(vehicle, unitIndex, axles, unitLateralDims, vehicleLateralDims, unitCenter, ctx, Body::Rectangle, true);
}

void BuildACouplerAxleEdges(const fecore::VehicleObject& vehicle, int unitIndex, EdgeListClass& axles,
                            EdgeListClass& unitLateralDims, EdgeListClass& vehicleLateralDims,
                            EdgeListClass& unitCenter, BuildContext& ctx) {
  build_axles(vehicle, unitIndex, axles, unitLateralDims, vehicleLateralDims, unitCenter, ctx, Body::DollyFrame,
              false);
}

void BuildBCouplerAxleEdges(const fecore::VehicleObject& vehicle, int unitIndex, EdgeListClass& axles,
                            EdgeListClass& unitLateralDims, EdgeListClass& vehicleLateralDims,
                            EdgeListClass& unitCenter, BuildContext& ctx) {
  build_axles(vehicle, unitIndex, axles, unitLateralDims, vehicleLateralDims, unitCenter, ctx, Body::Rectangle,
              false);
}

void BuildSemiTrailerAxleEdges(const fecore::VehicleObject& vehicle, int unitIndex, EdgeListClass& axles,
                               EdgeListClass& unitLateralDims, EdgeListClass& vehicleLateralDims,
                               EdgeListClass& unitCenter, BuildContext& ctx) {
  build_axles(vehicle, unitIndex, axles, unitLateralDims, vehicleLateralDims, unitCenter, ctx, Body::Rectangle,
              false);
}

// The sides go around from corner1 and back to it. Only the x1/x2 and y1/y2 pairs are used, so the
// corners may be given in either order.
void AddRectangleEdges(EdgeListClass& list, PlanPoint corner1, PlanPoint corner2) {
  const double x1 = corner1.x;
  const double y1 = corner1.y;
  const double x2 = corner2.x;
  const double y2 = corner2.y;
  add_line(list, {x1, y1}, {x1, y2});
  add_line(list, {x1, y2}, {x2, y2});
  add_line(list, {x2, y2}, {x2, y1});
  add_line(list, {x2, y1}, {x1, y1});
}

// lastAxle is the count that build_axles drew. Each axle gets a cross line reaching 0.4 beyond ±w,
// and the loop also stops at 4 so that the positions array is never overrun.
void AddAxleCenterLines(const fecore::VehicleUnitObject& unit, EdgeListClass& list, PlanPoint origin, int lastAxle,
                        int unitIndex) {
  const double x0 = origin.x;
  const double y0 = origin.y;
  const double w = unit.w();
  const double la = unit.LA();
  // Every axle up to the last one drawn, absent ones included.
  const double positions[4] = {la, la + unit.DA1(), la + unit.DA1() + unit.DA2(),
                               la + unit.DA1() + unit.DA2() + unit.DA3()};
  struct Segment {
    PlanPoint a, b;
  };
  std::vector<Segment> segments;
  for (int i = 0; i < lastAxle && i < 4; ++i) {
    segments.push_back({{x0 + positions[i], y0 - w - 0.4}, {x0 + positions[i], y0 + w + 0.4}});
  }
  // Across the steer axle of unit 1; a short mark at a towed unit's coupling point.
  const double c = unitIndex == 1 ? w : 0.0;
  // Example: with w 1.25, unit 1's line spans y ±1.65, while a towed unit gets a mark from -0.4 to
  // 0.4.
  segments.push_back({{x0, y0 - c - 0.4}, {x0, y0 + c + 0.4}});
  // The lengthwise centre line runs from 1.0 ahead of -FO to 2.0 behind LR, followed by a 0.8
  // cross mark at LT.
  segments.push_back({{x0 - unit.FO() - 1.0, y0}, {x0 + unit.LR() + 2.0, y0}});
  segments.push_back({{x0 + unit.LT(), y0 + 0.4}, {x0 + unit.LT(), y0 - 0.4}});
  for (const Segment& s : segments) add_center_line(list, s.a, s.b);
}

void AddUnitViewCenterLines(const fecore::VehicleObject& vehicle, const fecore::VehicleUnitObject& unit,
                            EdgeListClass& list, PlanPoint origin, int unitIndex) {
  const double x0 = origin.x;
  const double y0 = origin.y;
  const double lr = unit.LR();
  add_center_line(list, {x0 + lr, y0 - unit.w()}, {x0 + lr + 2.0, y0 - unit.w()});
  add_center_line(list, {x0 + lr, y0 - unit.Tr()}, {x0 + lr + 1.0, y0 - unit.Tr()});
  if (unitIndex == 1) {
    const double front = x0 - unit.FO() - 1.0;
    const double dkp = vehicle.DKP();
    const double dt = vehicle.DT();
    add_center_line(list, {x0, y0 - dkp}, {front, y0 - dkp});
    add_center_line(list, {x0, y0 - dkp - dt}, {front, y0 - dkp - dt});
  }
}

}  // namespace fedrawing

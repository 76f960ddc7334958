/*
 * Plans the dimension lines of a vehicle unit as DimLineRecord values, built by along (horizontal)
 * and across (vertical), and appends them to an EdgeListClass through MakeDimLines. The length
 * routines both begin with axle_chain, which emits the axle dimensions and stores the unit's
 * reference distance R in a UnitRefDistanceArray. The LAx, LRx and LTx lines then start or end at
 * that R, so the chain has to run first. The kind of board and the parity of the unit pick the row
 * heights and offsets. The overall-length line is set on the edge directly.
 */
#include "frontend/drawing/dim_lines.hpp"

#include <cmath>
#include <stdexcept>

namespace fedrawing {

namespace {

// Row heights of the length dimensions, above the unit's wheel centres.
struct LengthRows {
  // Offsets in metres added to the origin's y; axle sits below the wheel centres and upper above
  // them.
  double axle;
  double upper;
  double towing;
};

// The unit board uses one fixed set of rows; the whole-vehicle board switches between the even and
// odd sets by unit index.
constexpr LengthRows kUnitBoardRows{-1.2, 3.2, 2.0};
constexpr LengthRows kEvenUnitRows{-1.6, 3.6, 2.0};
constexpr LengthRows kOddUnitRows{-1.1, 3.1, 2.0};

// A horizontal line at height y with its text at the midpoint and alignment 1; the default opp of
// 1 matches what DimLineEdgeClass::Initialize sets.
DimLineRecord along(double x1, double x2, double y, const QString& text, const char* tag, int drag, int opp = 1) {
  DimLineRecord r;
  r.startX = x1;
  r.startY = y;
  r.endX = x2;
  r.endY = y;
  r.textX = (x1 + x2) / 2;
  r.textY = y;
  r.text = text;
  r.TxtAlign = 1;
  r.tag = QString::fromLatin1(tag);
  r.DragEnd = static_cast<std::int16_t>(drag);
  r.OppDragEnd = static_cast<std::int16_t>(opp);
  return r;
}

// A vertical line at x whose text position and alignment the caller chooses, so the text can sit
// beside the line.
DimLineRecord across(double x, double y1, double y2, double textX, double textY, const QString& text, const char* tag,
                     int align, int drag, int opp = 1) {
  DimLineRecord r;
  r.startX = x;
  r.startY = y1;
  r.endX = x;
  r.endY = y2;
  r.textX = textX;
  r.textY = textY;
  r.text = text;
  r.TxtAlign = static_cast<std::int16_t>(align);
  r.tag = QString::fromLatin1(tag);
  r.DragEnd = static_cast<std::int16_t>(drag);
  r.OppDragEnd = static_cast<std::int16_t>(opp);
  return r;
}

// The chain of axle dimensions LA, DA1 .. along the axle row, and the
// reference distance after each of them, stored as it is reached and left
// in r. The OppDragEnd of the unit board is 0 for LA and 1 for the rest.
std::vector<DimLineRecord> axle_chain(const fecore::VehicleUnitObject& u, fecore::PlanPoint o, int lastAxle,
                                      double row, int unitIndex, UnitRefDistanceArray& refs,
                                      const DimTextFormat& format, double& r) {
  const double x0 = o.x;
  const double la = u.LA();
  const double da1 = u.DA1();
  const double da2 = u.DA2();
  const double da3 = u.DA3();
  struct Step {
    double start, end, length, r;
    const char* tag;
  };
  // Each step starts where the previous one ends. Its r is the reference distance once that axle
  // is the last: for LA=1.0 and DA1=1.3 with two axles, R=1.0+1.3/2=1.65.
  const Step steps[4] = {
      {x0, x0 + la, la, la, "LA"},
      {x0 + la, x0 + la + da1, da1, la + da1 / 2, "DA1"},
      {x0 + la + da1, x0 + la + da1 + da2, da2, la + da1, "DA2"},
      {x0 + la + da1 + da2, x0 + la + da1 + da2 + da3, da3, la + da1 + da2 / 2, "DA3"},
  };
  std::vector<DimLineRecord> records;
  // Runs at most four steps. A lastAxle of 0 or less gives no records and leaves r and refs as
  // they were, so callers passing 0.0 get R=0.
  for (int i = 0; i < lastAxle && i < 4; ++i) {
    const Step& s = steps[i];
    records.push_back(along(s.start, s.end, o.y + row, format.Format(s.length), s.tag, 2, i == 0 ? 0 : 1));
    // Every step overwrites r and refs, so what stays is the value of the last step drawn.
    r = s.r;
    refs.Set(unitIndex, r);
  }
  return records;
}

}  // namespace

// Units are numbered from 1; reading outside 1..Count() throws, while writing there is silently
// ignored.
double UnitRefDistanceArray::Get(int unit) const {
  if (unit < 1 || unit > Count()) throw std::out_of_range("no reference distance for that unit");
  return values_[static_cast<std::size_t>(unit - 1)];
}

void UnitRefDistanceArray::Set(int unit, double value) {
  if (unit < 1 || unit > Count()) return;
  values_[static_cast<std::size_t>(unit - 1)] = value;
}

// Each record becomes a new last dimension line, which is then reached through the list's count.
void MakeDimLines(const std::vector<DimLineRecord>& records, EdgeListClass& list, const DimTextFormat& format,
                  bool skipZero, bool setOpp) {
  const QString zero = format.ZeroText();
  for (const DimLineRecord& r : records) {
    // Format gives the zero text for any value that rounds to zero, so zero lengths such as a
    // missing overhang produce no line.
    if (skipZero && r.text == zero) continue;
    list.AddDimLineEdge();
    DimLineEdgeClass& d = *list.DimLineEdge(list.NoOfDimLines());
    d.StartPoint()->Setx(r.startX);
    d.StartPoint()->SetY(r.startY);
    d.EndPoint()->Setx(r.endX);
    d.EndPoint()->SetY(r.endY);
    d.SetLineTag(r.tag);
    d.txtInsPoint()->Setx(r.textX);
    d.txtInsPoint()->SetY(r.textY);
    d.SetDimensionTxt(r.text);
    d.SetTxtAlign(r.TxtAlign);
    d.SetDragEnd(r.DragEnd);
    // Without setOpp the line keeps the OppDragEnd of 1 that Initialize gives.
    if (setOpp) d.SetOppDragEnd(r.OppDragEnd);
  }
}

void AddUnitViewLengthDimLines(const fecore::VehicleUnitObject& unit, EdgeListClass& list, fecore::PlanPoint origin,
                               int lastAxle, int unitIndex, UnitRefDistanceArray& refs, const DimTextFormat& format) {
  const LengthRows rows = kUnitBoardRows;
  double r = 0.0;
  std::vector<DimLineRecord> records =
      axle_chain(unit, origin, lastAxle, rows.axle, unitIndex, refs, format, r);
  const double x0 = origin.x;
  const double y0 = origin.y;
  // The FO line runs backwards from the reference point, so its end lies FO metres ahead of it.
  records.push_back(along(x0, x0 - unit.FO(), y0 + rows.upper, format.Format(unit.FO()), "FO", 2, 0));
  records.push_back(along(x0, x0 + r, y0 + rows.upper, format.Format(r), "LAx", 2, 0));
  // A length is labelled without sign; the line runs forwards from R when
  // the value lies ahead of it.
  records.push_back(
      along(x0 + r, x0 + unit.LR(), y0 + rows.upper, format.Format(std::fabs(unit.LR() - r)), "LRx", 2, 1));
  records.push_back(
      along(x0 + r, x0 + unit.LT(), y0 + rows.towing, format.Format(std::fabs(unit.LT() - r)), "LTx", 2, 0));
  MakeDimLines(records, list, format, true, true);
}

void AddVehicleViewLengthDimLines(const fecore::VehicleUnitObject& unit, EdgeListClass& list,
                                  fecore::PlanPoint origin, int lastAxle, int unitIndex, int unitCount,
                                  UnitRefDistanceArray& refs, const DimTextFormat& format) {
  // Even and odd units use different rows, so the dimensions of neighbouring units sit at
  // different heights.
  const LengthRows rows = unitIndex % 2 == 0 ? kEvenUnitRows : kOddUnitRows;
  double r = 0.0;
  std::vector<DimLineRecord> records =
      axle_chain(unit, origin, lastAxle, rows.axle, unitIndex, refs, format, r);
  const double x0 = origin.x;
  const double y0 = origin.y;
  // Unlike the unit board, FO is drawn from front to back with DragEnd 1.
  records.push_back(along(x0 - unit.FO(), x0, y0 + rows.upper, format.Format(unit.FO()), "FO", 1));
  records.push_back(along(x0, x0 + r, y0 + rows.upper, format.Format(r), "LAx", 2));
  records.push_back(
      along(x0 + r, x0 + unit.LT(), y0 + rows.towing, format.Format(std::fabs(unit.LT() - r)), "LTx", 2));
  // Only the last unit gets LRx, measured from its own R.
  if (unitIndex == unitCount) {
    records.push_back(
        along(x0 + r, x0 + unit.LR(), y0 + rows.upper, format.Format(std::fabs(unit.LR() - r)), "LRx", 2));
  }
  MakeDimLines(records, list, format, true, false);
}

void AddOverallLengthDimLine(const fecore::VehicleObject& vehicle, EdgeListClass& list, fecore::PlanPoint origin,
                             const DimTextFormat& format) {
  const fecore::VehicleUnitObject* first = vehicle.VehicleUnit(1);
  if (first == nullptr) return;
  // The widest of the units' body sides and rear tyres, a tyre counting only
  // when its own body side does not already exceed the widest so far.
  double m = first->w();
  // Example: unit 1 with w 2.5 and Tr 2.55 raises m to 2.55; unit 2 with w 2.4 and Tr 2.6 then
  // raises it to 2.6.
  for (int i = 1; i <= vehicle.NoofVehicleUnits(); ++i) {
    const fecore::VehicleUnitObject& u = *vehicle.VehicleUnit(i);
    if (u.w() > m) {
      m = u.w();
    } else if (u.Tr() > m) {
      m = u.Tr();
    }
  }
  // The line sits m plus 1.8 below the origin, clear of the widest part.
  const double y = origin.y - (m + 1.8);
  const double x1 = origin.x - first->FO();
  const double x2 = x1 + vehicle.VehicleLength();
  // Built directly rather than through MakeDimLines, so a zero length is still drawn.
  list.AddDimLineEdge();
  DimLineEdgeClass& d = *list.DimLineEdge(list.NoOfDimLines());
  d.StartPoint()->Setx(x1);
  d.StartPoint()->SetY(y);
  d.EndPoint()->Setx(x2);
  d.EndPoint()->SetY(y);
  d.txtInsPoint()->Setx((x1 + x2) / 2);
  d.txtInsPoint()->SetY(y);
  d.SetDimensionTxt(format.Format(vehicle.VehicleLength()));
  d.SetTxtAlign(1);
  // DragEnd stays at the 0 Initialize sets, and no tag is set.
  d.SetOppDragEnd(0);
}

void AddUnitViewLateralDimLines(const fecore::VehicleObject& vehicle, const fecore::VehicleUnitObject& unit,
                                EdgeListClass& list, fecore::PlanPoint origin, int unitIndex,
                                const DimTextFormat& format) {
  const double x0 = origin.x;
  const double y0 = origin.y;
  // The DKP/DT column lies 0.7 ahead of the front overhang. The TR and W columns lie 0.6 and 1.8
  // past the rear, so their texts do not overlap.
  const double xF = x0 - unit.FO() - 0.7;
  const double xT = x0 + unit.LR() + 0.6;
  const double xW = x0 + unit.LR() + 1.8;
  const double dkp = vehicle.DKP();
  const double dt = vehicle.DT();
  std::vector<DimLineRecord> records;
  if (unitIndex == 1) {
    // DT continues downward from where DKP ends, so the two form one stacked chain starting at y0.
    records.push_back(across(xF, y0, y0 - dkp, xF - 0.3, y0 - dkp / 2, format.Format(dkp), "DKP", 3, 2, 0));
    records.push_back(
        across(xF, y0 - dkp, y0 - dkp - dt, xF - 0.3, y0 - dkp - dt / 2, format.Format(dt), "DT", 3, 2, 1));
  }
  records.push_back(across(xT, y0, y0 - unit.Tr(), xT, y0 - unit.Tr() / 2, format.Format(unit.Tr()), "TR", 4, 2, 0));
  records.push_back(across(xW, y0, y0 - unit.w(), xW, y0 - unit.w() / 2, format.Format(unit.w()), "W", 4, 2, 0));
  // With no body width the length line is placed 0.8 below the tyre width; otherwise it goes 0.8
  // below the body side (w=2.55 gives y0-3.35).
  const double yL = unit.w() == 0.0 ? y0 - unit.Tr() - 0.8 : y0 - unit.w() - 0.8;
  // The length line has an empty tag and DragEnd 0.
  records.push_back(along(x0 - unit.FO(), x0 + unit.LR(), yL, format.Format(unit.FO() + unit.LR()), "", 0, 0));
  MakeDimLines(records, list, format, true, true);
}

void AddVehicleViewLateralDimLines(const fecore::VehicleObject& vehicle, const fecore::VehicleUnitObject& unit,
                                   EdgeListClass& list, fecore::PlanPoint origin, int unitIndex,
                                   const DimTextFormat& format) {
  const double x0 = origin.x;
  const double y0 = origin.y;
  const double xF = x0 - unit.FO() - 0.7;
  const double xT = x0 + unit.LR() + 0.6;
  const double xW = x0 + unit.LR() + 1.8;
  const double dkp = vehicle.DKP();
  const double dt = vehicle.DT();
  // The length line goes below whichever of w and Tr is larger, 0.6 down for even units and 1.2
  // down for odd ones.
  const double m = unit.w() < unit.Tr() ? unit.Tr() : unit.w();
  const double yR = unitIndex % 2 == 0 ? y0 - m - 0.6 : y0 - m - 1.2;
  std::vector<DimLineRecord> records;
  DimLineRecord fr = along(x0 - unit.FO(), x0 + unit.LR(), yR, format.Format(unit.FO() + unit.LR()), "FR", 2);
  fr.textX = x0 + (unit.LR() - unit.FO()) / 2;
  records.push_back(fr);
  // A single-unit vehicle takes only this branch, so it gets no TR or W here.
  if (unitIndex == 1) {
    records.push_back(across(xF, y0, y0 - dkp, xF - 0.2, y0 - dkp / 2, format.Format(dkp), "DKP", 3, 2));
    records.push_back(across(xF, y0 - dkp, y0 - dkp - dt, xF - 0.2, y0 - dkp - dt / 2, format.Format(dt), "DT", 3, 2));
  } else if (unitIndex == vehicle.NoofVehicleUnits()) {
    records.push_back(across(xT, y0, y0 - unit.Tr(), xT, y0 - unit.Tr() / 2, format.Format(unit.Tr()), "TR", 4, 2));
    records.push_back(across(xW, y0, y0 - unit.w(), xW, y0 - unit.w() / 2, format.Format(unit.w()), "W", 4, 2));
  }
  // Zero values are drawn here too, and the lines keep the default OppDragEnd.
  MakeDimLines(records, list, format, false, false);
}

}  // namespace fedrawing

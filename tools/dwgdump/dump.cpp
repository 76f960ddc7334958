/*
 * Turns a vehicle into a line-by-line text dump of its drawing. ParseVehicleSpec fills an empty
 * vehicle from a semicolon-separated spec. Its first group sets vehicle values through set_value,
 * and each later group adds a unit and sets that unit's values. DumpVehicleDrawing builds an
 * EditorDwgData from the vehicle and prints, in order, the unit types, the reference distances and
 * every unit edge list through DumpEdges. It then prints the calls and edges each recording board
 * received, first for each unit assembly and then for the vehicle assembly.
 * AssembledVehicleDrawing repeats only the vehicle assembly and returns a copy of its board's
 * edges.
 */
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

#include "frontend/drawing/editor_dwg_data.hpp"
#include "frontend/drawing/recording_board.hpp"
#include "frontend/drawing/unit_types.hpp"
#include "platform/text/numbers.hpp"
#include "tools/dwgdump/dwgdump.hpp"

namespace dwgdump {

namespace {

// Formats x and then Y through Num, separated by one space, for example "1.2000 0.0000".
std::string point(const fedrawing::PointRef& p) { return Num(p->x()) + " " + Num(p->Y()); }


// Indexed by kind minus one: DumpVehicleDrawing prints kListNames[kind - 1] for kind 1 to
// kUnitListKinds, so that constant must not exceed the seven names here.
const char* const kListNames[] = {"UnitOutlineEdges",       "UnitViewLengthDimEdges",     "VehicleViewLengthDimEdges",
                                  "UnitAxleEdges",          "UnitViewLateralDimEdges",    "VehicleViewLateralDimEdges",
                                  "UnitViewCenterEdges"};

// With no unit, only DKP and DT are accepted. With a unit, the key's position in kUnitKeys is the
// index given to SetValue, so "LR" sets index 3. Keys match exactly and case-sensitively. False
// means an unknown key, which the caller reports.
bool set_value(std::string_view key, double v, fecore::VehicleObject& vehicle, fecore::VehicleUnitObject* unit) {
  if (unit == nullptr) {
    if (key == "DKP") {
      vehicle.SetDKP(v);
    } else if (key == "DT") {
      vehicle.SetDT(v);
    } else {
      return false;
    }
    return true;
  }
  static const char* const kUnitKeys[] = {"FO", "w", "Tr", "LR", "LT", "LA", "DA1", "DA2", "DA3"};
  // 9 is the length of kUnitKeys; a new key needs both changed.
  for (int i = 0; i < 9; ++i) {
    if (key == kUnitKeys[i]) {
      unit->SetValue(i, v);
      return true;
    }
  }
  return false;
}

void print_board(const char* what, const fedrawing::RecordingBoard& board, std::ostream& out) {
  out << "BOARD " << what;
  for (const std::string& call : board.calls) out << " " << call;
  out << "\n";
  DumpEdges(board.data, out);
}

}  // namespace

// fixed_text rounds to four decimals. A tiny negative value whose text comes out as "-0.0000" is
// rewritten, so a zero always prints the same way whatever its sign.
std::string Num(double value) {
  std::string s = platform::fixed_text(value, 4);
  if (s == "-0.0000") s = "0.0000";
  return s;
}

// Group 0 goes to the vehicle; each later group first adds a unit and fills the last one. An empty
// group still adds a unit with nothing set, so ";LA=5" leaves the vehicle alone and adds one unit
// with LA 5. Parsing stops at the first bad item, and values set before it stay in the vehicle.
bool ParseVehicleSpec(std::string_view spec, fecore::VehicleObject& vehicle, std::string& error) {
  std::size_t group = 0;
  while (true) {
    // For the last group find gives npos, and substr(0, npos) takes the rest of the spec.
    const std::size_t end = spec.find(';');
    const std::string_view part = spec.substr(0, end);
    fecore::VehicleUnitObject* unit = nullptr;
    if (group > 0) {
      vehicle.AddVehicleUnit();
      unit = vehicle.VehicleUnit(vehicle.NoofVehicleUnits());
    }
    std::string_view rest = part;
    // "a=1," ends cleanly because rest becomes empty, but "a=1,,b=2" yields an empty item with no
    // '=' and fails as "expected NAME=VALUE".
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      const std::string_view item = rest.substr(0, comma);
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      const std::size_t eq = item.find('=');
      if (eq == std::string_view::npos) {
        error = "expected NAME=VALUE: " + std::string(item);
        return false;
      }
      // Everything after the first '=' is the value, so "LA=5=6" hands "5=6" to read_number.
      const std::string value(item.substr(eq + 1));
      const std::optional<double> v = platform::read_number(value);
      if (!v) {
        error = "not a number: " + std::string(item);
        return false;
      }
      if (!set_value(item.substr(0, eq), *v, vehicle, unit)) {
        error = std::string(unit ? "unknown unit value: " : "unknown vehicle value: ") + std::string(item);
        return false;
      }
    }
    if (end == std::string_view::npos) break;
    // Drops this group and its ';' so the next pass sees the following group at the front.
    spec.remove_prefix(end + 1);
    ++group;
  }
  return true;
}

// Four passes in a fixed order: lines, arcs, centre lines, then dimensions, each counted from 1. A
// DIM line holds the tag, the start point, the end point, the text point, the dimension text as
// stored (not through Num), the alignment and the two drag-end values.
void DumpEdges(const fedrawing::EdgeListClass& list, std::ostream& out) {
  for (int i = 1; i <= list.NoOfLines(); ++i) {
    const auto e = list.LineEdge(i);
    out << "LINE " << point(e->StartPoint()) << " " << point(e->EndPoint()) << "\n";
  }
  for (int i = 1; i <= list.NoOfArcs(); ++i) {
    const auto a = list.ArcEdge(i);
    out << "ARC " << point(a->Centre()) << " " << Num(a->Radius()) << " " << Num(a->StartAngle()) << " "
        << Num(a->EndAngle()) << "\n";
  }
  for (int i = 1; i <= list.NoOfCenterLines(); ++i) {
    const auto e = list.CenterLineEdge(i);
    out << "CENTER " << point(e->StartPoint()) << " " << point(e->EndPoint()) << "\n";
  }
  for (int i = 1; i <= list.NoOfDimLines(); ++i) {
    const auto d = list.DimLineEdge(i);
    // An empty tag prints as "-" so the field stays present.
    const std::string tag = d->LineTag().isEmpty() ? "-" : d->LineTag().toStdString();
    out << "DIM " << tag << " " << point(d->StartPoint()) << " " << point(d->EndPoint()) << " "
        << point(d->txtInsPoint()) << " " << d->DimensionTxt().toStdString() << " " << d->TxtAlign() << " "
        << d->DragEnd() << " " << d->OppDragEnd() << "\n";
  }
}

// The drawing is built first because GetUnitRefDistance, UnitList and the assemblies all read from
// data. An empty vehicle name prints as "-", and so does an unknown unit type name.
void DumpVehicleDrawing(fecore::VehicleObject& vehicle, std::ostream& out) {
  fedrawing::EditorDwgData data;
  data.BuildVehicleDrawing(vehicle);
  const int n = vehicle.NoofVehicleUnits();
  out << "VEHICLE " << (vehicle.VehicleName().empty() ? "-" : vehicle.VehicleName()) << " UNITS " << n << "\n";
  for (int i = 1; i <= n; ++i) {
    const int t = vehicle.VehicleUnit(i)->UnitType();
    const std::string_view name = fedrawing::UnitTypeName(t);
    out << "TYPE " << i << " " << t << " " << (name.empty() ? std::string_view("-") : name) << "\n";
  }
  for (int i = 1; i <= n; ++i) out << "REF " << i << " " << Num(data.GetUnitRefDistance(i)) << "\n";
  for (int i = 1; i <= n; ++i) {
    for (int kind = 1; kind <= fedrawing::kUnitListKinds; ++kind) {
      out << "LIST " << i << " " << kind << " " << kListNames[kind - 1] << "\n";
      DumpEdges(*data.UnitList(kind, i), out);
    }
  }
  // The unit board as the editor shows each unit, its plan view placed below
  // its side view; then the vehicle board.
  for (int i = 1; i <= n; ++i) {
    // A fresh board for each unit keeps one unit's calls and edges out of the next unit's output.
    // The plan origin is derived from the vehicle, the unit index and the side origin, passed as y
    // then x.
    fedrawing::RecordingBoard board;
    const fecore::PlanPoint S = fedrawing::kDefaultSideOrigin;
    const fecore::PlanPoint P = fedrawing::ComputeDrawingOrigins(vehicle, i, S.y, S.x);
    data.AssembleUnitDrawing(i, S, P, board);
    print_board(("unit " + std::to_string(i)).c_str(), board, out);
  }
  // The vehicle board uses the default side and plan origins, unlike the per-unit plan origins
  // above.
  fedrawing::RecordingBoard board;
  data.AssembleVehicleDrawing(vehicle, fedrawing::kDefaultSideOrigin, fedrawing::kDefaultPlanOrigin, board);
  print_board("vehicle", board, out);
}

// The same vehicle assembly as at the end of DumpVehicleDrawing. The edges are copied out because
// the board is local and goes away on return.
fedrawing::EdgeListClass AssembledVehicleDrawing(fecore::VehicleObject& vehicle) {
  fedrawing::EditorDwgData data;
  data.BuildVehicleDrawing(vehicle);
  fedrawing::RecordingBoard board;
  data.AssembleVehicleDrawing(vehicle, fedrawing::kDefaultSideOrigin, fedrawing::kDefaultPlanOrigin, board);
  fedrawing::EdgeListClass result;
  board.data.CopyDataTo(result);
  return result;
}

}  // namespace dwgdump

#pragma once
// dwgdump: the vehicle drawing of one vehicle as text (every edge of every
// unit list, the unit types, the reference distances and what each assembly
// asks of its board) and as an SVG picture of the whole-vehicle drawing.

#include <iosfwd>
#include <string>
#include <string_view>

#include "frontend/core/vehicles/vehicle.hpp"
#include "frontend/drawing/edges.hpp"

namespace dwgdump {

// Reads "DKP=..,DT=..;FO=..,w=..,Tr=..,LR=..,LT=..,LA=..,DA1=..;<unit 2>..."
// into an empty vehicle: the vehicle's values, then one group per unit (a
// value not given is 0). False with a message for anything else.
[[nodiscard]] bool ParseVehicleSpec(std::string_view spec, fecore::VehicleObject& vehicle, std::string& error);

// Builds the drawing of the vehicle, assembles every unit board and the
// vehicle board onto recording boards, and prints it all, one item a line.
void DumpVehicleDrawing(fecore::VehicleObject& vehicle, std::ostream& out);

// A coordinate or length as dwgdump writes it: four decimals, never "-0.0000".
[[nodiscard]] std::string Num(double value);

// One edge list, one edge a line ("LINE", "ARC", "CENTER", "DIM").
void DumpEdges(const fedrawing::EdgeListClass& list, std::ostream& out);

// The list as an SVG picture in metres: x to the right, y upwards (an SVG
// point is (x, -y)); lines black, centre lines dashed, dimensions blue with
// their texts.
[[nodiscard]] std::string EdgesToSvg(const fedrawing::EdgeListClass& list);

// The whole-vehicle drawing, side view above plan view, as the vehicle
// board shows it.
[[nodiscard]] fedrawing::EdgeListClass AssembledVehicleDrawing(fecore::VehicleObject& vehicle);

}  // namespace dwgdump

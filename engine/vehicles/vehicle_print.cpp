/*
 * Turns the job's vehicle into listing lines: a head with its name, identification and king-pin
 * distances, then a table with two headings and one line per unit, each built from the fixed-width
 * fields of Line. The builders return plain strings, so they can be tested apart from the listing.
 * print_vehicle calls NEWLINES with a line count before each block, then records that block's
 * lines in order.
 */
#include "engine/vehicles/vehicle_print.hpp"

#include "engine/engine.hpp"
#include "plotfiles/fields.hpp"

namespace engine {

using plotfiles::Line;

namespace {

std::string unit_heading_1() {
  return Line()
      .a(" UNIT   FRONT   HALF    HALF")
      .x(7)
      .a("DISTANCE  TO")
      .x(11)
      .a("AXLE  SPACING")
      .x(5)
      .a("TYRE STIFFNESS (1000kg/rad)")
      .x(6)
      .a("AXLE LOAD (1000kg)")
      .str();
}

std::string unit_heading_2() {
  return Line()
      .a("  NO   O'HANG   WIDTH   TRACK   REAR  TRAILER  ")
      .a("AXLE-1    1      2      3 ")
      .x(6)
      .a("1      2      3      4")
      .x(6)
      .a("1      2      3      4")
      .str();
}

}  // namespace

std::string unit_line(const Vehicle& vehicle, int u) {
  // u is 1-based: u = 1 reads unit[0].
  const VehicleUnit& unit = vehicle.unit[static_cast<size_t>(u - 1)];
  Line line;
  // Every digit of a value too wide for its field, after a blank (a tyre
  // stiffness of 100000 is 100.00): no field of asterisks.
  line.ia(u, 3).x(2);
  for (const float v : {unit.FO, unit.W, unit.TR, unit.LR, unit.LT, unit.LA}) line.x(1).fa(v, 7, 3);
  for (const float v : unit.DA) line.x(1).fa(v, 6, 3);
  // Tyre stiffness and axle load are divided by 1000 to match the headings' 1000 kg units, so an
  // axle load of 8000 prints as 8.00.
  for (const float v : unit.TS) line.x(2).fa(v / 1000.0f, 5, 2);
  for (const float v : unit.AL) line.x(2).fa(v / 1000.0f, 5, 2);
  return std::move(line).str();
}

std::vector<std::string> vehicle_head_lines(const Vehicle& vehicle, std::string_view name) {
  return {
      " ",
      Line().a(" VEHICLE NAME: ").a(name).str(),
      " ",
      Line().a(" FULL IDENTIFICATION: ").a(vehicle.VIDENT, 68).str(),
      " ",
      Line()
          .a(" NO OF UNITS =")
          .ia(vehicle.NUNITS, 2)
          .a("    DISTANCE OUT TO KING PIN =")
          .fa(vehicle.DKP, 6, 3)
          .a("    DISTANCE FROM KING PIN TO TYRE EDGE =")
          .fa(vehicle.DT, 6, 3)
          .str(),
  };
}

std::vector<std::string> vehicle_table_lines(const Vehicle& vehicle) {
  std::vector<std::string> lines{" ", unit_heading_1(), unit_heading_2()};
  // Caps the rows at kMaxUnits, so a NUNITS above it prints only kMaxUnits unit lines.
  const int units = vehicle.NUNITS < kMaxUnits ? vehicle.NUNITS : kMaxUnits;
  for (int u = 1; u <= units; ++u) lines.push_back(unit_line(vehicle, u));
  lines.emplace_back(" ");
  lines.emplace_back("  ");
  return lines;
}

void print_vehicle(Engine& run, std::string_view name) {
  const Vehicle& vehicle = run.job.vehicle;
  // Reserves room for the six head lines before they are recorded.
  run.listing.NEWLINES(6, run.job.TITLE);
  for (const std::string& line : vehicle_head_lines(vehicle, name)) run.listing.record(line);
  run.listing.NEWLINES(vehicle.NUNITS + 4, run.job.TITLE);
  for (const std::string& line : vehicle_table_lines(vehicle)) run.listing.record(line);
}

}  // namespace engine

#pragma once
// The printed vehicle: its name, identification, type values and a table of
// its units, as the library listing and a matched vehicle show it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/vehicles/vehicle.hpp"

namespace engine {

class Engine;

// The table line of unit `u` (1-based) of the vehicle.
[[nodiscard]] std::string unit_line(const Vehicle& vehicle, int u);

// The records of the printed vehicle: the six head lines, then the unit
// table (its blank line, two headings, one line a unit, a blank line and a
// line of one blank).
[[nodiscard]] std::vector<std::string> vehicle_head_lines(const Vehicle& vehicle, std::string_view name);
[[nodiscard]] std::vector<std::string> vehicle_table_lines(const Vehicle& vehicle);

// Prints the job's vehicle in the listing: six lines reserved for the head,
// then NUNITS + 4 for the table.
void print_vehicle(Engine& run, std::string_view name);

}  // namespace engine

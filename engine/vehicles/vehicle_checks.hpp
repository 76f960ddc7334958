#pragma once
// The checks that every vehicle passes, whether it comes from a library or
// is typed in place: CHKTYPE for the three values of VEHICLE/TYPE and
// CHKUNIT for the seventeen of each VEHICLE/UNIT. The bounds themselves
// are engine/rules/vehicle_rules.hpp, by which the vehicle editor checks a
// vehicle before it saves it.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rules/vehicle_rules.hpp"
#include "engine/vehicles/vehicle.hpp"

namespace engine {

class Engine;

// " WARNING: PARAMETER FO < 0" and the same for W, TR and LR: a unit whose
// body would be drawn inside out. Taken, but said.
[[nodiscard]] std::string negative_body_message(std::string_view field);

// The checks themselves, without a run (vehicle_type_refusals and
// vehicle_unit_refusals): the message of every failed check of the type
// values RPAR[0..2] (units, DKP, DT), and of the seventeen unit values of
// unit `u` of a vehicle of `units` units, in the order they are reported;
// none for values that pass.
[[nodiscard]] std::vector<std::string> type_faults(std::span<const float> RPAR);
[[nodiscard]] std::vector<std::string> unit_faults(int u, int units, std::span<const float> RPAR);
// The messages of unit values that are taken but cannot be meant: a
// negative front overhang, half width, track or rear length.
[[nodiscard]] std::vector<std::string> unit_warnings(std::span<const float> RPAR);

// Checks the type values RPAR[0..2] (units, DKP, DT) for the job's vehicle,
// reports each failure (counted) and sets `error` when one fails. NUNITS, DKP
// and DT are stored in any case (NUNITS as 0 when it is out of range).
// `where` is added to every message (the library names the file, the line
// and the vehicle there).
void CHKTYPE(Engine& run, std::span<const float> RPAR, bool& error, std::string_view where = {});

// Checks the seventeen unit values RPAR[0..16] of unit `u` (1-based) of the
// job's vehicle, reports each failure (counted) and sets `error` when one
// fails. The values are stored only when every check passed, `error` was
// clear on entry and `u` is a unit the vehicle can hold. `where` as for
// CHKTYPE.
void CHKUNIT(Engine& run, int u, std::span<const float> RPAR, bool& error, std::string_view where = {});

// VEHLEN: 1 m plus LT of every unit but the last plus LR of the last.
[[nodiscard]] float vehicle_length(const Vehicle& vehicle);

}  // namespace engine

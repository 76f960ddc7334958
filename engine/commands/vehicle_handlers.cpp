/*
 * Handles the vehicle commands by setting and clearing the job's vehicle flags, and those flags
 * decide which later command is accepted. VEHICLE/IDENT stores the identity. VEHICLE/TYPE must
 * come straight after it and sets TYPEOK when its checks pass. Each VEHICLE/UNIT must follow TYPE
 * or another UNIT and counts UNITNO up. When UNITNO reaches NUNITS, the vehicle becomes VEHOK with
 * its tolerances and length. STANDARD/VEHICLE clears TYPEOK and then either serves a library word
 * (LIST, NAMES, the name lists, FILE, REVERT) or looks the word up as a vehicle. Every handler
 * first clears DONE and VEHOK.
 */
#include "engine/commands/vehicle_handlers.hpp"

#include "platform/files/paths.hpp"

#include "engine/commands/command_handlers.hpp"
#include "engine/commands/command_loop.hpp"
#include "engine/commands/command_table.hpp"
#include "engine/engine.hpp"
#include "engine/records.hpp"
#include "engine/vehicles/vehicle_checks.hpp"
#include "engine/vehicles/vehicle_library.hpp"
#include "engine/vehicles/vehicle_names.hpp"
#include "plotfiles/fields.hpp"

namespace engine {

std::string not_a_standard_vehicle(std::string_view name, std::string_view custom_library) {
  // The name is trimmed before it goes in. An empty library name picks the wording that points at
  // STANDARD/VEHICLE FILE.
  return " ERROR: " + std::string(trimmed(name)) + " IS NOT A STANDARD VEHICLE" +
         (custom_library.empty() ? std::string(", NOR IN A CUSTOM LIBRARY NAMED BY STANDARD/VEHICLE FILE")
                                 : ", NOR IN THE CUSTOM LIBRARY " + std::string(custom_library));
}

std::string unit_accepted_record(int u, int axles) {
  return plotfiles::Line()
      .x(7)
      .a("VEHICLE UNIT NUMBER ")
      .a(std::to_string(u))
      .a(";   NUMBER OF TRAILING ")
      .a("AXLES = ")
      .a(std::to_string(axles))
      .str();
}

void vehicle_ident_command(Engine& run) {
  run.job.DONE = false;
  run.job.vehicle.VEHOK = false;
  // The identity is columns 15 to 80 of the record, trimmed.
  run.job.vehicle.VIDENT = platform::control_to_blank(trimmed(columns(run.cmd.RECORD, 15, 80)));
}

void vehicle_type_command(Engine& run) {
  Vehicle& vehicle = run.job.vehicle;
  // UNITNO starts again at 0, so the units that follow are numbered from 1.
  vehicle.UNITNO = 0;
  run.job.DONE = false;
  vehicle.VEHOK = false;
  bool error = false;
  // TYPE is accepted only straight after VEHICLE/IDENT. On an order error CHKTYPE still runs, so
  // its own reports appear as well.
  if (!previous_command_in(run, {cmdno::VEHICLE_IDENT})) {
    report_out_of_order(run);
    error = true;
  }
  CHKTYPE(run, run.cmd.RPAR, error);
  // TYPEOK needs both the order and CHKTYPE to pass, and VEHICLE/UNIT refuses to run without it.
  vehicle.TYPEOK = !error;
}

void vehicle_unit_command(Engine& run) {
  Vehicle& vehicle = run.job.vehicle;
  run.job.DONE = false;
  vehicle.VEHOK = false;
  run.listing.NEWLINES(1, run.job.TITLE);
  const bool follows = previous_command_in(run, {cmdno::VEHICLE_TYPE, cmdno::VEHICLE_UNIT});
  bool error = false;
  // Units are missing only while fewer than NUNITS are in: a unit past the
  // last is out of order, so the count never runs beyond the vehicle.
  if (!follows || !vehicle.TYPEOK || vehicle.UNITNO >= vehicle.NUNITS) {
    report_out_of_order(run);
    error = true;
  }
  // u is the number this unit would take; UNITNO moves to it only when no error was found.
  const int u = vehicle.UNITNO + 1;
  CHKUNIT(run, u, run.cmd.RPAR, error);
  if (error) {
    // Outside command mode a bad unit drops TYPEOK, so every later UNIT is out of order until a
    // new VEHICLE/TYPE. In command mode the type stays and the unit can be typed again.
    if (!run.job.CMDMOD) vehicle.TYPEOK = false;
    return;
  }
  vehicle.UNITNO = u;
  // The unit array is zero-based, so unit u is element u - 1.
  run.listing.record(unit_accepted_record(u, vehicle.unit[static_cast<size_t>(u - 1)].NTRAX()));
  for (const std::string& warning : unit_warnings(run.cmd.RPAR)) run.report(warning, Counted::No);
  // For example, with NUNITS 2 the first unit returns here and the second completes the vehicle.
  if (vehicle.UNITNO < vehicle.NUNITS) return;
  DEFTOL(run.job);
  // TYPEOK is cleared, so one more UNIT after the last is out of order.
  vehicle.TYPEOK = false;
  vehicle.VEHOK = true;
  vehicle.VEHLEN = vehicle_length(vehicle);
}

void standard_vehicle_command(Engine& run) {
  Vehicle& vehicle = run.job.vehicle;
  run.job.DONE = false;
  vehicle.VEHOK = false;
  // A library vehicle replaces the vehicle fields, so a definition typed in
  // place cannot go on with its units.
  vehicle.TYPEOK = false;
  const std::string key = vehicle_key(run.cmd.APAR[0]);
  const std::string_view word = trimmed(key);
  // The rest of the record after the word: PARCOL is the separator after it,
  // or the word's own last column when it ends the record.
  const std::string_view record = run.cmd.RECORD;
  // For example, with PARCOL 9 the index is 8. If that character is a blank, the rest starts
  // there; if it is the word's last letter, the rest starts one further on. A PARCOL of 0 reads
  // from index 0.
  size_t after = static_cast<size_t>(run.cmd.PARCOL > 0 ? run.cmd.PARCOL - 1 : 0);
  if (after < record.size() && record[after] != ' ' && record[after] != '\t') ++after;
  const std::string_view rest = after < record.size() ? record.substr(after) : std::string_view();
  if (word == "LIST") {
    (void)STDVEH(run, LibraryMode::List);
  } else if (word == "NAMES") {
    list_vehicle_names(run);
  } else if (word == "MOSS-LIST" || word == "DOGS-LIST") {
    CADD_LIST(run, word == "MOSS-LIST" ? NameListKind::Moss : NameListKind::Dogs, rest);
  } else if (word == "FILE") {
    SETVEHFILE(run, rest);
  } else if (word == "REVERT") {
    // REVERT puts back the library file held in VEHFI0.
    run.job.VEHFIL = run.job.VEHFI0;
  } else if (is_end_of_vehicles(STDVEH(run, LibraryMode::Match, key))) {
    run.report(not_a_standard_vehicle(key, is_standard_library(run.job) ? std::string() : library_name(run.job)),
               Counted::Yes);
  } else {
    // On a match the tolerances are reset to their defaults and the vehicle is accepted.
    DEFTOL(run.job);
    vehicle.VEHOK = true;
  }
}

}  // namespace engine

#include "engine/vehicle_commands.hpp"

#include "engine/steering_commands.hpp"
#include "engine/vehicle_checks.hpp"
#include "engine/vehicle_names.hpp"
#include "platform/paths.hpp"
#include "plotfiles/fields.hpp"

namespace engine {

std::string not_a_standard_vehicle(std::string_view name) {
  return " ERROR: " + std::string(platform::trim_trailing_blanks(name)) + " IS NOT A STANDARD VEHICLE";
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

void VEHICLE_IDENT(std::string_view RECORD, Vehicle& vehicle) {
  vehicle.VEHOK = false;
  vehicle.VIDENT = std::string(platform::trim_trailing_blanks(plotfiles::column_field(RECORD, 15, 66)));
}

void VEHICLE_TYPE(int PREVNO, std::span<const float> RPAR, Vehicle& vehicle, VehicleContext& ctx) {
  vehicle.UNITNO = 0;
  vehicle.VEHOK = false;
  bool error = false;
  if (PREVNO != kCmdVehicleIdent) {
    report(ctx, kCommandOutOfOrder, true);
    error = true;
  }
  CHKTYPE(RPAR, vehicle, error, ctx);
  vehicle.TYPEOK = !error;
}

VehicleOutcome VEHICLE_UNIT(int PREVNO, bool CMDMOD, std::span<const float> RPAR, Vehicle& vehicle,
                            VehicleContext& ctx) {
  vehicle.VEHOK = false;
  ctx.NEWLINES(1);
  const bool follows = PREVNO == kCmdVehicleType || PREVNO == kCmdVehicleUnit;
  bool error = false;
  // Units are missing only while fewer than NUNITS are in: a unit past the
  // last is out of order, so the count never runs beyond the vehicle.
  if (!follows || !vehicle.TYPEOK || vehicle.UNITNO >= vehicle.NUNITS) {
    report(ctx, kCommandOutOfOrder, true);
    error = true;
  }
  const int u = vehicle.UNITNO + 1;
  CHKUNIT(u, RPAR, vehicle, error, ctx);
  if (error) {
    if (!CMDMOD) vehicle.TYPEOK = false;
    return VehicleOutcome::NotCurrent;
  }
  vehicle.UNITNO = u;
  ctx.to_listing(unit_accepted_record(u, vehicle.unit[static_cast<size_t>(u - 1)].NTRAX()));
  if (vehicle.UNITNO < vehicle.NUNITS) return VehicleOutcome::NotCurrent;
  vehicle.TYPEOK = false;
  vehicle.VEHOK = true;
  vehicle.VEHLEN = vehicle_length(vehicle);
  return VehicleOutcome::Current;
}

VehicleOutcome STANDARD_VEHICLE(std::string_view word, std::string_view rest, std::string_view RUNDAT,
                                VehicleLibrary& library, Vehicle& vehicle, VehicleContext& ctx) {
  vehicle.VEHOK = false;
  // A library vehicle replaces the vehicle fields, so a definition typed in
  // place cannot go on with its units.
  vehicle.TYPEOK = false;
  const std::string key = vehicle_key(word);
  const std::string_view name = platform::trim_trailing_blanks(key);
  if (name == "LIST") {
    (void)STDVEH(LibraryMode::List, {}, library, vehicle, ctx);
  } else if (name == "NAMES") {
    list_vehicle_names(library, vehicle, ctx);
  } else if (name == "MOSS-LIST" || name == "DOGS-LIST") {
    CADD_LIST(name == "MOSS-LIST" ? NameListKind::Moss : NameListKind::Dogs, rest, RUNDAT, library, vehicle, ctx);
  } else if (name == "FILE") {
    SETVEHFILE(rest, library, ctx);
  } else if (name == "REVERT") {
    library.VEHFIL = library.VEHFI0;
  } else if (is_end_of_vehicles(STDVEH(LibraryMode::Match, key, library, vehicle, ctx))) {
    report(ctx, not_a_standard_vehicle(key), true);
  } else {
    vehicle.VEHOK = true;
    return VehicleOutcome::Current;
  }
  return VehicleOutcome::NotCurrent;
}

}  // namespace engine

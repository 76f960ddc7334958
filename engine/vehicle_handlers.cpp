// STUB handlers of the vehicle commands, in the command table until the
// vehicle commands are wired to the vehicle library and checks. They keep the
// order rules on the previous command and turn the current vehicle and its
// computed swept path off; nothing else of the vehicle is read or checked.

#include "engine/command_handlers.hpp"
#include "engine/command_loop.hpp"
#include "engine/command_table.hpp"
#include "engine/engine.hpp"

namespace engine {

namespace {
void vehicle_changes(Engine& run) {
  run.job.DONE = false;
  run.job.vehicle.VEHOK = false;
}
}  // namespace

void standard_vehicle_command(Engine& run) { vehicle_changes(run); }  // STUB

void vehicle_ident_command(Engine& run) { vehicle_changes(run); }  // STUB

void vehicle_type_command(Engine& run) {  // STUB
  vehicle_changes(run);
  if (!previous_command_in(run, {cmdno::VEHICLE_IDENT})) report_out_of_order(run);
}

void vehicle_unit_command(Engine& run) {  // STUB
  vehicle_changes(run);
  if (!previous_command_in(run, {cmdno::VEHICLE_TYPE, cmdno::VEHICLE_UNIT})) report_out_of_order(run);
}

}  // namespace engine

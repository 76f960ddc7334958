// STUB handlers of the steering-path and template commands, in the command
// table until they are wired to the path operations of steering_commands.hpp.
// They keep the order rules on the previous command and turn the computed
// swept path off; the path itself is not changed.

#include "engine/command_handlers.hpp"
#include "engine/command_loop.hpp"
#include "engine/command_table.hpp"
#include "engine/engine.hpp"

namespace engine {

void steering_path_command(Engine& run) { run.job.DONE = false; }  // STUB

void steering_segment_command(Engine& run) {  // STUB
  run.job.DONE = false;
  using namespace cmdno;
  if (!previous_command_in(run, {STEERING_PATH, STEERING_SEGMENT, INTERVAL, SP, SS})) report_out_of_order(run);
}

void interval_command(Engine& run) {  // STUB
  run.job.DONE = false;
  if (!previous_command_in(run, {cmdno::STEERING_SEGMENT, cmdno::SS})) report_out_of_order(run);
}

void template_command(Engine& run) { run.job.DONE = false; }  // STUB

}  // namespace engine

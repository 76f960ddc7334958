// PLOT/SWEPT/PATH and PLOT/POINTS: compute the swept path when it is not
// computed yet, then hand the drawing steps to the outputs. STUB as far as
// the drawing goes: the point codes of PLOT/POINTS are collected but not yet
// kept, and the drawing steps are the services' draw().

#include "engine/command_handlers.hpp"
#include "engine/engine.hpp"
#include "engine/steering_commands.hpp"

namespace engine {

namespace {
void compute_and_draw(Engine& run, DrawCommand command) {
  if (!run.job.PLTOPN) {
    run.report(kPlotFileNotOpened, Counted::Yes);
    return;
  }
  if (!run.job.DONE) run.services.SWPATH(run, false);
  if (!run.job.DONE) return;
  run.services.draw(run, command);
}
}  // namespace

void plot_swept_path_command(Engine& run) { compute_and_draw(run, DrawCommand::SweptPath); }

void plot_points_command(Engine& run) { compute_and_draw(run, DrawCommand::Points); }

}  // namespace engine

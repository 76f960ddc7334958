#include "engine/engine_services.hpp"

#include "engine/engine.hpp"
#include "engine/drawing/default_sheet.hpp"
#include "engine/drawing/drawing_label.hpp"
#include "engine/drawing/result_drawing.hpp"
#include "engine/mechanics/swept_path.hpp"

namespace engine {

void EngineServices::SWPATH(Engine& run, bool tabulate) { engine::SWPATH(run, tabulate); }

void EngineServices::POPEN(Engine& run, const std::string& name, const std::string& rest) {
  open_output(run, name, rest);
}

void EngineServices::PCLOSE(Engine& run) { close_output(run); }

void EngineServices::PSTART(Engine& run) {
  if (!run.output) return;
  const JobState& job = run.job;
  DrawingStart start;
  start.STCODE = job.STCODE;
  start.DRWX = job.DRWX;
  start.DRWY = job.DRWY;
  start.ORGX = job.ORGX;
  start.ORGY = job.ORGY;
  start.SCALE = job.SCALN;
  start.STARTX = job.STARTX;
  start.STARTY = job.STARTY;
  // Everything of the drawing is turned by the drawing angle.
  run.output->set_rotation(job.STANG);
  run.output->PSTART(start);
}

void EngineServices::PCOLOR(Engine& run, int pen, int ink, int mode) {
  if (run.output) run.output->PCOLOR(pen, ink, mode);
}

void EngineServices::PENDA(Engine& run) {
  if (run.output) run.output->PENDA();
}
void EngineServices::AUTOSHEET(Engine& run, float template_radius) { engine::AUTOSHEET(run, template_radius); }
void EngineServices::DEFPENS(Engine& run) { engine::DEFPENS(run); }
void EngineServices::DRAWPATH(Engine& run) { engine::DRAWPATH(run); }
void EngineServices::OUTLINES(Engine& run) { engine::OUTLINES(run); }
void EngineServices::PLABEL(Engine& run) { engine::PLABEL(run); }
void EngineServices::PTCODES(Engine& run) { engine::PTCODES(run); }
void EngineServices::PLTPTS(Engine& run) { engine::PLTPTS(run); }

}  // namespace engine

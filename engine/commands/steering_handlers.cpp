// The handlers of STEERING/PATH, STEERING/SEGMENT, INTERVAL, TEMPLATE,
// PLOT/SWEPT/PATH and PLOT/POINTS: the path operations of
// steering_commands.hpp on the job state, their messages, and the
// computation and drawing steps in their fixed order.

#include "engine/commands/command_handlers.hpp"

#include "engine/engine.hpp"
#include "engine/drawing/plot_report.hpp"
#include "engine/records.hpp"
#include "engine/commands/command_loop.hpp"
#include "engine/commands/steering_commands.hpp"
#include "plotfiles/fields.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

namespace {

// The commands that draw a computed result.
enum class DrawCommand { SweptPath, Points, Template };

void report_errors(Engine& run, const PathCommandResult& result) {
  for (const std::string_view message : result.errors) run.report(message, Counted::Yes);
}

// The drawing steps shared by the plot commands and TEMPLATE, in their fixed
// order. Nothing is drawn when the default sheet does not fit the plotter.
void draw_result(Engine& run, DrawCommand command) {
  JobState& job = run.job;
  Services& draw = run.services;
  if (!job.STATON) {
    const float template_radius = job.path.TMPL ? job.path.RAD[1] : 0.0f;
    draw.AUTOSHEET(run, template_radius);
    draw.DEFPENS(run);
    if (job.DEFSTA) {
      run.listing.NEWLINES(3, job.TITLE);
      run.listing.record(" ");
      run.listing.record(kNoStationery);
      run.listing.record(default_stationery_record(
          job.DRWX, job.DRWY, (job.PATHX0 - job.ORGX) * job.SCFAC,
          (job.PATHY0 - job.ORGY) * job.SCFAC, -kDegreesPerRadian * job.STANG, job.SCALN));
    }
    // Only a plot-file set goes to the plotter; a CAD drawing has no sheet to fit.
    if (job.DEFSTA && (job.PLOTX < job.DRWX || job.PLOTY < job.DRWY)) {
      run.report(" ", Counted::No, 2);
      run.report(drawing_will_not_fit_record(job.DRWX, job.DRWY, job.PLOTX, job.PLOTY),
                 Counted::Yes, 0);
      return;
    }
  }
  try {
    draw.PSTART(run);
    draw.DRAWPATH(run);
    // OUTLINES counts an error only when the work file cannot be read back;
    // the point paths would fail on it again, so the drawing stops there, its
    // area ended.
    const int errors = job.NERR;
    draw.OUTLINES(run);
    if (job.NERR == errors) {
      draw.PCOLOR(run, job.PEN2, job.INK2, 1);
      draw.PLABEL(run);
      if (command != DrawCommand::Points) draw.PTCODES(run);
      draw.PLTPTS(run);
    }
    draw.PENDA(run);
  } catch (const plotfiles::FieldTooWide& e) {
    // A value the output file cannot hold in its field: the drawing is
    // refused whole, never written with asterisks the reader would take
    // for a corrupt file.
    const std::string_view file = run.output ? run.output->file_word() : std::string_view("OUTPUT FILE");
    if (run.output) run.output->drop_drawing();
    run.report(" ERROR: " + std::string(e.what()) + std::string(kTooLargeFor) + std::string(file) +
                   std::string(kNotDrawn),
               Counted::Yes);
  } catch (const DrawingTooLarge& e) {
    // Refused whole as well: nothing of it has reached the file.
    if (run.output) run.output->drop_drawing();
    run.report(e.what(), Counted::Yes);
  }
}

// The plot commands: refused without an open plot file; the swept path is
// computed (without its table) when it is not computed already.
void plot_command(Engine& run, DrawCommand command) {
  JobState& job = run.job;
  if (!job.PLTOPN) {
    run.report(kPlotFileNotOpened, Counted::Yes);
    return;
  }
  if (!job.DONE) {
    run.services.SWPATH(run, false);
    if (!job.DONE) return;
  }
  if (command == DrawCommand::Points) {
    // Three codes per unit, in unit order, as the command gave them.
    const int given = 3 * job.vehicle.NUNITS;
    for (std::size_t i = 0; i < job.PTCODE.size(); ++i)
      job.PTCODE[i] = static_cast<int>(i) < given ? run.cmd.APAR[i] : std::string();
  }
  draw_result(run, command);
}

}  // namespace

void steering_path_command(Engine& run) {
  JobState& job = run.job;
  const auto& items = run.cmd.APAR;
  job.DONE = false;
  std::optional<RefusedNumber> refused;
  const float segments = RNUMBER(items[0], &refused);
  if (!refused) refused = refused_unless_whole(segments);
  float friction = 0.0f;
  if (!refused) friction = RNUMBER(items[2], &refused);
  if (refused) {
    refuse_path_header(job.path);
    run.report(refused_number_record(*refused), Counted::Yes);
    return;
  }
  const PathCommandResult result = STEERING_PATH(job.path, segments, items[1], friction);
  DEFTOL(job);
  for (const std::string_view message : result.errors) {
    if (message == kSideNeitherLNorR) {
      run.report(std::string(message) + std::string(trimmed(items[1])), Counted::Yes);
    } else {
      run.report(message, Counted::Yes);
    }
  }
}

void steering_segment_command(Engine& run) {
  JobState& job = run.job;
  const auto& numbers = run.cmd.RPAR;
  job.DONE = false;
  const PathCommandResult result = STEERING_SEGMENT(job.path, run.cmd.PREVNO, job.CMDMOD,
                                                    numbers[0], numbers[1], numbers[2]);
  report_errors(run, result);
  if (result.completed && job.CMDMOD) run.screen.record(kPathDefinitionComplete);
}

void interval_command(Engine& run) {
  JobState& job = run.job;
  job.DONE = false;
  report_errors(run, INTERVAL(job.path, run.cmd.PREVNO, run.cmd.RPAR[0], run.cmd.RPAR[1]));
}

void template_command(Engine& run) {
  JobState& job = run.job;
  const float radius = run.cmd.RPAR[0];
  const float friction = run.cmd.RPAR[1];
  if (!template_already_computed(job.path, job.DONE, radius, friction)) {
    const PathCommandResult result =
        set_up_template(job.path, radius, friction, job.PLTOPN, job.vehicle.VEHLEN);
    report_errors(run, result);
    if (!result.errors.empty()) return;
    job.DONE = false;
    run.services.SWPATH(run, false);
    // The template is drawn from its result; it is no path to compute again.
    job.path.PATHOK = false;
    if (!job.DONE) return;
  }
  draw_result(run, DrawCommand::Template);
}

void plot_swept_path_command(Engine& run) { plot_command(run, DrawCommand::SweptPath); }

void plot_points_command(Engine& run) { plot_command(run, DrawCommand::Points); }

}  // namespace engine

// The commands that only set values of the job: title, scale, plotter size,
// stationery, tolerances, vehicle outlines, label, start position, and the
// two that hand over to the computation and the plot file (PRINT, PLOT/FILE).

#include "engine/commands/setting_commands.hpp"

#include "engine/commands/command_handlers.hpp"
#include "engine/engine.hpp"
#include "engine/records.hpp"
#include "engine/rules/setting_rules.hpp"
#include "platform/files/paths.hpp"
#include "engine/number_text.hpp"
#include "plotfiles/fields.hpp"

#include <cmath>
#include <string>
#include <optional>

namespace engine {

namespace {

// Title fields hold 76 characters.
constexpr int kTitleWidth = 76;

// Ends the stationery in force: scale and plotter size back to the defaults.
void discontinue_stationery(Engine& run) {
  // STATON is not cleared here; both callers clear it themselves. For example, a DEFSCL of 500
  // gives an SCFAC of 2.
  JobState& job = run.job;
  run.listing.NEWLINES(1, job.TITLE);
  run.listing.record(kStationeryDiscontinued);
  job.SCFAC = 1000.0f / job.DEFSCL;
  job.SCALN = job.DEFSCL;
  job.PLOTX = job.DEFPX;
  job.PLOTY = job.DEFPY;
}

}  // namespace

void job_command(Engine& run) {
  JobState& job = run.job;
  if (job.JOBSET) {
    run.report(kJobAlreadyDefined, Counted::No, 0);
    return;
  }
  // "$JOB" takes its title from column 6 and "JOB" from column 5, so the word and one blank are
  // skipped; for "$JOB" the title runs from column 6 to column 81.
  const int first = run.cmd.RECORD.front() == '$' ? 6 : 5;
  // A control character would reach every drawing and listing: it shows as a blank.
  job.TITLE = platform::control_to_blank(trimmed(columns(run.cmd.RECORD, first, first + kTitleWidth - 1)));
  // The plot label follows the title until a PLOT/LABEL command replaces it.
  job.LABTIT = job.TITLE;
  job.JOBSET = true;
}

void scale_command(Engine& run) {
  JobState& job = run.job;
  // While stationery is in force, the stationery command fixes the scale, so SCALE is refused;
  // this refusal is not counted.
  if (job.STATON) {
    run.report(kStationeryActive, Counted::No);
    return;
  }
  job.SCALN = run.cmd.RPAR[0];
  if (!valid_scale(job.SCALN)) {
    run.report(plotfiles::Line().a(kInvalidScale).fa(job.DEFSCL, 6, 1).a(kAssumed).str(), Counted::Yes);
    job.SCALN = job.DEFSCL;
  }
  // For example, a scale of 1:200 gives an SCFAC of 5. The stationery command sets SCFAC in the
  // same way.
  job.SCFAC = 1000.0f / job.SCALN;
}

void plotter_size_command(Engine& run) {
  JobState& job = run.job;
  if (job.STATON) {
    run.report(kStationeryActive, Counted::Yes);
    return;
  }
  job.PLOTX = run.cmd.RPAR[0];
  job.PLOTY = run.cmd.RPAR[1];
  // If either side is invalid, both sides go back to their defaults together.
  if (!valid_plotter_size(job.PLOTX) || !valid_plotter_size(job.PLOTY)) {
    run.report(
        plotfiles::Line().a(kInvalidDimension).fa(job.DEFPX, 5, 0).a("X ").fa(job.DEFPY, 5, 0).a(kAssumed).str(),
        Counted::Yes);
    job.PLOTX = job.DEFPX;
    job.PLOTY = job.DEFPY;
  }
}

void stationery_command(Engine& run) {
  JobState& job = run.job;
  const auto& r = run.cmd.RPAR;
  // STATON is cleared first, so any refusal below leaves no stationery in force.
  job.STATON = false;
  // The code, the pens and the inks are choices.
  for (const std::size_t i : {0u, 7u, 8u, 9u, 10u}) {
    if (const auto refused = refused_unless_whole(r[i])) {
      run.report(refused_number_record(*refused), Counted::Yes);
      return;
    }
  }
  // A code of 0 ends the stationery instead of setting up a new one.
  if (round_half_away(r[0]) == 0) {
    discontinue_stationery(run);
    return;
  }
  const float scale = r[6];
  if (!valid_stationery_scale(scale)) {
    run.report(kStationeryScale, Counted::Yes);
    return;
  }
  // A negative zero is no size either.
  if (!valid_sheet_size(r[1]) || !valid_sheet_size(r[2])) {
    // A negative zero is echoed as "-0", so the message shows the value as it was given.
    const auto as_given = [](float v) { return v == kNegativeZero ? std::string("-0") : number_text(v); };
    run.report(std::string(kStationerySize) + as_given(r[1]) + " X " + as_given(r[2]), Counted::Yes);
    return;
  }
  job.STCODE = round_half_away(r[0]);
  job.DRWX = r[1];
  job.DRWY = r[2];
  // The angle is stored with its sign reversed.
  job.STANG = -(r[5] / JobState::DEGRAD);
  job.SCALN = scale;
  job.SCFAC = 1000.0f / scale;
  job.PEN1 = truncate_to_int(r[7]);
  job.INK1 = truncate_to_int(r[8]);
  job.PEN2 = truncate_to_int(r[9]);
  job.INK2 = truncate_to_int(r[10]);
  // The offsets are divided by SCFAC. For example, at a scale of 500 (SCFAC 2), an offset of 100
  // puts ORGX 50 below PATHX0.
  job.ORGX = job.PATHX0 - r[3] / job.SCFAC;
  job.ORGY = job.PATHY0 - r[4] / job.SCFAC;
  // STATON is set only here, after every check has passed.
  job.STATON = true;
}

void default_stationery_command(Engine& run) {
  run.job.STATON = false;
  discontinue_stationery(run);
}

void tolerances_command(Engine& run) {
  Tolerances& tol = run.job.tol;
  const auto& r = run.cmd.RPAR;
  // A value of TINY or less means the value was not given, and the current tolerance is kept.
  const auto given = [](float value) { return value > JobState::TINY; };
  // The iteration limits are counts and the last value a choice: a fraction is
  // refused rather than rounded.
  for (const std::size_t i : {3u, 4u, 6u}) {
    if (const auto refused = refused_unless_whole(r[i])) {
      run.report(refused_number_record(*refused), Counted::Yes);
      return;
    }
  }
  // An iteration limit beyond its bound is refused whole, naming the bound.
  const struct {
    float value;
    std::string_view what;
    int most;
  } limits[] = {{r[3], "OUTER ITERATION LIMIT (FOURTH VALUE)", kMostOuterIterations},
                {r[4], "ZERO-SLIP SEARCH LIMIT (FIFTH VALUE)", kMostSearchSteps}};
  for (const auto& limit : limits) {
    // The value is rounded before the comparison, and the negated form also refuses NaN. For
    // example, 100.4 passes the bound of 100, but 101 is refused.
    if (given(limit.value) && !(std::round(limit.value) <= static_cast<float>(limit.most))) {
      run.report(" ERROR: " + std::string(limit.what) + " IS ABOVE " +
                     std::to_string(limit.most) + ".  COMMAND IGNORED",
                 Counted::Yes);
      return;
    }
  }
  if (given(r[0])) tol.TOL1 = r[0];
  if (given(r[1])) tol.TOL2 = r[1];
  if (given(r[2])) tol.TOL3 = r[2];
  if (given(r[3])) tol.TOL4 = round_half_away(r[3]);
  if (given(r[4])) tol.TOL5 = round_half_away(r[4]);
  if (given(r[5])) tol.TOL6 = r[5];
  // TOL7 is always set, and it is on only when the seventh value rounds to 1, so leaving that
  // value out turns it off.
  tol.TOL7 = round_half_away(r[6]) == 1;
  // Any change of tolerance makes the swept path be computed again.
  run.job.DONE = false;
}

void plot_vehicle_command(Engine& run) {
  JobState& job = run.job;
  job.PVINT = run.cmd.RPAR[0];
  // PVINT is stored even when it is too small. An interval below 1.0, for example 0.5, turns
  // vehicle plotting off with an uncounted warning.
  job.PVON = job.PVINT >= 1.0f;
  if (!job.PVON) run.report(kMinimumInterval, Counted::No);
}

void plot_label_command(Engine& run) {
  JobState& job = run.job;
  constexpr int kFirst = 12;
  job.LABTIT = platform::control_to_blank(trimmed(columns(run.cmd.RECORD, kFirst, kFirst + kTitleWidth - 1)));
  std::string word[1];
  int count = 0;
  int col = kFirst;
  ITEMLIST(run.cmd.RECORD, col, kRecordWidth, word, count, 1, kRecordWidth);
  // The label is turned off only by exactly one word, "OFF", in any case. "OFF NOW" stays on as
  // the label text.
  job.LABON = !(count == 1 && platform::to_upper(word[0]) == "OFF");
}

void start_position_command(Engine& run) {
  JobState& job = run.job;
  double read[3] = {};
  for (int k = 0; k < 3; ++k) {
    std::optional<RefusedNumber> refused;
    read[k] = DNUMBER(run.cmd.APAR[static_cast<size_t>(k)], &refused);
    if (refused) {
      run.report(refused_number_record(*refused), Counted::Yes);
      return;
    }
  }
  // A start the outputs cannot write is refused here, not written as 0.
  const auto too_large = [&](int k, std::string_view reason) {
    const std::string word = platform::control_to_blank(trimmed(run.cmd.APAR[static_cast<size_t>(k)]));
    run.report(" ERROR: " + word + std::string(reason) + ".  COMMAND IGNORED", Counted::Yes);
  };
  for (int k = 0; k < 2; ++k) {
    if (!platform::start_coordinate_fits(read[k])) return too_large(k, " IS TOO LARGE FOR A SITE COORDINATE (BELOW 1E300 M)");
  }
  if (!platform::start_bearing_fits(read[2])) return too_large(2, " IS TOO LARGE FOR A BEARING (AT MOST 1E40 DEGREES)");
  job.STARTX = read[0];
  job.STARTY = read[1];
  // The bearing is computed in double before it is narrowed to float, and its sign is reversed.
  job.STBRG = static_cast<float>(-read[2] / static_cast<double>(JobState::DEGRAD));
}

void plot_file_command(Engine& run) {
  if (run.job.PLTOPN) {
    run.report(kFileAlreadyOpened, Counted::No);
    return;
  }
  // The text from PARCOL to the end of the record goes to POPEN together with the first word.
  const std::string rest(trimmed(columns(run.cmd.RECORD, run.cmd.PARCOL, kRecordWidth)));
  run.services.POPEN(run, run.cmd.APAR[0], rest);
}

void print_command(Engine& run) {
  if (run.job.DONE) {
    run.report(kAlreadyProcessed, Counted::No);
    return;
  }
  // PRINT passes true, while the plot commands pass false to compute the path without its table.
  run.services.SWPATH(run, true);
}

}  // namespace engine

#include "engine/command_loop.hpp"

#include "engine/end_of_run.hpp"
#include "engine/getrec.hpp"
#include "engine/records.hpp"
#include "engine/startup.hpp"
#include "platform/exit_codes.hpp"
#include "plotfiles/fields.hpp"

namespace engine {

namespace {

// The settings that start-up and the banner leave for the job.
void set_job_defaults(Engine& run) {
  JobState& job = run.job;
  job.VEHFI0 = job.VEHFIL;
  job.SCFAC = 1000.0f / job.DEFSCL;
  job.SCALN = job.DEFSCL;
  job.PLOTX = job.DEFPX;
  job.PLOTY = job.DEFPY;
  job.vehicle.NUNITS = 0;
  job.PVON = false;
  job.vehicle.VEHOK = false;
  job.STATON = false;
  job.PLTOPN = false;
  job.JOBSET = false;
  job.LABON = true;
}

}  // namespace

void CMDLOOP(Engine& run) {
  KPINIT(run);
  run.listing.BANNER(run.job.VERSN, run.job.SITE, run.job.RUNDAT, run.job.RUNTIM);
  run.job.TITLE.clear();
  set_job_defaults(run);
  if (run.job.CMDMOD) {
    run.screen.line("");
    run.screen.line(plotfiles::Line().tab_to(24).a("ZELVO is in COMMAND mode").str());
    run.screen.line(plotfiles::Line().tab_to(12).a("The HELP command may be used to obtain on-screen help").str());
  }
  std::string record;
  while (GETREC(run, *run.input, kCommandUnit, record, !run.job.CMDMOD, kRecordWidth)) {
  }
  end_job(run);
}

RunResult run_engine(const EngineOptions& options, Console& console, Listing& listing, const platform::Clock& clock,
                     Services& services) {
  Engine run(options, console, listing, clock, services);
  RunResult result;
  try {
    CMDLOOP(run);
  } catch (const RunEnded& ended) {
    result.status = ended.status;
  }
  listing.close();
  result.exit_code = platform::engine_exit_code(result.status);
  return result;
}

}  // namespace engine

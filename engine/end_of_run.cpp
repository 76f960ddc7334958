#include "engine/end_of_run.hpp"

#include <string>

#include "engine/output/cad_output.hpp"
#include "engine/commands/command_handlers.hpp"
#include "engine/engine.hpp"
#include "platform/record_file.hpp"
#include "plotfiles/fields.hpp"

namespace engine {

namespace {
constexpr std::string_view kEndLine = "***  PROGRAM  ZELVO: END OF RUN  ***";
constexpr std::string_view kEndMessage = "KURVO: END OF RUN";
}  // namespace

void end_job(Engine& run) {
  if (run.job.PLTOPN) run.services.PCLOSE(run);
  (void)run.work_file.close(platform::CloseAction::Delete);
  run.listing.NEWLINES(3, run.job.TITLE);
  run.listing.line("");
  run.listing.line("");
  run.listing.line(plotfiles::Line().tab_to(38).a(kEndLine).str());
  // A listing that could not be written in full (its disk is full) holds
  // no results: the run ends as abandoned, not as a normal end.
  if (!run.listing.flush())
    run.ENDRUN(EndStatus::Abort, std::string(kWriteFailed.substr(1)) + run.listing.path() +
                                     platform::error_reason(run.listing.error(), ": "));
  run.screen.TITLESCR(run.job.VERSN, run.job.SITE);
  run.ENDRUN(EndStatus::Normal, kEndMessage);
}

void end_command(Engine& run) { end_job(run); }

}  // namespace engine

#include "engine/end_of_run.hpp"

#include <string>

#include "engine/output/cad_output.hpp"
#include "engine/commands/command_handlers.hpp"
#include "engine/engine.hpp"
#include "platform/files/record_file.hpp"
#include "plotfiles/fields.hpp"

namespace engine {

namespace {
constexpr std::string_view kEndLine = "***  PROGRAM  ZELVO: END OF RUN  ***";
constexpr std::string_view kEndMessage = "KURVO: END OF RUN";

// A listing that could not be written in full (its disk is full, its pipe
// closed, the file too large) holds no results: the run ends as abandoned,
// not as a normal end.
void end_unless_listing_written(Engine& run) {
  if (!run.listing.flush())
    run.ENDRUN(EndStatus::Abort, std::string(kWriteFailed.substr(1)) + run.listing.path() +
                                     platform::error_reason(run.listing.error(), ": "));
}

}  // namespace

void end_job(Engine& run) {
  // Checked first as well, so that the plot or CAD file of a run that is
  // abandoned does not take the place of the previous one.
  end_unless_listing_written(run);
  if (run.job.PLTOPN) run.services.PCLOSE(run);
  run.remove_work_file();
  run.listing.NEWLINES(3, run.job.TITLE);
  run.listing.line("");
  run.listing.line("");
  run.listing.line(plotfiles::Line().tab_to(38).a(kEndLine).str());
  end_unless_listing_written(run);
  run.screen.TITLESCR(run.job.VERSN, run.job.SITE);
  run.ENDRUN(EndStatus::Normal, kEndMessage);
}

void end_command(Engine& run) { end_job(run); }

}  // namespace engine

// HELP: the help text on the screen, in command mode only.

#include "engine/commands/command_handlers.hpp"
#include "engine/engine.hpp"
#include "engine/getrec.hpp"
#include "engine/records.hpp"
#include "engine/commands/setting_commands.hpp"

namespace engine {

// Outside command mode HELP does nothing. An empty or overlong file name, or a failed open, gives
// one uncounted error. Otherwise each record is shown cut to its first 78 columns.
void help_command(Engine& run) {
  if (!run.job.CMDMOD) return;
  FileRecords help;
  if (run.job.HLPFIL.empty() || run.job.HLPFIL.size() > kMaxFileName || !help.open(run.resolve(run.job.HLPFIL))) {
    run.report(kNoHelpFile, Counted::No, 0);
    return;
  }
  constexpr int kScreenColumns = 78;
  std::string record;
  while (GETREC(run, help, kHelpUnit, record, false, kRecordWidth))
    run.screen.line(trimmed(columns(record, 1, kScreenColumns)));
}

}  // namespace engine

// kurvo: the swept-path engine. Runs a command file (or commands typed at the
// console) and ends with the number of rejected commands as its exit code,
// 255 when the run is abandoned.

#include <string>
#include <vector>

#include "engine/commands/command_loop.hpp"
#include "engine/engine_services.hpp"
#include "platform/processes/clock.hpp"
#include "platform/processes/exit_codes.hpp"
#include "platform/settings/folders.hpp"
#include "platform/files/direct_output.hpp"
#include "platform/files/paths.hpp"
#include "platform/processes/write_signals.hpp"

int main(int argc, char** argv) {
  // A closed pipe or a file-size limit fails a write, which the run reports.
  platform::ignore_write_signals();
  // A failure inside the run abandons it through the end of run; this is for
  // one before the run has begun.
  return platform::guarded_main(
      "kurvo", platform::engine_exit_code(platform::kAbandonedRun),
      [&] {
        engine::EngineOptions options;
        for (int i = 1; i < argc; ++i) options.arguments.emplace_back(argv[i]);
        // The program folder of the front end's rule: the settings the front
        // end writes there are found wherever the engine is started from.
        options.program_folder =
            platform::choose_program_folder(platform::installation_folder(), platform::fixed_program_folder()).folder;
        engine::StdConsole console;
        // A pipe named as an output that waits for its reader, or a lock file
        // another process holds, says so on the screen (the end of a wait,
        // an empty line, adds nothing to it).
        platform::show_reader_wait_on([&console](const std::string& line) {
          if (line.empty()) return;
          console.write("\n" + line);
          console.flush();
        });
        engine::Listing listing;
        engine::EngineServices services;
        return engine::run_engine(options, console, listing, platform::system_clock(), services).exit_code;
      },
      platform::report_on_stderr);
}

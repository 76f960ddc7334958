// sheetcut JOBNUMBER JOBWORD: breaks up and sorts one job's raw plot records
// into a plot-file set. The path table PLPTHNAM.INI is read from the current
// folder. Exit code 0 when the set was written, 1 otherwise.

#include <cstdio>
#include <sstream>
#include <string>

#include "platform/processes/exit_codes.hpp"
#include "platform/processes/write_signals.hpp"
#include "plotfiles/message_sink.hpp"
#include "sheetcut/program.hpp"

int main(int argc, char** argv) {
  // A closed pipe or a file-size limit fails a write, which the run reports.
  platform::ignore_write_signals();
  std::string command_line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) command_line += ' ';
    command_line += argv[i];
  }
  // Without a job number and a job word every work file would be named with
  // a blank job extension.
  std::istringstream words(command_line);
  std::string job_number, job_word;
  if (!(words >> job_number >> job_word)) {
    std::fprintf(stderr, "usage: sheetcut JOBNUMBER JOBWORD\n");
    return 1;
  }
  return platform::guarded_main(
      "sheetcut", platform::batch_exit_code(false),
      [&] {
        plotfiles::ConsoleSink console;
        return sheetcut::MAIN(command_line, "", console);
      },
      platform::report_on_stderr);
}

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
  const bool both = static_cast<bool>(words >> job_number >> job_word);
  // The job number fills columns 1 to 6 and the job word is read as 12
  // characters from the first after them: a word of another length would be
  // read from the wrong columns.
  const std::string fault = !both ? std::string()
                            : job_number.size() != sheetcut::kJobNumberLength
                                ? sheetcut::length_fault("JOB NUMBER", job_number, sheetcut::kJobNumberLength)
                            : job_word.size() != sheetcut::kJobWordLength
                                ? sheetcut::length_fault("JOBWORD", job_word, sheetcut::kJobWordLength)
                                : std::string();
  if (!both || !fault.empty()) {
    if (!fault.empty()) std::fprintf(stderr, "%s%s\n", std::string(sheetcut::kConsoleLead).c_str(), fault.c_str());
    std::fprintf(stderr, "usage: sheetcut JOBNUMBER JOBWORD\n"
                         "  JOBNUMBER: 6 characters (000123); JOBWORD: 12 characters, the subsystem name,\n"
                         "  the stage code and the job number (CALCDG000123)\n");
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

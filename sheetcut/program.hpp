#pragma once
// MAIN: sheetcut's run of one job. The raw plot records that a producing
// subsystem left in the work folder are broken up into drawing sheets (for
// the stage code "DG"), sorted by drawing, area and record number, and
// written as a plot-file set. The job's input is deleted once the set is in
// place, and each work file as soon as the step that consumed it has
// succeeded; after a failure the input, the files that the failing step
// read, and LOGFIL, are kept for inspection. What a failed step was writing
// and cannot be whole goes: the records of a failed sort, and a breakup
// output that a write failed on.

#include <string>
#include <string_view>

#include "platform/processes/clock.hpp"
#include "plotfiles/message_sink.hpp"

namespace sheetcut {

inline constexpr std::string_view kSwitchReadError = "ERROR READING SWITCH FILE";
inline constexpr std::string_view kUnknownName = "UNKNOWN NAME OF ";
inline constexpr std::string_view kBreakupFailed = "***** BREAKUP PROGRAM HAS FAILED *****";
inline constexpr std::string_view kSortCommences = " SORT COMMENCES";
inline constexpr std::string_view kSortSuccessful = " SORT SUCCESSFUL";
inline constexpr std::string_view kSortFailed = "******* SORT HAS FAILED *******";
inline constexpr std::string_view kSortOutputFailed = "****** SORT OUTPUT PROGRAM HAS FAILED ******";
// What sheetcut says on the console begins so.
inline constexpr std::string_view kConsoleLead = "sheetcut: ";
// On the console after a run that wrote no set, followed by the report's
// name, ":" and the report's last lines.
inline constexpr std::string_view kNoSetWritten = "sheetcut: no plot-file set was written. The end of its report ";
// On the console after a run that wrote its set but could not close a file
// it keeps (its report, its log) whole; the service's message above names it.
inline constexpr std::string_view kKeptFileLost =
    "sheetcut: the plot-file set was written, but a file of the run could not be kept whole (see above)";

// The command line's two words and their lengths.
inline constexpr std::size_t kJobNumberLength = 6;
inline constexpr std::size_t kJobWordLength = 12;
// "THE JOBWORD CALCDG00012 HAS 11 CHARACTERS, NOT 12".
[[nodiscard]] inline std::string length_fault(std::string_view what, std::string_view word, std::size_t length) {
  return "THE " + std::string(what) + " " + std::string(word) + " HAS " + std::to_string(word.size()) +
         " CHARACTERS, NOT " + std::to_string(length);
}

// The three trace switches of the SWITCH file: file access, breakup, sort output.
struct Switches {
  int file_access = 0;
  int breakup = 0;
  int sort_output = 0;
};

// Runs one job. `command_line` holds the job number, then the job word of
// subsystem name, stage code and job number ("000123 CALCSR000123");
// `current_folder` is the folder of the path table ("" for the process's
// own). Messages written before the STDOUT work file is open go to
// `console`, and so does the end of the report of a run that wrote no set.
// Returns the exit code: 0 when the plot-file set was written, 1 otherwise
// (also when the logical-file service stopped the run).
[[nodiscard]] int MAIN(std::string_view command_line, const std::string& current_folder,
                       plotfiles::MessageSink& console, const platform::Clock& clock = platform::system_clock());

}  // namespace sheetcut

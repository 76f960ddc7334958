#include "engine/getrec.hpp"

#include "engine/engine.hpp"
#include "engine/records.hpp"
#include "platform/files/record_file.hpp"
#include "plotfiles/fields.hpp"

namespace engine {

namespace {
constexpr std::string_view kReadError = "GETREC: ERROR READING UNIT ";
constexpr std::string_view kPrompt = "ENTER CMD: ";
}  // namespace

void prompt_for_command(Engine& run) { run.screen.SCRNAT(50, 1, static_cast<int>(kPrompt.size()), kPrompt); }

bool GETREC(Engine& run, RecordSource& source, int unit, std::string& record, bool echo, int width) {
  for (;;) {
    const platform::FileResult read = source.read(record, static_cast<size_t>(width));
    if (read.at_end()) return false;
    if (!read)
      run.ENDRUN(EndStatus::Abort,
                 std::string(kReadError) + plotfiles::format_i(unit, 2) + platform::error_reason(read.number, ": "));
    const bool prompt_again = !echo && unit == kCommandUnit;
    // A line blank over the width with text after it is no blank line: the
    // job and the vehicle library, which refuse a line longer than a record,
    // get it to refuse.
    const bool refused_whole = source.overlong() && unit != kSettingsUnit && unit != kHelpUnit;
    if (LASTNB(record) == 0 && !refused_whole) {
      if (prompt_again) {
        run.screen.line("");
        run.screen.line("");
        prompt_for_command(run);
      }
      continue;
    }
    if (record.front() == '*') {
      if (echo) {
        std::string shown(" ");
        shown.append(trimmed(record));
        for (int i = 0; i < 3; ++i) {
          run.listing.line("");
          run.screen.line("");
        }
        run.listing.record(shown);
        run.screen.record(shown);
      } else if (prompt_again) {
        run.screen.line("");
        run.screen.line("");
        prompt_for_command(run);
      }
      continue;
    }
    return true;
  }
}

}  // namespace engine

#include "engine/engine.hpp"

#include <algorithm>
#include <cerrno>
#include <string>

#include "engine/output/cad_output.hpp"
#include "engine/records.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/record_file.hpp"
#include "platform/files/temporaries.hpp"
#include "plotfiles/fields.hpp"

namespace engine {

namespace {
constexpr std::string_view kStatusFileFailed = " UNABLE TO WRITE EXIT STATUS FILE";
}  // namespace

Engine::Engine(const EngineOptions& opts, Console& console, Listing& list, const platform::Clock& clk,
               Services& svc)
    : options(opts), screen(console), listing(list), clock(clk), services(svc) {}

std::string Engine::resolve(std::string_view name) const {
  if (name.empty() || name.front() == '/' || options.current_folder.empty()) return std::string(name);
  return platform::join_path(options.current_folder, name);
}

void Engine::report(std::string_view record, Counted counted, int lines) {
  if (lines > 0) listing.NEWLINES(lines, job.TITLE);
  listing.record(record);
  screen.record(record);
  if (counted == Counted::Yes) ++job.NERR;
}

void Engine::remove_work_file() {
  if (!work_file.is_open()) return;
  // Off the list of files a signal removes first, so that a signal now can
  // never remove a file another run has made under the same name since.
  platform::forget_temporary(work_file.path());
  (void)work_file.close(platform::CloseAction::Delete);
}

void Engine::ENDRUN(EndStatus status, std::string_view message_given) {
  // First of all, before anything that could fail: however the run ends, no
  // work file is left behind to lock other runs out of the folder.
  remove_work_file();
  // The listing takes its name before anything tells of the end. One that
  // cannot be written whole or put in place (a full disk, a quota, a network
  // file system failing at the sync or the close) holds none of the run's
  // results: the run ends abandoned, saying why, and the previous listing
  // stays.
  const bool listing_failed_before = listing.error() != 0;
  std::string lost;
  if (!listing.close())
    lost = std::string(kWriteFailed.substr(1)) + listing.path() + platform::error_reason(listing.error(), ": ");
  std::string given(message_given);
  if (!lost.empty() && status != EndStatus::Abort) {
    status = EndStatus::Abort;
    given = lost;
  }
  // A name in the message is shown as it was refused: control characters as blanks.
  const std::string shown = platform::control_to_blank(given);
  const std::string_view message = shown;
  const std::string_view text = message.substr(0, static_cast<size_t>(std::max(LASTNB(message), 1)));
  screen.line("");
  screen.line(text);
  // A run abandoned for another reason whose listing is lost as well says both.
  if (!lost.empty() && given != lost && !listing_failed_before) screen.line(platform::control_to_blank(lost));
  int value = job.NERR;
  if (status == EndStatus::Abort) {
    value = -1;
    screen.record(kRunAbandoned);
  }
  // The status file: 0 when it is in place; else the error number.
  const auto write_status = [this](int number, std::string_view text_written, bool& opened) {
    platform::RecordFile file;
    opened = start.STAFIL.size() <= kMaxFileName &&
             file.open(resolve(start.STAFIL), platform::Form::Text, platform::Intent::Replace) == platform::IoStatus::Ok;
    if (!opened) return start.STAFIL.size() > kMaxFileName ? ENAMETOOLONG : file.last_error() != 0 ? file.last_error() : EIO;
    const bool written =
        file.write_text(plotfiles::format_i(number, std::max(4, static_cast<int>(std::to_string(number).size())))) ==
            platform::IoStatus::Ok &&
        file.write_text(trimmed(text_written)) == platform::IoStatus::Ok && file.close() == platform::IoStatus::Ok;
    return written ? 0 : (file.last_error() != 0 ? file.last_error() : EIO);
  };
  const bool status_named = LASTNB(start.STAFIL) > 0;
  if (status_named) {
    bool opened = false;
    if (const int failed = write_status(value, message, opened); failed != 0) {
      screen.record(std::string(kStatusFileFailed) + " " + platform::control_to_blank(start.STAFIL) +
                    platform::error_reason(failed, ": "));
      // A status file that cannot be opened, or was begun and could not be
      // written whole or put in place: the run's end is written nowhere, and
      // it ends as abandoned.
      if (value != -1) {
        value = -1;
        screen.record(kRunAbandoned);
      }
    }
  }
  // Every file of the run is in place, the status file last: each folder
  // they went into is synced once. A folder that cannot be synced leaves the
  // run's files unsure on the disk: the run ends abandoned, saying why, and
  // its status file says so (written again, its folder synced at once).
  if (const platform::FileResult synced = placed_folders.sync(); !synced && value != -1) {
    value = -1;
    screen.line(platform::control_to_blank(synced.error));
    screen.record(kRunAbandoned);
    bool opened = false;
    if (status_named) (void)write_status(value, synced.error, opened);
  }
  screen.finish();
  throw RunEnded{value};
}

}  // namespace engine

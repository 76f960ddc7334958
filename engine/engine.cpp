#include "engine/engine.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>

#include "engine/output/cad_output.hpp"
#include "engine/records.hpp"
#include "platform/files/file_access.hpp"
#include "platform/files/file_handle.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/record_file.hpp"
#include "platform/files/temporaries.hpp"
#include "plotfiles/fields.hpp"

namespace engine {

namespace {
constexpr std::string_view kStatusFileFailed = " UNABLE TO WRITE EXIT STATUS FILE";

// The status file's two lines: the run's value, then its last message.
std::array<std::string, 2> status_lines(int number, std::string_view text) {
  return {plotfiles::format_i(number, std::max(4, static_cast<int>(std::to_string(number).size()))),
          std::string(trimmed(text))};
}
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
  const bool status_named = LASTNB(start.STAFIL) > 0;
  // What the status file says of a run whose listing is put in place, as
  // nearly every run's is. Where it is to be a regular file (or is none
  // yet), it is written now and made ready with the listing, both contents
  // synced at once, and takes its name once the listing has taken its own.
  // A pipe, device or stream of the caller's is written after the listing,
  // as is the status file of a run whose listing is lost (and any that
  // cannot be written now: it is written then, and says why it cannot).
  const int value_if_placed = status == EndStatus::Abort ? -1 : job.NERR;
  const std::string message_if_placed = platform::control_to_blank(std::string(message_given));
  platform::Replacement status_early;
  if (status_named && !listing_failed_before && start.STAFIL.size() <= kMaxFileName) {
    platform::FileHandle file;
    std::string bytes;
    for (const std::string& line : status_lines(value_if_placed, message_if_placed)) bytes.append(line).append("\n");
    if (!platform::look_up(resolve(start.STAFIL), platform::kFollowLast | platform::kRegularFile | platform::kCreate,
                           file) ||
        !status_early.open(file) || status_early.direct() || !platform::write_whole(status_early.fd(), bytes, file.path()))
      status_early.discard();
  }
  std::string lost;
  if (!(status_early.is_open() ? listing.close(status_early) : listing.close()))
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
    opened = false;
    if (start.STAFIL.size() > kMaxFileName) return ENAMETOOLONG;
    platform::FileResult done = file.open(resolve(start.STAFIL), platform::Form::Text, platform::Intent::Replace);
    if (!done) return done.number;
    opened = true;
    const std::array<std::string, 2> lines = status_lines(number, text_written);
    done = file.write_text(lines[0]);
    if (done) done = file.write_text(lines[1]);
    if (done) done = file.close();
    return done.number;
  };
  // The one written with the listing, when it says what this end says.
  const auto place_status_early = [&status_early]() {
    const platform::FileResult placed = status_early.place();
    return placed ? 0 : (placed.number != 0 ? placed.number : EIO);
  };
  const bool early = !status_early.direct() && value == value_if_placed && shown == message_if_placed;
  if (!early) status_early.discard();
  if (status_named) {
    bool opened = false;
    if (const int failed = early ? place_status_early() : write_status(value, message, opened); failed != 0) {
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

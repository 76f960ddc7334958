/*
 * Runs a program whose standard output and error go into a pipe, reads that pipe with a timed poll
 * and passes each read to an OutputBatcher. The batcher holds pieces until a batch fills, then
 * inserts them into the text control and cuts the front of the text whenever it grows past its
 * limit. The two RunWithOutput forms only fill in SpawnOptions before the shared loop, and
 * RunAndWait spawns the program hidden and only waits.
 */
#include "frontend/core/application/program_runner.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/files/file_handle.hpp"
#include "platform/processes/exit_codes.hpp"
#include "platform/processes/process.hpp"

namespace fecore {

void OutputBatcher::after_read(std::string_view piece) {
  if (!piece.empty()) {
    // The piece that fills the batch is appended before the whole batch goes in, so with four
    // pieces per batch every fourth non-empty read inserts up to 400 bytes at once.
    if (pending_pieces_ < kOutputPiecesPerBatch - 1) {
      pending_.append(piece);
      ++pending_pieces_;
    } else {
      pending_.append(piece);
      text_.insert_at_end(pending_);
      pending_.clear();
      pending_pieces_ = 0;
      text_.refresh();
    }
  }
  keep_within_limit();
}

void OutputBatcher::when_quiet() {
  if (!pending_.empty()) {
    text_.insert_at_end(pending_);
    pending_.clear();
    pending_pieces_ = 0;
    keep_within_limit();
  }
  text_.quiet();
}

void OutputBatcher::keep_within_limit() {
  // Cut as often as it takes: with short lines one cut a read would let the
  // text grow without end.
  bool cut = false;
  while (text_.length() > kOutputTextLimit) {
    const std::string head = text_.head(kOutputCutSearch + 1);
    std::size_t n = kOutputCutFallback;
    const std::size_t lf = head.find('\n');
    // A LF at index 20 removes 21 characters. A LF at index 500 counts only when a CR stands at
    // 499, so the line end begins within the first 500. Otherwise 499 characters are removed.
    if (lf != std::string::npos && (lf < kOutputCutSearch || (lf == kOutputCutSearch && head[lf - 1] == '\r')))
      n = lf + 1;
    text_.remove_front(n);
    cut = true;
  }
  if (cut) {
    text_.caret_to_end();
    text_.refresh();
  }
}

// Unlike when_quiet, this moves the caret to the end and asks for a full redraw even when nothing
// was pending.
void OutputBatcher::at_end() {
  if (!pending_.empty()) text_.insert_at_end(pending_);
  pending_.clear();
  pending_pieces_ = 0;
  keep_within_limit();
  text_.caret_to_end();
  text_.redraw();
}

namespace {

RunOutcome run_with_output(const std::vector<std::string>& argv, OutputText& text, MessageUi& ui,
                           platform::SpawnOptions options, int* wait_status, int* start_error) {
  int fds[2];
  // O_CLOEXEC: neither end stays open across an exec of another program.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    if (start_error != nullptr) *start_error = errno;
    ui.message(std::string(kCreatePipeFailed) + std::to_string(errno));
    return RunOutcome::NotStarted;
  }
  options.output_fd = fds[1];
  options.null_input = true;
  const platform::Spawned started = platform::spawn_program(argv, options);
  ::close(fds[1]);
  if (!started) {
    ::close(fds[0]);
    if (start_error != nullptr) *start_error = started.error;
    ui.message(std::string(kCreateProcessFailed) + std::to_string(started.error));
    return RunOutcome::NotStarted;
  }

  OutputBatcher batcher(text);
  char buf[kOutputPieceSize];
  pollfd output{fds[0], POLLIN, 0};
  for (;;) {
    // Waiting with a time limit: the window shows what it holds and is
    // painted while the program is silent (a wait for a lock, a long step).
    const int ready = ::poll(&output, 1, kOutputQuietMs);
    if (ready == 0) {
      batcher.when_quiet();
      continue;
    }
    // An interrupted poll or read is retried. A poll error other than EINTR falls through to read,
    // and a read of 0 (end of output) or a failed read ends the loop.
    if (ready < 0 && errno == EINTR) continue;
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    batcher.after_read(std::string_view(buf, static_cast<std::size_t>(n)));
  }
  batcher.at_end();
  ::close(fds[0]);
  // The wait comes only after the output has ended, and the program is never killed, so this
  // returns when the program exits.
  const int status = platform::wait_for_exit(started.pid);
  if (wait_status != nullptr) *wait_status = status;
  return RunOutcome::Ended;
}

}  // namespace

RunOutcome RunWithOutput(const std::vector<std::string>& argv, OutputText& text, MessageUi& ui,
                         const std::string& working_folder, int* wait_status, int* start_error) {
  platform::SpawnOptions options;
  options.working_folder = working_folder;
  return run_with_output(argv, text, ui, std::move(options), wait_status, start_error);
}

RunOutcome RunWithOutput(const std::vector<std::string>& argv, OutputText& text, MessageUi& ui,
                         const platform::FileHandle& folder, const std::string& program, int* wait_status,
                         int* start_error) {
  platform::SpawnOptions options;
  options.working_folder_fd = folder.folder();
  // Found in the folder held, which is where the program starts.
  options.program = "./" + program;
  // The checks come before any spawn. An unusable folder handle, a handle that carries a name, an
  // empty program name or one containing "/" is refused with EINVAL.
  if (folder.folder() < 0 || !folder.name().empty() || program.empty() || program.find('/') != std::string::npos) {
    if (start_error != nullptr) *start_error = EINVAL;
    ui.message(std::string(kCreateProcessFailed) + std::to_string(EINVAL));
    return RunOutcome::NotStarted;
  }
  return run_with_output(argv, text, ui, std::move(options), wait_status, start_error);
}

RunOutcome RunAndWait(const std::vector<std::string>& argv, MessageUi& ui, const std::string& working_folder,
                      int* exit_code) {
  platform::SpawnOptions options;
  options.quiet = true;
  options.working_folder = working_folder;
  const platform::Spawned started = platform::spawn_program(argv, options);
  if (!started) {
    ui.message(std::string(kCreateProcessFailed) + std::to_string(started.error));
    return RunOutcome::NotStarted;
  }
  const int status = platform::wait_for_exit(started.pid);
  // A status below 0 means the wait failed; it is reported as exit code 255.
  if (exit_code != nullptr) *exit_code = status < 0 ? 255 : platform::exit_code_of_wait_status(status);
  return RunOutcome::Ended;
}

}  // namespace fecore

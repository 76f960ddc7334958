#pragma once
// Running another program of the system from the front end: with its output
// shown in a text control while it runs (the engine run), or hidden and
// waited for (the command-line mode). Programs are started from an argument
// list, never through a shell; they inherit the current folder and the
// environment. The engine reports its result through its own files and its
// exit code, which both kinds of run hand back.

#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/application/ui.hpp"

namespace platform {
class FileHandle;
}

namespace fecore {

// The output is read in pieces of at most this many bytes ...
inline constexpr std::size_t kOutputPieceSize = 100;
// ... and shown in batches of this many pieces; when the program has
// written nothing for kOutputQuietMs milliseconds, what is held is shown
// without waiting for the batch to fill.
inline constexpr int kOutputPiecesPerBatch = 4;
inline constexpr int kOutputQuietMs = 50;
// The text control holds at most this many characters; above it, the start
// of the text is cut: through the first line end that begins within the
// first kOutputCutSearch characters, else kOutputCutFallback characters.
inline constexpr std::size_t kOutputTextLimit = 50000;
inline constexpr std::size_t kOutputCutSearch = 500;
inline constexpr std::size_t kOutputCutFallback = 499;

inline constexpr std::string_view kCreatePipeFailed = "CreatePipe failed. Error: ";
inline constexpr std::string_view kCreateProcessFailed = "CreateProcess failed. Error: ";

// Puts a program's output into the text control piece by piece, as read.
class OutputBatcher {
 public:
  explicit OutputBatcher(OutputText& text) : text_(text) {}

  // One read's bytes (an empty piece is skipped); then the text is kept
  // within its limit.
  void after_read(std::string_view piece);
  // The program has written nothing for a while: what is held is shown
  // (then kept within the limit) and the text is told it is quiet. A batch
  // counts its pieces afresh after it.
  void when_quiet();
  // The output has ended: what is pending is shown.
  void at_end();

 private:
  void keep_within_limit();

  OutputText& text_;
  std::string pending_;
  int pending_pieces_ = 0;
};

enum class RunOutcome { Ended, NotStarted };

// Starts argv with standard output and standard error into a pipe and
// standard input from /dev/null, and shows everything it writes in `text`
// until its output ends; then waits for it to end (it is never killed).
// While the program is silent, `text` is told so every kOutputQuietMs. A
// pipe or start failure is shown in a message box. The program starts in
// `working_folder` (empty: the caller's current folder). `wait_status`, when
// given, receives the program's wait status (-1 when it could not be waited
// for); `start_error`, the error number of a start that failed.
[[nodiscard]] RunOutcome RunWithOutput(const std::vector<std::string>& argv, OutputText& text, MessageUi& ui,
                                       const std::string& working_folder = {}, int* wait_status = nullptr,
                                       int* start_error = nullptr);
// The same for the program file `program` (a name in it, "kurvo") of the
// folder `folder` holds (a handle of a folder looked up once), started in
// that folder: what runs is what the folder held when it was judged,
// whatever its name comes to name meanwhile. argv[0] is only the name the
// program is told it has.
[[nodiscard]] RunOutcome RunWithOutput(const std::vector<std::string>& argv, OutputText& text, MessageUi& ui,
                                       const platform::FileHandle& folder, const std::string& program,
                                       int* wait_status = nullptr, int* start_error = nullptr);

// Starts argv hidden (standard input, output and error on /dev/null) in
// `working_folder` and waits until it has ended. A start failure is shown
// and returns at once. `exit_code`, when given, receives the program's exit
// code (128 + the signal when a signal ended it).
[[nodiscard]] RunOutcome RunAndWait(const std::vector<std::string>& argv, MessageUi& ui,
                                    const std::string& working_folder = {}, int* exit_code = nullptr);

}  // namespace fecore

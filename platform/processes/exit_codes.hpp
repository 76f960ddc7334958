#pragma once
// Process exit codes of the programs, and what a program's main does with a
// failure that nothing else caught.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The engine's run status: -1 for an abandoned run, otherwise the number of
// rejected commands. The exit code is 255 for an abandoned run and the count
// capped at 254 otherwise; the exit-status file keeps the true value.
inline constexpr int kAbandonedRun = -1;
[[nodiscard]] int engine_exit_code(long run_status);

// The exit code of a program that was waited for, from its wait status: its
// own exit code, or 128 + the signal that ended it (as a shell reports it).
[[nodiscard]] int exit_code_of_wait_status(int wait_status);

// sheetcut: 0 on success, 1 on failure.
[[nodiscard]] int batch_exit_code(bool succeeded);

// What a failure in flight is, for a message: the exception's own text, or
// "an unknown failure" for one that carries none. Call it only in a catch.
[[nodiscard]] std::string current_failure();

// A program's main around its work: the work's status, or, when an exception
// escapes it, `failure_status` after `report` was given one line saying that
// `program` stopped and why. A report that fails itself falls back to
// standard error, so that the status is given whatever happens.
[[nodiscard]] int guarded_main(std::string_view program, int failure_status, const std::function<int()>& work,
                               const std::function<void(const std::string&)>& report);

// The report of a program without windows: the line on standard error.
void report_on_stderr(const std::string& line);

}  // namespace platform

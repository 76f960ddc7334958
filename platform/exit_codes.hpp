#pragma once
// Process exit codes of the console programs.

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

}  // namespace platform

/*
 * Maps run results and wait statuses to process exit codes, and wraps a program's main so that an
 * escaping exception becomes one reported line and a fixed status.
 */
#include "platform/processes/exit_codes.hpp"

#include <sys/wait.h>

#include <cstdio>
#include <exception>

namespace platform {

int engine_exit_code(long run_status) {
  // Any negative status, not only kAbandonedRun, gives 255; 300 rejected commands give 254.
  if (run_status < 0) return 255;
  return run_status > 254 ? 254 : static_cast<int>(run_status);
}

int exit_code_of_wait_status(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  // A status that is neither an exit nor a signal, such as a stopped child, gives 255.
  return 255;
}

int batch_exit_code(bool succeeded) { return succeeded ? 0 : 1; }

std::string current_failure() {
  try {
    // Rethrows the exception being handled so its type can be told apart; outside a catch a bare
    // throw calls std::terminate.
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an unknown failure";
  }
}

void report_on_stderr(const std::string& line) {
  std::fputs(line.c_str(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

int guarded_main(std::string_view program, int failure_status, const std::function<int()>& work,
                 const std::function<void(const std::string&)>& report) {
  try {
    return work();
  } catch (...) {
    std::string line;
    try {
      line = std::string(program) + " stopped on an unexpected error: " + current_failure();
      report(line);
    } catch (...) {
      // The report itself failed (no memory, a window that cannot open):
      // standard error still takes the line.
      report_on_stderr(line.empty() ? std::string(program) + " stopped on an unexpected error" : line);
    }
    return failure_status;
  }
}

}  // namespace platform

/*
 * Maps statuses to process exit codes within 0 to 255.
 */
#include "platform/exit_codes.hpp"

#include <sys/wait.h>

namespace platform {

int engine_exit_code(long run_status) {
  // Any negative status gives 255, not only kAbandonedRun; 300 rejected commands give 254.
  if (run_status < 0) return 255;
  return run_status > 254 ? 254 : static_cast<int>(run_status);
}

int exit_code_of_wait_status(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return 255;
}

int batch_exit_code(bool succeeded) { return succeeded ? 0 : 1; }

}  // namespace platform

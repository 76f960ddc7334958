#include "platform/exit_codes.hpp"

namespace platform {

int engine_exit_code(long run_status) {
  if (run_status < 0) return 255;
  return run_status > 254 ? 254 : static_cast<int>(run_status);
}

int batch_exit_code(bool succeeded) { return succeeded ? 0 : 1; }

}  // namespace platform

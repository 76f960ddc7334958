/*
 * Ignores SIGPIPE and SIGXFSZ, so a refused write returns an error instead of ending the program.
 */
#include "platform/processes/write_signals.hpp"

#include <signal.h>

namespace platform {

void ignore_write_signals() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigemptyset(&ignore.sa_mask);
  (void)::sigaction(SIGPIPE, &ignore, nullptr);
  (void)::sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace platform

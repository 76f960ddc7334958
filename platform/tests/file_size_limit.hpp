#pragma once
// Runs part of a test under a file-size limit (as `ulimit -f` sets one), in
// a child process so that the test itself keeps no limit. A write beyond the
// limit fails with EFBIG instead of ending the child with SIGXFSZ.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace testing_support {

// The child's exit code (0 to 255), or -1 when it could not run or did not end.
inline int run_with_file_size_limit(rlim_t bytes, const std::function<int()>& part) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(255);
    ::_exit(part() & 0xFF);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace testing_support

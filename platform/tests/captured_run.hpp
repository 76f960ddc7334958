#pragma once
// Runs a program from an argument list, in a chosen folder, and catches its
// standard output and standard error together, for tests of whole programs.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/processes/process.hpp"
#include "platform/tests/read_fd.hpp"

namespace testing_support {

struct CapturedRun {
  int exit_code = -1;  // -1 when the program could not run or did not exit
  std::string output;  // standard output and standard error together
};

inline CapturedRun run_captured(const std::vector<std::string>& argv, const std::string& folder = {}) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return {};
  platform::SpawnOptions options;
  options.output_fd = fds[1];
  options.working_folder = folder;
  const auto started = platform::spawn_program(argv, options);
  ::close(fds[1]);
  CapturedRun r;
  r.output = read_to_end(fds[0]);
  ::close(fds[0]);
  if (!started) return r;
  const int status = platform::wait_for_exit(started.pid);
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace testing_support

#pragma once
// Waits for a child process of a test (a program as built, or a part of a
// test run in a process of its own) to end. A child still going after the
// time the caller calls stuck is killed, so that a run that hangs fails its
// own row with the reason instead of holding the whole test.

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>

namespace testing_support {

// How a child ended.
struct Ended {
  int exit_code = -1;  // -1: ended by a signal, or stuck and killed
  std::string how;     // for a failure message
};

// Waits for the child `pid`, killing it when it is still going after `stuck`.
inline Ended wait_for_child(pid_t pid, std::chrono::steady_clock::duration stuck) {
  if (pid < 0) return {-1, "no fork"};
  const auto deadline = std::chrono::steady_clock::now() + stuck;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return {-1, "stuck, killed"};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFSIGNALED(status)) return {-1, "ended by signal " + std::to_string(WTERMSIG(status))};
  return {WEXITSTATUS(status), "exit " + std::to_string(WEXITSTATUS(status))};
}

}  // namespace testing_support

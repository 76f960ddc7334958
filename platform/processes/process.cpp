/*
 * Starts programs with posix_spawnp from an argument vector and the process environment, and
 * learns by pid how they ended. spawn_program builds the file actions for the standard streams and
 * the start folder, resets the signal state, and returns the pid or the error number.
 * start_detached and start_watched both give the child a session of its own; the first reaps it on
 * a detached thread, the second leaves that to the caller.
 */
#include "platform/processes/process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace platform {

Spawned spawn_program(const std::vector<std::string>& argv, const SpawnOptions& options) {
  Spawned result;
  if (argv.empty() || argv.front().empty() ||
      (!options.program.empty() && options.program.find('/') == std::string::npos)) {
    result.error = EINVAL;
    return result;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  int err = 0;
  if (options.quiet) {
    for (int fd = 0; fd <= 2 && err == 0; ++fd)
      err = posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  } else if (options.output_fd >= 0) {
    err = posix_spawn_file_actions_adddup2(&actions, options.output_fd, 1);
    if (err == 0) err = posix_spawn_file_actions_adddup2(&actions, options.output_fd, 2);
  }
  // quiet has already put standard input on /dev/null, so the second open is skipped.
  if (err == 0 && options.null_input && !options.quiet)
    err = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (err == 0 && options.working_folder_fd >= 0)
    err = posix_spawn_file_actions_addfchdir_np(&actions, options.working_folder_fd);
  else if (err == 0 && !options.working_folder.empty())
    err = posix_spawn_file_actions_addchdir_np(&actions, options.working_folder.c_str());
  // The program starts with no signal blocked and every signal at its
  // default action, whatever the caller blocks or ignores (an ignored signal
  // and the signal mask would otherwise be inherited through exec).
  sigset_t none;
  sigset_t every;
  sigemptyset(&none);
  sigfillset(&every);
  if (err == 0) err = posix_spawnattr_setsigmask(&attr, &none);
  if (err == 0) err = posix_spawnattr_setsigdefault(&attr, &every);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (options.own_session) flags |= POSIX_SPAWN_SETSID;
  if (err == 0) err = posix_spawnattr_setflags(&attr, flags);
  // With no program given, argv[0] is both the file run and the name the program is told it has.
  const char* program = options.program.empty() ? args.front() : options.program.c_str();
  if (err == 0) err = ::posix_spawnp(&result.pid, program, &actions, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  // On failure pid is set back to -1, whatever posix_spawnp left in it.
  if (err != 0) {
    result.pid = -1;
    result.error = err;
  }
  return result;
}

int wait_for_exit(pid_t pid) {
  int status = 0;
  // A waitpid interrupted by a signal is retried; any other error, such as ECHILD for a pid that
  // is not our child, gives -1.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

int start_detached(const std::vector<std::string>& argv, const std::string& working_folder) {
  SpawnOptions options;
  options.working_folder = working_folder;
  options.own_session = true;
  const Spawned started = spawn_program(argv, options);
  if (!started) return started.error;
  // The detached thread makes the only wait for the child, so the child does not linger as a
  // zombie after it ends.
  std::thread([pid = started.pid] { (void)wait_for_exit(pid); }).detach();
  return 0;
}

Spawned start_watched(const std::vector<std::string>& argv, const std::string& working_folder) {
  SpawnOptions options;
  options.working_folder = working_folder;
  options.own_session = true;
  return spawn_program(argv, options);
}

int end_descriptor(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

int exit_status_if_ended(pid_t pid) {
  int status = 0;
  pid_t got = 0;
  do {
    got = ::waitpid(pid, &status, WNOHANG);
  } while (got < 0 && errno == EINTR);
  // With WNOHANG, waitpid gives 0 while the child runs, so anything but the pid itself maps to -1.
  return got == pid ? status : -1;
}

}  // namespace platform

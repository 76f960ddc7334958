/*
 * Starts a program through posix_spawn, without a shell, in the given folder and in a session of
 * its own, and returns without waiting for it. The child gets an empty signal mask, every signal
 * at its default action, and the launcher's environment.
 */
#include "launcher/detached_start.hpp"

#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace launcher {

StartResult DetachedStarter::start_detached(const std::string& program, const std::vector<std::string>& args,
                                            const std::string& folder) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 2);
  // argv[0] is the program path itself; these pointers stay valid only while program and args
  // live, which covers the spawn call.
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  // posix_spawn needs the list to end with a null pointer.
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawnattr_init(&attr);
  ::posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  sigset_t none;
  // Filling the default set also resets signals the launcher ignores, which exec would otherwise
  // pass on to the child.
  sigset_t defaults;
  ::sigemptyset(&none);
  ::sigfillset(&defaults);
  ::posix_spawnattr_setsigmask(&attr, &none);
  ::posix_spawnattr_setsigdefault(&attr, &defaults);
  ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  // rc is the error number itself, not errno, so strerror(rc) gives the reason.
  const int rc = ::posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  ::posix_spawnattr_destroy(&attr);
  ::posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return {false, "Unable to start " + program + ": " + std::strerror(rc)};
  return {true, {}};
}

}  // namespace launcher

#pragma once
// Starting the system's programs: always from an argument list, never
// through a shell. A program name without "/" is looked up in PATH.

#include <sys/types.h>

#include <string>
#include <vector>

namespace platform {

struct SpawnOptions {
  // When not negative, standard output and standard error both go to this
  // descriptor; standard input stays the caller's.
  int output_fd = -1;
  // Standard input, output and error on /dev/null (output_fd is then not used).
  bool quiet = false;
  // Standard input from /dev/null, so that a question the program asks ends
  // at once instead of waiting for an answer nobody can give.
  bool null_input = false;
  // The folder the program starts in; empty: the caller's current folder.
  std::string working_folder;
  // The folder the program starts in, held as a descriptor (an O_PATH one
  // will do); when not negative it is used instead of working_folder, and
  // never looked up by its name again.
  int working_folder_fd = -1;
  // The program file run, when it is not argv[0] (which is then only the
  // name the program is told it has): a name with a "/" in it, a relative
  // one ("./kurvo") taken in the folder the program starts in.
  std::string program;
  // The program gets a session of its own, so that it outlives the caller's terminal.
  bool own_session = false;
};

struct Spawned {
  pid_t pid = -1;
  int error = 0;  // the error number when the program could not be started
  explicit operator bool() const { return error == 0; }
};

// Starts argv[0] with the arguments argv[1..]. An empty list gives EINVAL.
// The program starts with no signal blocked and every signal at its default
// action, whatever the caller has blocked or ignored.
[[nodiscard]] Spawned spawn_program(const std::vector<std::string>& argv, const SpawnOptions& options = {});

// Waits until the process has ended and gives its wait status; -1 when it
// cannot be waited for.
int wait_for_exit(pid_t pid);

// Starts a program that runs on its own (an editor, the launcher): its own
// session, nobody waits for it, and it is reaped when it ends. Gives 0, or
// the error number when it could not be started.
[[nodiscard]] int start_detached(const std::vector<std::string>& argv, const std::string& working_folder = {});

// Starts a program that runs on its own as start_detached does (its own
// session, nobody waits for it), but leaves it to the caller to learn how it
// ended: through end_descriptor, exit_status_if_ended or wait_for_exit. A
// program the caller stops watching is reaped by the system when the caller
// ends.
[[nodiscard]] Spawned start_watched(const std::vector<std::string>& argv, const std::string& working_folder = {});

// A descriptor that becomes readable once the child `pid` has ended (the
// caller closes it); -1 when the system gives none.
[[nodiscard]] int end_descriptor(pid_t pid);

// The wait status of the child `pid` once it has ended, without waiting;
// -1 while it runs (or when it is no child of ours).
[[nodiscard]] int exit_status_if_ended(pid_t pid);

}  // namespace platform

/*
 * Tests starting programs: spawn_program with its options, the error numbers of a start that
 * fails, start_detached, and start_watched with end_descriptor and exit_status_if_ended. It also
 * checks the signal state a started program begins with, and a program found through a folder held
 * as a descriptor. Output is caught through a close-on-exec pipe handed over as output_fd. The
 * test closes its own write end right after the start, so read_to_end returns once the program has
 * ended and its copy is gone.
 */
#include "platform/processes/process.hpp"
#include "platform/tests/read_fd.hpp"
#include "platform/tests/temp_dir.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

using testing_support::TempDir;

// printf repeats its format for each argument, so every argument comes back followed by "|".
// "$HOME", ";" and "*" arriving unchanged shows that no shell read them.
TEST(Spawn, ArgumentsReachTheProgramAsGivenWithoutAShell) {
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  platform::SpawnOptions options;
  options.output_fd = fds[1];
  // Once the program is started the test closes its own write end. While the test still held it,
  // read_to_end would never see the end of the pipe.
  const auto started = platform::spawn_program({"printf", "%s|", "two words", "$HOME", "a;b", "*"}, options);
  ::close(fds[1]);
  ASSERT_TRUE(started) << started.error;
  EXPECT_EQ(testing_support::read_to_end(fds[0]), "two words|$HOME|a;b|*|");
  ::close(fds[0]);
  // wait_for_exit gives the raw wait status, which is read here with the wait macros.
  const int status = platform::wait_for_exit(started.pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// ls writes its complaint about the missing folder to standard error, so finding the name in the
// pipe shows that standard error went with standard output.
TEST(Spawn, StandardErrorGoesWithStandardOutput) {
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  platform::SpawnOptions options;
  options.output_fd = fds[1];
  const auto started = platform::spawn_program({"ls", "/nonexistent-folder-of-kurvo"}, options);
  ::close(fds[1]);
  ASSERT_TRUE(started);
  EXPECT_NE(testing_support::read_to_end(fds[0]).find("nonexistent-folder-of-kurvo"), std::string::npos);
  ::close(fds[0]);
  (void)platform::wait_for_exit(started.pid);
}

// Four failures: an absolute path to nothing, a bare name found nowhere, a script file that is not
// executable, and an empty argument list. Each gives its error number and a pid of -1.
TEST(Spawn, AProgramThatCannotBeStartedGivesItsErrorNumber) {
  TempDir dir;
  dir.write("not-executable", "#!/bin/sh\n");
  struct Case {
    std::vector<std::string> argv;
    int error;
  } cases[] = {
      {{"/nonexistent/kurvo"}, ENOENT},
      {{"kurvo-program-that-is-nowhere"}, ENOENT},
      {{dir.file("not-executable")}, EACCES},
      {{}, EINVAL},
  };
  for (const Case& c : cases) {
    const auto started = platform::spawn_program(c.argv);
    EXPECT_EQ(started.error, c.error) << (c.argv.empty() ? "" : c.argv.front());
    EXPECT_EQ(started.pid, -1);
  }
}

// touch makes a file under a relative name, so it lands in the folder the program started in. The
// wait comes first so the file is there when looked for.
TEST(Spawn, TheProgramStartsInTheGivenFolder) {
  TempDir dir;
  platform::SpawnOptions options;
  options.working_folder = dir.path();
  options.quiet = true;
  const auto started = platform::spawn_program({"touch", "made-here"}, options);
  ASSERT_TRUE(started);
  (void)platform::wait_for_exit(started.pid);
  EXPECT_TRUE(dir.exists("made-here"));
}

TEST(Spawn, ADetachedProgramRunsOnItsOwn) {
  TempDir dir;
  ASSERT_EQ(platform::start_detached({"touch", "detached"}, dir.path()), 0);
  // A detached program is not waited for, so the test polls. It makes up to 30000 tries of 10 ms,
  // 300 seconds at most, and stops as soon as the file appears.
  for (int i = 0; i < 30000 && !dir.exists("detached"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(dir.exists("detached"));
  // start_detached answers with an error number, or 0 when the program started.
  EXPECT_EQ(platform::start_detached({"/nonexistent/editor"}), ENOENT);
}

TEST(Spawn, AWatchedProgramTellsHowItEnded) {
  const auto failing = platform::start_watched({"sh", "-c", "exit 3"});
  ASSERT_TRUE(failing);
  // The end descriptor becomes readable when the program ends. poll waits up to 10000 ms for it,
  // and only then is the exit status read.
  const int fd = platform::end_descriptor(failing.pid);
  ASSERT_GE(fd, 0);
  pollfd ended{fd, POLLIN, 0};
  ASSERT_EQ(::poll(&ended, 1, 10000), 1);  // readable once the program has ended
  ::close(fd);
  const int status = platform::exit_status_if_ended(failing.pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);

  const auto running = platform::start_watched({"sleep", "10"});
  ASSERT_TRUE(running);
  // A program still running gives -1. It is then ended with SIGTERM and reaped, and wait_for_exit
  // shows the signal.
  EXPECT_EQ(platform::exit_status_if_ended(running.pid), -1);
  ::kill(running.pid, SIGTERM);
  EXPECT_TRUE(WIFSIGNALED(platform::wait_for_exit(running.pid)));
  EXPECT_EQ(platform::start_watched({"/nonexistent/viewer"}).error, ENOENT);
}

namespace {

// The mask of a /proc/<pid>/status line such as "SigBlk:\t0000000000000200".
unsigned long long signal_set(const std::string& status, const std::string& name) {
  std::istringstream in(status);
  // Takes the first line that starts with the name and a colon. stoull skips the tab after the
  // colon and reads the mask as hex.
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(name + ":")) return std::stoull(line.substr(name.size() + 1), nullptr, 16);
  // With no such line the failure is recorded and every bit is returned, so the caller's
  // expectation of zero fails as well.
  ADD_FAILURE() << "no " << name << " line in\n" << status;
  return ~0ULL;
}

}  // namespace

// A caller that blocks or ignores signals (a terminal's nohup, a program
// that blocks SIGCHLD for its own reaping) must not hand that to the program
// it starts: a blocked or ignored SIGTERM or SIGINT would outlive the exec.
TEST(Spawn, TheProgramStartsWithNoSignalBlockedOrIgnored) {
  // Blocks SIGUSR1 and SIGTERM in this thread and ignores SIGINT and SIGUSR2. The earlier mask and
  // handlers are saved so they can be put back.
  sigset_t blocked;
  sigset_t before;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR1);
  sigaddset(&blocked, SIGTERM);
  ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &blocked, &before), 0);
  struct sigaction ignore{};
  struct sigaction old_int{};
  struct sigaction old_usr2{};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGINT, &ignore, &old_int), 0);
  ASSERT_EQ(::sigaction(SIGUSR2, &ignore, &old_usr2), 0);

  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  platform::SpawnOptions options;
  options.output_fd = fds[1];
  // cat reads /proc/self/status after the exec, so the masks it prints are those the started
  // program began with.
  const auto started = platform::spawn_program({"cat", "/proc/self/status"}, options);
  ::close(fds[1]);
  ::sigaction(SIGINT, &old_int, nullptr);
  ::sigaction(SIGUSR2, &old_usr2, nullptr);
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  // The mask and handlers were put back first, so a failed assertion here leaves no signal blocked
  // or ignored for the tests that follow.
  ASSERT_TRUE(started) << started.error;
  const std::string status = testing_support::read_to_end(fds[0]);
  ::close(fds[0]);
  (void)platform::wait_for_exit(started.pid);

  // Signal n is bit n-1 of a mask: SIGINT, which is 2, is bit 1, the value 0x2.
  const auto bit = [](int signal) { return 1ULL << (signal - 1); };
  // No signal may be blocked at all. Of the ignored ones, only the two ignored here are checked.
  EXPECT_EQ(signal_set(status, "SigBlk"), 0u);
  EXPECT_EQ(signal_set(status, "SigIgn") & (bit(SIGINT) | bit(SIGUSR2)), 0u);
}

// A program started from a folder held as a descriptor is the one that
// folder holds, and it starts there, however the folder's name is swapped
// after the folder was looked at.
TEST(Spawn, AProgramOfAHeldFolderIsTheOneThatFolderHolds) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("apps"));
  // The script prints the name it was run by and its physical working folder.
  dir.write("apps/prog", "#!/bin/sh\necho \"held $0 $(pwd -P)\"\n");
  ::chmod(dir.file("apps/prog").c_str(), 0755);
  // The apps folder is held by an O_PATH descriptor. It is then renamed to moved, and a new apps
  // folder with a planted script takes its name.
  const int held = ::open(dir.file("apps").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  std::filesystem::rename(dir.file("apps"), dir.file("moved"));
  std::filesystem::create_directory(dir.file("apps"));
  dir.write("apps/prog", "#!/bin/sh\necho planted\n");
  ::chmod(dir.file("apps/prog").c_str(), 0755);

  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  platform::SpawnOptions options;
  options.output_fd = fds[1];
  options.working_folder = dir.file("apps");  // the descriptor wins
  options.working_folder_fd = held;
  // The relative program name is looked up from the held folder. The argument list names the
  // planted path, which the expected output shows is not the one run.
  options.program = "./prog";
  const auto started = platform::spawn_program({dir.file("apps/prog")}, options);
  ::close(fds[1]);
  ::close(held);
  ASSERT_TRUE(started) << started.error;
  // The run printed "held", not "planted", its $0 is "./prog", and its folder is the moved one.
  // canonical resolves links in the temporary path as pwd -P does.
  EXPECT_EQ(testing_support::read_to_end(fds[0]),
            "held ./prog " + std::filesystem::canonical(dir.file("moved")).string() + "\n");
  ::close(fds[0]);
  (void)platform::wait_for_exit(started.pid);
}

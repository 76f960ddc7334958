// The launcher program itself, copied into a scratch folder beside a stand-in
// plot driver that records where and how it was started.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "launcher/plot_driver_start.hpp"
#include "platform/processes/process.hpp"
#include "platform/tests/temp_dir.hpp"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

struct Finished {
  int status = -1;  // exit status, -1 when it did not exit normally
  std::string err;  // what it wrote (to standard error)
};

// Runs a program in `folder`, its output into `err_file`, and waits for it.
Finished run(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
             const std::string& err_file) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  Finished out;
  const int fd = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  platform::SpawnOptions options;
  options.output_fd = fd;
  options.working_folder = folder;
  const platform::Spawned started = platform::spawn_program(argv, options);
  ::close(fd);
  if (started) {
    const int status = platform::wait_for_exit(started.pid);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  out.err = TempDir::read_file(err_file);
  return out;
}

// Waits for `file`, at most five minutes (a limit that only guards a hang).
bool wait_for(const fs::path& file) {
  for (int i = 0; i < 30000; ++i) {
    if (fs::exists(file)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// A scratch plot-system folder with a copy of the launcher, and a folder to start it from.
struct Scratch {
  Scratch() {
    ::setenv("KURVO_NONINTERACTIVE", "1", 1);
    fs::copy_file(OSKALAUNCH_PATH, oska.file("OskaLaunch"));
    elsewhere.write("placeholder", "");
  }
  void add_plot_driver() const { fs::copy_file(FAKE_OSKAPLOT_PATH, oska.file("oskaplot")); }
  void add_path_table() const { oska.write("PLPTHNAM.INI", "/w/\n/p/\n" + oska.path() + "\n"); }
  Finished launch(const std::vector<std::string>& args) const {
    return run(oska.file("OskaLaunch"), args, elsewhere.path(), elsewhere.file("stderr.txt"));
  }
  TempDir oska;
  TempDir elsewhere;
};

}  // namespace

TEST(LauncherProgram, StartsThePlotDriverInItsOwnFolderWithItsArgumentsAndDoesNotWait) {
  const struct {
    std::vector<std::string> args;
    std::string record_tail;
  } cases[] = {
      {{"kpJOB1", "1"}, "2\nkpJOB1\n1\n"},
      {{}, "0\n"},
      // Qt's options go with the line: the plot driver opens where the
      // launcher would, and takes them as its own Qt takes them.
      {{"-platform", "xcb", "kpJOB1", "1"}, "4\n-platform\nxcb\nkpJOB1\n1\n"},
  };
  for (const auto& c : cases) {
    Scratch scratch;
    scratch.add_plot_driver();
    scratch.add_path_table();
    const Finished done = scratch.launch(c.args);
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(done.err, "");

    // The launcher has ended while the plot driver still waits for its release.
    ASSERT_TRUE(wait_for(scratch.oska.file("oskaplot.record")));
    EXPECT_FALSE(scratch.oska.exists("oskaplot.done"));
    const std::string folder = fs::path(scratch.oska.path()).parent_path().string();
    EXPECT_EQ(scratch.oska.read("oskaplot.record"), folder + "\n" + c.record_tail);

    scratch.oska.write("oskaplot.release", "");
    EXPECT_TRUE(wait_for(scratch.oska.file("oskaplot.done")));
  }
}

// What stops the launch is said on standard error (no display), and nothing
// is started or written.
TEST(LauncherProgram, WithoutThePlotDriverOrTheTableSaysSoAndStartsNothing) {
  const struct {
    bool driver, table;
    std::string err;
  } cases[] = {
      {false, true, "OSKA: Unable to find 'oskaplot'\n"},
      {true, false, "Error: Error :  Initialisation file does not exist.\n"},
  };
  for (const auto& c : cases) {
    Scratch scratch;
    if (c.driver) scratch.add_plot_driver();
    if (c.table) scratch.add_path_table();
    const Finished done = scratch.launch({"kpJOB1", "1"});
    EXPECT_NE(done.status, 0);
    EXPECT_EQ(done.err, c.err);
    EXPECT_EQ(scratch.oska.exists("PLPTHNAM.INI"), c.table);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(scratch.oska.exists("oskaplot.record"));
  }
}

// Under ulimit -f 0 its message to a file cannot be written: the launcher
// still ends with its failure status, not killed by the signal.
TEST(LauncherProgram, AFileSizeLimitEndsTheRunWithItsFailureStatus) {
  Scratch scratch;
  scratch.add_plot_driver();
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const struct rlimit none {0, 0};
    if (::setrlimit(RLIMIT_FSIZE, &none) != 0) ::_exit(120);
    const Finished done = scratch.launch({"kpJOB1", "1"});
    ::_exit(done.status < 0 ? 121 : done.status);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "121: ended by a signal";
}

TEST(DetachedStarter, ProgramThatCannotRunIsReportedWithTheSystemsReason) {
  TempDir dir;
  dir.write("not-a-program", "plain text\n");
  fs::permissions(dir.file("not-a-program"), fs::perms::owner_read | fs::perms::owner_write);
  launcher::DetachedStarter starter;
  const auto started = starter.start_detached(dir.file("not-a-program"), {}, dir.path());
  EXPECT_FALSE(started.ok);
  EXPECT_EQ(started.error, "Unable to start " + dir.file("not-a-program") + ": Permission denied");
}

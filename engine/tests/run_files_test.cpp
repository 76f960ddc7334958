// No run may corrupt or silently lose another's files: the kurvo program run
// beside another run, killed in the middle of its output, or on a disk that
// fills up.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine_services.hpp"
#include "engine/tests/engine_support.hpp"
#include "platform/files/record_file.hpp"
#include "platform/tests/unprivileged.hpp"
#include "platform/tests/file_locks.hpp"

using namespace engine_test;
using testing_support::count_of;

namespace {

// kurvo started in `dir` with its arguments; the screen goes to screen.txt
// and the console is a pipe the test writes to.
class Kurvo {
 public:
  Kurvo(const TempDir& dir, std::vector<std::string> arguments, const std::string& screen = "screen.txt") {
    int fds[2];
    if (::pipe(fds) != 0) return;
    std::vector<std::string> args{KURVO_BIN_DIR "/kurvo"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string folder = dir.path();
    const std::string screen_path = dir.file(screen);
    const std::string apps = "KURVO_APPS_DIR=" + dir.file("fixed-folder");
    pid_ = ::fork();
    if (pid_ == 0) {
      // The signals that end a run reach it as they do from a terminal, even
      // when the tests were started in the background with them ignored.
      for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) ::signal(signal_number, SIG_DFL);
      ::dup2(fds[0], 0);
      ::close(fds[0]);
      ::close(fds[1]);
      const int out = ::open(screen_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out, 1);
      ::dup2(out, 2);
      if (::chdir(folder.c_str()) != 0) ::_exit(126);
      ::putenv(const_cast<char*>(apps.c_str()));
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(fds[0]);
    console_ = fds[1];
  }
  ~Kurvo() {
    if (pid_ > 0 && !waited_) {
      ::kill(pid_, SIGKILL);
      (void)wait();
    }
    if (console_ >= 0) ::close(console_);
  }

  void type(const std::string& lines) const { (void)!::write(console_, lines.data(), lines.size()); }
  void end_of_input() {
    ::close(console_);
    console_ = -1;
  }
  void kill(int signal_number = SIGKILL) const { ::kill(pid_, signal_number); }
  // The exit code, or -1 when the process did not exit by itself.
  int wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    waited_ = true;
    signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The signal that ended the process (0 when it exited).
  [[nodiscard]] int ended_by() const { return signal_; }

 private:
  pid_t pid_ = -1;
  int console_ = -1;
  bool waited_ = false;
  int signal_ = 0;
};

// Waits for `ready`, at most five minutes (a limit that only guards a hang).
bool wait_for(const std::function<bool()>& ready) {
  for (int i = 0; i < 30000; ++i) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return ready();
}

const auto files_of = TempDir::files_in;

// The files of `before` as they are now.
std::map<std::string, std::string> now_of(const std::string& folder, const std::map<std::string, std::string>& before) {
  std::map<std::string, std::string> now;
  for (const auto& [name, bytes] : before)
    if (std::filesystem::exists(folder + name)) now[name] = TempDir::read_file(folder + name);
  return now;
}

// A job that draws the swept path of one vehicle into `output`, `plots` times over.
std::string drawing_job(const std::string& title, const std::string& output, const std::string& vehicle,
                        int plots = 1) {
  std::string job = "$JOB " + title + "\nPLOT/FILE " + output + "\nSCALE 500\nPLOTTER/SIZE 840 594\n"
                    "STANDARD/VEHICLE " + vehicle + "\nSTEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 10\n";
  for (int i = 0; i < plots; ++i) job += "PLOT/SWEPT/PATH\n";
  return job;
}

// A folder for kurvo with a plot folder in its path table.
void prepare_with_plots(const TempDir& dir) {
  prepare(dir);
  for (const char* folder : {"plots", "sys"}) std::filesystem::create_directory(dir.file(folder));
  dir.write("PLPTHNAM.INI", dir.file("work/") + "\n" + dir.file("plots/") + "\n" + dir.file("sys/") + "\n");
}

// Runs a job file to its end; returns the exit code.
int run_to_end(const TempDir& dir, const std::string& job, const std::string& name = "j.dat",
               const std::string& listing = "l.out", const std::string& status = "s.end") {
  dir.write(name, job + "$END\n");
  Kurvo kurvo(dir, {"-I" + name, "-O" + listing, "-X" + status}, name + ".screen");
  kurvo.end_of_input();
  return kurvo.wait();
}

}  // namespace

TEST(RunFiles, ARunWhoseWorkFileIsHeldEndsAtStartUpAndTouchesNothing) {
  TempDir dir;
  prepare(dir);
  dir.write("work/KURVO.WRK", "the records of the run going on");
  dir.write("l.out", "the listing of an earlier run\n");
  platform::RecordFile other_run;
  ASSERT_TRUE(other_run.open_held(dir.file("work/KURVO.WRK"), platform::Form::Binary));

  EXPECT_EQ(run_to_end(dir, drawing_job("Held", "HELD.DXF", "SU")), 255);
  // Whose process holds it, as a wait for a lock names it: this test's.
  const passwd* me = ::getpwuid(::geteuid());
  ASSERT_NE(me, nullptr);
  const std::string message = "KPINIT: UNABLE TO OPEN WORK FILE " + dir.file("work/KURVO.WRK") +
                              ": in use by another run (" + me->pw_name + "'s, held by process " +
                              std::to_string(::getpid()) + ")";
  EXPECT_NE(dir.read("j.dat.screen").find(message + "\nRUN ABANDONED\n"), std::string::npos) << dir.read("j.dat.screen");
  EXPECT_EQ(dir.read("s.end"), "  -1\n" + message + "\n");
  EXPECT_EQ(dir.read("work/KURVO.WRK"), "the records of the run going on");
  EXPECT_EQ(dir.read("l.out"), "the listing of an earlier run\n");
  EXPECT_FALSE(dir.exists("HELD.DXF"));
}

// No output of a run names a work file that a run holds: not the status
// file of a run that finds the folder's work file held (which would remove
// it at its start and let a third run work beside the first), nor the
// listing of a run that holds it itself.
TEST(RunFiles, NoOutputNamesAWorkFileThatARunHolds) {
  const struct {
    const char* what;
    bool other_run;  // another run holds the work file
    const char* listing;
    const char* status;
    std::string said;
  } cases[] = {
      {"the status file, the work file of a run going on", true, "l.out", "work/KURVO.WRK",
       "KPINIT: UNABLE TO REMOVE EARLIER EXIT STATUS FILE work/KURVO.WRK: Is held by a run as its work file"},
      {"the listing, the run's own work file", false, "work/KURVO.WRK", "s.end",
       "KPINIT: UNABLE TO OPEN OUTPUT FILE work/KURVO.WRK: Is held by a run as its work file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    prepare(dir);
    dir.write("work/KURVO.WRK", "the records of the run going on");
    platform::RecordFile other_run;
    if (c.other_run) {
      ASSERT_TRUE(other_run.open_held(dir.file("work/KURVO.WRK"), platform::Form::Binary).ok);
    }
    EXPECT_EQ(run_to_end(dir, drawing_job("Held", "HELD.DXF", "SU"), "j.dat", c.listing, c.status), 255);
    EXPECT_NE(dir.read("j.dat.screen").find(c.said), std::string::npos) << dir.read("j.dat.screen");
    if (c.other_run) {
      EXPECT_EQ(dir.read("work/KURVO.WRK"), "the records of the run going on");
      EXPECT_EQ(testing_support::other_process_locking(dir.file("work/KURVO.WRK")), testing_support::OtherProcess::ShutOut)
          << "the name still names the file the run holds";
    }
    EXPECT_FALSE(dir.exists("HELD.DXF"));
  }
}

// A run that a failure nothing foresaw stops (memory that runs out while it
// computes) is abandoned like any other, and its work file goes with it.
TEST(RunFiles, ARunStoppedWhenMemoryRunsOutRemovesItsWorkFile) {
  struct Computation : engine::WaitingServices {
    const TempDir* dir = nullptr;
    bool work_file_seen = false;
    void SWPATH(engine::Engine&, bool) override {
      work_file_seen = dir->exists("work/KURVO.WRK");
      throw std::bad_alloc();
    }
  };
  TempDir dir;
  prepare(dir);
  Computation computation;
  computation.dir = &dir;
  dir.write("j.dat", "$JOB Out of memory\nSTANDARD/VEHICLE SU\nSTEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 10\n"
                     "PRINT\n$END\n");
  const Ran ran = run_kurvo(dir, {"-Ij.dat", "-Ol.out", "-Xs.end"}, {}, &computation);
  EXPECT_EQ(ran.result.exit_code, 255) << ran.screen;
  EXPECT_EQ(dir.read("s.end"), "  -1\nKURVO: RUN STOPPED BY AN UNEXPECTED ERROR: std::bad_alloc\n");
  EXPECT_TRUE(computation.work_file_seen);
  EXPECT_FALSE(dir.exists("work/KURVO.WRK"));
}

// A work file that another user's run left in a shared work folder (root's,
// readable by all or by root alone) is taken over by this user's run
// (nobody's), which then ends normally and removes it. Where the folder does
// not let this user remove it (the sticky bit, as /tmp has), the run is
// abandoned naming the file, whose it is and who may remove it.
TEST(RunFiles, AWorkFileAnotherUsersRunLeftIsTakenOverOrItsOwnerNamed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to leave a file of another user's";
  const struct {
    const char* what;
    mode_t folder_mode;
    mode_t file_mode;
    int exit_code;
    std::string status;  // {work} stands for the work file's name
  } cases[] = {
      {"a shared folder", 0777, 0644, 0, "   0\nKURVO: END OF RUN\n"},
      // Whether a run holds it cannot be told: it counts as held.
      {"a shared folder, a file this user may not read", 0777, 0600, 255,
       "  -1\nKPINIT: UNABLE TO OPEN WORK FILE {work}: in use by another run; the file is root's: root may delete it "
       "when no run of theirs is going, or KURVO.INI may name a work folder of your own\n"},
      {"a shared folder with the sticky bit", 01777, 0644, 255,
       "  -1\nKPINIT: UNABLE TO OPEN WORK FILE {work}: Permission denied; the file is root's: root may delete it "
       "when no run of theirs is going, or KURVO.INI may name a work folder of your own\n"},
      {"a shared folder with the sticky bit, another user's folder", 01777, 0644, 255,
       "  -1\nKPINIT: UNABLE TO OPEN WORK FILE {work}: Permission denied; the file is root's: root or 4242 (the "
       "folder's owner) may delete it when no run of theirs is going, or KURVO.INI may name a work folder of your "
       "own\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string work = testing_support::share_folder_with_file(dir.path(), c.folder_mode, "KURVO.WRK", c.file_mode, "run");
    if (std::string(c.what).ends_with("another user's folder")) {
      ASSERT_EQ(::chown(dir.file("shared").c_str(), 4242, 4242), 0);
      ASSERT_EQ(::chmod(dir.file("shared").c_str(), c.folder_mode), 0);
    }
    std::string ini = kurvo_ini(dir);
    ini.replace(ini.find(dir.path() + "work/"), (dir.path() + "work/").size(), dir.file("shared/"));
    dir.write("run/KURVO.INI", ini);
    dir.write("run/j.dat", "$JOB Shared\n$END\n");
    const std::string line = "cd '" + dir.file("run") + "' && '" KURVO_BIN_DIR "/kurvo' -Ij.dat -Ol.out -Xs.end "
                             "</dev/null >screen.txt 2>&1";
    const int exit_code = testing_support::run_unprivileged(dir.file("run"), [&] {
      const int status = std::system(line.c_str());
      return WIFEXITED(status) ? WEXITSTATUS(status) : 254;
    });
    EXPECT_EQ(exit_code, c.exit_code) << dir.read("run/screen.txt");
    std::string status = c.status;
    if (status.find("{work}") != std::string::npos) status.replace(status.find("{work}"), 6, work);
    EXPECT_EQ(dir.read("run/s.end"), status);
    EXPECT_EQ(dir.exists("shared/KURVO.WRK"), c.exit_code != 0);
  }
}

TEST(RunFiles, TwoRunsStartedTogetherNeverMixTheirVehicles) {
  TempDir dir;
  prepare(dir);
  ASSERT_EQ(run_to_end(dir, drawing_job("Run A", "A.DXF", "SU"), "a.dat", "a.out", "a.end"), 0);
  ASSERT_EQ(run_to_end(dir, drawing_job("Run B", "B.DXF", "WB-15"), "b.dat", "b.out", "b.end"), 0);
  const std::string alone_a = dir.read("A.DXF");
  const std::string alone_b = dir.read("B.DXF");
  ASSERT_NE(alone_a, alone_b);

  for (int attempt = 0; attempt < 5; ++attempt) {
    std::filesystem::remove(dir.file("A.DXF"));
    std::filesystem::remove(dir.file("B.DXF"));
    Kurvo a(dir, {"-Ia.dat", "-Oa.out", "-Xa.end"}, "a.screen");
    Kurvo b(dir, {"-Ib.dat", "-Ob.out", "-Xb.end"}, "b.screen");
    a.end_of_input();
    b.end_of_input();
    const int code[2] = {a.wait(), b.wait()};
    const std::string dxf[2] = {"A.DXF", "B.DXF"};
    const std::string alone[2] = {alone_a, alone_b};
    const std::string screen[2] = {"a.screen", "b.screen"};
    EXPECT_TRUE(code[0] == 0 || code[1] == 0) << "one of the two runs always ends normally";
    for (int i = 0; i < 2; ++i) {
      if (code[i] == 0) {
        EXPECT_EQ(dir.read(dxf[i]), alone[i]) << dxf[i] << " holds what the job alone draws";
      } else {
        EXPECT_EQ(code[i], 255);
        EXPECT_NE(dir.read(screen[i]).find("KPINIT: UNABLE TO OPEN WORK FILE " + dir.file("work/KURVO.WRK") +
                                           ": in use by another run"),
                  std::string::npos)
            << dir.read(screen[i]);
        EXPECT_FALSE(dir.exists(dxf[i]));
      }
    }
  }
}

// A run of commands typed at the console, killed once it has done them all
// and waits for the next: its output file is open and half written.
void kill_waiting_run(const TempDir& dir, const std::string& commands) {
  Kurvo kurvo(dir, {"-K", "-Ol.out", "-Xs.end"});
  kurvo.type(commands);
  const size_t prompts = count_of(commands, "\n") + 1;
  ASSERT_TRUE(wait_for([&] { return count_of(dir.read("screen.txt"), "ENTER CMD: ") >= prompts; }))
      << dir.read("screen.txt");
  kurvo.kill();
  EXPECT_EQ(kurvo.wait(), -1);
}

TEST(RunFiles, ARunKilledWhileWritingADxfLeavesThePreviousDxfListingAndNoStatus) {
  TempDir dir;
  prepare(dir);
  ASSERT_EQ(run_to_end(dir, drawing_job("Earlier", "BIG.DXF", "WB-15")), 0);
  const std::string previous_dxf = dir.read("BIG.DXF");
  const std::string previous_listing = dir.read("l.out");
  ASSERT_EQ(dir.read("s.end"), "   0\nKURVO: END OF RUN\n");

  kill_waiting_run(dir, drawing_job("Killed", "BIG.DXF", "WB-15", 6) + "PRINT\n");
  EXPECT_EQ(dir.read("BIG.DXF"), previous_dxf);
  EXPECT_EQ(dir.read("l.out"), previous_listing);
  EXPECT_FALSE(dir.exists("s.end")) << "no success of the earlier run is left behind";
}

TEST(RunFiles, ARunKilledWhileWritingAPlotFileSetLeavesThePreviousSet) {
  TempDir dir;
  prepare_with_plots(dir);
  ASSERT_EQ(run_to_end(dir, drawing_job("Earlier", "BIG", "WB-15", 2)), 0);
  const auto previous_set = files_of(dir.file("plots/"));
  ASSERT_EQ(previous_set.size(), 5u) << "header, index, two area files and the lock";

  kill_waiting_run(dir, drawing_job("Killed", "BIG", "SU", 3));
  EXPECT_EQ(now_of(dir.file("plots/"), previous_set), previous_set);
  EXPECT_FALSE(dir.exists("s.end"));
}

// The set KPRACE in `plots` as a reader sees it: every file but its lock,
// with the header's date and time left out.
std::map<std::string, std::string> race_set(const std::string& plots) {
  std::map<std::string, std::string> set = files_of(plots);
  set.erase("KPRACE.LCK");
  if (set.count("KPRACE.HDR") != 0) set["KPRACE.HDR"].resize(100);
  return set;
}

TEST(RunFiles, TwoRunsWritingOneSetLeaveTheWholeSetOfOneOfThem) {
  // Two runs from folders of their own whose path tables name one plot folder.
  TempDir a, b;
  prepare_with_plots(a);
  prepare(b);
  b.write("PLPTHNAM.INI", b.file("work/") + "\n" + a.file("plots/") + "\n" + a.file("sys/") + "\n");
  const std::string job_a = drawing_job("Run A", "RACE", "SU", 3) + "$END\n";
  const std::string job_b = drawing_job("Run B", "RACE", "WB-15", 2) + "$END\n";
  a.write("j.dat", job_a);
  b.write("j.dat", job_b);
  const std::string plots = a.file("plots/");
  ASSERT_EQ(run_to_end(a, drawing_job("Run A", "RACE", "SU", 3)), 0);
  const auto alone_a = race_set(plots);
  std::filesystem::remove_all(plots);
  std::filesystem::create_directory(plots);
  ASSERT_EQ(run_to_end(b, drawing_job("Run B", "RACE", "WB-15", 2)), 0);
  const auto alone_b = race_set(plots);
  ASSERT_EQ(alone_a.size(), 5u);
  ASSERT_EQ(alone_b.size(), 4u);

  for (int attempt = 0; attempt < 6; ++attempt) {
    Kurvo run_a(a, {"-Ij.dat", "-Ol.out", "-Xs.end"}, "a.screen");
    Kurvo run_b(b, {"-Ij.dat", "-Ol.out", "-Xs.end"}, "b.screen");
    run_a.end_of_input();
    run_b.end_of_input();
    EXPECT_EQ(run_a.wait(), 0) << a.read("a.screen");
    EXPECT_EQ(run_b.wait(), 0) << b.read("b.screen");
    const auto set = race_set(plots);
    EXPECT_TRUE(set == alone_a || set == alone_b) << "attempt " << attempt << ": a set of " << set.size()
                                                  << " files mixed from both runs";
  }
}

// The names of a folder's files that are temporary files of a safe write.
std::vector<std::string> temporaries_in(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& [name, bytes] : files_of(folder))
    if (name.find(".tmp") != std::string::npos) found.push_back(name);
  return found;
}

TEST(RunFiles, ASignalRemovesTheRunsTemporaryFilesAndEndsItAsTheSignalAsks) {
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    TempDir dir;
    prepare(dir);
    ASSERT_EQ(run_to_end(dir, drawing_job("Earlier", "BIG.DXF", "WB-15")), 0);
    const std::string previous_dxf = dir.read("BIG.DXF");
    const std::string previous_listing = dir.read("l.out");

    Kurvo kurvo(dir, {"-K", "-Ol.out", "-Xs.end"});
    const std::string commands = drawing_job("Stopped", "BIG.DXF", "WB-15", 2);
    kurvo.type(commands);
    const size_t prompts = count_of(commands, "\n") + 1;
    ASSERT_TRUE(wait_for([&] { return count_of(dir.read("screen.txt"), "ENTER CMD: ") >= prompts; }))
        << dir.read("screen.txt");
    ASSERT_EQ(temporaries_in(dir.path()).size(), 0u) << "the listing and the drawing being written are under no name";
    kurvo.kill(signal_number);
    EXPECT_EQ(kurvo.wait(), -1);
    EXPECT_EQ(kurvo.ended_by(), signal_number);
    EXPECT_EQ(temporaries_in(dir.path()), std::vector<std::string>{}) << strsignal(signal_number);
    EXPECT_EQ(dir.read("BIG.DXF"), previous_dxf);
    EXPECT_EQ(dir.read("l.out"), previous_listing);
    EXPECT_FALSE(dir.exists("s.end"));
    EXPECT_FALSE(dir.exists("work/KURVO.WRK")) << "the work file outlives the run";
  }
}

// A small file system of its own, mounted for one test (this needs root).
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& folder) : folder_(folder) {
    std::filesystem::create_directory(folder);
    mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  [[nodiscard]] bool mounted() const { return mounted_; }
  // Fills the disk up to `free_bytes` with a file of its own.
  void fill(long free_bytes) const {
    const std::string filler = folder_ + "/.filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string block(4096, 'x');
    long written = 0;
    for (ssize_t n; (n = ::write(fd, block.data(), block.size())) > 0;) written += n;
    (void)!::ftruncate(fd, written - free_bytes);
    ::close(fd);
  }

 private:
  std::string folder_;
  bool mounted_ = false;
};

TEST(RunFiles, AFullDiskEndsTheRunAsAbandonedAndKeepsThePreviousFiles) {
  const struct {
    const char* what;
    std::string output;
    std::string message;
  } cases[] = {
      {"DXF folder", "full/FULL.DXF", "UNABLE TO WRITE OUTPUT FILE "},
      {"plot folder", "FULL", "PLOTWR ERROR:   3 "},
  };
  for (const auto& c : cases) {
    TempDir dir;
    prepare_with_plots(dir);
    const SmallDisk disk(dir.file("full"));
    if (!disk.mounted()) GTEST_SKIP() << "no small file system can be mounted here";
    // The plot folder is on the small disk.
    dir.write("PLPTHNAM.INI", dir.file("work/") + "\n" + dir.file("full/") + "\n" + dir.file("sys/") + "\n");
    ASSERT_EQ(run_to_end(dir, drawing_job("Earlier", c.output, "SU")), 0) << c.what;
    disk.fill(4096);
    const auto previous = files_of(dir.file("full/"));

    EXPECT_EQ(run_to_end(dir, drawing_job("Full", c.output, "WB-15", 2)), 255) << c.what << "\n"
                                                                               << dir.read("j.dat.screen");
    const std::string status = dir.read("s.end");
    EXPECT_TRUE(status.starts_with("  -1\n" + c.message)) << c.what << ": " << status;
    EXPECT_TRUE(status.ends_with("No space left on device\n")) << c.what << ": the cause is told: " << status;
    EXPECT_EQ(files_of(dir.file("full/")), previous) << c.what << ": the previous files as they were, nothing else";
  }
}

// A set that cannot be put in place ends the run: the screen says why once,
// as the end of the run, followed by its abandonment.
TEST(RunFiles, ASetThatCannotBePutInPlaceIsSaidOnceOnTheScreen) {
  TempDir dir;
  prepare_with_plots(dir);
  std::filesystem::create_directory(dir.file("plots/KPLOCKD.LCK"));
  EXPECT_EQ(run_to_end(dir, drawing_job("Locked", "LOCKD", "SU")), 255);
  const std::string screen = dir.read("j.dat.screen");
  const std::string said =
      "PLOTWR ERROR:   3 CLOS cannot lock " + dir.file("plots/KPLOCKD.LCK") + ": Is a directory";
  const std::size_t at = screen.find(said);
  ASSERT_NE(at, std::string::npos) << screen;
  EXPECT_EQ(screen.find(said, at + 1), std::string::npos) << "said twice:\n" << screen;
  EXPECT_NE(screen.find(said + "\nRUN ABANDONED\n"), std::string::npos) << screen;
  EXPECT_NE(dir.read("l.out").find(said), std::string::npos) << "the listing says it too";
}

TEST(RunFiles, ANameWithAControlCharacterIsRefused) {
  TempDir dir;
  prepare_with_plots(dir);
  const auto nothing_new = [&dir] {
    return files_of(dir.path()).count("A") == 0 && files_of(dir.file("plots/")).empty();
  };

  // A CAD file that cannot be opened ends the run.
  engine::EngineServices services;  // the jobs open their files
  const Job cad = run_job(dir, "$JOB Names\n" + std::string("PLOT/FILE A\0B.DXF\n", 18) + "$END\n", &services);
  EXPECT_EQ(cad.ran.result.exit_code, 255);
  const std::string message = "POPEN: UNABLE TO OPEN OUTPUT FILE " + dir.path() + "A B.DXF: Invalid argument";
  EXPECT_NE(cad.ran.listing.find("\n" + message + "\nRUN ABANDONED"), std::string::npos) << cad.ran.listing;
  EXPECT_EQ(dir.read("s.end"), "  -1\n" + message + "\n");
  EXPECT_TRUE(nothing_new());

  // A set name that cannot be used leaves the output closed, uncounted.
  const Job set = run_job(dir, "$JOB Names\n" + std::string("PLOT/FILE S\0X\n", 14) + "$END\n", &services);
  EXPECT_EQ(set.ran.result.exit_code, 0);
  EXPECT_NE(set.ran.listing.find("\nERROR: INVALID PLOT FILE NAME S X: A BLANK, ?, / OR \\ OR A CONTROL CHARACTER IN A PLOT-FILE SET NAME\n"), std::string::npos) << set.ran.listing;
  EXPECT_TRUE(nothing_new());

  // A layer is refused as a layer with blanks is in a script, and counted.
  const Job layer = run_job(dir, "$JOB Names\nPLOT/FILE L.DXF MY\x01LAYER\n$END\n", &services);
  EXPECT_EQ(layer.ran.result.exit_code, 1);
  EXPECT_NE(layer.ran.listing.find("\nERROR: LAYER NAME WITH CONTROL CHARACTERS NOT ALLOWED\n"), std::string::npos)
      << layer.ran.listing;
  EXPECT_FALSE(dir.exists("L.DXF"));
}

TEST(RunFiles, ControlCharactersInTitlesLabelsAndIdentsReachTheDrawingAsBlanks) {
  TempDir dir;
  prepare(dir);
  std::string library = dir.read("VEHICLES.STD");
  const std::string ident = "SINGLE-UNIT TRUCK SU";
  ASSERT_NE(library.find(ident), std::string::npos);
  library.replace(library.find(ident), ident.size(), "SINGLE-UNIT\x1bTRUCK\x7fSU");
  dir.write("VEHICLES.STD", library);
  engine::EngineServices services;  // the job opens its drawing file
  const Job job = run_job(dir, "$JOB Bus\x01stop\nPLOT/FILE T.DXF\nSCALE 500\nPLOTTER/SIZE 840 594\n"
                               "STANDARD/VEHICLE SU\n"
                               "STEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 10\nPLOT/SWEPT/PATH\n"
                               "PLOT/LABEL Second\tlabel\x02text\nPLOT/SWEPT/PATH\n$END\n",
                          &services);
  ASSERT_EQ(job.ran.result.exit_code, 0) << job.ran.listing;
  const std::string dxf = dir.read("T.DXF");
  for (const char* shown : {"Bus stop", "SINGLE-UNIT TRUCK SU", "Second label text"})
    EXPECT_NE(dxf.find(shown), std::string::npos) << shown;
  for (const char c : dxf) {
    const auto u = static_cast<unsigned char>(c);
    ASSERT_TRUE(c == '\n' || (u >= 0x20 && u != 0x7F)) << "control character " << int(u) << " in the DXF";
  }
}

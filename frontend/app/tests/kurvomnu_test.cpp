// Kurvomnu started as a user starts it, without a display, from a scratch
// installation folder of its own.

#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/instance_lock.hpp"
#include "platform/tests/captured_run.hpp"
#include "platform/tests/folder_events.hpp"
#include "platform/tests/read_fd.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/unprivileged.hpp"

using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

using Result = testing_support::CapturedRun;

// An installation folder holding a copy of Kurvomnu, the engine's standard
// vehicles and the plot system's folder; home, lock and fixed folders in the
// same scratch folder.
struct Installation {
  TempDir dir;
  Installation() {
    fs::create_directories(dir.file("install/OSKA"));
    fs::copy_file(KURVOMNU, dir.file("install/Kurvomnu"));
    fs::copy_file(KURVO_BIN_DIR "/VEHICLES.STD", dir.file("install/VEHICLES.STD"));
    fs::create_directories(dir.file("home"));
    fs::create_directories(dir.file("run"));
    ::setenv("HOME", dir.file("home").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", dir.file("run").c_str(), 1);
    ::setenv("KURVO_APPS_DIR", dir.file("apps").c_str(), 1);
    ::setenv("KURVO_NONINTERACTIVE", "1", 1);
  }

  Result start(const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv{dir.file("install/Kurvomnu")};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return testing_support::run_captured(argv, dir.path());
  }
};

// Everything of a user's folders as it stands: each entry's kind, mode,
// owner, size and times of change (a write or a change of its mode or owner
// moves them).
std::map<std::string, std::string> snapshot(const std::vector<std::string>& folders) {
  std::map<std::string, std::string> state;
  for (const std::string& folder : folders) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      struct stat st{};
      if (::lstat(entry.path().c_str(), &st) != 0) continue;
      state[entry.path().string()] = std::to_string(st.st_mode) + " " + std::to_string(st.st_uid) + " " +
                                     std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                                     std::to_string(st.st_mtim.tv_nsec) + " " + std::to_string(st.st_ctim.tv_sec) +
                                     "." + std::to_string(st.st_ctim.tv_nsec);
    }
  }
  return state;
}

// Every file opened, read, changed, made or removed in the folders watched
// ("folder/name mask"), the folders themselves left aside, and so are the
// reads of the programs named (started from there).
class FolderWatch {
 public:
  explicit FolderWatch(const std::vector<std::string>& folders)
      : events_(folders, IN_OPEN | IN_ACCESS | IN_MODIFY | IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVE,
                IN_NONBLOCK | IN_CLOEXEC) {}

  [[nodiscard]] std::vector<std::string> events(const std::vector<std::string>& programs) const {
    const std::string bytes = testing_support::read_to_end(events_.fd());
    std::vector<std::string> seen;
    for (std::size_t at = 0; at + sizeof(inotify_event) <= bytes.size();) {
      inotify_event event{};
      std::memcpy(&event, bytes.data() + at, sizeof event);
      const std::string name = event.len > 0 ? std::string(bytes.c_str() + at + sizeof event) : std::string();
      at += sizeof event + event.len;
      if (name.empty()) continue;
      const bool read_only = (event.mask & ~static_cast<std::uint32_t>(IN_OPEN | IN_ACCESS)) == 0;
      if (read_only && std::find(programs.begin(), programs.end(), name) != programs.end()) continue;
      seen.push_back(events_.folder_of(event.wd) + "/" + name + " " + std::to_string(event.mask));
    }
    return seen;
  }
  [[nodiscard]] bool watching() const { return events_.watching(); }
  [[nodiscard]] const std::string& why_not() const { return events_.why_not(); }

 private:
  testing_support::FolderEvents events_;
};

// A job that draws a swept path into the data folder.
constexpr const char* kTurnJob =
    "$JOB turn\nPLOT/FILE TURN.DXF\nSTANDARD/VEHICLE SU\nSTEERING/PATH 1 R 0.6\n"
    "STEERING/SEGMENT 15 90 10\nPLOT/SWEPT/PATH\n$END\n";

}  // namespace

TEST(Kurvomnu, StartWithoutDisplayWritesTheSettingsAndOpensNoWindow) {
  Installation i;
  const Result r = i.start({});
  // Nothing that was asked could be done without a window.
  EXPECT_EQ(r.exit_code, 1) << r.output;
  const std::string data = i.dir.file("home/Kurvo");
  EXPECT_NE(r.output.find("Kurvo: initialise file settings.\n  Using default user data folder:\n  " + data + "\n"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("the main window does not open"), std::string::npos) << r.output;
  for (const char* made : {"install/KURVO.INI", "install/PLPTHNAM.INI", "install/OSKA/PLPTHNAM.INI",
                           "install/KPMENU.INI", "home/Kurvo/WORK", "home/Kurvo/PLOT", "home/Kurvo/VEHICLES.CUS"})
    EXPECT_TRUE(i.dir.exists(made)) << made;

  // The next start finds its settings: no first-start message.
  const Result again = i.start({"  "});
  EXPECT_EQ(again.output.find("initialise"), std::string::npos) << again.output;
}

// The lock is held in the test's own runtime folder, as a running Kurvomnu
// holds it. The engine mode ends as a run of the engine that could not start
// does (255), the other starts with 1.
TEST(Kurvomnu, SecondInstanceIsRefusedAndWritesNothing) {
  Installation i;
  platform::InstanceLock first("kurvomnu");
  ASSERT_TRUE(first.result().ok);
  ASSERT_EQ(first.path(), i.dir.file("run/kurvomnu.lock"));
  const struct {
    std::vector<std::string> arguments;
    int exit_code;
  } cases[] = {
      {{"-s", i.dir.file("r.txt")}, 1},
      {{"-I" + i.dir.file("job.dat"), "-O" + i.dir.file("r.txt"), "-X" + i.dir.file("r.end")}, 255},
      {{"-ijob.dat"}, 255},
      {{}, 1},
  };
  for (const auto& c : cases) {
    const Result r = i.start(c.arguments);
    EXPECT_EQ(r.output, "Kurvo - Previous Instance\n  Kurvo is already running.\n");
    EXPECT_EQ(r.exit_code, c.exit_code) << (c.arguments.empty() ? "" : c.arguments[0]);
  }
  EXPECT_FALSE(i.dir.exists("r.txt"));
  EXPECT_FALSE(i.dir.exists("install/KPMENU.INI"));
  EXPECT_FALSE(i.dir.exists("install/KURVO.INI"));
  EXPECT_FALSE(i.dir.exists("home/Kurvo"));
}

// A run of the engine mode that the engine abandons, or that cannot start
// the engine at all, says why on standard error, with the status file or
// without it.
TEST(Kurvomnu, TheEngineModeTellsWhyTheEngineDidNotRunTheJob) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    bool engine;
    std::string told;  // the start of the line on standard error
  } cases[] = {
      {"a missing job", {"-I", "nosuch.job", "-O", "j.out"}, true,
       "Kurvomnu: The run was abandoned: KPINIT: UNABLE TO OPEN INPUT FILE {dir}/nosuch.job: "},
      {"an unreadable job", {"-I", "folder.job", "-O", "j.out", "-X", "j.end"}, true,
       "Kurvomnu: The run was abandoned: KPINIT: UNABLE TO OPEN INPUT FILE {dir}/folder.job: "},
      {"no engine", {"-I", "job.dat", "-O", "j.out", "-X", "j.end"}, false,
       "Kurvomnu: the engine {dir}/install/kurvo cannot be started: No such file or directory\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Installation i;
    if (c.engine) fs::copy_file(KURVO_BIN_DIR "/kurvo", i.dir.file("install/kurvo"));
    fs::create_directories(i.dir.file("folder.job"));
    i.dir.write("job.dat", kTurnJob);
    std::string told = c.told;
    told.replace(told.find("{dir}/"), 6, i.dir.path());
    const Result r = i.start(c.arguments);
    EXPECT_EQ(r.exit_code, 255) << r.output;
    EXPECT_NE(r.output.find(told), std::string::npos) << r.output;
  }
}

// The settings report ends the run with status 1 whenever it is not written
// whole, and the message says why. Run as a user without root's rights, for
// whom a read-only folder is one.
TEST(Kurvomnu, ASettingsReportThatIsNotWrittenEndsTheRunWithStatusOne) {
  Installation i;
  fs::create_directories(i.dir.file("read-only"));
  fs::permissions(i.dir.file("read-only"), fs::perms::owner_write, fs::perm_options::remove);
  const struct {
    std::string name;
    int exit_code;
    std::string reason;  // in the message; empty: no message
  } cases[] = {
      {i.dir.file("report.txt"), 0, ""},
      {"/dev/full", 1, "error while writing /dev/full: No space left on device"},
      {i.dir.file("read-only/report.txt"), 1, "Permission denied"},
      {i.dir.file(std::string(256, 'r')), 1, "File name too long"},
      {i.dir.file("report\x01.txt"), 1, "Invalid argument"},
  };
  for (const auto& c : cases) {
    const std::string output = i.dir.file("output.txt");
    const int exit_code = testing_support::run_unprivileged(i.dir.path(), [&] {
      const Result r = i.start({"-s" + c.name});
      std::ofstream(output) << r.output;
      return r.exit_code;
    });
    EXPECT_EQ(exit_code, c.exit_code) << c.name;
    const std::string shown = TempDir::read_file(output);
    if (c.reason.empty()) {
      EXPECT_EQ(shown.find("Error"), std::string::npos) << shown;
      EXPECT_EQ(i.dir.read("report.txt").rfind("Kurvo ", 0), 0u);
    } else {
      EXPECT_NE(shown.find("Error in OutputSettingsToFile:"), std::string::npos) << c.name << ": " << shown;
      EXPECT_NE(shown.find(c.reason), std::string::npos) << c.name << ": " << shown;
    }
  }
}

// Under ulimit -f 0 every file Kurvomnu writes fails with "File too large";
// it says so and ends with its failure status instead of dying of the signal
// without a word.
TEST(Kurvomnu, AFileSizeLimitIsToldAndEndsTheRunWithStatusOne) {
  Installation i;
  int said[2];
  ASSERT_EQ(::pipe2(said, O_CLOEXEC), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const struct rlimit none {0, 0};
    if (::setrlimit(RLIMIT_FSIZE, &none) != 0) ::_exit(120);
    const Result r = i.start({"-s" + i.dir.file("report.txt")});
    // What it said goes back through a pipe, which the limit does not touch.
    (void)::write(said[1], r.output.data(), r.output.size());
    ::_exit(r.exit_code < 0 ? 121 : r.exit_code);
  }
  ::close(said[1]);
  const std::string shown = testing_support::read_to_end(said[0]);
  ::close(said[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "121: ended by a signal\n" << shown;
  EXPECT_NE(shown.find("File too large"), std::string::npos) << shown;
}

// The settings files name the folders the programs write to, the vehicle
// library and the text viewer Kurvomnu starts: under umask 000 nobody else
// may change them, also when an earlier start left them open to all.
TEST(Kurvomnu, SettingsFilesLetNobodyElseWriteWhateverTheUmask) {
  Installation i;
  i.dir.write("install/KURVO.INI", "left by an earlier start\n");
  ::chmod(i.dir.file("install/KURVO.INI").c_str(), 0666);
  const mode_t old = ::umask(0);
  const Result r = i.start({"-s" + i.dir.file("r.txt")});
  ::umask(old);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  for (const char* settings : {"install/KURVO.INI", "install/KPMENU.INI", "install/PLPTHNAM.INI",
                               "install/OSKA/PLPTHNAM.INI"}) {
    struct stat st{};
    ASSERT_EQ(::stat(i.dir.file(settings).c_str(), &st), 0) << settings;
    EXPECT_EQ(st.st_mode & 0777, 0644u) << settings << " " << std::oct << st.st_mode;
  }
}

// A read-only home (bound read-only over itself in a mount namespace of the
// program's own): the user data folder cannot be made. Kurvomnu says so once,
// with the folder and the reason, the report mode ends with 1, and the
// engine reads its settings as meant: it names the missing work folder.
TEST(Kurvomnu, AReadOnlyHomeIsToldOnceAndTheEngineNamesTheMissingFolder) {
  Installation i;
  fs::copy_file(KURVO_BIN_DIR "/kurvo", i.dir.file("install/kurvo"));
  fs::create_directories(i.dir.file("out"));
  const std::string home = i.dir.file("home");
  const auto read_only_home = [&](const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"/usr/bin/unshare", "-rm", "/bin/sh", "-c",
                                  "mount --bind -o ro \"$0\" \"$0\" && exec \"$@\"", home,
                                  i.dir.file("install/Kurvomnu")};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return testing_support::run_captured(argv, i.dir.path());
  };
  if (testing_support::run_captured({"/usr/bin/unshare", "-rm", "/bin/true"}).exit_code != 0)
    GTEST_SKIP() << "no mount namespace can be made here";

  const Result r = read_only_home({"-s" + i.dir.file("out/r.txt")});
  EXPECT_EQ(r.exit_code, 1) << r.output;
  const std::string told = "Unable to create:\n  " + home + "/Kurvo\n  Read-only file system";
  EXPECT_NE(r.output.find(told), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Unable to create"), r.output.rfind("Unable to create")) << r.output;
  EXPECT_TRUE(i.dir.exists("out/r.txt"));

  i.dir.write("job.dat", "$JOB nothing\n$END\n");
  const Result engine =
      read_only_home({"-I" + i.dir.file("job.dat"), "-O" + i.dir.file("out/j.out"), "-X" + i.dir.file("out/j.end")});
  EXPECT_EQ(engine.exit_code, 255) << engine.output;
  const std::string status = i.dir.read("out/j.end");
  EXPECT_EQ(status.rfind("  -1\nKPINIT: UNABLE TO OPEN WORK FILE", 0), 0u) << status;
  EXPECT_NE(status.find(home + "/Kurvo/WORK/"), std::string::npos) << status;
}

// A relative XDG_DATA_HOME or KURVO_APPS_DIR is passed over by Kurvomnu and
// by the engine alike: both take the same fixed program folder, whatever
// folder the engine is started from.
TEST(Kurvomnu, RelativeFoldersInTheEnvironmentLeadBothProgramsToOneProgramFolder) {
  Installation i;
  fs::copy_file(KURVO_BIN_DIR "/kurvo", i.dir.file("install/kurvo"));
  i.dir.write("install/use_c_apps", "");
  ::setenv("KURVO_APPS_DIR", "relapps", 1);
  ::setenv("XDG_DATA_HOME", "reldata", 1);
  const Result r = i.start({"-s" + i.dir.file("r.txt")});
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(r.output.find("Unable to create"), std::string::npos) << r.output;
  const std::string fixed = i.dir.file("home/.local/share/kurvo");
  EXPECT_TRUE(fs::exists(fixed + "/KURVO.INI"));
  EXPECT_FALSE(i.dir.exists("install/KURVO.INI"));

  // The engine started by hand from another folder finds those settings.
  fs::create_directories(i.dir.file("elsewhere"));
  i.dir.write("elsewhere/j.dat", "$JOB by hand\nPLOT/FILE HAND.DXF\nSTANDARD/VEHICLE SU\nSTEERING/PATH 1 R 0.6\n"
                                 "STEERING/SEGMENT 15 90 10\nPLOT/SWEPT/PATH\n$END\n");
  ::setenv("XDG_DATA_HOME", "reldata", 1);
  const Result run = testing_support::run_captured(
      {i.dir.file("install/kurvo"), "-Ij.dat", "-Oj.out", "-Xj.end"}, i.dir.file("elsewhere"));
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("KURVO_APPS_DIR", i.dir.file("apps").c_str(), 1);
  EXPECT_EQ(run.exit_code, 0) << run.output << i.dir.read("elsewhere/j.out");
  EXPECT_TRUE(i.dir.exists("home/Kurvo/HAND.DXF"));
}

// A Qt platform that shows nothing is no display, whatever DISPLAY says: a
// first start writes its messages to standard error and waits for nobody.
TEST(Kurvomnu, AnOffscreenPlatformWithADisplaySetWaitsForNobody) {
  Installation i;
  ::unsetenv("KURVO_NONINTERACTIVE");
  ::setenv("DISPLAY", ":99", 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const Result r = testing_support::run_captured(
      {"/usr/bin/timeout", "-s", "KILL", "300", i.dir.file("install/Kurvomnu"), "-s" + i.dir.file("r.txt")},
      i.dir.path());
  ::unsetenv("QT_QPA_PLATFORM");
  ::unsetenv("DISPLAY");
  EXPECT_EQ(r.exit_code, 0) << "(124, 137 or -1: stopped at the time limit)\n" << r.output;
  EXPECT_NE(r.output.find("Kurvo: initialise file settings.\n  Using default user data folder:"), std::string::npos)
      << r.output;
  EXPECT_TRUE(i.dir.exists("r.txt"));
}

// Qt's own options are Qt's wherever they stand, also around a command-line
// mode, which makes no Qt application and opens no window: here no display
// could take the xcb platform that the line names.
TEST(Kurvomnu, QtsOptionsAroundACommandLineModeAreLeftToQt) {
  Installation i;
  const struct {
    std::vector<std::string> arguments;
    const char* report;
  } cases[] = {
      {{"-platform", "xcb", "-s" + i.dir.file("a.txt")}, "a.txt"},
      {{"-s" + i.dir.file("b.txt"), "--style", "fusion", "-reverse"}, "b.txt"},
      {{"-qwindowtitle", "T", "-s", i.dir.file("c.txt")}, "c.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    const Result r = i.start(c.arguments);
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_TRUE(i.dir.exists(c.report)) << r.output;
  }
}

// Root has used its installation: its settings lie in the installation
// folder (naming root's data folder, where its swept path and listing lie). Another user
// (nobody) whose own program folder cannot be made starts Kurvomnu and the
// engine from that installation. Nothing runs for him: Kurvomnu says which
// folder could not be made and why, runs no engine, and its report names
// his own data folder. Nothing of root's is read or written meanwhile, which
// the kernel's file events on root's folders show.
TEST(Kurvomnu, AUserWithoutAProgramFolderOfHisOwnRunsNothingFromAnotherUsersInstallation) {
  const passwd* user = ::getpwnam("nobody");
  if (::geteuid() != 0 || user == nullptr)
    GTEST_SKIP() << "the installation must belong to another user than the one who starts Kurvomnu: only root can "
                    "make the folders of two users (the tests run as root in CI), and the user nobody is needed";
  const std::string account_home = user->pw_dir;
  Installation i;
  ::chmod(i.dir.path().c_str(), 0755);
  fs::copy_file(KURVO_BIN_DIR "/kurvo", i.dir.file("install/kurvo"));
  const Result root_start = i.start({"-s" + i.dir.file("root.txt")});
  ASSERT_EQ(root_start.exit_code, 0) << root_start.output;
  ASSERT_TRUE(i.dir.exists("install/KPMENU.INI"));
  // The installation as an installer leaves it, whatever the umask: others
  // may read it and run its programs.
  const auto readable = [](const fs::path& path) {
    constexpr fs::perms kRun = fs::perms::group_exec | fs::perms::others_exec;
    const bool runs = fs::is_directory(path) || (fs::status(path).permissions() & fs::perms::owner_exec) != fs::perms::none;
    fs::permissions(path, fs::perms::group_read | fs::perms::others_read | (runs ? kRun : fs::perms::none),
                    fs::perm_options::add);
  };
  readable(i.dir.file("install"));
  for (const auto& entry : fs::recursive_directory_iterator(i.dir.file("install"))) readable(entry.path());
  i.dir.write("home/Kurvo/TURN.DXF", "root's swept path\n");
  i.dir.write("home/Kurvo/WORK/kpout.out", "root's listing\n");
  fs::create_directories(i.dir.file("rootapps"));
  fs::copy_file(i.dir.file("install/KURVO.INI"), i.dir.file("rootapps/KURVO.INI"));

  // The user's own folders: homes, a runtime folder, files and read-only
  // folders where his program folder would be made.
  const std::string mine = i.dir.file("user");
  for (const char* folder : {"user/home", "user/run", "user/out", "user/results", "user/rohome", "user/rodata",
                             "user/roapps"})
    fs::create_directories(i.dir.file(folder));
  for (const char* file : {"user/homefile", "user/datafile", "user/appsfile"}) i.dir.write(file, "");
  for (const char* folder : {"user/rohome", "user/rodata", "user/roapps"}) ::chmod(i.dir.file(folder).c_str(), 0555);
  i.dir.write("user/job.dat", kTurnJob);

  const std::string install = i.dir.file("install");
  const auto unable = [](const std::string& folder, const std::string& cause) {
    return "Unable to create:\n  " + folder + "\n  " + cause;
  };
  const auto cannot_run = [](const std::string& folder, const std::string& reason) {
    return "The programs cannot run from " + folder + ":\n  " + reason + ".";
  };
  const struct {
    const char* name;
    std::vector<std::pair<const char*, std::string>> environment;  // an empty value unsets the variable
    std::string told;  // why the program folder could not be made
    std::string data;  // the user's data folder
  } cases[] = {
      // (left out where the account's home exists)
      {"no HOME, and the account's home does not exist",
       {{"HOME", ""}, {"XDG_DATA_HOME", ""}, {"KURVO_APPS_DIR", ""}},
       unable(account_home + "/.local/share/kurvo", account_home + ": Permission denied"),
       account_home + "/Kurvo"},
      {"HOME a file", {{"HOME", mine + "/homefile"}}, unable(mine + "/homefile/.local/share/kurvo", mine + "/homefile: a file has that name"),
       mine + "/homefile/Kurvo"},
      {"HOME read-only", {{"HOME", mine + "/rohome"}},
       unable(mine + "/rohome/.local/share/kurvo", mine + "/rohome/.local: Permission denied"), mine + "/rohome/Kurvo"},
      {"XDG_DATA_HOME a file", {{"XDG_DATA_HOME", mine + "/datafile"}},
       unable(mine + "/datafile/kurvo", mine + "/datafile: a file has that name"), mine + "/home/Kurvo"},
      {"XDG_DATA_HOME read-only", {{"XDG_DATA_HOME", mine + "/rodata"}}, unable(mine + "/rodata/kurvo", "Permission denied"),
       mine + "/home/Kurvo"},
      {"KURVO_APPS_DIR a file", {{"KURVO_APPS_DIR", mine + "/appsfile"}}, unable(mine + "/appsfile", "a file has that name"),
       mine + "/home/Kurvo"},
      {"KURVO_APPS_DIR read-only", {{"KURVO_APPS_DIR", mine + "/roapps"}},
       cannot_run(mine + "/roapps", "this user cannot write to the folder"), mine + "/home/Kurvo"},
      {"KURVO_APPS_DIR root's", {{"KURVO_APPS_DIR", i.dir.file("rootapps")}},
       cannot_run(i.dir.file("rootapps"), "the folder belongs to another user"), mine + "/home/Kurvo"},
  };
  const bool account_home_exists = fs::exists(account_home);

  const std::vector<std::string> roots = {install, i.dir.file("home"), i.dir.file("rootapps")};
  const std::map<std::string, std::string> before = snapshot(roots);
  const FolderWatch watch({install, install + "/OSKA", i.dir.file("home/Kurvo"), i.dir.file("home/Kurvo/WORK"),
                           i.dir.file("home/Kurvo/PLOT"), i.dir.file("rootapps")});
  ASSERT_TRUE(watch.watching()) << "the test cannot see what touches root's files: " << watch.why_not();

  // Each case's runs as the user, their results kept in his folder.
  const int ran = testing_support::run_unprivileged(mine, [&] {
    for (std::size_t n = 0; n < std::size(cases); ++n) {
      ::setenv("HOME", (mine + "/home").c_str(), 1);
      ::setenv("XDG_RUNTIME_DIR", (mine + "/run").c_str(), 1);
      ::unsetenv("XDG_DATA_HOME");
      ::unsetenv("KURVO_APPS_DIR");
      for (const auto& [name, value] : cases[n].environment) {
        if (value.empty()) {
          ::unsetenv(name);
        } else {
          ::setenv(name, value.c_str(), 1);
        }
      }
      const std::string out = mine + "/out/" + std::to_string(n);
      const std::pair<std::string, std::vector<std::string>> runs[] = {
          {"engine mode", {install + "/Kurvomnu", "-Ijob.dat", "-O" + out + ".out", "-X" + out + ".end"}},
          {"report", {install + "/Kurvomnu", "-s" + out + ".txt"}},
          {"engine", {install + "/kurvo", "-Ijob.dat", "-O" + out + "-engine.out", "-X" + out + "-engine.end"}},
      };
      for (const auto& [run, argv] : runs) {
        const Result r = testing_support::run_captured(argv, mine);
        std::ofstream(mine + "/results/" + std::to_string(n) + " " + run) << r.exit_code << "\n" << r.output;
      }
    }
    return 0;
  });
  ASSERT_EQ(ran, 0);

  for (std::size_t n = 0; n < std::size(cases); ++n) {
    const auto& c = cases[n];
    SCOPED_TRACE(c.name);
    if (n == 0 && account_home_exists) continue;
    const auto result = [&](const std::string& run) {
      const std::string text = TempDir::read_file(mine + "/results/" + std::to_string(n) + " " + run);
      const std::size_t end = text.find('\n');
      return Result{end == std::string::npos ? -2 : std::stoi(text.substr(0, end)),
                    end == std::string::npos ? text : text.substr(end + 1)};
    };
    const std::string out = mine + "/out/" + std::to_string(n);

    const Result engine_mode = result("engine mode");
    EXPECT_EQ(engine_mode.exit_code, 255) << engine_mode.output;
    EXPECT_NE(engine_mode.output.find("Kurvo\n  Error in GetSpecialFolderLocation: \n  " + c.told +
                                      "\n  The installation folder " + install +
                                      " cannot serve in its place: the folder belongs to another user. Neither the "
                                      "engine nor the plot system is run.\n"),
              std::string::npos)
        << engine_mode.output;
    EXPECT_NE(engine_mode.output.find("Kurvo\n  Error in RunKurvoFromCommandLine:\n  The engine is not run. There is "
                                      "no program folder: "),
              std::string::npos)
        << engine_mode.output;
    EXPECT_FALSE(fs::exists(out + ".out"));
    EXPECT_FALSE(fs::exists(out + ".end"));

    const Result report = result("report");
    EXPECT_EQ(report.exit_code, 1) << report.output;
    const std::string text = TempDir::read_file(out + ".txt");
    EXPECT_NE(text.find("\nUser data folder:      " + c.data + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nKurvo exe folder:      \n"), std::string::npos) << text;
    EXPECT_EQ(text.find(i.dir.file("home")), std::string::npos) << text;

    // The engine started by hand finds no settings of the user's, and reads none of root's.
    EXPECT_EQ(result("engine").exit_code, 255) << result("engine").output;
  }

  EXPECT_EQ(watch.events({"Kurvomnu", "kurvo"}), std::vector<std::string>{}) << "root's files were touched";
  EXPECT_TRUE(snapshot(roots) == before) << "root's files changed";
  if (account_home_exists) GTEST_SKIP() << "the home of nobody, " << account_home << ", exists: that case was left out";
}

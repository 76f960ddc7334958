// Two users of one shared work folder: what one of them plants under the
// name of a file the other's run makes for itself (a link to a file of the
// runner's, or a file of the planter's own) costs no file of either. Each
// row runs the engine or sheetcut as root or as nobody, in a shared folder
// of mode 0777, 1777 or 2775 (the two users then in the folder's group), and
// checks the exit code, the message and the bytes of the file that was aimed
// at. The system's protection of links in sticky folders is read, never set:
// the outcome is the same whatever it says.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/tests/temp_dir.hpp"
#include "sheetcut/tests/raw_files.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// The owner of the shared folder: a user who is neither of the two.
constexpr uid_t kFolderOwner = 4242;

struct User {
  uid_t uid;
  gid_t gid;
  const char* name;
};

User root() { return {0, 0, "root"}; }
User nobody() {
  const passwd* p = ::getpwnam("nobody");
  return p != nullptr ? User{p->pw_uid, p->pw_gid, "nobody"} : User{65534, 65534, "nobody"};
}

// The shared folder's group, which both users are in for a folder of mode 2775.
gid_t g_shared_group = 0;

// Runs `part` in a child process as `user`; its result is the child's exit code.
int as_user(const User& user, const std::function<int()>& part) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    const gid_t groups[] = {g_shared_group};
    if (user.uid != 0 && (::setgroups(g_shared_group != 0 ? 1 : 0, groups) != 0 || ::setgid(user.gid) != 0 ||
                          ::setuid(user.uid) != 0))
      ::_exit(255);
    ::_exit(part() & 0xFF);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Runs a program in `folder` as `user` (through setpriv for nobody), its
// screen into screen.txt there; returns its exit code.
int run_as(const User& user, const std::vector<std::string>& argv, const std::string& folder) {
  std::vector<std::string> line;
  if (user.uid != 0) {
    line = {"/usr/bin/setpriv", "--reuid=" + std::to_string(user.uid), "--regid=" + std::to_string(user.gid),
            g_shared_group != 0 ? "--groups=" + std::to_string(g_shared_group) : std::string("--clear-groups"), "--"};
  }
  line.insert(line.end(), argv.begin(), argv.end());
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open((folder + "screen.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (out < 0 || in < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) ::_exit(126);
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::setenv("KURVO_NONINTERACTIVE", "1", 1);
    std::vector<char*> args;
    for (std::string& a : line) args.push_back(a.data());
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

enum class Program { Engine, Sheetcut };
enum class Planted { Link, ForeignFile };

// One name a run makes its file under, in the shared folder.
struct Target {
  const char* what;
  Program program;
  const char* name;  // in the shared folder
  Planted planted;
};

// What the run of a row must end with: its exit code and a message.
struct Outcome {
  int exit_code;
  std::string said;  // on the screen (engine) or in the report (sheetcut); {file} the planted name
  bool followed = false;  // a link of root's, which is trusted, led the output to the file aimed at
};

const char* const kJob = "$JOB Shared\nSTANDARD/VEHICLE SU\nSTEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 20\nPRINT\n$END\n";
const char* const kVictim = "the private bytes of the file aimed at\n";
const char* const kLinkRefused = "Is a symbolic link: a run's own file is never reached through a link";
const char* const kForeignRefused = "Is another user's file";
const char* const kLinkNotFollowed = "Is another user's link that leads out of that user's own files: {file} (nobody's) is not followed";

// The runner's folder run/ (its settings, its input) and the shared folder
// shared/, whose owner is neither user.
void set_up(const TempDir& dir, Program program, const User& runner, mode_t shared_mode) {
  ::chmod(dir.path().c_str(), 0755);
  for (const char* f : {"run", "run/plots", "run/sys", "planter", "shared"}) fs::create_directory(dir.file(f));
  const std::string run = dir.file("run/");
  const std::string shared = dir.file("shared/");
  if (program == Program::Engine) {
    dir.write("run/KURVO.INI", "q\nf\n" + run + "\nn\n" + run + "kpout.out\nn\n" + shared + "\n" KURVO_BIN_DIR
                               "/VEHICLES.STD\n" + run + "HELP.TXT\n" + run + "\n" + run + "\n" + run +
                               "\nDefault X Dimension of plotter = 840  Default Y dimension = 594\n"
                               "Default plot Scale = 250\nRED BLACK\n");
    dir.write("run/PLPTHNAM.INI", shared + "\n" + run + "plots/\n\n");
    dir.write("run/j.dat", kJob);
  } else {
    dir.write("run/PLPTHNAM.INI", shared + "\n" + run + "plots/\n" + run + "sys/\n");
    sheetcut_test::write_drawing_of_lines(shared + "CALCDG.123", 300);
  }
  for (const auto& entry : fs::recursive_directory_iterator(run))
    (void)::lchown(entry.path().c_str(), runner.uid, runner.gid);
  (void)::chown(run.c_str(), runner.uid, runner.gid);
  (void)::chown((shared + "CALCDG.123").c_str(), runner.uid, runner.gid);
  (void)::chown(shared.c_str(), kFolderOwner, kFolderOwner);
  ::chmod(shared.c_str(), shared_mode);
}

std::vector<std::string> arguments(Program program, const TempDir& dir) {
  if (program == Program::Engine) return {KURVO_BIN_DIR "/kurvo", "-Ij.dat", "-Ol.out", "-X" + dir.file("shared/s.end")};
  return {KURVO_BIN_DIR "/sheetcut", "000123", "CALCDG000123"};
}

std::string filled(std::string text, const std::string& file) {
  for (auto at = text.find("{file}"); at != std::string::npos; at = text.find("{file}", at + file.size()))
    text.replace(at, 6, file);
  return text;
}

// What the runner's run must end with, for the name aimed at.
Outcome expected(const Target& t, const User& runner, mode_t shared_mode) {
  const bool sticky = (shared_mode & S_ISVTX) != 0;
  if (t.program == Program::Sheetcut) {
    return {1, std::string(t.planted == Planted::Link ? kLinkRefused : kForeignRefused)};
  }
  if (std::string(t.name) == "s.end") {
    // A link of root's is followed as this user's own are: the status goes
    // where it leads, a file of the runner's own.
    if (runner.uid != 0) return {0, "KURVO: END OF RUN", true};
    // An earlier status file that cannot be removed ends the run at once,
    // and its status is written nowhere.
    return {255, "KPINIT: UNABLE TO REMOVE EARLIER EXIT STATUS FILE {file}: " + std::string(kLinkNotFollowed)};
  }
  if (t.planted == Planted::Link) return {255, "KPINIT: UNABLE TO OPEN WORK FILE {file}: " + std::string(kLinkRefused)};
  // Another user's file under the work file's name is taken over wherever
  // the runner may remove it.
  if (runner.uid == 0 || !sticky) return {0, "KURVO: END OF RUN"};
  return {255, "KPINIT: UNABLE TO OPEN WORK FILE {file}: Is another user's file; the file is root's: root or " +
                   std::to_string(kFolderOwner) + " (the folder's owner) may delete it when no run of theirs is going"};
}

TEST(SharedFolder, NothingPlantedUnderARunsOwnNameCostsAnyonesFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to run as two users";
  if (::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "needs setpriv, to run a program as nobody";
  const Target targets[] = {
      {"the engine's work file, a link", Program::Engine, "KURVO.WRK", Planted::Link},
      {"the engine's work file, another user's file", Program::Engine, "KURVO.WRK", Planted::ForeignFile},
      {"the engine's status file, a link", Program::Engine, "s.end", Planted::Link},
      {"sheetcut's breakup output, a link", Program::Sheetcut, "CALCPF.123", Planted::Link},
      {"sheetcut's sort file, a link", Program::Sheetcut, "SORT1.123", Planted::Link},
      {"sheetcut's sorted records, another user's file", Program::Sheetcut, "PLTSRT.123", Planted::ForeignFile},
      {"sheetcut's report, a link", Program::Sheetcut, "OZSTDOUT.123", Planted::Link},
  };
  const struct {
    const char* what;
    mode_t mode;
  } folders[] = {
      {"mode 0777", 0777},
      {"mode 1777", 01777},
      {"mode 2775", 02775},
  };
  int protection = -1;
  std::ifstream("/proc/sys/fs/protected_symlinks") >> protection;
  std::cout << "fs.protected_symlinks is " << protection << "\n";
  for (const User& runner : {root(), nobody()}) {
    const User planter = runner.uid == 0 ? nobody() : root();
    for (const auto& folder : folders) {
      g_shared_group = (folder.mode & S_IWGRP) != 0 && (folder.mode & S_IWOTH) == 0 ? kFolderOwner : 0;
      for (const Target& t : targets) {
        SCOPED_TRACE(std::string(runner.name) + "'s run, " + folder.what + ", " + t.what);
        TempDir dir;
        set_up(dir, t.program, runner, folder.mode);
        const std::string planted = dir.file("shared/") + t.name;
        // A link leads to a private file of the runner's; another user's
        // file is that user's own, a second name of a private file of theirs.
        const User& victim_owner = t.planted == Planted::Link ? runner : planter;
        const std::string victim = dir.file(t.planted == Planted::Link ? "run/private" : "planter/private");
        dir.write(t.planted == Planted::Link ? "run/private" : "planter/private", kVictim);
        ::chmod(victim.c_str(), t.planted == Planted::Link ? 0600 : 0666);
        (void)::chown(victim.c_str(), victim_owner.uid, victim_owner.gid);
        (void)::chown(dir.file("planter").c_str(), planter.uid, planter.gid);
        ASSERT_EQ(as_user(planter,
                          [&] {
                            return t.planted == Planted::Link ? ::symlink(victim.c_str(), planted.c_str())
                                                              : ::link(victim.c_str(), planted.c_str());
                          }),
                  0);

        const int exit_code = run_as(runner, arguments(t.program, dir), dir.file("run/"));
        const Outcome want = expected(t, runner, folder.mode);
        // sheetcut tells in its report, or on the screen when the report itself is refused.
        const bool on_screen = t.program == Program::Engine || std::string(t.name) == "OZSTDOUT.123";
        const std::string said = dir.read(on_screen ? "run/screen.txt" : "shared/OZSTDOUT.123");
        EXPECT_EQ(exit_code, want.exit_code) << said;
        EXPECT_NE(said.find(filled(want.said, planted)), std::string::npos) << said;
        if (t.program == Program::Sheetcut) {
          EXPECT_NE(said.find("WRKNAM=" + planted), std::string::npos) << said;
        }
        if (want.followed) {
          EXPECT_NE(dir.read("run/private").find("END OF RUN"), std::string::npos) << "root's link was not followed";
        } else {
          EXPECT_TRUE(dir.read(t.planted == Planted::Link ? "run/private" : "planter/private") == kVictim)
              << "the file aimed at was changed";
        }
      }
    }
  }
}

}  // namespace

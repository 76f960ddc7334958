#pragma once
// Runs part of a test as a user without root's rights. Root may read and
// write every file, so a test of a file that this user may not read would
// prove nothing when the tests run as root (as the README has them run):
// the part runs in a child process that, under root, first hands the test's
// folder to the unprivileged user "nobody" and takes that user's ids.

#include <grp.h>
#include <sys/stat.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace testing_support {

// Runs `part` in a child process, as "nobody" owning `folder` and all in it
// when the test runs as root, as the test's own user otherwise. Its result
// is the child's exit code (0 to 255); -1 when the child could not run or
// could not give up root's rights.
inline int run_unprivileged(const std::string& folder, const std::function<int()>& part) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (::geteuid() == 0) {
      const passwd* nobody = ::getpwnam("nobody");
      if (nobody == nullptr) ::_exit(255);
      const uid_t uid = nobody->pw_uid;
      const gid_t gid = nobody->pw_gid;
      std::error_code ec;
      if (::chown(folder.c_str(), uid, gid) != 0) ::_exit(255);
      for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
        if (::lchown(entry.path().c_str(), uid, gid) != 0) ::_exit(255);
      if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0 || ::geteuid() == 0)
        ::_exit(255);
    }
    ::_exit(part() & 0xFF);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Gives the file or link `path` (not what a link leads to) to the
// unprivileged user "nobody", as another user of a shared folder owns what
// he plants there: false when this process cannot (only root gives a file
// away), so that the test leaves out what needs another user.
inline bool give_to_nobody(const std::string& path) {
  const passwd* nobody = ::getpwnam("nobody");
  return ::geteuid() == 0 && nobody != nullptr && ::lchown(path.c_str(), nobody->pw_uid, nobody->pw_gid) == 0;
}

// A folder of `dir` that the test's user (root) shares with others: folder
// `shared` with `folder_mode` and in it the file `name`, holding what a run
// of root's left there, with `file_mode`; and a folder `own` of its own for
// the other user (run_unprivileged's). `dir` itself lets everyone in.
// Returns the file's path.
inline std::string share_folder_with_file(const std::string& dir, mode_t folder_mode, const std::string& name,
                                          mode_t file_mode, const std::string& own) {
  ::chmod(dir.c_str(), 0755);
  std::filesystem::create_directory(dir + own);
  std::filesystem::create_directory(dir + "shared");
  ::chmod((dir + "shared").c_str(), folder_mode);
  const std::string file = dir + "shared/" + name;
  { std::ofstream(file) << "root's records"; }
  ::chmod(file.c_str(), file_mode);
  return file;
}

}  // namespace testing_support

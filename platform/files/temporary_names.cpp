#include "platform/files/temporary_names.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <mutex>
#include <set>

#include "platform/files/paths.hpp"
#include "platform/text/utf8_text.hpp"

namespace platform {

namespace {

constexpr std::string_view kMark = ".tmp-kurvo-";
constexpr std::size_t kUnique = 6;  // the characters mkostemp puts in place of XXXXXX

std::mutex g_swept_mutex;
std::set<std::string> g_swept;

// True when the process `pid` has ended (a number taken again by another
// process counts as running: its file is left).
bool process_ended(long pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

// Removes `name` in the open folder `dir` when it is this user's regular
// file, its process has ended and nobody holds it; the lock is held while it
// goes, so that no one takes it meanwhile.
void remove_if_left_over(int dir, const char* name, long pid) {
  if (!process_ended(pid)) return;
  const int fd = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat held {};
  struct stat named {};
  if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
      ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      named.st_dev == held.st_dev && named.st_ino == held.st_ino)
    (void)::unlinkat(dir, name, 0);
  ::close(fd);
}

}  // namespace

std::string temporary_template(const std::string& target) {
  const std::string mark = std::string(kMark) + std::to_string(::getpid()) + "-XXXXXX";
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
  const std::string_view name = std::string_view(target).substr(slash == std::string::npos ? 0 : slash + 1);
  const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  const std::size_t name_max = limit > 0 ? static_cast<std::size_t>(limit) : std::size_t{NAME_MAX};
  const std::size_t room = name_max > mark.size() ? name_max - mark.size() : 1;
  return target.substr(0, target.size() - name.size()) + std::string(utf8_cut(name, room)) + mark;
}

bool is_temporary_name(std::string_view name, long* pid) {
  const std::size_t at = name.rfind(kMark);
  if (at == std::string_view::npos) return false;
  const std::string_view rest = name.substr(at + kMark.size());
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 10 || rest.size() != dash + 1 + kUnique) return false;
  long number = 0;
  for (const char digit : rest.substr(0, dash)) {
    if (digit < '0' || digit > '9') return false;
    number = number * 10 + (digit - '0');
  }
  if (pid != nullptr) *pid = number;
  return true;
}

void hold_temporary(int fd) {
  // A file system without locks still has the process number to go by.
  (void)::flock(fd, LOCK_EX | LOCK_NB);
}

void remove_leftover_temporaries(const std::string& folder) {
  const std::string where = folder.empty() ? std::string(".") : folder;
  {
    const std::lock_guard<std::mutex> hold(g_swept_mutex);
    if (!g_swept.insert(where).second) return;
  }
  DIR* dir = ::opendir(where.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    long pid = 0;
    if (is_temporary_name(entry->d_name, &pid)) remove_if_left_over(::dirfd(dir), entry->d_name, pid);
  }
  ::closedir(dir);
}

}  // namespace platform

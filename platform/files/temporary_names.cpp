#include "platform/files/temporary_names.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <random>

#include <cerrno>
#include <climits>
#include <mutex>
#include <set>

#include "platform/files/file_access.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/temporaries.hpp"
#include "platform/text/utf8_text.hpp"

namespace platform {

namespace {

constexpr std::string_view kMark = ".tmp-kurvo-";
constexpr std::size_t kUnique = 6;  // the characters mkostemp puts in place of XXXXXX

// The mark of a temporary file this system made.
constexpr const char* kMarkAttribute = "user.kurvo.temporary";

std::mutex g_swept_mutex;
std::set<std::pair<dev_t, ino_t>> g_swept;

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
  char mark[2];
  if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
      ::fgetxattr(fd, kMarkAttribute, mark, sizeof mark) >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      named.st_dev == held.st_dev && named.st_ino == held.st_ino)
    (void)::unlinkat(dir, name, 0);
  ::close(fd);
}

}  // namespace

int make_temporary(int folder, const std::string& target, std::string& name) {
  const std::string mark = std::string(kMark) + std::to_string(::getpid()) + "-";
  const long limit = ::fpathconf(folder, _PC_NAME_MAX);
  const std::size_t name_max = limit > 0 ? static_cast<std::size_t>(limit) : std::size_t{NAME_MAX};
  const std::size_t room = name_max > mark.size() + kUnique ? name_max - mark.size() - kUnique : 1;
  const std::string stem = std::string(utf8_cut(target, room)) + mark;
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937 pick{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
  for (int turn = 0; turn < 100; ++turn) {
    name = stem;
    for (std::size_t i = 0; i < kUnique; ++i) name.push_back(kLetters[letter(pick)]);
    const int fd = ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return -1;
    // A file system without locks still has the process number to go by.
    (void)::flock(fd, LOCK_EX | LOCK_NB);
    (void)::fsetxattr(fd, kMarkAttribute, "1", 1, 0);
    if (::fchmod(fd, 0600) != 0) {
      const int err = errno;
      (void)::unlinkat(folder, name.c_str(), 0);
      ::close(fd);
      errno = err;
      return -1;
    }
    note_temporary_in(folder, name, name);
    return fd;
  }
  errno = EEXIST;
  return -1;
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

void remove_leftover_temporaries(int folder) {
  struct stat st{};
  if (::fstat(folder, &st) != 0) return;
  {
    const std::lock_guard<std::mutex> hold(g_swept_mutex);
    if (!g_swept.insert({st.st_dev, st.st_ino}).second) return;
  }
  const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;
  DIR* dir = ::fdopendir(listed);
  if (dir == nullptr) {
    ::close(listed);
    return;
  }
  while (const dirent* entry = ::readdir(dir)) {
    long pid = 0;
    if (is_temporary_name(entry->d_name, &pid)) remove_if_left_over(::dirfd(dir), entry->d_name, pid);
  }
  ::closedir(dir);
}

}  // namespace platform

#include "platform/files/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include <fstream>
#include <sstream>
#include <sys/sysmacros.h>

#include "platform/files/direct_output.hpp"
#include "platform/files/internal.hpp"
#include "platform/files/paths.hpp"

namespace platform {

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    unlock();
    fd_ = other.fd_;
    locked_ = other.locked_;
    call_ = other.call_;
    path_ = std::move(other.path_);
    holder_ = std::move(other.holder_);
    other.fd_ = -1;
  }
  return *this;
}

namespace {

// Whose the lock file `st` describes is, and, where the system's table of
// locks shows it (the same pid namespace), the process that holds a lock on
// it: "nobody's, held by process 1234"; empty for a lock file of this
// user's whose holder cannot be told.
std::string holder_of(const struct stat& st) {
  std::string text = st.st_uid != ::geteuid() ? owner_name(st.st_uid) + "'s" : std::string();
  std::ifstream locks("/proc/locks");
  std::ostringstream key;
  key << std::hex;
  key.fill('0');
  key.width(2);
  key << major(st.st_dev) << ':';
  key.width(2);
  key << minor(st.st_dev) << ':' << std::dec << st.st_ino;
  std::string line;
  while (std::getline(locks, line)) {
    // "1: FLOCK  ADVISORY  WRITE 1234 fe:00:10953538 0 EOF"
    std::istringstream words(line);
    std::string word;
    std::string before;
    while (words >> word) {
      if (word == key.str()) {
        if (!before.empty() && before != std::to_string(::getpid()))
          return text + (text.empty() ? "" : ", ") + "held by process " + before;
        break;
      }
      before = word;
    }
  }
  return text;
}

// The file a lock is taken on, `path` looked up once and never through a
// planted link, opened without waiting: the descriptor with `held` and `st`
// set, or -1 with errno set. A pipe or a device under the name is refused,
// never waited on. `first` is how it is opened for writing (0: only for
// reading); `retry_reading` says which failures of that leave the file to be
// opened for reading only.
int open_lock_target(const std::string& path, int first, bool (*retry_reading)(int error), HeldName& held,
                     struct stat& st) {
  if (const int err = look_up(path, kFollowLast | kRegularFile | ((first & O_CREAT) != 0 ? kCreate : 0), held);
      err != 0) {
    // A lock file is not read: a pipe or device there is simply not a lock file.
    errno = is_wrong_kind(err) ? kNotRegularFile : err;
    return -1;
  }
  if (held.name.empty() || held.stream >= 0) {
    errno = held.name.empty() ? EISDIR : kNotRegularFile;
    return -1;
  }
  constexpr int kOpen = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = first != 0 ? ::openat(held.folder.get(), held.name.c_str(), first | kOpen, 0666) : -1;
  if (fd < 0 && (first == 0 || retry_reading(errno)))
    fd = ::openat(held.folder.get(), held.name.c_str(), O_RDONLY | kOpen);
  if (fd < 0) {
    if (errno == ELOOP) errno = kOthersLink;
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = S_ISREG(st.st_mode) ? errno : kNotRegularFile;
    ::close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

}  // namespace

FileResult FileLock::not_had(const std::string& path, int error_number, long long waited) const {
  if (error_number != kLockNotFreed) return failure("cannot lock", path, error_number);
  return FileResult{false,
                    "cannot lock " + control_to_blank(path) +
                        ": Is locked by another process, which did not let go of it within " + std::to_string(waited) +
                        (waited == 1 ? " second" : " seconds") + (holder_.empty() ? std::string() : " (" + holder_ + ")"),
                    error_number};
}

FileResult FileLock::lock(const std::string& path, Mode mode, std::chrono::milliseconds patience) {
  unlock();
  const long long waited = std::chrono::ceil<std::chrono::seconds>(patience).count();
  holder_.clear();
  const auto give_up = std::chrono::steady_clock::now() + patience;
  bool told = false;
  for (;;) {
    HeldName held;
    struct stat st{};
    // A read-only folder still gives a shared lock on a lock file that is there.
    const bool shared = mode == Mode::Shared;
    const int fd = open_lock_target(path, O_RDWR | O_CREAT,
                                    shared ? +[](int e) { return e == EACCES || e == EROFS; }
                                           : +[](int) { return false; },
                                    held, st);
    if (fd < 0) return not_had(path, errno, waited);
    // One who removed the lock file did so holding it: the next lock is on
    // the file made after.
    const Locking got =
        lock_held(fd, held.folder.get(), held.name, (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB, call_);
    if (got == Locking::Locked) {
      fd_ = fd;
      locked_ = true;
      path_ = path;
      return FileResult{true, {}, 0};
    }
    const int err = errno;
    ::close(fd);
    if (got == Locking::Taken) {
      holder_ = holder_of(st);
      // Told and waited for once however short the patience (see lock_file).
      if (told && std::chrono::steady_clock::now() >= give_up) return not_had(path, kLockNotFreed, waited);
      if (!told) {
        show_wait("Waiting " + std::to_string(waited) + (waited == 1 ? " second" : " seconds") +
                  " for another process to let go of the lock file " + control_to_blank(path) +
                  (holder_.empty() ? std::string() : " (" + holder_ + ")"));
        told = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    if (got != Locking::Moved) return not_had(path, err, waited);
  }
}

FileResult FileLock::lock_file(const std::string& path, Mode mode, std::chrono::milliseconds patience,
                               const std::function<void()>& waiting) {
  unlock();
  holder_.clear();
  const auto give_up = std::chrono::steady_clock::now() + patience;
  // A lock found taken is waited for once however short the patience, also
  // when the first try took longer than that (a busy machine): the screen
  // always shows the wait before it is told that the file is held.
  bool paused = false;
  for (;;) {
    HeldName held;
    struct stat st{};
    // NFS, whose locks are byte ranges, locks a file exclusively only through
    // a descriptor that may write it.
    const int fd = open_lock_target(path, mode == Mode::Exclusive ? O_RDWR : 0,
                                    +[](int e) { return e == EACCES || e == EPERM || e == EROFS; }, held, st);
    if (fd < 0) return failure("cannot lock", path, errno);
    const int folder = held.folder.get();
    // A writer that replaced the file (a new file renamed over it) held the
    // old one: the lock counts only on the file that the name names now.
    const Locking got = lock_held(fd, folder, held.name, (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB, call_);
    if (got == Locking::Locked || got == Locking::NoLocks) {
      // Where the file system keeps no locks, the file is held open all the
      // same, to be read through it.
      fd_ = fd;
      locked_ = got == Locking::Locked;
      path_ = path;
      return FileResult{true, {}, 0};
    }
    const int err = errno;
    ::close(fd);
    if (got == Locking::Failed) return failure("cannot lock", path, err);
    if (got == Locking::Taken) {
      holder_ = holder_of(st);
      if (paused && std::chrono::steady_clock::now() >= give_up) return failure("cannot lock", path, EWOULDBLOCK);
      if (waiting) waiting();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      paused = true;
    }
  }
}

FileResult FileLock::read(std::string& bytes) const {
  bytes.clear();
  if (fd_ < 0) return failure("cannot read", path_, EBADF);
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(fd_, buffer, sizeof buffer, at);
    if (got < 0) {
      if (errno == EINTR) continue;
      return failure("cannot read", path_, errno);
    }
    if (got == 0) return FileResult{true, {}, 0};
    bytes.append(buffer, static_cast<std::size_t>(got));
    at += got;
  }
}

void FileLock::unlock() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor releases the lock
  fd_ = -1;
  locked_ = false;
}

}  // namespace platform

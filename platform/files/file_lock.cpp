#include "platform/files/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/files/paths.hpp"

namespace platform {

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    unlock();
    fd_ = other.fd_;
    locked_ = other.locked_;
    call_ = other.call_;
    other.fd_ = -1;
  }
  return *this;
}

bool FileLock::lock(const std::string& path, Mode mode) {
  unlock();
  for (;;) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && mode == Mode::Shared && (errno == EACCES || errno == EROFS))
      fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    int locked;
    while ((locked = ask(fd, mode == Mode::Shared ? LOCK_SH : LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
      const int err = errno;
      ::close(fd);
      errno = err;
      return false;
    }
    // The lock counts only while the name still names the file locked: one
    // who removed the lock file did so holding it, and the next lock is on
    // the file made after.
    struct stat held{};
    struct stat named{};
    const bool named_now = ::stat(path.c_str(), &named) == 0;
    const int err = errno;
    if (::fstat(fd, &held) != 0 || (!named_now && err != ENOENT)) {
      ::close(fd);
      errno = named_now ? EIO : err;
      return false;
    }
    if (named_now && held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      fd_ = fd;
      locked_ = true;
      return true;
    }
    ::close(fd);
  }
}

bool FileLock::lock_file(const std::string& path, Mode mode, std::chrono::milliseconds patience,
                         const std::function<void()>& waiting) {
  unlock();
  const auto give_up = std::chrono::steady_clock::now() + patience;
  for (;;) {
    // NFS, whose locks are byte ranges, locks a file exclusively only through
    // a descriptor that may write it.
    int fd = mode == Mode::Exclusive ? ::open(path.c_str(), O_RDWR | O_CLOEXEC) : -1;
    if (fd < 0 && (mode == Mode::Shared || errno == EACCES || errno == EPERM || errno == EROFS))
      fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool locked = true;
    if (ask(fd, (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
      const int err = errno;
      if (err == EBADF || err == ENOLCK || err == EOPNOTSUPP) {
        // A file system that keeps no locks, or none on this descriptor: the
        // file is held open all the same, to be read through it.
        locked = false;
      } else {
        ::close(fd);
        if (err != EWOULDBLOCK && err != EINTR) {
          errno = err;
          return false;
        }
        if (std::chrono::steady_clock::now() >= give_up) {
          errno = EWOULDBLOCK;
          return false;
        }
        if (waiting) waiting();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        continue;
      }
    }
    // A writer that replaced the file (a new file renamed over it) held the
    // old one: the lock counts only on the file that the name names now.
    if (names_open_file(path, fd)) {
      fd_ = fd;
      locked_ = locked;
      return true;
    }
    ::close(fd);
  }
}

int FileLock::ask(int fd, int operation) const {
  return call_ != nullptr ? call_(fd, operation) : ::flock(fd, operation);
}

bool FileLock::read(std::string& bytes) const {
  bytes.clear();
  if (fd_ < 0) {
    errno = EBADF;
    return false;
  }
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(fd_, buffer, sizeof buffer, at);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return true;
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

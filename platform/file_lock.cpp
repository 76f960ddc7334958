#include "platform/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace platform {

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    unlock();
    fd_ = other.fd_;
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
    while ((locked = ::flock(fd, mode == Mode::Shared ? LOCK_SH : LOCK_EX)) != 0 && errno == EINTR) {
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
      return true;
    }
    ::close(fd);
  }
}

bool FileLock::lock_file(const std::string& path, Mode mode, std::chrono::milliseconds patience) {
  unlock();
  const auto give_up = std::chrono::steady_clock::now() + patience;
  for (;;) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    if (::flock(fd, (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
      const int err = errno;
      ::close(fd);
      if (err != EWOULDBLOCK && err != EINTR) {
        errno = err;
        return false;
      }
      if (std::chrono::steady_clock::now() >= give_up) {
        errno = EWOULDBLOCK;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    // A writer that replaced the file (a new file renamed over it) held the
    // old one: the lock counts only on the file that the name names now.
    struct stat held{};
    struct stat named{};
    if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      fd_ = fd;
      return true;
    }
    ::close(fd);
  }
}

void FileLock::unlock() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor releases the lock
  fd_ = -1;
}

}  // namespace platform

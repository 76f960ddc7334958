#pragma once
// A lock (flock) on a lock file that guards other files: taken shared by
// those who read them, exclusive by the one who changes them, waiting while
// another process holds it in a way that excludes this one. The lock file is
// made when missing and stays; the lock goes with the process that holds it,
// also when it is killed.

#include <string>

namespace platform {

class FileLock {
 public:
  enum class Mode { Shared, Exclusive };

  FileLock() = default;
  ~FileLock() { unlock(); }
  FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock of `path`, waiting until it can be had. False, with errno
  // set, when the lock file cannot be made or opened (a folder that may only
  // be read still gives a shared lock on a lock file that is there).
  [[nodiscard]] bool lock(const std::string& path, Mode mode);
  void unlock();
  [[nodiscard]] bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace platform

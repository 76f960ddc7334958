#pragma once
// A lock (flock) on a lock file that guards other files: taken shared by
// those who read them, exclusive by the one who changes them, waiting while
// another process holds it in a way that excludes this one. The lock file is
// made when missing and stays; the lock goes with the process that holds it,
// also when it is killed.

#include <chrono>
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
  // A lock on the file `path` itself, which must exist (it is never made):
  // tried until `patience` has passed while another process holds it, then
  // false with errno EWOULDBLOCK; false with errno set when the file cannot
  // be opened. A link is followed: the lock is on the file it names.
  [[nodiscard]] bool lock_file(const std::string& path, Mode mode, std::chrono::milliseconds patience);
  void unlock();
  [[nodiscard]] bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace platform

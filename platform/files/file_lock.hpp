#pragma once
// A lock (flock) on a lock file that guards other files: taken shared by
// those who read them, exclusive by the one who changes them, waiting while
// another process holds it in a way that excludes this one. The lock file is
// made when missing and stays; the lock goes with the process that holds it,
// also when it is killed.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "platform/files/file_handle.hpp"
#include "platform/files/file_result.hpp"

namespace platform {

// A lock file made when missing and locked in one call, for a program that
// only holds the lock (the plot-file set writer): a FileHandle
// (file_handle.hpp) looked up with kCreate and locked by FileHandle::lock,
// the one way every lock is taken. The lock file is made private (0600)
// whatever the umask, and one of this user's left open to others is made
// so, so that no other user can open it to take its lock; another user's
// lock on a lock file others may open is passed over. A lock that cannot be
// had on it otherwise keeps nobody out and fails (ENOLCK). A program that also reads, replaces or
// removes the file, or locks a file that must be there, looks it up and
// locks it on its handle.
class FileLock {
 public:
  using Mode = LockMode;
  explicit FileLock(LockCall lock_call = nullptr) : call_(lock_call) {}
  ~FileLock() { unlock(); }
  FileLock(FileLock&& other) noexcept = default;
  FileLock& operator=(FileLock&& other) noexcept = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock of `path`, waiting while another process holds it, at
  // most `patience`: the screen (show_wait) is told once whose lock file it
  // waits for, and a lock not had by then fails with kLockNotFreed, its
  // text saying how long it was waited for and whose lock file it is (with
  // the process that holds it, where this system can tell). It fails too
  // when the lock file cannot be made or opened (a folder that may only be
  // read still gives a shared lock on a lock file that is there). The lock
  // file is never reached through a planted link
  // (platform/files/file_access.hpp).
  [[nodiscard]] FileResult lock(const std::string& path, Mode mode, std::chrono::milliseconds patience = kLockWait);
  void unlock() { file_.unlock(); }
  // The file is open here and locked.
  [[nodiscard]] bool locked() const { return file_.locked(); }
  // Whose the lock file found taken is, and which process holds it where
  // this system can tell ("nobody's, held by process 1234"); empty when
  // neither can be told or no lock was found taken.
  [[nodiscard]] const std::string& holder() const { return file_.holder(); }

 private:
  LockCall call_ = nullptr;
  FileHandle file_;
};

}  // namespace platform

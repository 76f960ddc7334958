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

// A lock taken by name, for a program that only holds it: a FileHandle
// (file_handle.hpp) looked up and locked in one call. A program that also
// reads, replaces or removes the file locks it on its handle instead.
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
  // A lock on the file `path` itself, which must exist (it is never made):
  // tried until `patience` has passed while another process holds it (and
  // once more after a pause, however short the patience), then failed with
  // EWOULDBLOCK; failed too when the file cannot be opened. A link is
  // followed under the link rule (the lock is on the
  // file it names); a pipe or a device under the name is refused at once.
  // `waiting` is called each time the lock is found taken, before the pause
  // that follows. An exclusive lock is asked on a descriptor open for
  // writing, or for reading only where the file may not be written. Where no
  // lock can be had (flock fails with EBADF, ENOLCK or EOPNOTSUPP, as on a
  // network file system that keeps none), the file is held open unlocked:
  // done, and locked() tells false.
  [[nodiscard]] FileResult lock_file(const std::string& path, Mode mode, std::chrono::milliseconds patience,
                                     const std::function<void()>& waiting = {});
  void unlock() { file_.unlock(); }
  // The file is open here (locked, or where no lock can be had, see lock_file).
  [[nodiscard]] bool held() const { return file_.fd() >= 0; }
  // The file is open here and locked.
  [[nodiscard]] bool locked() const { return file_.locked(); }
  // The whole file held, read from its start through the descriptor that
  // holds it.
  [[nodiscard]] FileResult read(std::string& bytes) const;
  // Whose the lock file found taken is, and which process holds it where
  // this system can tell ("nobody's, held by process 1234"); empty when
  // neither can be told or no lock was found taken.
  [[nodiscard]] const std::string& holder() const { return file_.holder(); }

 private:
  LockCall call_ = nullptr;
  FileHandle file_;
};

}  // namespace platform

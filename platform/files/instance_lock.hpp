#pragma once
// One running instance per user: the lock of a per-user lock file in
// $XDG_RUNTIME_DIR, else in /tmp under a name that carries the user's id,
// taken as every lock of the module is, on the handle of the file looked up
// (file_handle.hpp). The lock goes with the process that holds it, also
// when it is killed.

#include <string>

#include "platform/files/file_handle.hpp"
#include "platform/files/file_result.hpp"

namespace platform {

class InstanceLock {
 public:
  // Takes the lock named `name` ("kurvomnu") without waiting for it: result()
  // is done when this object holds it, fails with kLockNotFreed when another
  // process of this user holds it, and otherwise says why the lock file
  // cannot be used (a link or another user's file under its name).
  explicit InstanceLock(const std::string& name);
  InstanceLock(InstanceLock&& other) noexcept = default;
  InstanceLock& operator=(InstanceLock&&) = delete;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  [[nodiscard]] const FileResult& result() const { return result_; }
  [[nodiscard]] bool held_by_other() const { return result_.number == kLockNotFreed; }
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  FileResult result_;
  std::string path_;
  FileHandle file_;
};

}  // namespace platform

#pragma once
// One running instance per user: a lock (flock) on a per-user lock file in
// $XDG_RUNTIME_DIR, else in /tmp under a name that carries the user's id.
// The lock goes with the process that holds it, also when it is killed.

#include <cerrno>
#include <string>

#include "platform/files/file_result.hpp"

namespace platform {

class InstanceLock {
 public:
  // Tries once, without waiting, to take the lock named `name` ("kurvomnu"):
  // result() is done when this object holds it, fails with EWOULDBLOCK when
  // another process of this user holds it, and otherwise says why the lock
  // file cannot be used.
  explicit InstanceLock(const std::string& name);
  ~InstanceLock();
  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&&) = delete;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  [[nodiscard]] const FileResult& result() const { return result_; }
  [[nodiscard]] bool held_by_other() const { return result_.number == EWOULDBLOCK; }
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  FileResult result_;
  std::string path_;
  int fd_ = -1;
};

}  // namespace platform

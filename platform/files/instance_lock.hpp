#pragma once
// One running instance per user: a lock (flock) on a per-user lock file in
// $XDG_RUNTIME_DIR, else in /tmp under a name that carries the user's id.
// The lock goes with the process that holds it, also when it is killed.

#include <string>

namespace platform {

class InstanceLock {
 public:
  enum class State {
    Held,         // this object holds the lock
    HeldByOther,  // another process of this user holds it
    Unavailable,  // the lock file cannot be used (see error())
  };

  // Tries once, without waiting, to take the lock named `name` ("kurvomnu").
  explicit InstanceLock(const std::string& name);
  ~InstanceLock();
  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&&) = delete;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  [[nodiscard]] State state() const { return state_; }
  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  State state_ = State::Unavailable;
  std::string path_;
  std::string error_;
  int fd_ = -1;
};

// Where the lock file named `name` lies for this user.
[[nodiscard]] std::string instance_lock_path(const std::string& name);

}  // namespace platform

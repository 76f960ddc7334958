#include "platform/files/instance_lock.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/files/internal.hpp"
#include "platform/files/paths.hpp"

namespace platform {

std::string instance_lock_path(const std::string& name) {
  if (const std::string runtime = folder_from_environment("XDG_RUNTIME_DIR"); !runtime.empty())
    return join_path(runtime, name + ".lock");
  return "/tmp/" + name + "-" + std::to_string(::getuid()) + ".lock";
}

InstanceLock::InstanceLock(const std::string& name) : path_(instance_lock_path(name)) {
  // No link is followed to the lock file, and it is made private when missing.
  if (result_ = look_up(path_, kCreate | kRegularFile, file_); !result_) return;
  // A lock found taken is looked at once more after one pause, and nothing
  // is said of the wait: the caller tells the user.
  result_ = file_.lock(LockMode::Exclusive, std::chrono::milliseconds{0}, [] {});
  if (!result_) return;
  // A file that another user made under our name is not taken for ours.
  struct stat st{};
  if (::fstat(file_.fd(), &st) != 0 || st.st_uid != ::getuid()) {
    file_.unlock();
    result_ = FileResult{false, path_ + " is not a lock file of this user", kOtherUsersFile};
  } else if (!file_.locked()) {
    // A file system that keeps no locks keeps no second instance out.
    file_.unlock();
    result_ = failure("cannot lock", path_, ENOLCK);
  }
}

}  // namespace platform

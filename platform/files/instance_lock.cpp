#include "platform/files/instance_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/files/internal.hpp"
#include "platform/files/paths.hpp"

namespace platform {

std::string instance_lock_path(const std::string& name) {
  if (const std::string runtime = folder_from_environment("XDG_RUNTIME_DIR"); !runtime.empty())
    return join_path(runtime, name + ".lock");
  return "/tmp/" + name + "-" + std::to_string(::getuid()) + ".lock";
}

InstanceLock::InstanceLock(const std::string& name) : path_(instance_lock_path(name)) {
  // No link is followed, and a file that another user made under our name is
  // not taken for ours.
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    result_ = FileResult{false, "cannot open " + path_ + error_reason(errno, ": "), errno};
    return;
  }
  struct stat st{};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
    result_ = FileResult{false, path_ + " is not a lock file of this user", kOtherUsersFile};
    ::close(fd_);
    fd_ = -1;
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    result_ = FileResult{true, {}, 0};
    return;
  }
  const int err = errno;
  ::close(fd_);
  fd_ = -1;
  result_ = FileResult{false, "cannot lock " + path_ + error_reason(err, ": "), err};
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : result_(std::move(other.result_)), path_(std::move(other.path_)), fd_(other.fd_) {
  other.fd_ = -1;
  other.result_ = FileResult{};
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform

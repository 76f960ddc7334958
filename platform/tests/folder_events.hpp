#pragma once
// The kernel's file events in folders a test watches (inotify). The inotify
// instances are counted per user across the whole machine
// (fs.inotify.max_user_instances, often 128), and every program of the same
// user that watches folders holds one, the windows of other test suites
// running at the same time among them. When they are all taken, the watch
// waits for one to come free (a limit that only guards a hang), and a watch
// that could not be set up says why, with the kernel's limit.

#include <errno.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class FolderEvents {
 public:
  FolderEvents(const std::vector<std::string>& folders, std::uint32_t mask, int flags = IN_CLOEXEC,
               std::chrono::seconds patience = std::chrono::seconds(300)) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while ((fd_ = ::inotify_init1(flags)) < 0 && errno == EMFILE && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (fd_ < 0) {
      why_not_ = "inotify_init1: " + std::string(std::strerror(errno));
      if (errno == EMFILE)
        why_not_ += " (this user's programs hold all " + kernel_setting("max_user_instances") +
                    " inotify instances that fs.inotify.max_user_instances allows)";
      return;
    }
    for (const std::string& folder : folders) {
      const int wd = ::inotify_add_watch(fd_, folder.c_str(), mask);
      if (wd < 0) {
        why_not_ = "inotify_add_watch " + folder + ": " + std::strerror(errno);
        if (errno == ENOSPC)
          why_not_ += " (fs.inotify.max_user_watches = " + kernel_setting("max_user_watches") + ")";
        return;
      }
      folders_[wd] = folder;
    }
  }
  ~FolderEvents() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderEvents(const FolderEvents&) = delete;
  FolderEvents& operator=(const FolderEvents&) = delete;

  // Whether every folder is watched; if not, why not.
  [[nodiscard]] bool watching() const { return why_not_.empty(); }
  [[nodiscard]] const std::string& why_not() const { return why_not_; }
  [[nodiscard]] int fd() const { return fd_; }
  // The folder of a watch descriptor of an event; "?" for none of them.
  [[nodiscard]] std::string folder_of(int wd) const {
    const auto found = folders_.find(wd);
    return found == folders_.end() ? std::string("?") : found->second;
  }

 private:
  static std::string kernel_setting(const std::string& name) {
    std::string value = "?";
    std::ifstream("/proc/sys/fs/inotify/" + name) >> value;
    return value;
  }

  int fd_ = -1;
  std::string why_not_;
  std::map<int, std::string> folders_;
};

}  // namespace testing_support

#include "platform/files/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <thread>
#include <utility>

#include <fstream>
#include <sstream>
#include <sys/sysmacros.h>

#include "platform/files/direct_output.hpp"
#include "platform/files/internal.hpp"
#include "platform/files/paths.hpp"

namespace platform {

namespace {

// The user a process runs as (its effective user, from /proc/PID/status),
// or nothing where that cannot be read.
std::optional<uid_t> process_user(const std::string& pid) {
  std::ifstream status("/proc/" + pid + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // "Uid:\t0\t0\t0\t0": real, effective, saved, file system.
    if (line.rfind("Uid:", 0) != 0) continue;
    std::istringstream ids(line.substr(4));
    unsigned long real = 0;
    unsigned long effective = 0;
    if (ids >> real >> effective) return static_cast<uid_t>(effective);
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

LockHolder lock_holder(const struct stat& st) {
  const bool private_file = (st.st_mode & 077) == 0;
  std::ifstream locks("/proc/locks");
  std::ostringstream key;
  key << std::hex;
  key.fill('0');
  key.width(2);
  key << major(st.st_dev) << ':';
  key.width(2);
  key << minor(st.st_dev) << ':' << std::dec << st.st_ino;
  const std::string self = std::to_string(::getpid());
  // Every process seen holding it (several share a shared lock): the first
  // whose lock counts is named, else the first seen.
  std::optional<LockHolder> seen;
  bool self_holds = false;  // another descriptor of this process: it counts
  std::string line;
  while (std::getline(locks, line)) {
    // "1: FLOCK  ADVISORY  WRITE 1234 fe:00:10953538 0 EOF"
    std::istringstream words(line);
    std::string word;
    std::string before;
    while (words >> word) {
      if (word == key.str()) {
        if (before == self) {
          self_holds = true;
        } else if (!before.empty()) {
          const std::optional<uid_t> user = process_user(before);
          const bool counts = !user || *user == ::geteuid() || *user == 0 || (private_file && *user == st.st_uid);
          LockHolder holder{(user ? owner_name(*user) + "'s, " : std::string()) + "held by process " + before, counts};
          if (counts) return holder;
          if (!seen) seen = std::move(holder);
        }
        break;
      }
      before = word;
    }
  }
  if (self_holds) return LockHolder{seen ? seen->words : std::string(), true};
  if (seen) return *seen;
  return LockHolder{st.st_uid != ::geteuid() ? owner_name(st.st_uid) + "'s" : std::string(), private_file};
}

namespace {

// The file a lock is taken on, `name` in the held `folder`, opened without
// following a link or waiting: 0 with `out` holding the descriptor and `st`
// set, or an error number. A pipe or a device under the name is refused,
// never waited on. `path` is its name as spelled, for a refusal; `first` is
// how it is opened for writing (0: only for reading); `retry_reading` says
// which failures of that leave the file to be opened for reading only.
int open_lock_target(int folder, const std::string& name, const std::string& path, int first,
                     bool (*retry_reading)(int error), struct stat& st, OwnedFd& out) {
  constexpr int kOpen = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  // A lock file made here is private whatever the umask: no other user can
  // open it to take its lock.
  OwnedFd fd(first != 0 ? ::openat(folder, name.c_str(), first | kOpen, 0600) : -1);
  if (!fd.valid() && (first == 0 || retry_reading(errno))) fd.reset(::openat(folder, name.c_str(), O_RDONLY | kOpen));
  if (!fd.valid()) {
    if (errno == ELOOP) return link_refusal(folder, name, path);
    if (errno == ENXIO) return kNotRegularFile;  // a socket
    return errno;
  }
  if (::fstat(fd.get(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return kNotRegularFile;
  out = std::move(fd);
  return 0;
}

std::string seconds(long long n) { return std::to_string(n) + (n == 1 ? " second" : " seconds"); }

}  // namespace

FileResult FileHandle::lock(LockMode mode, std::chrono::milliseconds patience, const std::function<void()>& waiting,
                            LockCall call) {
  unlock();
  holder_.clear();
  passed_over_ = false;
  if (!folder_.valid()) return failure("cannot lock", path_, EBADF);
  if (stream_ >= 0) return failure("cannot lock", path_, kNotRegularFile);
  if (name_.empty()) return failure("cannot lock", path_, EISDIR);
  const long long waited = std::chrono::ceil<std::chrono::seconds>(patience).count();
  const auto give_up = std::chrono::steady_clock::now() + patience;
  const bool shared = mode == LockMode::Shared;
  // A lock file is made when missing where the look-up allowed it; a folder
  // that may only be read still gives a shared lock on one that is there.
  // NFS, whose locks are byte ranges, locks a file exclusively only through
  // a descriptor that may write it.
  const bool make = (flags_ & kCreate) != 0;
  const int first = make ? O_RDWR | O_CREAT : shared ? 0 : O_RDWR;
  const auto retry_reading = make ? (shared ? +[](int e) { return e == EACCES || e == EROFS; }
                                            : +[](int) { return false; })
                                  : +[](int e) { return e == EACCES || e == EPERM || e == EROFS; };
  // A lock found taken is waited for once however short the patience, also
  // when the first try took longer than that (a busy machine): the screen
  // always shows the wait before it is told that the file is held, and is
  // told when the wait it showed is over.
  bool paused = false;
  struct WaitSaid {
    bool said = false;
    ~WaitSaid() {
      if (said) show_wait({});
    }
  } wait_said;
  for (;;) {
    struct stat st{};
    OwnedFd fd;
    if (const int err = open_lock_target(folder_.get(), name_, path_, first, retry_reading, st, fd); err != 0)
      return failure("cannot lock", path_, err);
    // A lock file of this user's own made before lock files were private.
    if (make && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0 && ::fchmod(fd.get(), 0600) == 0)
      st.st_mode = (st.st_mode & ~static_cast<mode_t>(07777)) | 0600;
    if (bound_ != static_cast<uid_t>(-1) && st.st_uid != bound_) return failure("cannot lock", path_, kOthersLink);
    // One who removed or replaced the file did so holding it: the lock
    // counts only on the file that the name names now.
    const Locking got = lock_held(fd.get(), folder_.get(), name_, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB, call);
    if (got == Locking::Locked || got == Locking::NoLocks) {
      // Where the file system keeps no locks, the file is held open all the
      // same, to be read through it.
      locked_ = got == Locking::Locked;
      if (locked_) note_locked(fd.get());
      fd_ = std::move(fd);
      return FileResult{true, {}, 0};
    }
    if (got == Locking::Failed) return failure("cannot lock", path_, errno);
    if (got == Locking::Taken) {
      const LockHolder holder = lock_holder(st);
      holder_ = holder.words;
      if (!holder.counts) {
        // Another user's lock on a file others may open: held open, unlocked.
        locked_ = false;
        passed_over_ = true;
        fd_ = std::move(fd);
        return FileResult{true, {}, 0};
      }
    }
    // Taken, or Moved: the file was removed or replaced while it was being
    // locked. Either way round the wait keeps its one deadline and pauses
    // before it looks again, however often the file is replaced.
    if (paused && std::chrono::steady_clock::now() >= give_up) {
      if (got == Locking::Moved)
        return FileResult{false,
                          "cannot lock " + control_to_blank(path_) +
                              ": Was replaced by another process again and again for " + seconds(waited) +
                              " while it was being locked",
                          kLockNotFreed};
      return FileResult{false,
                        "cannot lock " + control_to_blank(path_) +
                            ": Is locked by another process, which did not let go of it within " + seconds(waited) +
                            (holder_.empty() ? std::string() : " (" + holder_ + ")"),
                        kLockNotFreed};
    }
    // A caller's own words are told of each lock found taken; the module's
    // line is said once, whatever kept the lock from being had.
    if (waiting) {
      if (got == Locking::Taken) waiting();
    } else if (!wait_said.said) {
      // Said once, before the first pause: which lock file, and whose process holds it.
      show_wait("Waiting " + seconds(waited) + " for another process to let go of the lock file " +
                control_to_blank(path_) + (holder_.empty() ? std::string() : " (" + holder_ + ")"));
      wait_said.said = true;
    }
    std::this_thread::sleep_for(kLockPause);
    paused = true;
  }
}

void FileHandle::unlock() {
  if (!fd_.valid()) return;
  if (locked_) forget_locked(fd_.get());
  fd_.reset();  // closing the only descriptor lets go of the lock
  locked_ = false;
}

FileResult FileLock::lock(const std::string& path, Mode mode, std::chrono::milliseconds patience) {
  unlock();
  if (const FileResult found = look_up(path, kFollowLast | kRegularFile | kCreate, file_); !found) {
    // A lock file is not read: a pipe or device there is simply not a lock file.
    return is_wrong_kind(found.number) ? failure("cannot lock", path, kNotRegularFile)
                                       : failure("cannot lock", path, found.number);
  }
  FileResult got = file_.lock(mode, patience, {}, call_);
  if (got && !file_.locked() && !file_.lock_passed_over()) {
    // A lock file whose lock cannot be had keeps nobody out.
    file_.unlock();
    return failure("cannot lock", path, ENOLCK);
  }
  return got;
}

}  // namespace platform

#include "platform/files/work_files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/files/file_access.hpp"
#include "platform/files/file_lock.hpp"
#include "platform/files/paths.hpp"

namespace platform {

std::string refusal_reason(int error_number) {
  switch (error_number) {
    case kLinkInPlace: return "Is a symbolic link: a run's own file is never reached through a link";
    case kNotRegularFile: return "Is not a regular file";
    case kOtherUsersFile: return "Is another user's file";
    case kFileWithOtherNames: return "Has other names (hard links) as well";
    case kHeldFile: return "Is held by a run as its work file";
    case kOthersLink: return "Is another user's link in a folder others can write: it is not followed";
    case kOthersObject: return "Is another user's file in a folder others can write: it is not written";
    case kNotOutput: return "Is not a file, pipe or device that can be written";
    case kLockNotFreed: return "Is locked by another process, which did not let go of it within 30 seconds";
    default: return {};
  }
}

int open_own_file_at(int folder, const std::string& name) {
  // A few turns: a file removed between the two opens is looked for again.
  for (int turn = 0; turn < 8; ++turn) {
    // O_EXCL makes a new file or fails, also where a link (even a dangling one) stands.
    int fd = ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      // Private whatever the umask: no one else can open it, write it or take its lock.
      if (::fchmod(fd, 0600) == 0) return fd;
      const int err = errno;
      ::close(fd);
      errno = err;
      return -1;
    }
    if (errno != EEXIST) return -1;
    // Not waiting: a pipe in its place is refused below, not waited on.
    fd = ::openat(folder, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT) continue;
      if (errno == ELOOP) errno = kLinkInPlace;
      else if (errno == EISDIR || errno == ENXIO) errno = kNotRegularFile;
      return -1;
    }
    struct stat st{};
    int refusal = 0;
    if (::fstat(fd, &st) != 0) refusal = errno;
    else if (!S_ISREG(st.st_mode)) refusal = kNotRegularFile;
    else if (st.st_uid != ::geteuid()) refusal = kOtherUsersFile;
    else if (st.st_nlink != 1) refusal = kFileWithOtherNames;
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) refusal = errno;
    else if ((st.st_mode & 07777) != 0600 && ::fchmod(fd, 0600) != 0) refusal = errno;
    if (refusal == 0) return fd;
    ::close(fd);
    errno = refusal;
    return -1;
  }
  errno = ENOENT;
  return -1;
}

int open_own_file(const std::string& path) {
  HeldName held;
  if (const int err = look_up(path, false, held); err != 0) {
    errno = err;
    return -1;
  }
  if (held.name.empty() || held.stream >= 0) {
    errno = kNotRegularFile;
    return -1;
  }
  return open_own_file_at(held.folder.get(), held.name);
}

namespace {

// The files this process holds as its own, by device and inode; a fixed
// table, so that it can be read anywhere without a lock.
struct HeldSlot {
  std::atomic<int> fd{-1};
  std::atomic<dev_t> dev{0};
  std::atomic<ino_t> ino{0};
};
HeldSlot g_held[64];

}  // namespace

void note_held(int fd) {
  struct stat st{};
  if (::fstat(fd, &st) != 0) return;
  for (HeldSlot& slot : g_held) {
    int free_slot = -1;
    if (!slot.fd.compare_exchange_strong(free_slot, -2)) continue;
    slot.dev.store(st.st_dev);
    slot.ino.store(st.st_ino);
    slot.fd.store(fd);
    return;
  }
}

namespace {

bool held_here(dev_t dev, ino_t ino) {
  for (const HeldSlot& slot : g_held)
    if (slot.fd.load() >= 0 && slot.dev.load() == dev && slot.ino.load() == ino) return true;
  return false;
}

}  // namespace

void forget_held(int fd) {
  if (fd < 0) return;
  for (HeldSlot& slot : g_held)
    if (slot.fd.load() == fd) slot.fd.store(-1);
}

Locking lock_held(int fd, int folder, const std::string& name, int operation, LockCall call) {
  int got;
  while ((got = call != nullptr ? call(fd, operation) : ::flock(fd, operation)) != 0 && errno == EINTR &&
         (operation & LOCK_NB) == 0) {
  }
  const bool locked = got == 0;
  const int lock_error = locked ? 0 : errno;
  if (!locked) {
    if (lock_error == EWOULDBLOCK) return Locking::Taken;
    if (lock_error != EBADF && lock_error != ENOLCK && lock_error != EOPNOTSUPP) {
      errno = lock_error;
      return Locking::Failed;
    }
  }
  struct stat held{};
  struct stat named{};
  const bool same = ::fstat(fd, &held) == 0 && ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                    held.st_dev == named.st_dev && held.st_ino == named.st_ino;
  if (!same) {
    const int err = errno;
    if (locked) (void)(call != nullptr ? call(fd, LOCK_UN) : ::flock(fd, LOCK_UN));
    // A name that cannot be looked at (other than gone) is no reason to try again.
    if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 && errno != ENOENT) return Locking::Failed;
    errno = err;
    return Locking::Moved;
  }
  if (!locked) {
    errno = lock_error;
    return Locking::NoLocks;
  }
  return Locking::Locked;
}

Locking lock_named(int fd, const std::string& path, int operation, LockCall call) {
  HeldName held;
  if (const int err = look_up(path, true, held); err != 0) {
    errno = err;
    return err == ENOENT ? Locking::Moved : Locking::Failed;
  }
  if (held.name.empty()) {
    errno = EISDIR;
    return Locking::Failed;
  }
  return lock_held(fd, held.folder.get(), held.name, operation, call);
}

bool file_locked_by_others(const struct stat& st, bool exclusive_only) {
  // The system's table of locks: "1: FLOCK  ADVISORY  WRITE 1234 fe:00:10953538 0 EOF".
  std::ifstream locks("/proc/locks");
  if (!locks) return false;
  std::ostringstream key;
  key << std::hex;
  key.fill('0');
  key.width(2);
  key << major(st.st_dev) << ':';
  key.width(2);
  key << minor(st.st_dev) << ':' << std::dec << st.st_ino;
  const std::string wanted = key.str();
  const std::string me = std::to_string(::getpid());
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream words(line);
    std::string word;
    std::string previous[2];
    bool exclusive = false;
    while (words >> word) {
      if (word == "WRITE") exclusive = true;
      if (word == wanted) {
        if (previous[0] != me && (exclusive || !exclusive_only)) return true;
        break;
      }
      previous[1] = previous[0];
      previous[0] = word;
    }
  }
  return false;
}

bool held_file(const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return false;
  return held_here(st.st_dev, st.st_ino) || ((st.st_mode & 077) == 0 && file_locked_by_others(st, true));
}


}  // namespace platform

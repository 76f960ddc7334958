// The files a run makes for itself (the engine's work file, sheetcut's work
// and sort files) and what tells that a run holds one. Such files often lie
// in a folder that others may write. A run never reaches one of its own
// files through a link and never writes into anything but a regular file of
// its own that has no other name. A run holds its work file locked for as
// long as it goes; that lock, tested on a descriptor of the very file, is
// what tells any other run (in any pid namespace, on any machine that shares
// the file system's locks) that the file is in use.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <vector>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/files/internal.hpp"
#include "platform/files/paths.hpp"

namespace platform {

namespace {

// The links refused in this run, each under an error number of its own
// (from kFirstRefusedLink on), so that the text of a refusal names its own
// link wherever its number goes; a link refused again keeps its number.
constexpr int kFirstRefusedLink = 0x10400;
constexpr std::size_t kMostRefusedLinks = 4096;
std::mutex g_links_mutex;
std::vector<std::string> g_refused_links;

// The link the refusal `error_number` names; empty for any other number.
std::string refused_link_of(int error_number) {
  if (error_number < kFirstRefusedLink) return {};
  const auto index = static_cast<std::size_t>(error_number - kFirstRefusedLink);
  const std::lock_guard<std::mutex> hold(g_links_mutex);
  return index < g_refused_links.size() ? g_refused_links[index] : std::string();
}

}  // namespace

int refused_link(const std::string& link) {
  const std::lock_guard<std::mutex> hold(g_links_mutex);
  for (std::size_t i = 0; i < g_refused_links.size(); ++i)
    if (g_refused_links[i] == link) return kFirstRefusedLink + static_cast<int>(i);
  if (link.empty() || g_refused_links.size() >= kMostRefusedLinks) return kOthersLink;
  g_refused_links.push_back(link);
  return kFirstRefusedLink + static_cast<int>(g_refused_links.size() - 1);
}

int link_refusal(int folder, const std::string& name, const std::string& path) {
  struct stat st{};
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode)) return ELOOP;
  return st.st_uid == ::geteuid() || st.st_uid == 0 ? kLinkNotFollowed
                                                    : refused_link(path + " (" + owner_name(st.st_uid) + "'s)");
}

std::string refusal_reason(int error_number) {
  if (const std::string link = refused_link_of(error_number); !link.empty())
    return "Is another user's link that leads out of that user's own files: " + control_to_blank(link) +
           " is not followed";
  switch (error_number) {
    case kNoReader: return "No program reads this pipe";
    case kLinkInPlace: return "Is a symbolic link: a run's own file is never reached through a link";
    case kNotRegularFile: return "Is not a regular file";
    case kOtherUsersFile: return "Is another user's file";
    case kFileWithOtherNames: return "Has other names (hard links) as well";
    case kHeldFile: return "Is held by a run as its work file";
    case kOthersLink: return "Is another user's link that leads out of that user's own files: it is not followed";
    case kLinkNotFollowed: return "Is a symbolic link, which is not followed here";
    case kOthersObject: return "Is another user's file, pipe or device: what this run writes is not handed to it";
    case kNotOutput: return "Is not a file, pipe or device that can be written";
    case kSocketNotWritten: return "Is a socket: nothing is written to it";
    case kLockNotFreed: return "Is locked by another process, which did not let go of it in the time waited";
    case kTemporaryReplaced:
      return "Was not put in place: another file took the place of its temporary while it was written";
    case kPipeNotRead: return "Is a pipe (FIFO): it is not read";
    case kDeviceNotRead: return "Is a device: it is not read";
    case kSocketNotRead: return "Is a socket: it is not read";
    case kUntrustedFile:
      return "Is not read: a file that steers a run is read only when it is yours, root's or the installer's and "
             "no one else may write it or a folder on its way";
    case kOthersStream: return "Is another user's pipe or socket: it is not read";
    default: return {};
  }
}

namespace {

class RefusalCategory final : public std::error_category {
 public:
  [[nodiscard]] const char* name() const noexcept override { return "kurvo file refusal"; }
  [[nodiscard]] std::string message(int error_number) const override {
    if (error_number == kEndOfFile) return "End of file";
    std::string text = refusal_reason(error_number);
    return text.empty() ? "Refused (" + std::to_string(error_number) + ")" : text;
  }
};

}  // namespace

const std::error_category& refusal_category() {
  static const RefusalCategory category;
  return category;
}

std::error_code file_error_code(int error_number) {
  if (error_number == kEndOfFile || !refusal_reason(error_number).empty()) return {error_number, refusal_category()};
  return {error_number, std::system_category()};
}

std::string error_reason(int error_number, std::string_view lead) {
  if (error_number <= 0) return {};
  return std::string(lead) + file_error_code(error_number).message();
}

int shown_status(int error_number) {
  return error_number > 0 && file_error_code(error_number).category() == refusal_category() ? 0 : error_number;
}

int open_own_file_at(int folder, const std::string& name, OwnedFd& out) {
  out.reset();
  // A few turns: a file removed between the two opens is looked for again.
  for (int turn = 0; turn < 8; ++turn) {
    // O_EXCL makes a new file or fails, also where a link (even a dangling one) stands.
    OwnedFd fd(::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.valid()) {
      // Private whatever the umask: no one else can open it, write it or take its lock.
      if (::fchmod(fd.get(), 0600) != 0) return errno;
      out = std::move(fd);
      return 0;
    }
    if (errno != EEXIST) return errno;
    // Not waiting: a pipe in its place is refused below, not waited on.
    fd.reset(::openat(folder, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
      if (errno == ENOENT) continue;
      if (errno == ELOOP) return kLinkInPlace;
      if (errno == EISDIR || errno == ENXIO) return kNotRegularFile;
      return errno;
    }
    struct stat st{};
    if (::fstat(fd.get(), &st) != 0) return errno;
    if (!S_ISREG(st.st_mode)) return kNotRegularFile;
    if (st.st_uid != ::geteuid()) return kOtherUsersFile;
    if (st.st_nlink != 1) return kFileWithOtherNames;
    if (::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK) != 0) return errno;
    if ((st.st_mode & 07777) != 0600 && ::fchmod(fd.get(), 0600) != 0) return errno;
    out = std::move(fd);
    return 0;
  }
  return ENOENT;
}

namespace {

// The files this process holds as its own, by device and inode; a fixed
// table, so that it can be read anywhere without a lock.
struct HeldSlot {
  std::atomic<int> fd{-1};
  std::atomic<dev_t> dev{0};
  std::atomic<ino_t> ino{0};
};
// The work files held (note_held), and the files this process has locked
// through a FileHandle (note_locked).
HeldSlot g_held[64];
HeldSlot g_locked[64];

bool in_table(const HeldSlot (&table)[64], dev_t dev, ino_t ino) {
  for (const HeldSlot& slot : table)
    if (slot.fd.load() >= 0 && slot.dev.load() == dev && slot.ino.load() == ino) return true;
  return false;
}

bool held_here(dev_t dev, ino_t ino) { return in_table(g_held, dev, ino); }
bool locked_here(dev_t dev, ino_t ino) { return in_table(g_locked, dev, ino); }

void note_in(HeldSlot (&table)[64], int fd) {
  struct stat st{};
  if (::fstat(fd, &st) != 0) return;
  for (HeldSlot& slot : table) {
    int free_slot = -1;
    if (!slot.fd.compare_exchange_strong(free_slot, -2)) continue;
    slot.dev.store(st.st_dev);
    slot.ino.store(st.st_ino);
    slot.fd.store(fd);
    return;
  }
}

void forget_in(HeldSlot (&table)[64], int fd) {
  if (fd < 0) return;
  for (HeldSlot& slot : table)
    if (slot.fd.load() == fd) slot.fd.store(-1);
}

}  // namespace

void note_held(int fd) { note_in(g_held, fd); }
void forget_held(int fd) { forget_in(g_held, fd); }
void note_locked(int fd) { note_in(g_locked, fd); }
void forget_locked(int fd) { forget_in(g_locked, fd); }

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

bool run_holds(int fd, const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return false;
  if (held_here(st.st_dev, st.st_ino)) return true;
  // A run's work file is private from its making: a file others may open is
  // none, whatever lock is on it. A lock this process took itself is no
  // other run's (a user whose umask is 077 makes every file private).
  if ((st.st_mode & 077) != 0 || locked_here(st.st_dev, st.st_ino)) return false;
  // A shared lock is had only where no run holds the file's exclusive one;
  // let go of at once.
  int got;
  while ((got = ::flock(fd, LOCK_SH | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (got == 0) {
    (void)::flock(fd, LOCK_UN);
    return false;
  }
  // Taken by a run, or not to be told (no locks here): in use.
  return true;
}

bool run_holds_named(int folder, const std::string& name, const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return false;
  if (held_here(st.st_dev, st.st_ino)) return true;
  if ((st.st_mode & 077) != 0 || locked_here(st.st_dev, st.st_ino)) return false;
  // A descriptor of its own, so that the lock tested is on that very file.
  OwnedFd fd(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) fd.reset(::openat(folder, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) return errno != ENOENT;  // a file whose lock cannot be tested is in use
  struct stat opened{};
  if (::fstat(fd.get(), &opened) != 0) return true;
  return run_holds(fd.get(), opened);
}

bool stream_is_run_file(int number) {
  struct stat st{};
  if (::fstat(number, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (held_here(st.st_dev, st.st_ino)) return true;
  if ((st.st_mode & 077) != 0 || locked_here(st.st_dev, st.st_ino)) return false;
  // A new open of the file the stream holds: a lock tested on the stream's
  // own description would be let go of for whoever shares it.
  const std::string self = "/proc/self/fd/" + std::to_string(number);
  OwnedFd fd(::open(self.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) fd.reset(::open(self.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) return true;
  struct stat opened{};
  if (::fstat(fd.get(), &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino) return true;
  return run_holds(fd.get(), opened);
}

}  // namespace platform

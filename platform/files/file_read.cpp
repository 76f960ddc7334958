#include "platform/files/file_read.hpp"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/files/file_access.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/internal.hpp"
#include "platform/files/record_file.hpp"

namespace platform {

namespace {

// The owner of the folder that holds the running program (who installed
// the system), looked at through a descriptor of that folder; nullopt when
// it cannot be told.
std::optional<uid_t> installer() {
  static const std::optional<uid_t> owner = []() -> std::optional<uid_t> {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return std::nullopt;
    std::string program(buffer, static_cast<std::size_t>(n));
    const std::size_t slash = program.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    program.resize(slash == 0 ? 1 : slash);
    const int folder = ::open(program.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return std::nullopt;
    struct stat st{};
    const bool seen = ::fstat(folder, &st) == 0;
    ::close(folder);
    if (!seen) return std::nullopt;
    return st.st_uid;
  }();
  return owner;
}

bool trusted(uid_t owner) {
  return owner == ::geteuid() || owner == 0 || (installer() && owner == *installer());
}

std::string owner_words(uid_t owner) { return owner == ::geteuid() ? std::string("your") : owner_name(owner); }

// True when the group `gid` is the owner's own: a group of the owner's
// name, the owner's primary group, with no other member (as a user's private
// group is), so that its write bit lets no one else write.
bool owners_own_group(gid_t gid, uid_t owner) {
  static std::mutex lookups;  // the user and group databases are read one at a time
  const std::lock_guard<std::mutex> hold(lookups);
  const passwd* user = ::getpwuid(owner);
  if (user == nullptr || user->pw_gid != gid) return false;
  const std::string name = user->pw_name;
  const struct group* entry = ::getgrgid(gid);
  if (entry == nullptr || name != entry->gr_name) return false;
  for (char** member = entry->gr_mem; *member != nullptr; ++member)
    if (name != *member) return false;
  // Nor the primary group of another user.
  bool alone = true;
  ::setpwent();
  while (const passwd* other = ::getpwent())
    if (other->pw_gid == gid && other->pw_uid != owner) alone = false;
  ::endpwent();
  return alone;
}

// True when someone other than its owner may write the file or folder `st`
// describes.
bool others_may_write(const struct stat& st) {
  if ((st.st_mode & S_IWOTH) != 0) return true;
  return (st.st_mode & S_IWGRP) != 0 && !owners_own_group(st.st_gid, st.st_uid);
}

// The name the system has for the open folder `fd`, for the words of a message.
std::string folder_name(int fd) {
  char buffer[PATH_MAX];
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(self.c_str(), buffer, sizeof buffer);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string("a folder");
}

std::string mode_words(mode_t mode) {
  char octal[8];
  std::snprintf(octal, sizeof octal, "%o", static_cast<unsigned>(mode & 07777));
  return octal;
}

}  // namespace

std::string distrust(int folder, const struct stat& st) {
  if (!trusted(st.st_uid)) return "is " + owner_words(st.st_uid) + "'s file, not yours, root's or the installer's";
  if (others_may_write(st)) return "may be written by others than its owner (mode " + mode_words(st.st_mode) + ")";
  // Every folder on its way up to /: another user who may put names in one
  // may put another file under this one's name.
  OwnedFd here(::fcntl(folder, F_DUPFD_CLOEXEC, 3));
  if (!here.valid()) return "lies in a folder that cannot be looked at" + error_reason(errno, ": ");
  for (;;) {
    struct stat at{};
    if (::fstat(here.get(), &at) != 0) return "lies in a folder that cannot be looked at" + error_reason(errno, ": ");
    if (!trusted(at.st_uid))
      return "lies in " + folder_name(here.get()) + ", " + owner_name(at.st_uid) +
             "'s folder, not yours, root's or the installer's";
    if ((at.st_mode & S_ISVTX) == 0 && others_may_write(at))
      return "lies in " + folder_name(here.get()) + ", a folder of " +
             (at.st_uid == ::geteuid() ? std::string("yours") : owner_name(at.st_uid) + "'s") +
             " that others may write (mode " + mode_words(at.st_mode) + ")";
    OwnedFd up(::openat(here.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!up.valid()) return "lies in a folder that cannot be looked at" + error_reason(errno, ": ");
    struct stat above{};
    if (::fstat(up.get(), &above) != 0) return "lies in a folder that cannot be looked at" + error_reason(errno, ": ");
    if (above.st_dev == at.st_dev && above.st_ino == at.st_ino) return {};  // the top, /
    here = std::move(up);
  }
}

namespace {

// Why the steering file `path` is not trusted now, for the words of a
// message only; empty when that cannot be told.
std::string distrust_now(const std::string& path) {
  HeldName held;
  if (look_up(path, kFollowLast, held) != 0 || held.name.empty()) return {};
  OwnedFd there(::openat(held.folder.get(), held.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat st{};
  if (!there.valid() || ::fstat(there.get(), &st) != 0) return {};
  return distrust(held.folder.get(), st);
}

std::string not_read_message(const std::string& path, int number, std::optional<uid_t> owner) {
  if (number != kUntrustedFile) return path + ":" + error_reason(number);
  std::string words = distrust_now(path);
  if (words.empty())
    words = "is " + (owner ? owner_words(*owner) + "'s file" : std::string("another user's file")) +
            ", not yours, root's or the installer's";
  return path + " " + words + ": it is not read; copy it into a folder of your own";
}

// The socket `name` in the open folder `folder`, of this user's own or
// root's (and, after a link of another user, of that user's), connected
// for reading: 0 with `out` holding the descriptor, or an error number.
int connect_socket(const HeldName& held, OwnedFd& out) {
  OwnedFd there(::openat(held.folder.get(), held.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat st{};
  if (!there.valid() || ::fstat(there.get(), &st) != 0) return errno;
  if (!S_ISSOCK(st.st_mode)) return kind_refusal(st.st_mode);
  if (!may_write_in_place(st) || (held.bound != kAnyOwner && st.st_uid != held.bound)) return kOthersStream;
  // Connected through the descriptor held, never by the name again.
  const std::string through = "/proc/self/fd/" + std::to_string(there.get());
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  through.copy(address.sun_path, sizeof address.sun_path - 1);
  OwnedFd connected(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!connected.valid() ||
      ::connect(connected.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return errno;
  (void)::shutdown(connected.get(), SHUT_WR);
  out = std::move(connected);
  return 0;
}

// Waits until a program has opened the pipe open on `fd` for writing (or
// the wait is interrupted): a pipe's reader that reads before any writer
// came would find it ended at once.
void wait_for_writer(int fd) {
  pollfd polled{fd, POLLIN, 0};
  while (::poll(&polled, 1, -1) < 0 && errno == EINTR) {
  }
}

}  // namespace

int open_to_read(const std::string& path, Trust trust, OwnedFd& out, uid_t* owner, HeldName* where) {
  out.reset();
  if (path.empty()) return ENOENT;
  if (has_control_character(path)) return EINVAL;
  HeldName held;
  const bool chosen = trust == Trust::Chosen;
  if (const int err = look_up(path, kFollowLast | (chosen ? 0 : kRegularFile) | (trust != Trust::Steering ? kMayBeStream : 0),
                              held);
      err != 0)
    return err;
  if (held.stream >= 0) {
    // The caller's own stream, handed over by the caller.
    if (trust == Trust::Steering) return kNotRegularFile;
    out.reset(::fcntl(held.stream, F_DUPFD_CLOEXEC, 3));
    return out.valid() ? 0 : errno;
  }
  if (held.name.empty()) return EISDIR;
  // Without waiting: a pipe opened for reading would wait for a writer.
  OwnedFd fd(::openat(held.folder.get(), held.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) {
    const int err = errno;
    // A socket cannot be opened at all (ENXIO): say what stands there, or,
    // named as the job, connect to it.
    struct stat there{};
    if (err == ENXIO && ::fstatat(held.folder.get(), held.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISSOCK(there.st_mode)) {
      if (chosen) {
        if (owner != nullptr) *owner = there.st_uid;
        return connect_socket(held, out);
      }
      return kSocketNotRead;
    }
    return err;
  }
  struct stat st{};
  int refusal = 0;
  if (::fstat(fd.get(), &st) != 0) refusal = errno;
  else if (chosen && S_ISFIFO(st.st_mode))
    refusal = may_write_in_place(st) && (held.bound == kAnyOwner || st.st_uid == held.bound) ? 0 : kOthersStream;
  else if (!S_ISREG(st.st_mode)) refusal = kind_refusal(st.st_mode);
  else if (trust == Trust::Steering && !distrust(held.folder.get(), st).empty()) refusal = kUntrustedFile;
  if (refusal == 0 && S_ISFIFO(st.st_mode)) wait_for_writer(fd.get());
  if (refusal == 0) {
    // Blocking from here on, as every reader expects.
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) refusal = errno;
  }
  if (owner != nullptr) *owner = st.st_uid;
  if (refusal != 0) return refusal;
  if (where != nullptr) *where = std::move(held);
  out = std::move(fd);
  return 0;
}

std::string not_read_message(const std::string& path, int number) {
  return not_read_message(path, number, std::nullopt);
}

FileText read_file(const std::string& path, Trust trust, std::size_t limit) {
  FileText text;
  uid_t owner = 0;
  OwnedFd held;
  const int opened = open_to_read(path, trust, held, &owner);
  const auto failed = [&](int number) {
    text.number = number;
    text.error = not_read_message(path, number, owner);
    text.bytes.clear();
    return text;
  };
  if (opened != 0) return failed(opened);
  if (const int err = read_whole(held.get(), limit, text.bytes); err != 0) return failed(err);
  text.ok = true;
  return text;
}

}  // namespace platform

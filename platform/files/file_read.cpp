#include "platform/files/file_read.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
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

// The owner of what `path` names now, for the words of a message only.
std::optional<uid_t> owner_now(const std::string& path) {
  HeldName held;
  struct stat st{};
  if (look_up(path, kFollowLast, held) != 0 || held.name.empty() ||
      ::fstatat(held.folder.get(), held.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return std::nullopt;
  return st.st_uid;
}

std::string not_read_message(const std::string& path, int number, std::optional<uid_t> owner) {
  if (number != kUntrustedFile) return path + ":" + error_reason(number);
  if (!owner) owner = owner_now(path);
  const std::string whose = owner ? owner_words(*owner) + "'s file" : "another user's file";
  return path + " is " + whose + ", not yours, root's or the installer's: it is not read; " +
         "copy it into a folder of your own";
}

}  // namespace

int open_to_read(const std::string& path, Trust trust, uid_t* owner, HeldName* where) {
  if (path.empty()) {
    errno = ENOENT;
    return -1;
  }
  if (has_control_character(path)) {
    errno = EINVAL;
    return -1;
  }
  HeldName held;
  if (const int err = look_up(path, kFollowLast | kRegularFile | (trust == Trust::Named ? kMayBeStream : 0), held);
      err != 0) {
    errno = err;
    return -1;
  }
  if (held.stream >= 0) {
    // The caller's own stream, handed over by the caller.
    if (trust == Trust::Steering) {
      errno = kNotRegularFile;
      return -1;
    }
    return ::fcntl(held.stream, F_DUPFD_CLOEXEC, 3);
  }
  if (held.name.empty()) {
    errno = EISDIR;
    return -1;
  }
  // Without waiting: a pipe opened for reading would wait for a writer.
  const int fd = ::openat(held.folder.get(), held.name.c_str(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // A socket cannot be opened at all (ENXIO): say what stands there.
    struct stat there{};
    if (errno == ENXIO && ::fstatat(held.folder.get(), held.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISSOCK(there.st_mode))
      errno = kSocketNotRead;
    return -1;
  }
  struct stat st{};
  int refusal = 0;
  if (::fstat(fd, &st) != 0) refusal = errno;
  else if (!S_ISREG(st.st_mode)) refusal = kind_refusal(st.st_mode);
  else if (trust == Trust::Steering && !trusted(st.st_uid)) refusal = kUntrustedFile;
  if (refusal == 0) {
    // Blocking from here on, as every reader expects.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) refusal = errno;
  }
  if (owner != nullptr) *owner = st.st_uid;
  if (refusal != 0) {
    ::close(fd);
    errno = refusal;
    return -1;
  }
  if (where != nullptr) *where = std::move(held);
  return fd;
}

std::string not_read_message(const std::string& path, int number) {
  return not_read_message(path, number, std::nullopt);
}

FileText read_file(const std::string& path, Trust trust, std::size_t limit) {
  FileText text;
  uid_t owner = 0;
  const int fd = open_to_read(path, trust, &owner);
  const auto failed = [&](int number) {
    text.number = number;
    text.error = not_read_message(path, number, owner);
    text.bytes.clear();
    return text;
  };
  if (fd < 0) return failed(errno);
  OwnedFd held(fd);
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed(errno);
    if (n == 0) break;
    if (text.bytes.size() + static_cast<std::size_t>(n) > limit) return failed(EFBIG);
    text.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  text.ok = true;
  return text;
}

}  // namespace platform

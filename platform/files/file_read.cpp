#include "platform/files/file_read.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/files/direct_output.hpp"
#include "platform/files/file_access.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/internal.hpp"
#include "platform/files/record_file.hpp"

namespace platform {

namespace {

// Why the steering file `path` is not trusted now, for the words of a
// message only; empty when that cannot be told.
std::string distrust_now(const std::string& path) {
  // The file itself first, then the first folder on its way.
  HeldName held;
  if (const int err = look_up(path, kFollowLast | kJudgeWay, held); (err != 0 && err != kUntrustedFile) || held.name.empty())
    return {};
  OwnedFd there(::openat(held.folder.get(), held.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat st{};
  if (!there.valid() || ::fstat(there.get(), &st) != 0) return {};
  std::string words = distrust_file(there.get(), st);
  return words.empty() ? held.distrust : words;
}

std::string not_read_message(const std::string& path, int number, std::optional<uid_t> owner) {
  if (number != kUntrustedFile) return path + ":" + error_reason(number);
  std::string words = distrust_now(path);
  if (words.empty()) {
    const std::string whose = !owner ? std::string("another user") : *owner == ::geteuid() ? std::string("your")
                                                                                          : owner_name(*owner);
    words = "is " + whose + "'s file, not yours, root's or the installer's";
  }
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

// Waits until a program has opened the pipe `path`, open on `fd`, for
// writing: a pipe's reader that reads before any writer came would find it
// ended at once. A pipe that no program writes yet is said on the screen
// (show_wait) before the wait, which lasts until one comes, and the end of
// the wait is said there too.
void wait_for_writer(int fd, const std::string& path) {
  pollfd polled{fd, POLLIN, 0};
  int ready;
  while ((ready = ::poll(&polled, 1, 0)) < 0 && errno == EINTR) {
  }
  if (ready != 0) return;
  show_wait(std::string(kWaitingForWriter) + control_to_blank(path));
  while (::poll(&polled, 1, -1) < 0 && errno == EINTR) {
  }
  show_wait({});
}

}  // namespace

int open_to_read(const std::string& path, Trust trust, OwnedFd& out, uid_t* owner, HeldName* where) {
  out.reset();
  if (path.empty()) return ENOENT;
  if (has_control_character(path)) return EINVAL;
  HeldName held;
  const bool chosen = trust == Trust::Chosen;
  const bool steering = trust == Trust::Steering;
  const int looked = look_up(path, kFollowLast | (chosen ? 0 : kRegularFile) | (steering ? kJudgeWay : kMayBeStream), held);
  // A folder on the way not trusted refuses the file once it is there.
  const bool way_untrusted = looked == kUntrustedFile;
  if (looked != 0 && !way_untrusted) return looked;
  if (held.stream >= 0) {
    // The caller's own stream, handed over by the caller.
    if (steering) return kNotRegularFile;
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
  else if (steering && (way_untrusted || !distrust_file(fd.get(), st).empty())) refusal = kUntrustedFile;
  if (refusal == 0 && S_ISFIFO(st.st_mode)) wait_for_writer(fd.get(), path);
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

#include "platform/files/file_access.hpp"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <deque>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/files/direct_output.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/record_file.hpp"
#include "platform/files/temporaries.hpp"
#include "platform/files/temporary_names.hpp"
#include "platform/files/work_files.hpp"

namespace platform {

OwnedFd& OwnedFd::operator=(OwnedFd&& other) noexcept {
  if (this != &other) reset(other.release());
  return *this;
}

void OwnedFd::reset(int fd) {
  if (fd_ >= 0) {
    const int err = errno;
    ::close(fd_);
    errno = err;
  }
  fd_ = fd;
}

namespace {

WriteResult failure(const std::string& what, const std::string& path, int err) {
  return WriteResult{false, what + " " + control_to_blank(path) + error_reason(err, ": ")};
}

WriteResult refusal(const std::string& what, const std::string& path, int err, const HeldName& held) {
  if (err == kOthersLink && !held.refused_link.empty() && held.refused_link != path)
    return WriteResult{false, what + " " + control_to_blank(path) + ": " + control_to_blank(held.refused_link) +
                                  error_reason(err, ": ")};
  return failure(what, path, err);
}

// The names of a path, in order ("" for a trailing "/").
std::deque<std::string> names_of(std::string_view path) {
  std::deque<std::string> names;
  std::size_t at = 0;
  while (at <= path.size()) {
    const std::size_t slash = path.find('/', at);
    const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
    if (end > at) names.emplace_back(path.substr(at, end - at));
    else if (slash == std::string_view::npos) names.emplace_back();  // "a/" names the folder a itself
    if (slash == std::string_view::npos) break;
    at = slash + 1;
  }
  return names;
}

bool on_proc(int fd) {
  struct statfs fs{};
  return ::fstatfs(fd, &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

int descriptor_number(const std::string& name) {
  if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(name);
}

mode_t umask_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool may_use_in_folder(const struct stat& object, const struct stat& folder) {
  return object.st_uid == ::geteuid() || object.st_uid == folder.st_uid ||
         (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

int stream_holding(const struct stat& st) {
  for (int n = 0; n <= 2; ++n) {
    struct stat held{};
    const int status = ::fcntl(n, F_GETFL);
    if (status < 0 || (status & O_ACCMODE) == O_RDONLY) continue;
    if (::fstat(n, &held) == 0 && held.st_dev == st.st_dev && held.st_ino == st.st_ino) return n;
  }
  return -1;
}

int look_up(const std::string& path, bool follow_last, HeldName& out) {
  out = HeldName{};
  if (path.empty()) return ENOENT;
  if (has_control_character(path)) return EINVAL;
  // As many links as the system itself follows in one name.
  constexpr int kMostLinks = 40;
  int links = 0;
  std::deque<std::string> todo = names_of(path);
  OwnedFd folder(::open(path.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return errno;
  // The path as spelled up to the current folder, for messages.
  std::string walked = path.front() == '/' ? "/" : "";
  while (!todo.empty()) {
    const std::string name = std::move(todo.front());
    todo.pop_front();
    const bool last = todo.empty();
    if (name.empty() || name == "." || name == "..") {
      if (name == "..") {
        folder.reset(::openat(folder.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!folder.valid()) return errno;
      }
      if (last) {
        out.folder = std::move(folder);
        return 0;
      }
      continue;
    }
    const std::string spelled = walked + name;
    if (last && !follow_last) {
      out.folder = std::move(folder);
      out.name = name;
      return 0;
    }
    OwnedFd here(::openat(folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!here.valid()) {
      const int err = errno;
      // A descriptor this process does not hold.
      if (err == ENOENT && last && descriptor_number(name) >= 0 && on_proc(folder.get())) return EBADF;
      if (err == ENOENT && last) {
        out.folder = std::move(folder);
        out.name = name;
        return 0;
      }
      return err;
    }
    struct stat st{};
    if (::fstat(here.get(), &st) != 0) return errno;
    if (S_ISLNK(st.st_mode)) {
      if (++links > kMostLinks) return ELOOP;
      struct stat holder{};
      if (::fstat(folder.get(), &holder) != 0) return errno;
      if (on_proc(folder.get())) {
        // The system's own links (/proc/self, a process's folders): the
        // kernel follows them; no user can plant one there.
        OwnedFd to(::openat(folder.get(), name.c_str(), O_PATH | O_CLOEXEC));
        const int number = last ? descriptor_number(name) : -1;
        if (!to.valid()) return errno == ENOENT && number >= 0 && ::fcntl(number, F_GETFL) < 0 ? EBADF : errno;
        struct stat target{};
        if (::fstat(to.get(), &target) != 0) return errno;
        // A descriptor of this process by number (/proc/self/fd/N, however
        // spelled): the descriptor itself, whatever it holds.
        struct stat own{};
        if (number >= 0 && ::fstat(number, &own) == 0 && own.st_dev == target.st_dev && own.st_ino == target.st_ino) {
          out.folder = std::move(folder);
          out.name = name;
          out.stream = number;
          return 0;
        }
        if (S_ISDIR(target.st_mode)) {
          folder = std::move(to);
          walked = spelled + "/";
          if (last) {
            out.folder = std::move(folder);
            return 0;
          }
          continue;
        }
        if (!last) return ENOTDIR;
        const int stream = stream_holding(target);
        if (stream < 0) return kNotOutput;
        out.folder = std::move(folder);
        out.name = name;
        out.stream = stream;
        return 0;
      }
      if (!may_use_in_folder(st, holder)) {
        out.refused_link = spelled;
        return kOthersLink;
      }
      std::vector<char> text(4096);
      const ssize_t n = ::readlinkat(here.get(), "", text.data(), text.size());
      if (n < 0) return errno;
      if (static_cast<std::size_t>(n) >= text.size()) return ENAMETOOLONG;
      const std::string to(text.data(), static_cast<std::size_t>(n));
      if (to.empty()) return ENOENT;
      std::deque<std::string> more = names_of(to);
      todo.insert(todo.begin(), more.begin(), more.end());
      if (to.front() == '/') {
        folder.reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!folder.valid()) return errno;
        walked = "/";
      }
      continue;
    }
    if (S_ISDIR(st.st_mode) && !last) {
      folder = std::move(here);
      walked = spelled + "/";
      continue;
    }
    if (!last) return ENOTDIR;
    out.folder = std::move(folder);
    out.name = name;
    return 0;
  }
  out.folder = std::move(folder);
  return 0;
}

int open_in_place(const std::string& path, int flags) {
  HeldName held;
  if (const int err = look_up(path, true, held); err != 0) {
    errno = err;
    return -1;
  }
  return open_in_place_at(held, path, flags);
}

int open_in_place_at(const HeldName& held, const std::string& path, int flags) {
  if (held.stream >= 0) {
    struct stat st{};
    if (::fstat(held.stream, &st) == 0 && held_file(st)) {
      errno = kHeldFile;
      return -1;
    }
    return open_standard_stream(held.stream);
  }
  if (held.name.empty()) {
    errno = EISDIR;
    return -1;
  }
  struct stat folder{};
  if (::fstat(held.folder.get(), &folder) != 0) return -1;
  const int access = (flags & O_RDWR) != 0 ? O_RDWR : O_WRONLY;
  const int extra = flags & (O_APPEND | O_TRUNC | O_CREAT | O_EXCL);
  const mode_t mode = (flags & O_EXCL) != 0 ? 0600 : 0666;
  const auto give_up = std::chrono::steady_clock::now() + kReaderWait;
  bool told = false;
  for (;;) {
    // Not truncated before it is known what it is.
    OwnedFd fd(::openat(held.folder.get(), held.name.c_str(),
                        access | (extra & ~O_TRUNC) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode));
    if (!fd.valid()) {
      const int err = errno;
      if (err == ELOOP) {
        errno = kOthersLink;  // a link put there since the name was looked up
        return -1;
      }
      struct stat named{};
      if (err == ENXIO && ::fstatat(held.folder.get(), held.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISFIFO(named.st_mode)) {
        if (!may_use_in_folder(named, folder)) {
          errno = kOthersObject;
          return -1;
        }
        if (std::chrono::steady_clock::now() >= give_up) {
          errno = kNoReader;
          return -1;
        }
        if (!told) show_reader_wait(path);
        told = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        continue;
      }
      errno = err;
      return -1;
    }
    struct stat st{};
    if (::fstat(fd.get(), &st) != 0) return -1;
    if (const int stream = stream_holding(st); stream >= 0) return open_standard_stream(stream);
    if (!may_use_in_folder(st, folder)) {
      errno = kOthersObject;
      return -1;
    }
    if (S_ISREG(st.st_mode)) {
      // In a folder others can write, another name may have been made for a
      // file of this user's elsewhere.
      if (st.st_nlink != 1 && (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        errno = kFileWithOtherNames;
        return -1;
      }
      // No output is written over a run's work file.
      if ((flags & O_RDWR) == 0 && held_file(st)) {
        errno = kHeldFile;
        return -1;
      }
      if ((flags & O_TRUNC) != 0 && ::ftruncate(fd.get(), 0) != 0) return -1;
    } else if (!S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode)) {
      errno = kNotOutput;
      return -1;
    }
    const int status = ::fcntl(fd.get(), F_GETFL);
    if (status < 0 || ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) != 0) return -1;
    return fd.release();
  }
}

Replacement::Replacement(Replacement&& other) noexcept { *this = std::move(other); }

Replacement& Replacement::operator=(Replacement&& other) noexcept {
  if (this != &other) {
    discard();
    folder_ = std::move(other.folder_);
    temp_ = std::move(other.temp_);
    target_ = std::move(other.target_);
    fd_ = std::exchange(other.fd_, -1);
    held_fd_ = std::exchange(other.held_fd_, -1);
    released_ = other.released_;
    mode_ = other.mode_;
    other.temp_.clear();
  }
  return *this;
}

bool Replacement::open(const std::string& path, WriteAccess access) {
  discard();
  HeldName held;
  if (const int err = look_up(path, true, held); err != 0) {
    errno = err;
    return false;
  }
  if (held.stream >= 0) {
    // A descriptor of the run's own work file is no stream of the caller's.
    struct stat st{};
    if (::fstat(held.stream, &st) == 0 && held_file(st)) {
      errno = kHeldFile;
      return false;
    }
    fd_ = open_standard_stream(held.stream);
    return fd_ >= 0;
  }
  if (held.name.empty()) {
    errno = EISDIR;
    return false;
  }
  struct stat st{};
  const bool exists = ::fstatat(held.folder.get(), held.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists && errno != ENOENT) return false;
  if (exists && S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  if (exists && !S_ISREG(st.st_mode)) {
    // A pipe or a device: nothing can take its place, so it is written as it is.
    fd_ = open_in_place_at(held, path, O_TRUNC);
    return fd_ >= 0;
  }
  if (exists) {
    if (const int stream = stream_holding(st); stream >= 0) {
      fd_ = open_standard_stream(stream);
      return fd_ >= 0;
    }
  }
  // No output is written over a run's work file.
  if (exists && held_file(st)) {
    errno = kHeldFile;
    return false;
  }
  if (held.name.size() > NAME_MAX) {
    errno = ENAMETOOLONG;
    return false;
  }
  remove_leftover_temporaries(held.folder.get());
  const int fd = make_temporary(held.folder.get(), held.name, temp_);
  if (fd < 0) return false;
  fd_ = fd;
  held_fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
  folder_ = std::move(held.folder);
  target_ = held.name;
  // Keep the permissions of the file being replaced; a new file gets the usual ones.
  mode_ = exists ? (st.st_mode & 07777) : umask_mode();
  if (access == WriteAccess::OwnerOnly) mode_ &= ~static_cast<mode_t>(S_IWGRP | S_IWOTH);
  if (held_fd_ < 0) {
    const int err = errno;
    discard();
    errno = err;
    return false;
  }
  return true;
}

int Replacement::release_fd() {
  released_ = true;
  return std::exchange(fd_, -1);
}

bool Replacement::place() {
  if (temp_.empty()) {
    // Written in place: a device or a pipe cannot be synced, which is no failure.
    const int fd = std::exchange(fd_, -1);
    bool ok = true;
    if (fd >= 0) {
      ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
      const int err = errno;
      ::close(fd);
      errno = err;
    }
    return ok;
  }
  const int check = held_fd_;
  int err = 0;
  if (::fsync(check) != 0) err = errno;
  else if (::fchmod(check, mode_) != 0) err = errno;
  else if (fd_ >= 0 && ::close(std::exchange(fd_, -1)) != 0) err = errno;
  if (err == 0) {
    struct stat mine{};
    struct stat named{};
    if (::fstat(check, &mine) != 0 || ::fstatat(folder_.get(), temp_.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        mine.st_dev != named.st_dev || mine.st_ino != named.st_ino)
      err = ENOENT;  // the temporary is not what it was: nothing is put in place
    else if (::renameat(folder_.get(), temp_.c_str(), folder_.get(), target_.c_str()) != 0)
      err = errno;
  }
  if (err != 0) {
    discard();
    errno = err;
    return false;
  }
  forget_temporary(temp_);
  temp_.clear();
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  ::close(std::exchange(held_fd_, -1));
  folder_.reset();
  return true;
}

void Replacement::discard() {
  const int err = errno;
  if (fd_ >= 0 && !released_) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty() && held_fd_ >= 0) (void)remove_held(folder_.get(), temp_, held_fd_);
  if (!temp_.empty()) forget_temporary(temp_);
  temp_.clear();
  if (held_fd_ >= 0) ::close(std::exchange(held_fd_, -1));
  folder_.reset();
  released_ = false;
  errno = err;
}

bool remove_held(int folder, const std::string& name, int fd) {
  struct stat mine{};
  struct stat named{};
  if (::fstat(fd, &mine) != 0 || ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (mine.st_dev != named.st_dev || mine.st_ino != named.st_ino) {
    errno = ESTALE;
    return false;
  }
  return ::unlinkat(folder, name.c_str(), 0) == 0;
}

WriteResult remove_file(const std::string& path) {
  HeldName held;
  if (const int err = look_up(path, false, held); err != 0)
    return err == ENOENT ? WriteResult{true, {}} : refusal("cannot remove", path, err, held);
  if (held.stream >= 0 || held.name.empty()) {
    if (held.name.empty()) return failure("cannot remove", path, EISDIR);
    return WriteResult{true, {}};
  }
  OwnedFd fd(::openat(held.folder.get(), held.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) return errno == ENOENT ? WriteResult{true, {}} : failure("cannot remove", path, errno);
  struct stat st{};
  struct stat folder{};
  if (::fstat(fd.get(), &st) != 0 || ::fstat(held.folder.get(), &folder) != 0)
    return failure("cannot remove", path, errno);
  if (S_ISDIR(st.st_mode)) return failure("cannot remove", path, EISDIR);
  if (S_ISLNK(st.st_mode)) {
    if (!may_use_in_folder(st, folder)) return failure("cannot remove", path, kOthersLink);
    // A link of this user's (or the folder's owner's) leads to a file: that file is the one named.
    if (const int err = look_up(path, true, held); err != 0) return refusal("cannot remove", path, err, held);
    if (held.stream >= 0) return WriteResult{true, {}};
    fd.reset(::openat(held.folder.get(), held.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) return errno == ENOENT ? WriteResult{true, {}} : failure("cannot remove", path, errno);
    if (::fstat(fd.get(), &st) != 0) return failure("cannot remove", path, errno);
    if (S_ISDIR(st.st_mode)) return failure("cannot remove", path, EISDIR);
  }
  // Only a regular file is removed: a pipe or a device is no earlier output.
  if (!S_ISREG(st.st_mode) || stream_holding(st) >= 0) return WriteResult{true, {}};
  if (held_file(st)) return failure("cannot remove", path, kHeldFile);
  if (!remove_held(held.folder.get(), held.name, fd.get()))
    return errno == ENOENT ? WriteResult{true, {}} : failure("cannot remove", path, errno);
  return WriteResult{true, {}};
}

std::string who_may_remove(const std::string& path) {
  HeldName held;
  if (look_up(path, false, held) != 0 || held.name.empty()) return {};
  struct stat st{};
  struct stat folder{};
  if (::fstatat(held.folder.get(), held.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
      ::fstat(held.folder.get(), &folder) != 0)
    return {};
  const std::optional<std::string> owner = owner_if_other(st);
  if (!owner) return {};
  const std::optional<std::string> folder_owner = owner_if_other(folder);
  const std::string who = !folder_owner || *folder_owner == *owner
                              ? *owner
                              : *owner + " or " + *folder_owner + " (the folder's owner)";
  return "the file is " + *owner + "'s: " + who + " may delete it when no run of theirs is going";
}

WriteResult copy_file_safely(const std::string& from, const std::string& to, WriteAccess access) {
  HeldName held;
  if (const int err = look_up(from, true, held); err != 0) return refusal("cannot copy", from, err, held);
  OwnedFd in(held.name.empty() ? -1
                               : ::openat(held.folder.get(), held.name.c_str(),
                                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!in.valid()) return failure("cannot copy", from, held.name.empty() ? EISDIR : errno);
  struct stat st{};
  if (::fstat(in.get(), &st) != 0) return failure("cannot copy", from, errno);
  if (!S_ISREG(st.st_mode)) return failure("cannot copy", from, S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile);
  SafeFileWriter writer(to, access);
  if (!writer.is_open()) return WriteResult{false, writer.open_error()};
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int err = errno;
      writer.abandon();
      return failure("cannot copy", from, err);
    }
    if (got == 0) break;
    writer.stream().write(buffer, got);
  }
  return writer.commit();
}

WriteResult create_file_exclusively(const std::string& path, const std::string& content, WriteAccess access) {
  HeldName held;
  if (const int err = look_up(path, false, held); err != 0) return refusal("cannot make", path, err, held);
  if (held.name.empty() || held.stream >= 0) return failure("cannot make", path, EEXIST);
  struct stat st{};
  if (::fstatat(held.folder.get(), held.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
    return failure("cannot make", path, EEXIST);
  std::string temp;
  OwnedFd fd(make_temporary(held.folder.get(), held.name, temp));
  if (!fd.valid()) return failure("cannot make", path, errno);
  mode_t mode = umask_mode();
  if (access == WriteAccess::OwnerOnly) mode &= ~static_cast<mode_t>(S_IWGRP | S_IWOTH);
  int err = 0;
  for (std::size_t done = 0; done < content.size() && err == 0;) {
    const ssize_t n = ::write(fd.get(), content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) err = n < 0 ? errno : EIO;
    else done += static_cast<std::size_t>(n);
  }
  if (err == 0 && ::fsync(fd.get()) != 0) err = errno;
  if (err == 0 && ::fchmod(fd.get(), mode) != 0) err = errno;
  // Never over a name taken meanwhile.
  if (err == 0 && ::renameat2(held.folder.get(), temp.c_str(), held.folder.get(), held.name.c_str(),
                              RENAME_NOREPLACE) != 0) {
    err = errno;
    if (err == EINVAL || err == ENOSYS) {
      err = ::linkat(held.folder.get(), temp.c_str(), held.folder.get(), held.name.c_str(), 0) == 0 ? 0 : errno;
      (void)remove_held(held.folder.get(), temp, fd.get());
      forget_temporary(temp);
      if (err == 0) return WriteResult{true, {}};
    }
  }
  if (err != 0) {
    (void)remove_held(held.folder.get(), temp, fd.get());
    forget_temporary(temp);
    return failure("cannot make", path, err);
  }
  forget_temporary(temp);
  return WriteResult{true, {}};
}

WriteResult make_folders(const std::string& path, unsigned mode) {
  if (path.empty()) return failure("cannot make the folder", path, ENOENT);
  std::string walked;
  for (const std::string& name : names_of(path)) {
    walked += name;
    if (!name.empty() && name != "." && name != "..") {
      HeldName held;
      int err = look_up(path.front() == '/' ? "/" + walked : walked, true, held);
      if (err != 0) return refusal("cannot make the folder", path, err, held);
      if (!held.name.empty()) {
        if (::mkdirat(held.folder.get(), held.name.c_str(), 0700) == 0) {
          OwnedFd made(::openat(held.folder.get(), held.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
          if (!made.valid() || ::fchmod(made.get(), static_cast<mode_t>(mode)) != 0)
            return failure("cannot make the folder", path, errno);
        } else if (errno != EEXIST) {
          return failure("cannot make the folder", path, errno);
        } else {
          struct stat st{};
          OwnedFd there(::openat(held.folder.get(), held.name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
          if (!there.valid() || ::fstat(there.get(), &st) != 0)
            return failure("cannot make the folder", path, errno == ELOOP ? kOthersLink : errno);
        }
      }
    }
    walked += "/";
  }
  return WriteResult{true, {}};
}

bool write_whole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

WriteResult append_to_file(const std::string& path, std::string_view text) {
  HeldName held;
  {
    const int err = look_up(path, true, held);
    if (err != 0) return refusal("cannot write", path, err, held);
  }
  OwnedFd fd(open_in_place(path, O_APPEND | O_CREAT));
  if (!fd.valid()) return failure("cannot write", path, errno);
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd.get(), text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return failure("error while writing", path, n < 0 ? errno : EIO);
    done += static_cast<std::size_t>(n);
  }
  return WriteResult{true, {}};
}

}  // namespace platform

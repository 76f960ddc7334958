// The handle of a name looked up once, and what is done to the file through
// it (file_handle.hpp). Locks are taken in file_lock.cpp.

#include "platform/files/file_handle.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/files/file_access.hpp"
#include "platform/files/internal.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/temporaries.hpp"

namespace platform {

// Gives the parts of a looked-up handle to code that takes a HeldName. The folder is duplicated
// (close-on-exec, at descriptor 3 or above), so the HeldName owns its own descriptor and the
// handle keeps its own. A handle without a folder gives a HeldName without one.
HeldName HandleParts::held(const FileHandle& handle) {
  HeldName held;
  if (handle.folder_.valid()) held.folder.reset(::fcntl(handle.folder_.get(), F_DUPFD_CLOEXEC, 3));
  held.name = handle.name_;
  held.stream = handle.stream_;
  held.bound = handle.bound_;
  return held;
}

// Unlocks first, so a lock taken through the handle is let go before the handle names another
// file. The holder noted for that lock is cleared as well.
void HandleParts::adopt(FileHandle& handle, HeldName&& held, const std::string& path, unsigned flags) {
  handle.unlock();
  handle.path_ = path;
  handle.flags_ = flags;
  handle.folder_ = std::move(held.folder);
  handle.name_ = std::move(held.name);
  handle.stream_ = held.stream;
  handle.bound_ = held.bound;
  handle.holder_.clear();
}

FileResult look_up(const std::string& path, unsigned flags, FileHandle& handle) {
  HeldName held;
  // On failure the handle still takes the path and flags, with empty parts. Its later calls then
  // fail with EBADF and name that path.
  if (const int err = look_up(path, flags, held); err != 0) {
    HandleParts::adopt(handle, HeldName{}, path, flags);
    return failure("cannot look up", path, err);
  }
  HandleParts::adopt(handle, std::move(held), path, flags);
  return FileResult{true, {}, 0};
}

FileResult look_up(const FileHandle& in, const std::string& path, unsigned flags, FileHandle& handle) {
  // The joined name is only for messages and later lookups through this handle. For example, `in`
  // on "/jobs/a" with `path` "plot/x" gives "/jobs/a/plot/x", while an absolute `path` stands as
  // it is.
  const std::string from = with_trailing_slash(in.path_);
  const std::string named = !path.empty() && path.front() == '/' ? path : from + path;
  HeldName held;
  // `in` must hold a folder. Without a folder descriptor the result is EBADF; a handle with a name
  // holds a file in its folder, so it gives ENOTDIR.
  int err = !in.folder_.valid() ? EBADF : !in.name_.empty() ? ENOTDIR : 0;
  if (err == 0) {
    // The walk starts from the folder descriptor `in` holds, carrying its bound_ and path along,
    // so `in`'s name is never looked up again.
    const LookUpStart start{in.folder_.get(), in.bound_, from};
    err = look_up_from(&start, path, flags, held);
  }
  if (err != 0) {
    HandleParts::adopt(handle, HeldName{}, named, flags);
    return failure("cannot look up", named, err);
  }
  HandleParts::adopt(handle, std::move(held), named, flags);
  return FileResult{true, {}, 0};
}

FileResult FileHandle::list(std::vector<std::string>& names) const {
  // The list is emptied first, so a failure never leaves earlier names in it.
  names.clear();
  if (!folder_.valid()) return failure("cannot list", path_, EBADF);
  if (!name_.empty()) return failure("cannot list", path_, ENOTDIR);
  // The folder held, opened again for reading: never its name.
  const int fd = ::openat(folder_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return failure("cannot list", path_, errno);
  // On success fdopendir owns `fd`, and closedir closes it; on failure `fd` is still the caller's
  // and is closed by hand.
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    const int err = errno;
    ::close(fd);
    return failure("cannot list", path_, err);
  }
  int err = 0;
  for (;;) {
    // readdir returns null both at the end and on an error. Only errno, cleared before each call,
    // tells the two apart.
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) {
      err = errno;
      break;
    }
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  if (err != 0) {
    // A listing cut short by an error is never handed out in part.
    names.clear();
    return failure("cannot list", path_, err);
  }
  // Sorted, so the order never depends on how the file system stores the folder.
  std::sort(names.begin(), names.end());
  return FileResult{true, {}, 0};
}

FileResult Replacement::open(const FileHandle& file, WriteAccess access) {
  // A handle that was never looked up has no folder. The path is still kept so the message names
  // it.
  if (file.folder() < 0) {
    path_ = file.path();
    return failure("cannot write", file.path(), EBADF);
  }
  if (const int err = begin_at(HandleParts::held(file), file.path(), access); err != 0)
    return failure("cannot write", file.path(), err);
  return FileResult{true, {}, 0};
}

FileHandle::~FileHandle() { unlock(); }

FileHandle::FileHandle(FileHandle&& other) noexcept { *this = std::move(other); }

// The moved-from handle gets stream -1 and locked_ false, so it neither claims the caller's stream
// nor unlocks the lock that moved away.
FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    unlock();
    path_ = std::move(other.path_);
    flags_ = other.flags_;
    folder_ = std::move(other.folder_);
    name_ = std::move(other.name_);
    stream_ = std::exchange(other.stream_, -1);
    bound_ = other.bound_;
    // The lock stays noted under the same descriptor, which moves along.
    fd_ = std::move(other.fd_);
    locked_ = std::exchange(other.locked_, false);
    holder_ = std::move(other.holder_);
  }
  return *this;
}

// Tried in this order: a descriptor the handle already holds, then the caller's stream, then the
// name in the held folder. Each way leaves `opened` owning a fresh descriptor and returns 0 or an
// error number.
int FileHandle::open_to_read(OwnedFd& opened) const {
  if (fd_.valid()) {
    opened.reset(::fcntl(fd_.get(), F_DUPFD_CLOEXEC, 3));
    return opened.valid() ? 0 : errno;
  }
  if (!folder_.valid()) return EBADF;
  if (stream_ >= 0) {
    // The caller's own stream, handed over by the caller.
    opened.reset(::fcntl(stream_, F_DUPFD_CLOEXEC, 3));
    return opened.valid() ? 0 : errno;
  }
  // An empty name means the handle holds a folder itself.
  if (name_.empty()) return EISDIR;
  // Without waiting: a pipe opened for reading would wait for a writer.
  opened.reset(::openat(folder_.get(), name_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!opened.valid()) {
    struct stat there{};
    // ENXIO from this open means something stands there that cannot be opened, such as a socket.
    // Its kind is read without following, so the refusal says what it is.
    if (errno == ENXIO && ::fstatat(folder_.get(), name_.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0)
      return kind_refusal(there.st_mode);
    // With O_NOFOLLOW, ELOOP means the last name is a symbolic link, and the refusal names it.
    return errno == ELOOP ? link_refusal(folder_.get(), name_, path_) : errno;
  }
  struct stat st{};
  if (::fstat(opened.get(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return kind_refusal(st.st_mode);
  // When an owner is bound (not -1), the file must be that owner's.
  if (bound_ != static_cast<uid_t>(-1) && st.st_uid != bound_) return kOthersLink;
  return 0;
}

// Fills `bytes` from offset 0 and returns 0 or an error number. When the total would pass `limit`,
// the result is EFBIG: with a limit of 1 MiB, a file of exactly 1 MiB is read, and one byte more
// fails.
int read_whole(int fd, std::size_t limit, std::string& bytes) {
  bytes.clear();
  char buffer[65536];
  // From the start, whatever the descriptor's position (pread where it can be
  // had, as on a regular file; a stream as it comes).
  bool positioned = true;
  for (off_t at = 0;;) {
    const ssize_t n = positioned ? ::pread(fd, buffer, sizeof buffer, at) : ::read(fd, buffer, sizeof buffer);
    // pread is refused with ESPIPE on a pipe. From then on the stream is read as it comes, and the
    // same chunk is asked for again with read.
    if (n < 0 && errno == ESPIPE && positioned) {
      positioned = false;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (bytes.size() + static_cast<std::size_t>(n) > limit) return EFBIG;
    bytes.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
}

FileText FileHandle::read(std::size_t limit) const {
  FileText text;
  OwnedFd opened;
  // A descriptor the handle holds is read directly; pread leaves its position as it was.
  int fd = fd_.get();
  int err = 0;
  if (fd < 0) {
    err = open_to_read(opened);
    fd = opened.get();
  }
  if (err == 0) err = read_whole(fd, limit, text.bytes);
  if (err != 0) {
    text.number = err;
    text.error = not_read_message(path_, err);
    // A failed read hands back no bytes, only the number and the message.
    text.bytes.clear();
    return text;
  }
  text.ok = true;
  return text;
}

FileResult FileHandle::replace(std::string_view bytes, WriteAccess access) {
  if (!folder_.valid()) return failure("cannot write", path_, EBADF);
  Replacement replacement;
  if (const int err = replacement.begin_at(HandleParts::held(*this), path_, access); err != 0)
    return failure("cannot write", path_, err);
  // A failed write returns before place(), so the old file keeps its name and content.
  if (FileResult written = write_whole(replacement.fd(), bytes, path_); !written) return written;
  return replacement.place();
}

FileResult FileHandle::replace(FileHandle& source, WriteAccess access, CopyMode mode, Trust trust) {
  OwnedFd in;
  // The source is opened first and must be a regular file.
  if (const int err = source.open_to_read(in); err != 0) return failure("cannot copy", source.path_, err);
  struct stat st{};
  if (::fstat(in.get(), &st) != 0) return failure("cannot copy", source.path_, errno);
  if (!S_ISREG(st.st_mode)) return failure("cannot copy", source.path_, kind_refusal(st.st_mode));
  // Judged on the file opened, the folder it was found in and those above
  // that (the way to the folder was taken when the handle was looked up).
  if (trust == Trust::Steering) {
    // The first non-empty judgement wins: the file itself first, then the folders above it.
    // Control characters in the path are blanked in the message.
    std::string words = distrust_file(in.get(), st);
    if (words.empty()) words = distrust_above(source.folder_.get());
    if (!words.empty())
      return FileResult{false,
                        control_to_blank(source.path_) + " " + words + ": it is not copied",
                        kUntrustedFile};
  }
  if (!folder_.valid()) return failure("cannot write", path_, EBADF);
  Replacement copy;
  if (const int err = copy.begin_at(HandleParts::held(*this), path_, access); err != 0)
    return failure("cannot write", path_, err);
  if (mode == CopyMode::OfSource) {
    // The source's permissions, never its set-user-ID and set-group-ID bits.
    mode_t kept = st.st_mode & 0777;
    if (access == WriteAccess::OwnerOnly) kept &= ~static_cast<mode_t>(S_IWGRP | S_IWOTH);
    copy.set_mode(kept);
  }
  char buffer[65536];
  for (off_t at = 0;;) {
    // Read from offset 0, whatever the source descriptor's position.
    const ssize_t got = ::pread(in.get(), buffer, sizeof buffer, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failure("cannot copy", source.path_, errno);
    if (got == 0) break;
    if (FileResult written = write_whole(copy.fd(), std::string_view(buffer, static_cast<std::size_t>(got)), path_);
        !written)
      return written;
    at += got;
  }
  return copy.place();
}

FileResult FileHandle::write_in_place(std::string_view bytes) {
  if (!folder_.valid()) return failure("cannot write", path_, EBADF);
  OwnedFd fd;
  // O_TRUNC writes into the existing file itself, through no temporary, so a failed write leaves
  // it cut short.
  if (const int err = open_in_place_at(HandleParts::held(*this), path_, O_TRUNC | O_CREAT, fd); err != 0)
    return failure("cannot write", path_, err);
  if (FileResult written = write_whole(fd.get(), bytes, path_); !written) return written;
  // A close that fails, other than by EINTR, is reported as a write error.
  if (::close(fd.release()) != 0 && errno != EINTR) return failure("error while writing", path_, errno);
  return FileResult{true, {}, 0};
}

FileResult FileHandle::append(std::string_view bytes) {
  if (!folder_.valid()) return failure("cannot write", path_, EBADF);
  OwnedFd fd;
  if (const int err = open_in_place_at(HandleParts::held(*this), path_, O_APPEND | O_CREAT, fd); err != 0)
    return failure("cannot write", path_, err);
  if (FileResult written = write_whole(fd.get(), bytes, path_); !written) return written;
  if (::close(fd.release()) != 0 && errno != EINTR) return failure("error while writing", path_, errno);
  return FileResult{true, {}, 0};
}

FileResult FileHandle::create_new(std::string_view bytes, WriteAccess access) {
  if (!folder_.valid()) return failure("cannot make", path_, EBADF);
  // Refused with EEXIST when the handle holds a folder or a caller's stream, or when anything
  // stands under the name, a symbolic link included.
  if (name_.empty() || stream_ >= 0) return failure("cannot make", path_, EEXIST);
  const int folder = folder_.get();
  struct stat st{};
  if (::fstatat(folder, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return failure("cannot make", path_, EEXIST);
  std::string temp;
  OwnedFd fd;
  if (const int err = make_temporary(folder, name_, temp, fd); err != 0) return failure("cannot make", path_, err);
  // Example: umask 022 gives 0644. Umask 002 gives 0664, which OwnerOnly turns into 0644.
  mode_t mode = 0666 & ~current_umask();
  if (access == WriteAccess::OwnerOnly) mode &= ~static_cast<mode_t>(S_IWGRP | S_IWOTH);
  int err = 0;
  err = write_whole(fd.get(), bytes, path_).number;
  if (err == 0 && ::fsync(fd.get()) != 0) err = errno;
  // The mode is set on the descriptor only after the bytes are written and synced.
  if (err == 0 && ::fchmod(fd.get(), mode) != 0) err = errno;
  // Never over a name taken meanwhile.
  if (err == 0 && temp.empty()) {
    err = link_temporary_as(fd.get(), folder, name_);
  } else if (err == 0 && ::renameat2(folder, temp.c_str(), folder, name_.c_str(), RENAME_NOREPLACE) != 0) {
    err = errno;
    if (err == EINVAL || err == ENOSYS) err = ::linkat(folder, temp.c_str(), folder, name_.c_str(), 0) == 0 ? 0 : errno;
  }
  // After a link the temporary's name still stands and goes here. After a rename it is already
  // gone, and the failed removal is ignored.
  if (!temp.empty()) {
    (void)remove_held(folder, temp, fd.get());
    forget_temporary(temp);
  }
  if (err != 0) return failure("cannot make", path_, err);
  // The folder is synced so that the new name lasts.
  if (const int synced = sync_placed_folder(folder); synced != 0) return failure("cannot make", path_, synced);
  return FileResult{true, {}, 0};
}

FileResult FileHandle::remove() {
  if (!folder_.valid()) return failure("cannot remove", path_, EBADF);
  // A name leading to a caller's stream is left as it is, and that counts as success.
  if (stream_ >= 0) return FileResult{true, {}, 0};
  if (name_.empty()) return failure("cannot remove", path_, EISDIR);
  const int folder = folder_.get();
  // The file held is removed only while the name still names it. A name already gone counts as
  // done.
  if (fd_.valid()) {
    // The file this handle holds (and may hold the lock of): removed while
    // the name still names it.
    const int err = remove_held(folder, name_, fd_.get());
    return err == 0 || err == ENOENT ? FileResult{true, {}, 0} : failure("cannot remove", path_, err);
  }
  // O_PATH with O_NOFOLLOW opens a symbolic link itself, so fstat sees the link and it is refused
  // below.
  OwnedFd fd(::openat(folder, name_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) return errno == ENOENT ? FileResult{true, {}, 0} : failure("cannot remove", path_, errno);
  struct stat st{};
  if (::fstat(fd.get(), &st) != 0) return failure("cannot remove", path_, errno);
  if (S_ISDIR(st.st_mode)) return failure("cannot remove", path_, EISDIR);
  if (S_ISLNK(st.st_mode)) return failure("cannot remove", path_, link_refusal(folder, name_, path_));
  // The caller's stream stays; only a regular file is removed: a pipe, a
  // device or a socket stays where it is, and that is said.
  if (stream_holding(st) >= 0) return FileResult{true, {}, 0};
  if (!S_ISREG(st.st_mode)) return failure("cannot remove", path_, kNotRegularFile);
  // A file that run_holds_named reports under this folder and name stays, refused with kHeldFile.
  if (run_holds_named(folder, name_, st)) return failure("cannot remove", path_, kHeldFile);
  const int err = remove_held(folder, name_, fd.get());
  return err == 0 || err == ENOENT ? FileResult{true, {}, 0} : failure("cannot remove", path_, err);
}

}  // namespace platform

// The temporaries that hold new content until it is put in place whole, and
// the removal of those that ended runs left behind. Where the file system
// has them, a temporary is an unnamed file (O_TMPFILE) in the folder of the
// file it replaces: a run killed at any instant leaves nothing of it. It is
// given a name only when whole, for the instant before it is renamed into
// place. Elsewhere it is made under a name of its own kind from the start
// (see make_temporary). Either way it is private (0600), bears the system's
// mark and is locked by the run while it lives; a file of the user's that
// only looks like one is never taken for one, and one of this user's whose
// run has ended and that nobody holds is a leftover, which the next run that
// writes into its folder removes.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <utility>
#include <random>

#include <cerrno>
#include <climits>
#include <mutex>
#include <set>
#include <tuple>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/files/file_access.hpp"
#include "platform/files/internal.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/temporaries.hpp"
#include "platform/text/utf8_text.hpp"

namespace platform {

namespace {

constexpr std::string_view kMark = ".tmp-kurvo-";
constexpr std::size_t kUnique = 6;  // the characters that make a name unique

// The mark of a temporary file this system made.
constexpr const char* kMarkAttribute = "user.kurvo.temporary";

// The folders looked through in this run, by device, inode and, where the
// file system keeps it, the time the folder was made: a folder removed and
// made again may get the inode number of the one before.
std::mutex g_swept_mutex;
std::set<std::tuple<dev_t, ino_t, long long, long>> g_swept;

// True when the process `pid` has ended (a number taken again by another
// process counts as running: its file is left).
bool process_ended(long pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

// Removes `name` in the open folder `dir` when it is this user's regular
// file, its process has ended and nobody holds it; the lock is held while it
// goes, so that no one takes it meanwhile.
void remove_if_left_over(int dir, const char* name, long pid) {
  if (!process_ended(pid)) return;
  const int fd = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat held {};
  struct stat named {};
  char mark[2];
  if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
      ::fgetxattr(fd, kMarkAttribute, mark, sizeof mark) >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      named.st_dev == held.st_dev && named.st_ino == held.st_ino)
    (void)::unlinkat(dir, name, 0);
  ::close(fd);
}

// A fresh name of the temporary's kind for `target` in `folder`.
std::string temporary_name(int folder, const std::string& target) {
  const std::string mark = std::string(kMark) + std::to_string(::getpid()) + "-";
  const long limit = ::fpathconf(folder, _PC_NAME_MAX);
  const std::size_t name_max = limit > 0 ? static_cast<std::size_t>(limit) : std::size_t{NAME_MAX};
  const std::size_t room = name_max > mark.size() + kUnique ? name_max - mark.size() - kUnique : 1;
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937 pick{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
  std::string name = std::string(utf8_cut(target, room)) + mark;
  for (std::size_t i = 0; i < kUnique; ++i) name.push_back(kLetters[letter(pick)]);
  return name;
}

// Marks the new temporary `fd` as the system's own, held by this run, and
// private whatever the umask: 0, or an error number.
int mark(int fd) {
  // A file system without locks still has the process number to go by.
  (void)::flock(fd, LOCK_EX | LOCK_NB);
  (void)::fsetxattr(fd, kMarkAttribute, "1", 1, 0);
  return ::fchmod(fd, 0600) == 0 ? 0 : errno;
}

// The name `name` in `folder` is the file open on `fd`.
bool names_file(int folder, const std::string& name, int fd) {
  struct stat mine{};
  struct stat named{};
  return ::fstat(fd, &mine) == 0 && ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

// Gives the unnamed file `fd` the name `name` in `folder`: 0 or an error number.
int link_unnamed(int fd, int folder, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  const int err = errno;
  // Without /proc, only a privileged process can name a descriptor's file.
  if (err == ENOENT && ::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
  return err;
}

std::atomic<bool> g_unnamed_allowed{true};

}  // namespace

void allow_unnamed_temporaries(bool allowed) { g_unnamed_allowed.store(allowed); }

int make_temporary(int folder, const std::string& target, std::string& name, OwnedFd& out) {
  name.clear();
  out.reset();
  OwnedFd fd;
  int err = EOPNOTSUPP;
  if (g_unnamed_allowed.load()) {
    fd.reset(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    err = fd.valid() ? 0 : errno;
  }
  if (err == 0) {
    if (const int unmarked = mark(fd.get()); unmarked != 0) return unmarked;
    out = std::move(fd);
    return 0;
  }
  // A file system without unnamed files, or a kernel without them: a named
  // temporary. A run killed between its making and its marking leaves it
  // unmarked, under a name that says what it is (platform/README.md).
  if (err != EOPNOTSUPP && err != EISDIR && err != EINVAL && err != ENOENT) return err;
  for (int turn = 0; turn < 100; ++turn) {
    name = temporary_name(folder, target);
    fd.reset(::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.valid() && errno == EEXIST) continue;
    if (!fd.valid()) {
      name.clear();
      return errno;
    }
    if (const int unmarked = mark(fd.get()); unmarked != 0) {
      (void)::unlinkat(folder, name.c_str(), 0);
      name.clear();
      return unmarked;
    }
    note_temporary_in(folder, name, name);
    out = std::move(fd);
    return 0;
  }
  name.clear();
  return EEXIST;
}

int link_temporary_as(int fd, int folder, const std::string& target) { return link_unnamed(fd, folder, target); }

int name_temporary(int fd, int folder, const std::string& target, std::string& name) {
  for (int turn = 0; turn < 100; ++turn) {
    name = temporary_name(folder, target);
    const int err = link_unnamed(fd, folder, name);
    if (err == EEXIST) continue;
    if (err != 0) {
      name.clear();
      return err;
    }
    note_temporary_in(folder, name, name);
    return 0;
  }
  name.clear();
  return EEXIST;
}

int put_temporary_in_place(int fd, int folder, const std::string& name, const std::string& target) {
  // Another user of a folder others may write can rename a file of theirs
  // over the temporary's name between any two steps: the name is checked to
  // be this file before the rename and the target after it, and a file put
  // in place by someone else is replaced again by this one.
  std::string temp = name;
  int err = 0;
  for (int turn = 0; turn < 4; ++turn) {
    if (temp.empty()) {
      // Nothing under the target: the file is named there at once.
      err = link_unnamed(fd, folder, target);
      if (err == 0) break;
      if (err != EEXIST) return err;
      temp = temporary_name(folder, target);
      if ((err = link_unnamed(fd, folder, temp)) != 0) {
        temp.clear();
        if (err == EEXIST) continue;
        return err;
      }
      note_temporary_in(folder, temp, temp);
    }
    if (!names_file(folder, temp, fd)) {
      forget_temporary(temp);
      if (name.empty()) {
        temp.clear();
        continue;
      }
      return kTemporaryReplaced;
    }
    if (::renameat(folder, temp.c_str(), folder, target.c_str()) != 0) {
      err = errno;
      (void)remove_held(folder, temp, fd);
      forget_temporary(temp);
      return err;
    }
    forget_temporary(temp);
    if (names_file(folder, target, fd)) {
      err = 0;
      break;
    }
    // What was renamed was another's file: this one, unnamed now, goes again
    // (a named temporary that was replaced cannot be had back).
    err = kTemporaryReplaced;
    if (!name.empty()) return err;
    temp.clear();
  }
  if (err != 0) return err;
  return sync_placed_folder(folder);
}

namespace {

thread_local FolderSyncs* t_folder_syncs = nullptr;

// Syncs the open folder `dir`: 0 or an error number (a file system that
// cannot sync a folder is no failure).
int sync_folder(int dir) { return ::fsync(dir) == 0 || errno == EINVAL || errno == EROFS ? 0 : errno; }

int sync_one(int fd, bool folder) {
  if (folder) return sync_folder(fd);
  return ::fsync(fd) == 0 ? 0 : errno;
}

}  // namespace

std::vector<int> sync_together(const std::vector<int>& fds, bool folders) {
  std::vector<int> errors(fds.size(), 0);
  // Every file's content is sent to the disk first: the space each takes
  // there is then given in the journal's transaction now open, and the
  // first sync's commit takes all of them, where a file whose content went
  // only at its own sync, after another's commit had begun, would wait for a
  // commit of its own. A hint: the sync says whether it is on the disk.
  if (!folders)
    for (const int fd : fds) (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  std::vector<std::thread> threads;
  for (std::size_t i = 1; i < fds.size(); ++i) {
    try {
      threads.emplace_back([&errors, &fds, i, folders] { errors[i] = sync_one(fds[i], folders); });
    } catch (const std::system_error&) {
      // No thread to be had: this one syncs it itself.
      errors[i] = sync_one(fds[i], folders);
    }
  }
  if (!fds.empty()) errors[0] = sync_one(fds[0], folders);
  for (std::thread& t : threads) t.join();
  return errors;
}

int sync_placed_folder(int folder) {
  // The rename is on the disk only when the folder is.
  int error = 0;
  if (FolderSyncs::note(folder, error)) return error;
  OwnedFd dir(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.valid() ? sync_folder(dir.get()) : errno;
}

FolderSyncs::FolderSyncs() : outer_(std::exchange(t_folder_syncs, this)) {}

FolderSyncs::~FolderSyncs() { (void)sync(); }

void FolderSyncs::leave() {
  if (!active_) return;
  active_ = false;
  // Those made later on this thread have left already.
  if (t_folder_syncs == this) t_folder_syncs = outer_;
}

bool FolderSyncs::note(int folder, int& error) {
  error = 0;
  FolderSyncs* syncs = t_folder_syncs;
  if (syncs == nullptr) return false;
  struct stat st{};
  if (::fstat(folder, &st) != 0) {
    error = errno;
    return true;
  }
  for (const Folder& f : syncs->folders_)
    if (f.device == st.st_dev && f.inode == st.st_ino) return true;
  OwnedFd dir(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) {
    error = errno;
    return true;
  }
  char name[PATH_MAX];
  const std::string self = "/proc/self/fd/" + std::to_string(dir.get());
  const ssize_t n = ::readlink(self.c_str(), name, sizeof name);
  syncs->folders_.push_back(Folder{std::move(dir), st.st_dev, st.st_ino,
                                   n > 0 ? std::string(name, static_cast<std::size_t>(n)) : std::string()});
  return true;
}

FileResult FolderSyncs::sync() {
  leave();
  std::vector<Folder> folders = std::move(folders_);
  folders_.clear();
  if (outer_ != nullptr && outer_->active_) {
    // The outer one syncs them with its own.
    for (Folder& f : folders) {
      bool known = false;
      for (const Folder& o : outer_->folders_) known = known || (o.device == f.device && o.inode == f.inode);
      if (!known) outer_->folders_.push_back(std::move(f));
    }
    return FileResult{true, {}, 0};
  }
  // All at once: a disk takes them together in about the time of one.
  std::vector<int> fds;
  for (const Folder& f : folders) fds.push_back(f.fd.get());
  const std::vector<int> errors = sync_together(fds, true);
  FileResult result{true, {}, 0};
  for (std::size_t i = 0; i < folders.size(); ++i) {
    if (errors[i] != 0 && result.ok) result = failure("cannot sync the folder", folders[i].name, errors[i]);
  }
  return result;
}

namespace {

// True when `name` (a name without its folder) is one of a temporary's
// kind; `pid` then receives the number of the process that made it.
bool is_temporary_name(std::string_view name, long* pid) {
  const std::size_t at = name.rfind(kMark);
  if (at == std::string_view::npos) return false;
  const std::string_view rest = name.substr(at + kMark.size());
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 10 || rest.size() != dash + 1 + kUnique) return false;
  long number = 0;
  for (const char digit : rest.substr(0, dash)) {
    if (digit < '0' || digit > '9') return false;
    number = number * 10 + (digit - '0');
  }
  if (pid != nullptr) *pid = number;
  return true;
}

}  // namespace

void remove_leftover_temporaries(int folder) {
  struct stat st{};
  if (::fstat(folder, &st) != 0) return;
  {
    struct statx made{};
    const bool born = ::statx(folder, "", AT_EMPTY_PATH, STATX_BTIME, &made) == 0 && (made.stx_mask & STATX_BTIME) != 0;
    const std::lock_guard<std::mutex> hold(g_swept_mutex);
    if (!g_swept
             .insert({st.st_dev, st.st_ino, born ? static_cast<long long>(made.stx_btime.tv_sec) : 0LL,
                      born ? static_cast<long>(made.stx_btime.tv_nsec) : 0L})
             .second)
      return;
  }
  const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;
  DIR* dir = ::fdopendir(listed);
  if (dir == nullptr) {
    ::close(listed);
    return;
  }
  while (const dirent* entry = ::readdir(dir)) {
    long pid = 0;
    if (is_temporary_name(entry->d_name, &pid)) remove_if_left_over(::dirfd(dir), entry->d_name, pid);
  }
  ::closedir(dir);
}

}  // namespace platform

namespace platform {

namespace {

// The write test of the folder `held` holds, named `folder` in messages.
FileResult write_test(const HeldName& held, const std::string& folder, struct stat* seen) {
  struct stat st{};
  if (::fstat(held.folder.get(), &st) != 0) return failure("cannot write in", folder, errno);
  if (seen != nullptr) *seen = st;
  std::string name;
  OwnedFd probe;
  if (const int err = make_temporary(held.folder.get(), "write-test", name, probe); err != 0)
    return failure("cannot write in", folder, err);
  static constexpr std::string_view kLine = "test\n";
  int err = 0;
  char back[kLine.size() + 1];
  if (const FileResult written = write_whole(probe.get(), kLine, folder); !written) err = written.number;
  else if (const ssize_t n = ::pread(probe.get(), back, sizeof back, 0); n < 0) err = errno;
  else if (std::string_view(back, static_cast<std::size_t>(n)) != kLine) err = EIO;
  if (!name.empty()) {
    if (const int left = remove_held(held.folder.get(), name, probe.get()); left != 0 && err == 0) err = left;
    forget_temporary(name);
  }
  if (err != 0) return failure("cannot write in", folder, err);
  return FileResult{true, {}, 0};
}

}  // namespace

FileResult try_writing_in(const std::string& folder, struct stat* seen) {
  if (seen != nullptr) *seen = {};
  HeldName held;
  // The folder itself, not a name in it: "/." makes the look-up end on it.
  if (const int err = look_up(folder + "/.", kFollowLast, held); err != 0) return failure("cannot write in", folder, err);
  return write_test(held, folder, seen);
}

FileResult try_writing_in(const FileHandle& folder, struct stat* seen) {
  if (seen != nullptr) *seen = {};
  if (folder.folder() < 0) return failure("cannot write in", folder.path(), EBADF);
  if (!folder.name().empty()) return failure("cannot write in", folder.path(), ENOTDIR);
  return write_test(HandleParts::held(folder), folder.path(), seen);
}

}  // namespace platform

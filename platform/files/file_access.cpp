#include "platform/files/file_access.hpp"

#include <fcntl.h>
#include <linux/magic.h>
#include <linux/openat2.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/files/direct_output.hpp"
#include "platform/files/internal.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/temporaries.hpp"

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

FileResult failure(const std::string& what, const std::string& path, int err) {
  return FileResult{false, what + " " + control_to_blank(path) + error_reason(err, ": "), err != 0 ? err : EIO};
}


namespace {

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

}  // namespace

mode_t current_umask() {
  // Read, never set: setting it to learn it would let a thread of the
  // program make a file meanwhile under a umask of 0.
  const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    char text[4096];
    ssize_t n;
    while ((n = ::read(fd, text, sizeof text - 1)) < 0 && errno == EINTR) {
    }
    ::close(fd);
    if (n > 0) {
      text[n] = '\0';
      if (const char* line = std::strstr(text, "\nUmask:")) return static_cast<mode_t>(std::strtoul(line + 7, nullptr, 8)) & 0777;
    }
  }
  // Unknown: the strictest, so that no file is made readable by others
  // against the user's wish.
  return 077;
}

namespace {

mode_t umask_mode() { return 0666 & ~current_umask(); }

}  // namespace

bool may_write_in_place(const struct stat& object) { return object.st_uid == ::geteuid() || object.st_uid == 0; }

bool others_may_plant(const struct stat& folder) {
  return folder.st_uid != ::geteuid() || (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

int stream_holding(const struct stat& st) { return handed_over_holding(st, true); }

int kind_refusal(mode_t mode) {
  if (S_ISDIR(mode)) return EISDIR;
  if (S_ISFIFO(mode)) return kPipeNotRead;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return kDeviceNotRead;
  if (S_ISSOCK(mode)) return kSocketNotRead;
  return kNotRegularFile;
}

namespace {

// True when a step of a look-up bound to `bound` (a link of that user was
// followed) may go to `object`: anything before such a link; after it only
// that user's own folders and files, and folders of root's on the way.
bool may_step(uid_t bound, const struct stat& object, bool last) {
  if (bound == kAnyOwner) return true;
  if (object.st_uid == bound) return true;
  return !last && object.st_uid == 0 && S_ISDIR(object.st_mode);
}

}  // namespace

namespace {

// A step of a look-up that leaves the rest of the way to the next name.
constexpr int kGoOn = -1;

// Whether the system has openat2 (Linux 5.6 and later).
std::atomic<bool> g_openat2{true};

// One look-up under way: the folder reached, the names still to go, and,
// once a link of another user has been followed, whose hands the rest of
// the way is bound to. Each step gives kGoOn, or the look-up's result (0
// with `out` filled, or an error number).
class Walk {
 public:
  Walk(unsigned flags, HeldName& out) : flags_(flags), out_(out) {}

  // Starts at /, or with a relative `path` at the folder `from` holds (the
  // current folder when it holds none), with the names of `path`.
  int start(const std::string& path, const LookUpStart* from) {
    todo_ = names_of(path);
    if (path.front() != '/' && from != nullptr) {
      folder_.reset(::fcntl(from->folder, F_DUPFD_CLOEXEC, 3));
      bound_ = from->bound;
      walked_ = from->spelled;
    } else {
      folder_.reset(::open(path.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
      walked_.assign(path.front() == '/' ? 1 : 0, '/');
    }
    if (!folder_.valid()) return errno;
    if ((flags_ & kJudgeWay) == 0) {
      if (bound_ == kAnyOwner) leap();
      return 0;
    }
    // Where a relative name starts, the folders above it as they are.
    if (path.front() != '/') return untrusted(distrust_above(folder_.get()));
    struct stat st{};
    if (::fstat(folder_.get(), &st) != 0) return errno;
    return untrusted(distrust_folder(folder_.get(), st, "/"));
  }
  [[nodiscard]] bool done() const { return todo_.empty(); }
  std::string next() {
    std::string name = std::move(todo_.front());
    todo_.pop_front();
    return name;
  }

  // Where no folder on the way is judged and no link of another user binds
  // the walk, the folders before the last name are reached in one step when
  // no link stands among them (the walk would only go through them): the
  // kernel resolves them, refusing any link, and the walk goes on from the
  // last folder. Where a link stands there, or anything else is amiss, the
  // walk goes step by step as ever and says what it finds.
  void leap() {
    if (todo_.size() < 2 || !g_openat2.load(std::memory_order_relaxed)) return;
    std::string folders;
    for (std::size_t i = 0; i + 1 < todo_.size(); ++i) {
      if (todo_[i].empty()) return;
      folders += (i == 0 ? "" : "/") + todo_[i];
    }
    open_how how{};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const long fd = ::syscall(SYS_openat2, folder_.get(), folders.c_str(), &how, sizeof how);
    if (fd < 0) {
      if (errno == ENOSYS) g_openat2.store(false, std::memory_order_relaxed);
      return;
    }
    folder_.reset(static_cast<int>(fd));
    walked_ += folders + "/";
    todo_.erase(todo_.begin(), todo_.end() - 1);
  }

  // ".": nothing; "..": the folder above.
  int dots(const std::string& name, bool last) {
    if (name == "..") {
      OwnedFd up(::openat(folder_.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
      if (!up.valid()) return errno;
      if (const int err = enter(std::move(up), walked_ + ".."); err != 0) return err;
      walked_ += "../";
    }
    return last ? finish_folder() : kGoOn;
  }

  // The last name, not followed: what stands there is judged without opening it.
  int last_as_it_stands(const std::string& name) {
    if (const int err = finish(name); err != 0) return err;
    struct stat st{};
    int err = 0;
    if (::fstatat(out_.folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
      err = errno == ENOENT && (flags_ & kCreate) != 0 ? 0 : errno;
    else if (bound_ != kAnyOwner && !may_step(bound_, st, true))
      err = refuse();
    else
      err = judge_last(st);
    if (err != 0) out_ = HeldName{};
    return err;
  }

  // A name on the way, or the last one followed.
  int step(const std::string& name, bool last) {
    const std::string spelled = walked_ + name;
    OwnedFd here(::openat(folder_.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!here.valid()) {
      const int err = errno;
      // A descriptor this process does not hold.
      if (err == ENOENT && last && descriptor_number(name) >= 0 && on_proc(folder_.get())) return EBADF;
      if (err == ENOENT && last && (flags_ & kCreate) != 0) return finish(name);
      return err;
    }
    struct stat st{};
    if (::fstat(here.get(), &st) != 0) return errno;
    if (S_ISLNK(st.st_mode)) {
      if (++links_ > kMostLinks) return ELOOP;
      return on_proc(folder_.get()) ? system_link(name, last, spelled) : user_link(here, st, spelled);
    }
    if (S_ISDIR(st.st_mode) && !last) {
      if (const int err = step_into(std::move(here), st, spelled); err != 0) return err;
      walked_ = spelled + "/";
      return kGoOn;
    }
    if (!last) return ENOTDIR;
    if (!may_step(bound_, st, true)) return refuse();
    if (const int err = judge_last(st); err != 0) return err;
    return finish(name);
  }

  // The path named a folder.
  int finish_folder() { return (flags_ & kRegularFile) != 0 ? EISDIR : finish({}); }

 private:
  // As many links as the system itself follows in one name.
  static constexpr int kMostLinks = 40;

  [[nodiscard]] int refuse() const { return refused_link(binding_link_); }

  // What the last name stands for, against what the caller asks of it.
  [[nodiscard]] int judge_last(const struct stat& st) const {
    if ((flags_ & kRegularFile) != 0 && !S_ISREG(st.st_mode)) return kind_refusal(st.st_mode);
    return 0;
  }

  int stream_named(const std::string& name, int number) {
    out_.folder = std::move(folder_);
    out_.name = name;
    if ((flags_ & kMayBeStream) == 0) return kNotRegularFile;
    out_.stream = number;
    return 0;
  }

  // The folder `next` (described by `st`, spelled `spelled`) becomes the
  // one the walk is in.
  int step_into(OwnedFd&& next, const struct stat& st, const std::string& spelled) {
    if (!may_step(bound_, st, false)) return refuse();
    if ((flags_ & kJudgeWay) != 0)
      if (const int err = untrusted(distrust_folder(next.get(), st, spelled)); err != 0) return err;
    folder_ = std::move(next);
    return 0;
  }
  int enter(OwnedFd&& next, const std::string& spelled) {
    struct stat st{};
    if (::fstat(next.get(), &st) != 0) return errno;
    return step_into(std::move(next), st, spelled);
  }

  // Notes the first folder not trusted (`words` say why); the walk goes on,
  // so that a name that is missing or refused on its own is told so.
  int untrusted(std::string words) {
    if (distrust_.empty()) distrust_ = std::move(words);
    return 0;
  }

 public:
  // The walk's result `result` (0 or an error number) as the look-up gives
  // it: kUntrustedFile, with the words, once a folder was not trusted.
  int judged(int result) {
    if (result != 0 || distrust_.empty()) return result;
    out_.distrust = std::move(distrust_);
    return kUntrustedFile;
  }

 private:

  int finish(std::string name) {
    if (bound_ != kAnyOwner) {
      // The folder that holds what is named is the link owner's.
      struct stat st{};
      if (::fstat(folder_.get(), &st) != 0) return errno;
      if (st.st_uid != bound_) return refuse();
    }
    out_.folder = std::move(folder_);
    out_.name = std::move(name);
    out_.bound = bound_;
    return 0;
  }

  // The system's own links (/proc/self, a process's folders): the kernel
  // follows them; no user can plant one there. Of the links to
  // descriptors, only those the caller handed over name anything.
  int system_link(const std::string& name, bool last, const std::string& spelled) {
    const int number = last ? descriptor_number(name) : -1;
    if (number >= 0 && !handed_over(number)) return EBADF;
    OwnedFd to(::openat(folder_.get(), name.c_str(), O_PATH | O_CLOEXEC));
    if (!to.valid()) return errno == ENOENT && number >= 0 && ::fcntl(number, F_GETFL) < 0 ? EBADF : errno;
    struct stat target{};
    if (::fstat(to.get(), &target) != 0) return errno;
    struct stat own{};
    if (number >= 0 && ::fstat(number, &own) == 0 && own.st_dev == target.st_dev && own.st_ino == target.st_ino)
      return stream_named(name, number);
    if (S_ISDIR(target.st_mode)) {
      // A folder anywhere (a process's current folder, a descriptor's): the
      // way to it is not written, the folders above it decide.
      if ((flags_ & kJudgeWay) != 0)
        if (const int err = untrusted(distrust_above(to.get())); err != 0) return err;
      folder_ = std::move(to);
      walked_ = spelled + "/";
      return last ? finish_folder() : kGoOn;
    }
    if (!last) return ENOTDIR;
    const int stream = stream_holding(target);
    if (stream < 0) return kNotOutput;
    return stream_named(name, stream);
  }

  // A link a user made: this user's and root's are followed; another user's
  // binds the rest of the way to that user (a second one of a third user is
  // refused), so that a link or folder of user X leads only to X's own
  // folders and files, never into another user's hands (root's folders on
  // the way excepted), and X cannot make this run write where X cannot.
  int user_link(const OwnedFd& here, const struct stat& st, const std::string& spelled) {
    if (bound_ != kAnyOwner && st.st_uid != bound_) return refuse();
    if (bound_ == kAnyOwner && st.st_uid != ::geteuid() && st.st_uid != 0) {
      bound_ = st.st_uid;
      binding_link_ = spelled + " (" + owner_name(st.st_uid) + "'s)";
    }
    std::vector<char> text(4096);
    const ssize_t n = ::readlinkat(here.get(), "", text.data(), text.size());
    if (n < 0) return errno;
    if (static_cast<std::size_t>(n) >= text.size()) return ENAMETOOLONG;
    const std::string to(text.data(), static_cast<std::size_t>(n));
    if (to.empty()) return ENOENT;
    std::deque<std::string> more = names_of(to);
    todo_.insert(todo_.begin(), more.begin(), more.end());
    if (to.front() == '/') {
      OwnedFd top(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
      if (!top.valid()) return errno;
      if (const int err = enter(std::move(top), "/"); err != 0) return err;
      walked_ = "/";
    }
    return kGoOn;
  }

  unsigned flags_;
  HeldName& out_;
  OwnedFd folder_;
  std::deque<std::string> todo_;
  std::string walked_;  // the path as spelled up to the folder reached, for messages
  uid_t bound_ = kAnyOwner;
  std::string binding_link_;
  int links_ = 0;
  std::string distrust_;  // with kJudgeWay, why the first folder not trusted is not
};

}  // namespace

int look_up(const std::string& path, unsigned flags, HeldName& out) { return look_up_from(nullptr, path, flags, out); }

int look_up_from(const LookUpStart* from, const std::string& path, unsigned flags, HeldName& out) {
  out = HeldName{};
  if (path.empty()) return ENOENT;
  if (has_control_character(path)) return EINVAL;
  Walk walk(flags, out);
  if (const int err = walk.start(path, from); err != 0) return err;
  while (!walk.done()) {
    const std::string name = walk.next();
    const bool last = walk.done();
    int result;
    if (name.empty() || name == "." || name == "..") result = walk.dots(name, last);
    else if (last && (flags & kFollowLast) == 0) result = walk.last_as_it_stands(name);
    else result = walk.step(name, last);
    if (result != kGoOn) return walk.judged(result);
  }
  return walk.judged(walk.finish_folder());
}

int open_in_place_at(const HeldName& held, const std::string& path, int flags, OwnedFd& out) {
  out.reset();
  if (held.stream >= 0) {
    if (stream_is_run_file(held.stream)) return kHeldFile;
    out.reset(open_standard_stream(held.stream));
    return out.valid() ? 0 : errno;
  }
  if (held.name.empty()) return EISDIR;
  struct stat folder{};
  if (::fstat(held.folder.get(), &folder) != 0) return errno;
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
      if (err == ELOOP) return link_refusal(held.folder.get(), held.name, path);  // a link put there since the name was looked up
      struct stat named{};
      const bool looked =
          err == ENXIO && ::fstatat(held.folder.get(), held.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0;
      // A socket cannot be opened at all: say what stands there.
      if (looked && S_ISSOCK(named.st_mode)) return kSocketNotWritten;
      if (looked && S_ISFIFO(named.st_mode)) {
        if (!may_write_in_place(named) || (held.bound != kAnyOwner && named.st_uid != held.bound))
          return kOthersObject;
        if (std::chrono::steady_clock::now() >= give_up) return kNoReader;
        if (!told) show_reader_wait(path);
        told = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        continue;
      }
      return err;
    }
    struct stat st{};
    if (::fstat(fd.get(), &st) != 0) return errno;
    if (const int stream = stream_holding(st); stream >= 0) {
      out.reset(open_standard_stream(stream));
      return out.valid() ? 0 : errno;
    }
    // Another user's pipe, device or file is never written: what this run
    // writes would be handed to that user (after a link of another user,
    // nothing that stands there is written in place).
    if (!may_write_in_place(st) || (held.bound != kAnyOwner && st.st_uid != held.bound)) return kOthersObject;
    if (S_ISREG(st.st_mode)) {
      // Where another user may put names, another name may have been made
      // for a file of this user's elsewhere.
      if (st.st_nlink != 1 && others_may_plant(folder)) return kFileWithOtherNames;
      // No output is written over a run's work file.
      if ((flags & O_RDWR) == 0 && run_holds(fd.get(), st)) return kHeldFile;
      if ((flags & O_TRUNC) != 0 && ::ftruncate(fd.get(), 0) != 0) return errno;
    } else if (!S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode)) {
      return kNotOutput;
    }
    const int status = ::fcntl(fd.get(), F_GETFL);
    if (status < 0 || ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) != 0) return errno;
    out = std::move(fd);
    return 0;
  }
}

Replacement::Replacement(Replacement&& other) noexcept { *this = std::move(other); }

Replacement& Replacement::operator=(Replacement&& other) noexcept {
  if (this != &other) {
    discard();
    folder_ = std::move(other.folder_);
    temp_ = std::move(other.temp_);
    path_ = std::move(other.path_);
    target_ = std::move(other.target_);
    fd_ = std::exchange(other.fd_, -1);
    held_fd_ = std::exchange(other.held_fd_, -1);
    released_ = other.released_;
    ready_ = std::exchange(other.ready_, false);
    synced_ = std::exchange(other.synced_, false);
    mode_ = other.mode_;
    group_ = other.group_;
    other.temp_.clear();
    other.target_.clear();
  }
  return *this;
}

FileResult Replacement::open(const std::string& path, WriteAccess access) {
  // Looked up as every output is, then begun from the handle.
  FileHandle file;
  if (const FileResult found = look_up(path, kFollowLast | kMayBeStream | kCreate, file); !found) {
    discard();
    path_ = path;
    return failure("cannot write", path, found.number);
  }
  return open(file, access);
}

FileResult Replacement::ready() {
  if (const int err = make_ready(); err != 0)
    return failure(direct() ? "error while writing" : "cannot replace", path_, err);
  return FileResult{true, {}, 0};
}

std::vector<FileResult> Replacement::ready(const std::vector<Replacement*>& files) {
  std::vector<int> fds;
  for (const Replacement* r : files)
    fds.push_back(r->ready_ || r->synced_ || r->target_.empty() ? -1 : r->held_fd_);
  std::vector<int> unsynced;
  std::vector<std::size_t> which;
  for (std::size_t i = 0; i < fds.size(); ++i) {
    if (fds[i] < 0) continue;
    unsynced.push_back(fds[i]);
    which.push_back(i);
  }
  const std::vector<int> errors = sync_together(unsynced, false);
  std::vector<FileResult> results(files.size(), FileResult{true, {}, 0});
  std::vector<bool> failed(files.size(), false);
  for (std::size_t k = 0; k < which.size(); ++k) {
    Replacement& r = *files[which[k]];
    if (errors[k] == 0) {
      r.synced_ = true;
      continue;
    }
    results[which[k]] = failure("cannot replace", r.path_, errors[k]);
    failed[which[k]] = true;
    r.discard();
  }
  for (std::size_t i = 0; i < files.size(); ++i)
    if (!failed[i]) results[i] = files[i]->ready();
  return results;
}

FileResult Replacement::place() {
  const bool direct_output = direct();
  if (const int err = put_in_place(); err != 0)
    return failure(direct_output ? "error while writing" : "cannot replace", path_, err);
  return FileResult{true, {}, 0};
}

int Replacement::begin_at(HeldName&& held, const std::string& path, WriteAccess access) {
  discard();
  path_ = path;
  const auto opened = [this](int fd) {
    fd_ = fd;
    return fd_ >= 0 ? 0 : errno;
  };
  if (held.stream >= 0) {
    // A descriptor of a run's work file is no stream of the caller's.
    if (stream_is_run_file(held.stream)) return kHeldFile;
    return opened(open_standard_stream(held.stream));
  }
  if (held.name.empty()) return EISDIR;
  if (held.name.size() > NAME_MAX) return ENAMETOOLONG;
  // What stands under the name is opened once and looked at through that
  // descriptor: a pipe or a device cannot be replaced and is written as it
  // is, through the same descriptor; a regular file is replaced.
  OwnedFd there(::openat(held.folder.get(), held.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!there.valid() && errno != ENOENT) return errno;
  struct stat st{};
  if (there.valid() && ::fstat(there.get(), &st) != 0) return errno;
  const bool exists = there.valid();
  if (exists && S_ISDIR(st.st_mode)) return EISDIR;
  if (exists && S_ISLNK(st.st_mode)) return link_refusal(held.folder.get(), held.name, path);  // put there since the name was looked up
  if (exists && !S_ISREG(st.st_mode)) {
    OwnedFd direct;
    if (const int err = open_in_place_at(held, path, O_TRUNC, direct); err != 0) return err;
    return opened(direct.release());
  }
  if (exists) {
    if (const int stream = stream_holding(st); stream >= 0) return opened(open_standard_stream(stream));
    // No output is written over a run's work file.
    if (run_holds_named(held.folder.get(), held.name, st)) return kHeldFile;
  }
  remove_leftover_temporaries(held.folder.get());
  std::string temp;
  OwnedFd fd;
  if (const int err = make_temporary(held.folder.get(), held.name, temp, fd); err != 0) return err;
  // A second descriptor of the temporary, to check it by when it is put in
  // place; without one, a named temporary goes at once.
  OwnedFd check(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 3));
  if (!check.valid()) {
    const int err = errno;
    if (!temp.empty()) {
      (void)remove_held(held.folder.get(), temp, fd.get());
      forget_temporary(temp);
    }
    return err;
  }
  fd_ = fd.release();
  held_fd_ = check.release();
  temp_ = std::move(temp);
  folder_ = std::move(held.folder);
  target_ = held.name;
  // A file of this user's own keeps its permissions, without the set-id and
  // sticky bits, and its group; any other file gives nothing: the umask's
  // mode.
  const bool own = exists && st.st_uid == ::geteuid();
  mode_ = own ? (st.st_mode & 0777) : umask_mode();
  group_ = own ? st.st_gid : static_cast<gid_t>(-1);
  if (access == WriteAccess::OwnerOnly) mode_ &= ~static_cast<mode_t>(S_IWGRP | S_IWOTH);
  return 0;
}

int Replacement::release_fd() {
  released_ = true;
  return std::exchange(fd_, -1);
}

int Replacement::make_ready() {
  if (ready_ || target_.empty()) return 0;
  const int check = held_fd_;
  int err = 0;
  // The group of the file replaced is kept; where it cannot be (a folder
  // whose set-group-ID bit gives new files its group, a group this user is
  // not in), the group's bits are cleared, so that no group reads what it
  // could not read before.
  if (struct stat made{}; group_ != static_cast<gid_t>(-1) && ::fstat(check, &made) == 0 && made.st_gid != group_ &&
                          ::fchown(check, static_cast<uid_t>(-1), group_) != 0)
    mode_ &= ~static_cast<mode_t>(S_IRWXG);
  if (!synced_ && ::fsync(check) != 0) err = errno;
  else if (::fchmod(check, mode_) != 0) err = errno;
  else if (fd_ >= 0 && ::close(std::exchange(fd_, -1)) != 0) err = errno;
  else if (temp_.empty()) err = name_temporary(check, folder_.get(), target_, temp_);
  if (err != 0) {
    discard();
    return err;
  }
  ready_ = true;
  return 0;
}

int Replacement::put_in_place() {
  if (target_.empty()) {
    // Written in place: a device or a pipe cannot be synced, which is no failure.
    const int fd = std::exchange(fd_, -1);
    if (fd < 0) return 0;
    int err = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS ? 0 : errno;
    if (::close(fd) != 0 && err == 0 && errno != EINTR) err = errno;
    return err;
  }
  if (const int err = make_ready(); err != 0) return err;
  // The temporary's lock says a run is still writing it; the file placed is
  // an output, which a descriptor the caller still holds (a stream closed
  // later) must not go on marking as a run's work file to others.
  (void)::flock(held_fd_, LOCK_UN);
  if (const int err = put_temporary_in_place(held_fd_, folder_.get(), temp_, target_); err != 0) {
    discard();
    return err;
  }
  temp_.clear();
  target_.clear();
  ready_ = false;
  synced_ = false;
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  ::close(std::exchange(held_fd_, -1));
  folder_.reset();
  return 0;
}

void Replacement::discard() {
  const int err = errno;
  if (fd_ >= 0 && !released_) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty() && held_fd_ >= 0) (void)remove_held(folder_.get(), temp_, held_fd_);
  if (!temp_.empty()) forget_temporary(temp_);
  temp_.clear();
  target_.clear();
  if (held_fd_ >= 0) ::close(std::exchange(held_fd_, -1));
  folder_.reset();
  released_ = false;
  ready_ = false;
  synced_ = false;
  errno = err;
}

int remove_held(int folder, const std::string& name, int fd) {
  struct stat mine{};
  struct stat named{};
  if (::fstat(fd, &mine) != 0 || ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (mine.st_dev != named.st_dev || mine.st_ino != named.st_ino) return ESTALE;
  return ::unlinkat(folder, name.c_str(), 0) == 0 ? 0 : errno;
}

FileResult remove_file(const std::string& path) {
  // A link of this user's leads to the file named; another user's only to
  // that user's own (look_up's rule), which is then the file removed.
  FileHandle file;
  if (const FileResult found = look_up(path, kFollowLast | kMayBeStream, file); !found)
    return found.number == ENOENT ? FileResult{true, {}, 0} : failure("cannot remove", path, found.number);
  return file.remove();
}

FileResult create_file_exclusively(const std::string& path, const std::string& content, WriteAccess access) {
  FileHandle file;
  if (const FileResult found = look_up(path, kCreate, file); !found) return failure("cannot make", path, found.number);
  return file.create_new(content, access);
}

std::string who_may_remove(const std::string& path) {
  HeldName held;
  if (look_up(path, kAsItStands, held) != 0 || held.name.empty()) return {};
  struct stat st{};
  struct stat folder{};
  if (::fstatat(held.folder.get(), held.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
      ::fstat(held.folder.get(), &folder) != 0 || st.st_uid == ::geteuid())
    return {};
  const std::string owner = owner_name(st.st_uid);
  const std::string who = folder.st_uid == ::geteuid() || folder.st_uid == st.st_uid
                              ? owner
                              : owner + " or " + owner_name(folder.st_uid) + " (the folder's owner)";
  return "the file is " + owner + "'s: " + who + " may delete it when no run of theirs is going";
}

namespace {

// Makes the folder `path` (relative ones from `from`, as look_up_from takes
// it) and those missing on its way; `spelled` names it in messages.
FileResult make_folders_from(const LookUpStart* from, const std::string& path, const std::string& spelled,
                             unsigned mode) {
  if (path.empty()) return failure("cannot make the folder", spelled, ENOENT);
  std::string walked;
  for (const std::string& name : names_of(path)) {
    walked += name;
    if (!name.empty() && name != "." && name != "..") {
      HeldName held;
      int err = look_up_from(from, path.front() == '/' ? "/" + walked : walked, kFollowLast | kCreate, held);
      if (err != 0) return failure("cannot make the folder", spelled, err);
      if (!held.name.empty()) {
        if (::mkdirat(held.folder.get(), held.name.c_str(), 0700) == 0) {
          OwnedFd made(::openat(held.folder.get(), held.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
          if (!made.valid() || ::fchmod(made.get(), static_cast<mode_t>(mode)) != 0)
            return failure("cannot make the folder", spelled, errno);
        } else if (errno != EEXIST) {
          return failure("cannot make the folder", spelled, errno);
        } else {
          struct stat st{};
          OwnedFd there(::openat(held.folder.get(), held.name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
          if (!there.valid() || ::fstat(there.get(), &st) != 0)
            return failure("cannot make the folder", spelled,
                           errno == ELOOP ? link_refusal(held.folder.get(), held.name, spelled) : errno);
        }
      }
    }
    walked += "/";
  }
  return FileResult{true, {}, 0};
}

}  // namespace

FileResult make_folders(const std::string& path, unsigned mode) { return make_folders_from(nullptr, path, path, mode); }

FileResult make_folders(const FileHandle& in, const std::string& path, unsigned mode) {
  const std::string spelled = with_trailing_slash(in.path()) + path;
  if (in.folder() < 0) return failure("cannot make the folder", spelled, EBADF);
  if (!in.name().empty()) return failure("cannot make the folder", spelled, ENOTDIR);
  const HeldName held = HandleParts::held(in);
  const LookUpStart from{held.folder.get(), held.bound, with_trailing_slash(in.path())};
  return make_folders_from(&from, path, spelled, mode);
}

int caller_stream(const std::string& path) {
  HeldName held;
  if (look_up(path, kFollowLast | kMayBeStream, held) != 0) return -1;
  if (held.stream >= 0) return held.stream;
  struct stat st{};
  const int looked = held.name.empty() ? ::fstat(held.folder.get(), &st)
                                       : ::fstatat(held.folder.get(), held.name.c_str(), &st, AT_SYMLINK_NOFOLLOW);
  return looked == 0 ? stream_holding(st) : -1;
}

bool names_one_file(const std::string& a, const std::string& b) {
  HeldName first;
  HeldName second;
  if (look_up(a, kFollowLast | kMayBeStream | kCreate, first) != 0 ||
      look_up(b, kFollowLast | kMayBeStream | kCreate, second) != 0)
    return false;
  if (first.stream >= 0 || second.stream >= 0 || first.name.empty() || second.name.empty()) return false;
  struct stat one{};
  struct stat other{};
  if (::fstat(first.folder.get(), &one) != 0 || ::fstat(second.folder.get(), &other) != 0) return false;
  const bool one_folder = one.st_dev == other.st_dev && one.st_ino == other.st_ino;
  const bool one_here = ::fstatat(first.folder.get(), first.name.c_str(), &one, AT_SYMLINK_NOFOLLOW) == 0;
  const bool other_here = ::fstatat(second.folder.get(), second.name.c_str(), &other, AT_SYMLINK_NOFOLLOW) == 0;
  if (!one_here || !other_here) return one_folder && first.name == second.name;
  return S_ISREG(one.st_mode) && one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

FileResult write_whole(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return failure("error while writing", path, n == 0 ? EIO : errno);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return FileResult{true, {}, 0};
}

}  // namespace platform

#include "platform/files/record_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/files/internal.hpp"
#include "platform/files/paths.hpp"
#include "platform/text/utf8_text.hpp"

namespace platform {


namespace {

// A record file belongs to one caller at a time, so its stream is used
// without the stream lock that every standard call would take and release:
// records are read and written a few bytes at a time, where the lock costs
// more than the copying.
std::size_t read_bytes(void* out, std::size_t n, std::FILE* file) { return ::fread_unlocked(out, 1, n, file); }
std::size_t write_bytes(const void* in, std::size_t n, std::FILE* file) { return ::fwrite_unlocked(in, 1, n, file); }

FileResult done() { return FileResult{true, {}, 0}; }

}  // namespace

// A file being replaced that is never closed leaves the previous file.
RecordFile::~RecordFile() { (void)close(intent_ == Intent::Replace ? CloseAction::Delete : CloseAction::Keep); }

RecordFile::RecordFile(RecordFile&& other) noexcept { *this = std::move(other); }

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    (void)close(intent_ == Intent::Replace ? CloseAction::Delete : CloseAction::Keep);
    file_ = std::exchange(other.file_, nullptr);
    path_ = std::move(other.path_);
    folder_ = std::move(other.folder_);
    name_ = std::move(other.name_);
    replacement_ = std::move(other.replacement_);
    form_ = other.form_;
    intent_ = other.intent_;
    wrote_since_position_ = other.wrote_since_position_;
  }
  return *this;
}

FileResult RecordFile::fail(const char* what) const { return fail(what, errno); }

FileResult RecordFile::fail(const char* what, int error_number) const { return failure(what, path_, error_number); }

FileResult RecordFile::ended() const {
  return FileResult{false, "no record left in " + control_to_blank(path_), kEndOfFile};
}

int RecordFile::adopt(int fd, const char* mode) {
  file_ = ::fdopen(fd, mode);
  if (file_ != nullptr) return 0;
  const int err = errno;
  ::close(fd);
  return err;
}

FileResult RecordFile::open(const std::string& path, Form form, Intent intent) {
  (void)close(intent_ == Intent::Replace ? CloseAction::Delete : CloseAction::Keep);
  path_ = path;
  if (path.empty()) return fail("cannot open", ENOENT);
  // The C library would cut a name at a NUL and open another file.
  if (has_control_character(path)) return fail("cannot open", EINVAL);
  const auto opened = [&](Intent how) {
    form_ = form;
    intent_ = how;
    wrote_since_position_ = false;
    return done();
  };
  if (intent == Intent::Replace) {
    if (FileResult made = replacement_.open(path); !made) return made;
    if (const int err = adopt(replacement_.release_fd(), "wb"); err != 0) {
      replacement_.discard();
      return fail("cannot open", err);
    }
    return opened(intent);
  }
  if (intent == Intent::Read || intent == Intent::ReadSteering || intent == Intent::ReadChosen) {
    // Never through a link that may have been planted, never waiting on a
    // pipe, and only a regular file (or a stream the caller handed over),
    // but for the job the user chose.
    HeldName held;
    const Trust trust = intent == Intent::ReadSteering ? Trust::Steering
                        : intent == Intent::ReadChosen ? Trust::Chosen
                                                       : Trust::Named;
    OwnedFd fd;
    if (const int err = open_to_read(path, trust, fd, nullptr, &held); err != 0) return fail("cannot open", err);
    if (const int err = adopt(fd.release(), "rb"); err != 0) return fail("cannot open", err);
    folder_ = std::move(held.folder);
    name_ = held.name;
    return opened(Intent::Read);
  }
  // Every other file is looked up once; its folder is held, so that it is
  // only ever removed while its name still names it.
  HeldName held;
  if (const int err = look_up(path, intent == Intent::Work ? kCreate : kFollowLast | kMayBeStream | kCreate, held);
      err != 0)
    return fail("cannot open", err);
  OwnedFd fd;
  int err = 0;
  const char* mode = "r+b";
  if (held.name.empty() && held.stream < 0) {
    err = EISDIR;
  } else if (intent == Intent::Work) {
    // A run's own file is only ever a regular file of its own.
    err = held.stream >= 0 ? kNotRegularFile : open_own_file_at(held.folder.get(), held.name, fd);
  } else if (intent == Intent::Update) {
    // Created when missing, never emptied: a file that another process has
    // just made keeps what it holds.
    err = open_in_place_at(held, path, O_RDWR | O_CREAT, fd);
  } else {
    err = open_in_place_at(held, path, O_CREAT | (intent == Intent::Append ? O_APPEND : O_TRUNC), fd);
    mode = intent == Intent::Append ? "ab" : "wb";
  }
  if (err == 0) err = adopt(fd.release(), mode);
  if (err != 0) return fail("cannot open", err);
  if (held.stream < 0) {
    folder_ = std::move(held.folder);
    name_ = held.name;
  }
  return opened(intent);
}

FileResult RecordFile::read_line(std::string& record, std::size_t max_length, LineEnds ends) {
  record.clear();
  if (file_ == nullptr) return fail("cannot read", EBADF);
  // Room for a usual line at once, so that the record does not grow by steps.
  record.reserve(std::min<std::size_t>(max_length, 256));
  std::size_t length = 0;  // characters of the line, its end not counted
  int last = 0;
  int c;
  bool any = false;
  for (;;) {
#ifdef __GLIBC__
    // The characters the stream holds already are searched for the line end
    // at once, as getc_unlocked would read them one by one from the same
    // buffer; a character read on its own below fills it again.
    if (ends == LineEnds::LfOrCrLf && file_->_IO_read_ptr < file_->_IO_read_end) {
      char* const from = file_->_IO_read_ptr;
      const auto held = static_cast<std::size_t>(file_->_IO_read_end - from);
      const auto* const end = static_cast<const char*>(std::memchr(from, '\n', held));
      const std::size_t n = end != nullptr ? static_cast<std::size_t>(end - from) : held;
      if (n > 0) {
        if (record.size() < max_length) record.append(from, std::min(n, max_length - record.size()));
        length += n;
        last = static_cast<unsigned char>(from[n - 1]);
        any = true;
      }
      if (end == nullptr) {
        file_->_IO_read_ptr = from + n;
        continue;
      }
      file_->_IO_read_ptr = from + n + 1;
      any = true;
      c = '\n';
      break;
    }
#endif
    if ((c = ::getc_unlocked(file_)) == EOF) break;
    any = true;
    if (c == '\n') break;
    if (c == '\r' && ends == LineEnds::AlsoLoneCr) {
      // The line ends here, with or without an LF after the CR.
      c = ::getc_unlocked(file_);
      if (c != '\n' && c != EOF) c = ::ungetc(c, file_);
      break;
    }
    ++length;
    last = c;
    if (record.size() < max_length) record.push_back(static_cast<char>(c));
  }
  if (c == EOF && std::ferror(file_)) return fail("cannot read");
  if (!any) return ended();
  // One CR before the line end belongs to the line end, not to the record.
  if (last == '\r' && length <= max_length) record.pop_back();
  // A line longer than the record ends before a UTF-8 character that would not fit whole.
  if (length > max_length) record.resize(utf8_cut(record, max_length).size());
  return done();
}

FileResult RecordFile::read_text(std::string& record, std::size_t width, LineEnds ends) {
  FileResult read = read_line(record, width, ends);
  if (read) record.resize(width, ' ');
  return read;
}

FileResult RecordFile::write_text(std::string_view record) {
  if (file_ == nullptr) return fail("cannot write", EBADF);
  if (write_bytes(record.data(), record.size(), file_) != record.size() || ::fputc_unlocked('\n', file_) == EOF)
    return fail("cannot write");
  wrote_since_position_ = true;
  return done();
}

namespace {

void put_length(std::uint8_t* out, std::uint32_t n) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>((n >> (8 * i)) & 0xFFu);
}

std::uint32_t get_length(const std::uint8_t* in) {
  std::uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n |= static_cast<std::uint32_t>(in[i]) << (8 * i);
  return n;
}

}  // namespace

FileResult RecordFile::read_binary(std::vector<std::uint8_t>& record, std::size_t max_length) {
  record.clear();
  if (file_ == nullptr) return fail("cannot read", EBADF);
  std::uint8_t head[4];
  const std::size_t got = read_bytes(head, 4, file_);
  if (got == 0 && std::feof(file_)) return ended();
  if (got != 4) {
    if (std::ferror(file_)) return fail("cannot read");
    return fail("cannot read", EIO);  // a record cut short: the file is damaged
  }
  const std::uint32_t length = get_length(head);
  if (length > max_length) return fail("cannot read", EFBIG);
  record.resize(length);
  std::uint8_t tail[4];
  if (read_bytes(record.data(), length, file_) != length || read_bytes(tail, 4, file_) != 4 ||
      get_length(tail) != length) {
    record.clear();
    return fail("cannot read", std::ferror(file_) ? errno : EIO);
  }
  return done();
}

FileResult RecordFile::write_binary(std::span<const std::uint8_t> record) {
  if (file_ == nullptr) return fail("cannot write", EBADF);
  if (record.size() > 0xFFFFFFFFu) return fail("cannot write", EFBIG);
  std::uint8_t frame[4];
  put_length(frame, static_cast<std::uint32_t>(record.size()));
  if (write_bytes(frame, 4, file_) != 4 || write_bytes(record.data(), record.size(), file_) != record.size() ||
      write_bytes(frame, 4, file_) != 4)
    return fail("cannot write");
  wrote_since_position_ = true;
  return done();
}

FileResult RecordFile::truncate_here() {
  if (std::fflush(file_) != 0) return fail("cannot write");
  // A pipe or a device holds nothing after what was written: it ends where
  // the writes end, and has no place to be cut at.
  struct stat st{};
  if (::fstat(::fileno(file_), &st) == 0 && !S_ISREG(st.st_mode)) return done();
  const long pos = std::ftell(file_);
  if (pos < 0 || ::ftruncate(::fileno(file_), pos) != 0) return fail("cannot end");
  return done();
}

FileResult RecordFile::rewind() {
  if (file_ == nullptr) return fail("cannot rewind", EBADF);
  if (intent_ == Intent::Update || intent_ == Intent::Work) {
    if (wrote_since_position_)
      if (FileResult ended_here = truncate_here(); !ended_here) return ended_here;
  }
  wrote_since_position_ = false;
  if (std::fseek(file_, 0, SEEK_SET) != 0) return fail("cannot rewind");
  return done();
}

FileResult RecordFile::end_file() {
  if (file_ == nullptr || intent_ == Intent::Read) return fail("cannot end", EBADF);
  wrote_since_position_ = false;
  return truncate_here();
}

FileResult RecordFile::stage(Staged& staged) {
  staged = Staged{};
  if (file_ == nullptr || intent_ != Intent::Replace) return fail("cannot write", EBADF);
  FileResult st = done();
  if (std::fflush(file_) != 0 || std::ferror(file_) != 0) st = fail("cannot write");
  if (std::fclose(file_) != 0 && st) st = fail("cannot write");
  file_ = nullptr;
  if (!st) replacement_.discard();
  else staged.replacement = std::move(replacement_);
  return st;
}

namespace {

enum class Left { Removed, InUse, Kept };

// Another user's work file in `folder`: removed only while this run holds
// the lock of that very file, which no run of the system holds any more (a
// run holds its work file's lock for as long as it goes, in any pid
// namespace), and only while the name still names it. Nothing is ever moved
// aside. A file whose lock cannot be tested (one this user may not read, or
// a file system without locks) counts as in use.
Left remove_if_abandoned(int folder, const std::string& name, LockCall call, std::string& holder_words) {
  struct stat named{};
  if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? Left::Removed : Left::Kept;
  if (!S_ISREG(named.st_mode)) return Left::Kept;
  // A folder with the sticky bit lets only the file's owner and its own remove it.
  struct stat holder{};
  if (::fstat(folder, &holder) != 0) return Left::Kept;
  if ((holder.st_mode & S_ISVTX) != 0 && ::geteuid() != 0 && named.st_uid != ::geteuid() &&
      holder.st_uid != ::geteuid())
    return Left::Kept;
  const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? Left::Removed : errno == EACCES ? Left::InUse : Left::Kept;
  // Exclusive, so that of two runs taking the file over at once only one
  // holds it while it goes.
  Left left = Left::Kept;
  Locking got = lock_held(fd, folder, name, LOCK_EX | LOCK_NB, call);
  // NFS locks a file exclusively only through a descriptor that may write
  // it; a shared lock on it still proves that no run holds it.
  if (got == Locking::NoLocks) got = lock_held(fd, folder, name, LOCK_SH | LOCK_NB, call);
  switch (got) {
    case Locking::Taken: {
      struct stat st{};
      if (::fstat(fd, &st) == 0) holder_words = lock_holder(st).words;
      left = Left::InUse;
      break;
    }
    case Locking::NoLocks: left = Left::InUse; break;
    case Locking::Moved: left = Left::Removed; break;
    case Locking::Locked:
      // Removed while its lock is held: no run takes the old file meanwhile.
      if (const int err = remove_held(folder, name, fd); err == 0 || err == ENOENT || err == ESTALE)
        left = Left::Removed;
      break;
    case Locking::Failed: break;
  }
  ::close(fd);
  return left;
}

}  // namespace

FileResult RecordFile::open_held(const std::string& path, Form form, LockCall call) {
  // A few turns: each one that finds the file removed or replaced by the run
  // that held it looks again at the file the name names now.
  constexpr int kTurns = 8;
  holder_.clear();
  // Held by a run: the file and whose process holds it.
  const auto held_by_run = [&] {
    FileResult result = failure("cannot open", path, kHeldFile);
    if (!holder_.empty()) result.error += " (" + holder_ + ")";
    return result;
  };
  for (int turn = 0; turn < kTurns; ++turn) {
    if (const FileResult opened = open(path, form, Intent::Work); !opened) {
      const int err = opened.number;
      HeldName held;
      const bool others = err == EACCES || err == EPERM || err == kOtherUsersFile;
      // Another run taking the same file over may have removed it meanwhile:
      // the name is looked at again.
      const int looked = others ? look_up(path, kAsItStands, held) : 0;
      if (looked == ENOENT) continue;
      if (others && looked == 0 && !held.name.empty()) {
        const Left left = remove_if_abandoned(held.folder.get(), held.name, call, holder_);
        if (left == Left::Removed) continue;
        if (left == Left::InUse) return held_by_run();
      }
      return opened;
    }
    const int fd = ::fileno(file_);
    const Locking got = lock_held(fd, folder_.get(), name_, LOCK_EX | LOCK_NB, call);
    if (got == Locking::Locked) {
      note_held(fd);
      return done();
    }
    const int err = errno;
    struct stat st{};
    if (got == Locking::Taken && ::fstat(fd, &st) == 0) holder_ = lock_holder(st).words;
    (void)close();
    if (got == Locking::Moved) continue;
    if (got == Locking::Failed) return failure("cannot open", path, err);
    return held_by_run();
  }
  return held_by_run();
}

FileResult RecordFile::close(CloseAction action) {
  if (file_ == nullptr) return done();
  if (intent_ == Intent::Replace) {
    FileResult st = done();
    if (action == CloseAction::Keep) {
      Staged staged;
      st = stage(staged);
      if (st) st = staged.replacement.place();
    } else {
      std::fclose(file_);
      file_ = nullptr;
      replacement_.discard();
    }
    return st;
  }
  FileResult st = done();
  if (action == CloseAction::Delete) {
    // Removed before it is closed, so that a lock held on it lasts until it
    // is gone; and only the file opened, not one that has taken its name
    // since. A name that names nothing any more cannot be removed.
    const int err = name_.empty() ? 0 : remove_held(folder_.get(), name_, ::fileno(file_));
    if (err != 0 && err != ESTALE) st = fail("cannot remove", err);
  } else if ((intent_ == Intent::Update || intent_ == Intent::Work) && wrote_since_position_) {
    st = truncate_here();
  }
  forget_held(::fileno(file_));
  if (std::fclose(file_) != 0 && st) st = fail("cannot close");
  file_ = nullptr;
  folder_.reset();
  name_.clear();
  return st;
}

}  // namespace platform

#pragma once
// The one look-up of a name, and the handle that everything done to the
// file it names goes through (platform/files/file_access.hpp says how a name
// is looked up and what is refused). The handle holds the folder that holds
// the file, open as a descriptor, and the last name in it; once the file is
// opened (a lock, a read), its descriptor as well. A program that locks a
// file and then replaces, reads or removes it does all of it on one handle:
// the name is looked up once, and the program's own lock never stands in its
// own way (a lock counts as another run's only on a private file whose lock
// is not this process's own).
//
//   platform::FileHandle file;
//   if (const FileResult found = platform::look_up(path, kFollowLast | kRegularFile, file); !found) ...
//   if (const FileResult locked = file.lock(LockMode::Exclusive, kLockWait); !locked) ...
//   const FileText old = file.read();
//   ... file.replace(new_bytes) ...

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_read.hpp"
#include "platform/files/file_result.hpp"
#include "platform/files/replacement.hpp"

namespace platform {

// What the look-up asks of the last name of a path (flags, or'ed).
// Taken as it stands: a link there is not followed.
inline constexpr unsigned kAsItStands = 0;
// A link as the last name is followed (under the link rule).
inline constexpr unsigned kFollowLast = 1u << 0;
// It may stand for one of the caller's streams (FileHandle::stream); without,
// such a name is refused (kNotRegularFile).
inline constexpr unsigned kMayBeStream = 1u << 1;
// It may be missing (it is to be made); without, a missing one is ENOENT.
inline constexpr unsigned kCreate = 1u << 2;
// What stands there must be a regular file (or, with kCreate, nothing): a
// folder, pipe, device or socket is refused at once, before anything opens
// it.
inline constexpr unsigned kRegularFile = 1u << 3;

// How a lock (flock) is taken: shared by those who read, exclusive by the
// one who changes.
enum class LockMode { Shared, Exclusive };

// How a lock is asked of the system, as flock(2) takes it; null: flock
// itself. A stand-in lets a test behave as another file system does.
using LockCall = int (*)(int fd, int operation);

// How a copy's permissions are chosen: as an output's are, or those of the
// file copied (a program keeps the mode it was installed with, never its
// set-user-ID and set-group-ID bits).
enum class CopyMode { AsOutput, OfSource };

// How long a lock file held by another process is waited for.
inline constexpr std::chrono::seconds kLockWait{30};
// How long a wait for a lock pauses before it tries again.
inline constexpr std::chrono::milliseconds kLockPause{20};

class FileHandle {
 public:
  FileHandle() = default;
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  // The name as it was given, for messages.
  [[nodiscard]] const std::string& path() const { return path_; }
  // The folder that holds the file (an O_PATH descriptor), -1 before a look-up.
  [[nodiscard]] int folder() const { return folder_.get(); }
  // The last name in that folder; empty when the path names the folder itself.
  [[nodiscard]] const std::string& name() const { return name_; }
  // The caller's stream (0, 1 or 2) the name stands for, or -1.
  [[nodiscard]] int stream() const { return stream_; }
  // The file's descriptor once it is opened (by lock or read), else -1.
  [[nodiscard]] int fd() const { return fd_.get(); }

  // The whole file, read from its start: through the descriptor held (the
  // one that holds the lock, so that a file system whose locks are mandatory
  // or byte ranges lets it be read), else opened as file_read.hpp reads a
  // named file. At most `limit` bytes (a longer one fails with EFBIG).
  [[nodiscard]] FileText read(std::size_t limit = std::size_t{64} << 20) const;

  // Replaces the file whole with `bytes` (a pipe, device or caller's stream
  // is written through): a private temporary beside it, put in place only
  // when whole; the old file stays when anything fails. A lock this handle
  // holds stays on the file replaced.
  [[nodiscard]] FileResult replace(std::string_view bytes, WriteAccess access = WriteAccess::FollowUmask);
  // Replaces the file whole with a copy of the regular file `source`
  // holds, as replace(bytes) does; `mode` chooses the copy's permissions.
  // With Trust::Steering (a program, or a file that steers a run, copied
  // where runs take it from) the source is copied only from hands a run can
  // trust, as file_read.hpp reads such a file: otherwise refused
  // (kUntrustedFile), saying what is wrong.
  [[nodiscard]] FileResult replace(FileHandle& source, WriteAccess access = WriteAccess::FollowUmask,
                                   CopyMode mode = CopyMode::AsOutput, Trust trust = Trust::Named);
  // Writes `bytes` in place of what the file holds, through a descriptor
  // opened on it (emptied first); a pipe, device or caller's stream as it is.
  // A regular file is made with the umask's mode when missing.
  [[nodiscard]] FileResult write_in_place(std::string_view bytes);
  // Adds `bytes` at the end of the file (made with the umask's mode when
  // missing), or writes them to the pipe, device or stream the name opens.
  [[nodiscard]] FileResult append(std::string_view bytes);
  // Makes the file new with `bytes`, whole or not at all, and not when the
  // name is taken by anything, a link included (EEXIST).
  [[nodiscard]] FileResult create_new(std::string_view bytes, WriteAccess access = WriteAccess::FollowUmask);
  // Removes the file, only while the name still names the file held (the
  // one this handle has open, else the one found now). A missing file is
  // success; a caller's stream is left as it is (success); a folder is
  // refused (EISDIR), and so is a pipe, device or socket (kNotRegularFile),
  // which stays where it is.
  [[nodiscard]] FileResult remove();

  // Takes the lock of the file (made when missing where the look-up allowed
  // it with kCreate), waiting while another process holds it in a way that
  // excludes this one, at most `patience` (and once, however short that
  // is). `waiting` is called each time the lock is found taken, holder()
  // then telling whose process holds it; without it the screen
  // (show_reader_wait_on, direct_output.hpp) is told once, before the wait,
  // which lock file it waits for and whose process holds it ("Waiting 10
  // seconds for another process to let go of the lock file X (nobody's,
  // held by process 1234)"). A lock not had by then fails with
  // kLockNotFreed, the text naming how long it was waited for and the
  // holder. A pipe or device under the name is refused at once. Where the
  // file system keeps no locks (EBADF, ENOLCK, EOPNOTSUPP), the file is held
  // open unlocked: done, and locked() tells false. A lock found taken counts
  // only when its process is seen to run as this user or root, or, on a
  // private file (0600), as the file's owner (one that cannot be seen, in
  // another pid namespace or on another machine, counts on a private file
  // only): anyone who may read a file may lock it, and another user's lock
  // on a file others may open is passed over at once, the file held open
  // unlocked (locked() false, lock_passed_over() true). The wait pauses
  // kLockPause between its tries, also when it finds the file replaced
  // meanwhile, and ends at its one deadline. The lock is this
  // process's own: the module's operations on this file never take it for
  // another run's.
  [[nodiscard]] FileResult lock(LockMode mode, std::chrono::milliseconds patience,
                                const std::function<void()>& waiting = {}, LockCall call = nullptr);
  // The names in the folder the handle holds (one looked up as a folder:
  // its name empty), read through its descriptor, "." and ".." left out,
  // in byte order.
  [[nodiscard]] FileResult list(std::vector<std::string>& names) const;

  // Lets go of the lock and closes the descriptor held.
  void unlock();
  // The file is open here and locked.
  [[nodiscard]] bool locked() const { return fd_.valid() && locked_; }
  // Whose process holds the lock found taken, and its number, where this
  // system can tell ("nobody's, held by process 1234"); else the lock file's
  // owner when that is another user ("nobody's"); empty when neither can be
  // told or no lock was found taken.
  [[nodiscard]] const std::string& holder() const { return holder_; }
  // The lock was found taken by another user's process on a file others may
  // open, which does not count: the file is held open unlocked.
  [[nodiscard]] bool lock_passed_over() const { return passed_over_; }

 private:
  friend FileResult look_up(const std::string& path, unsigned flags, FileHandle& handle);
  friend FileResult look_up(const FileHandle& in, const std::string& path, unsigned flags, FileHandle& handle);
  friend struct HandleParts;
  // Opens the file to read it (as read() does): 0 with `opened` set, or an
  // error number.
  int open_to_read(OwnedFd& opened) const;

  std::string path_;
  unsigned flags_ = 0;
  OwnedFd folder_;
  std::string name_;
  int stream_ = -1;
  uid_t bound_ = static_cast<uid_t>(-1);
  OwnedFd fd_;
  bool locked_ = false;
  bool passed_over_ = false;
  std::string holder_;
};

// Looks `path` up once, component by component from held folder
// descriptors, under the link rule (file_access.hpp), and fills `handle`:
// done, or the error number and the text for the screen ("cannot find X:
// ..."). `flags` say what the last name may be.
[[nodiscard]] FileResult look_up(const std::string& path, unsigned flags, FileHandle& handle);
// The same for a relative `path` from the folder `in` holds (a handle whose
// name is empty), never through that folder's name again: a folder listed
// and then walked entry by entry stays the folder listed, whatever its name
// comes to name meanwhile. Messages name `in`'s path joined with `path`.
[[nodiscard]] FileResult look_up(const FileHandle& in, const std::string& path, unsigned flags, FileHandle& handle);

}  // namespace platform

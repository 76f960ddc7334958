#pragma once
// The files a run makes for itself (the engine's work file, sheetcut's work
// and sort files) and the locks that keep one run at a time on a file.
//
// Such files often lie in a folder that others may write. A run never
// reaches one of its own files through a link and never writes into
// anything but a regular file of its own that has no other name, so that no
// one can turn it against another file. The lock of a file counts only while
// the file's name still names the file locked; the files this process holds
// locked are known, so that no output of the run is written over one of
// them.

#include <sys/stat.h>

#include <string>

namespace platform {

// Why a run refuses what stands under a name, as error numbers for
// error_reason (outside the system's own numbers, as kNoReader).
inline constexpr int kLinkInPlace = 0x10001;         // a link stands where a file of the run's own goes
inline constexpr int kNotRegularFile = 0x10002;      // a pipe, device, socket or folder stands there
inline constexpr int kOtherUsersFile = 0x10003;      // another user's file stands there
inline constexpr int kFileWithOtherNames = 0x10004;  // the file has other names (hard links) as well
inline constexpr int kHeldFile = 0x10005;            // a run holds the file locked (its work file)
inline constexpr int kOthersLink = 0x10006;          // another user's link in a folder others can write

// What error_reason says for the numbers above; empty for any other number.
[[nodiscard]] std::string refusal_reason(int error_number);

// Opens the run's own file `path` for reading and writing: made new and
// exclusive when nothing is there; when something is, used only when it is
// a regular file of this user's own with no other name, reached without a
// link (the folders on the way may be links). Returns the descriptor, or -1
// with errno set: one of the numbers above, or the system's (EACCES for a
// file this user may not open).
[[nodiscard]] int open_own_file(const std::string& path);
// The same for the name `name` in the open folder `folder`. A file made is
// 0600 whatever the umask, and one of this user's that is used is made so.
[[nodiscard]] int open_own_file_at(int folder, const std::string& name);

// How a lock is asked of the system, as flock(2) takes it; null: flock
// itself. A stand-in lets a test behave as another file system does.
using LockCall = int (*)(int fd, int operation);

enum class Locking {
  Locked,   // locked, and the name names the file locked
  NoLocks,  // the file system keeps no locks (EBADF, ENOLCK, EOPNOTSUPP); the name names the file
  Taken,    // another holds a lock that excludes this one (only when asked without waiting)
  Moved,    // the name no longer names the file (removed or replaced meanwhile): no lock is kept
  Failed,   // errno says why
};

// The one step of every lock on a named file: the lock on the open file `fd`
// (`operation` as flock takes it, LOCK_NB for no waiting), then the check
// that `path` still names that file, since the one who held it before may
// have removed or replaced it while this process waited.
[[nodiscard]] Locking lock_named(int fd, const std::string& path, int operation, LockCall call = nullptr);

// The same step for the name `name` in the open folder `folder`.
[[nodiscard]] Locking lock_held(int fd, int folder, const std::string& name, int operation, LockCall call = nullptr);

// The file open on `fd` is held by this process as its own (its work file)
// until forget_held: no output of the process is written over it.
void note_held(int fd);
void forget_held(int fd);

// True when a process other than this one holds a lock on the file `st`
// describes (any lock, or only an exclusive one), as the system's table of
// locks tells without opening the file; false when the table cannot be read.
[[nodiscard]] bool file_locked_by_others(const struct stat& st, bool exclusive_only);

}  // namespace platform

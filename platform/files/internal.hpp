#pragma once
// The file module's own steps, shared by its source files and by nothing
// else: programs call the operations of file_access.hpp, record_file.hpp,
// safe_write.hpp, file_lock.hpp and replacement.hpp.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_handle.hpp"
#include "platform/files/file_lock.hpp"
#include "platform/files/file_read.hpp"
#include "platform/files/file_result.hpp"
#include "platform/files/replacement.hpp"

namespace platform {

// The owner a look-up is not bound to (see HeldName::bound).
inline constexpr uid_t kAnyOwner = static_cast<uid_t>(-1);

// A name looked up once: the folder that holds it, open as a descriptor (an
// O_PATH one), and the last name in that folder. An empty `name` means the
// path names the folder itself. `stream` is the number of the caller's
// stream (a descriptor it handed over: 0, 1, 2 or another open when the
// program started) the name stands for, or -1.
struct HeldName {
  OwnedFd folder;
  std::string name;
  int stream = -1;
  // After a link of another user, the owner everything further must have
  // (the folder held is that user's); kAnyOwner otherwise.
  uid_t bound = kAnyOwner;
  // With kJudgeWay, why a folder on the way is not trusted (the look-up
  // then gives kUntrustedFile).
  std::string distrust;
};

// A look-up's flag of the module's own, beside those of file_handle.hpp:
// every folder the look-up passes through, as the path is written from /
// (from the current folder up to / for a relative one) and through the
// target of each link on the way, is judged as a file that steers a run
// needs (distrust_folder). A look-up that finds its name after a folder not
// trusted gives kUntrustedFile, HeldName::distrust saying why; one whose
// name is missing or refused on its own gives that.
inline constexpr unsigned kJudgeWay = 1u << 16;

// What a look-up asks of the last name: the flags of file_handle.hpp.

// Looks `path` up from held folder descriptors, component by component: 0
// with `out` set, or an error number (refused_link's for a link refused, ELOOP, ENOTDIR, ENOENT for a missing folder on
// the way ...). This user's and root's links are followed; a link of
// another user only into that user's own folders and files. `flags` say
// what the last name may be. What stands under the last name may still
// change before it is opened: every open judges the descriptor it opened
// again.
[[nodiscard]] int look_up(const std::string& path, unsigned flags, HeldName& out);
// Where a look-up of a relative name starts: a folder held, the way it was
// reached (bound to a user, as HeldName::bound), and its path as spelled up
// to there, ending in "/", for messages.
struct LookUpStart {
  int folder = -1;
  uid_t bound = kAnyOwner;
  std::string spelled;
};
// The same, a relative `path` from `from` (from the current folder when
// `from` is null).
[[nodiscard]] int look_up_from(const LookUpStart* from, const std::string& path, unsigned flags, HeldName& out);

// Reads everything the descriptor `fd` gives into `bytes`: from the start
// of a file whatever the descriptor's position, a stream as it comes. 0, or
// an error number (EFBIG past `limit` bytes). Every whole read of the module
// goes through it.
[[nodiscard]] int read_whole(int fd, std::size_t limit, std::string& bytes);

// The refusal for reading what is not a regular file, by its kind (EISDIR,
// kPipeNotRead, kDeviceNotRead, kSocketNotRead, else kNotRegularFile).
[[nodiscard]] int kind_refusal(mode_t mode);

// Why the file open on `fd` (described by `st`) is not to be trusted to
// steer a run (file_read.hpp), in words that follow its name: its owner, or
// who else may write it by its mode or its access list; empty when it may
// be trusted. A file or folder is judged once a run (again only once its
// owner, group, mode or change time differ).
[[nodiscard]] std::string distrust_file(int fd, const struct stat& st);
// The same for a folder on the way to such a file, open on `fd` (an O_PATH
// descriptor) and spelled `spelled` (empty: the system's name for
// it), in words that follow the file's name ("lies in …"): a sticky folder
// that others may write is trusted, only a file's owner renaming or
// removing it there.
[[nodiscard]] std::string distrust_folder(int fd, const struct stat& st, const std::string& spelled);
// The same for the folder open on `fd` and every folder above it up to /,
// as `..` finds them: where a relative name starts, with no path written
// above it.
[[nodiscard]] std::string distrust_above(int fd);

// Opens `path` for reading as file_read.hpp says: 0 with `out` holding the
// descriptor, blocking again and positioned at the start, or an error number
// (the read refusals, EISDIR for a folder, or the look-up's). A name that stands for
// one of the caller's streams (a descriptor it handed over) gives a
// duplicate of it, whatever it is. Trust::Chosen reads a pipe of this
// user's or root's, once a program has opened it for writing, and connects
// to such a socket. `owner` receives the owner of the file
// opened (also of one refused as untrusted); `where` the folder that holds
// it and its name there (empty for a stream of the caller's).
[[nodiscard]] int open_to_read(const std::string& path, Trust trust, OwnedFd& out, uid_t* owner = nullptr,
                               HeldName* where = nullptr);

// True when an existing pipe, device or file `object` may be written in
// place by this user: its own, or root's (a device).
[[nodiscard]] bool may_write_in_place(const struct stat& object);
// True when someone else may put names in the folder `folder`: it is
// another user's, or group or others may write it.
[[nodiscard]] bool others_may_plant(const struct stat& folder);

// True when the descriptor `fd` is one the caller handed over: open when
// the program started (0, 1, 2 or any other, as the shell's <(…) and
// >(…) are), and open on the same file still. A descriptor the program
// opened itself is none.
[[nodiscard]] bool handed_over(int fd);
// The descriptor the caller handed over that holds the file `st` describes,
// open for writing (`for_writing`) or for reading; -1 when none.
[[nodiscard]] int handed_over_holding(const struct stat& st, bool for_writing);

// The caller's stream (a descriptor it handed over, open for writing) that
// holds the file `st` describes, or -1.
[[nodiscard]] int stream_holding(const struct stat& st);

// Opens the output `held` (looked up from `path`, which messages name) for
// writing in place, never through a refused link: a pipe (waiting
// kReaderWait for its reader, saying so on the screen), a character device,
// a stream of the caller, or, with O_CREAT in `flags`, a regular file (made
// with the umask's mode, or 0600 with O_EXCL). `flags` may add O_APPEND,
// O_TRUNC, O_CREAT, O_EXCL, O_RDWR. An existing one is used only when it is
// this user's own (or root's device), and a regular file only when it has
// no other name where others may put names and no run holds it. 0 with
// `out` holding the descriptor (blocking), or an error number.
[[nodiscard]] int open_in_place_at(const HeldName& held, const std::string& path, int flags, OwnedFd& out);

// Removes the file `name` in the open folder `folder` only while it is the
// file open on `fd`: 0, or an error number (ESTALE when the name names
// another file now).
[[nodiscard]] int remove_held(int folder, const std::string& name, int fd);

// Opens the run's own file `name` in the open folder `folder` for reading
// and writing: made new, exclusive and 0600 when nothing is there; when
// something is, used only when it is a regular file of this user's own with
// no other name, reached without a link (made 0600). 0 with `out` holding
// the descriptor, or an error number.
[[nodiscard]] int open_own_file_at(int folder, const std::string& name, OwnedFd& out);

enum class Locking {
  Locked,   // locked, and the name names the file locked
  NoLocks,  // the file system keeps no locks (EBADF, ENOLCK, EOPNOTSUPP); the name names the file
  Taken,    // another holds a lock that excludes this one (only when asked without waiting)
  Moved,    // the name no longer names the file (removed or replaced meanwhile): no lock is kept
  Failed,   // errno says why
};
// The one step of every lock on a named file: the lock on the open file `fd`
// (`operation` as flock takes it), then the check that `name` in `folder`
// still names that file, since the one who held it before may have removed
// or replaced it while this process waited.
[[nodiscard]] Locking lock_held(int fd, int folder, const std::string& name, int operation, LockCall call = nullptr);

// Who holds the lock found taken on the file `st` describes, and whether
// that lock keeps this process out.
struct LockHolder {
  // Where the system's table of locks shows the process (the same pid
  // namespace), its user and number ("nobody's, held by process 1234", or
  // "held by process 1234" when its user cannot be read); else the file's
  // owner when that is another user ("nobody's"); empty when neither can be
  // told.
  std::string words;
  // The lock counts as another run's: its process is seen to run as this
  // user or root, or, on a private file (0600, which no other user can open
  // to lock it), as the file's owner; a process that cannot be seen
  // (another pid namespace, another machine) counts on a private file only.
  // Anyone who may read a file may take its lock: another user's lock on a
  // file others may open never holds a run off.
  bool counts = true;
};
[[nodiscard]] LockHolder lock_holder(const struct stat& st);

// The file open on `fd` is held by this process as its work file until
// forget_held: no output of the process is written over it.
void note_held(int fd);
void forget_held(int fd);
// The file open on `fd` is locked by this process (a FileHandle's lock)
// until forget_locked: its lock is this process's own, never another run's.
void note_locked(int fd);
void forget_locked(int fd);

// The pieces of a FileHandle, for the module's own steps.
struct HandleParts {
  // A name looked up, as the handle holds it (the folder's descriptor duplicated).
  [[nodiscard]] static HeldName held(const FileHandle& handle);
  // Fills `handle` with the name `held` looked up from `path` with `flags`.
  static void adopt(FileHandle& handle, HeldName&& held, const std::string& path, unsigned flags);
};

// True when a run holds the regular file open on `fd` (described by `st`)
// as its work file: this process, or a run anywhere (another pid namespace,
// another machine) as a test of the lock on that very file tells. Only a
// private file is a run's work file; one whose lock cannot be tested counts
// as held.
[[nodiscard]] bool run_holds(int fd, const struct stat& st);
// The same for the file `name` in the open folder `folder`, described by `st`.
[[nodiscard]] bool run_holds_named(int folder, const std::string& name, const struct stat& st);
// The same for what the caller's stream `number` holds.
[[nodiscard]] bool stream_is_run_file(int number);

// Makes a temporary for new content of `target` in the open folder
// `folder`: 0600 whatever the umask, marked as the system's own and held by
// this run. Where the file system has them it is an unnamed file (O_TMPFILE),
// which a run killed at any instant leaves nothing of, and `name` is empty;
// elsewhere it is named beside the target (`name`: the target's name cut to
// fit, ".tmp-kurvo-", the process number, "-" and six characters) and noted
// for removal on a signal. 0 with `out` holding the descriptor, open for
// reading and writing; or an error number.
[[nodiscard]] int make_temporary(int folder, const std::string& target, std::string& name, OwnedFd& out);
// Puts the whole temporary open on `fd` in place of `target` in `folder`:
// an unnamed one is given a name of its own kind and renamed over the
// target (or linked as the target when nothing is there); a named one
// (`name`) is renamed. The name put in place is checked to be the file of
// `fd`, and the folder is synced. 0, or an error number (the target is then
// as it was).
[[nodiscard]] int put_temporary_in_place(int fd, int folder, const std::string& name, const std::string& target);
// Syncs the open folder `folder`, into which a file was just put in place,
// or leaves that to the FolderSyncs that lives on this thread: 0 or an
// error number.
[[nodiscard]] int sync_placed_folder(int folder);
// Syncs every one of `fds` at once, each but the first in a thread of its
// own: a disk takes syncs that come together in about the time of one,
// where one after another each waits for its own (the contents of files
// are all sent to the disk first, so that one journal commit takes them
// all). The error number of each
// (0 when synced); for `folders`, a file system that cannot sync a folder
// is no failure.
[[nodiscard]] std::vector<int> sync_together(const std::vector<int>& fds, bool folders);
// Whether temporaries may be unnamed where the file system has them (true
// unless a test of the named kind, as on a network file system, says not).
void allow_unnamed_temporaries(bool allowed);
// Gives the unnamed temporary `fd` the name `target` in `folder`, which must
// be free: 0 or an error number (EEXIST when it is taken).
[[nodiscard]] int link_temporary_as(int fd, int folder, const std::string& target);
// Gives the unnamed temporary `fd` a fresh name of the temporaries' kind
// for `target` in `folder` (`name`), noted for removal on a signal: 0 or an
// error number.
[[nodiscard]] int name_temporary(int fd, int folder, const std::string& target, std::string& name);
// Removes the leftover temporary files of ended runs in the open folder
// `folder`: only files this system made (its mark), of this user's, that
// nobody holds. Each folder is looked through once in a run.
void remove_leftover_temporaries(int folder);

// The temporary `name` in the open folder `folder`, known by `key`, is
// removed should an ending signal end the program (temporaries.hpp).
void note_temporary_in(int folder, const std::string& name, const std::string& key);

// Tells the screen (direct_output.hpp) that the pipe `path` waits for its
// reader; show_wait there says the line of another wait (a lock file).
void show_reader_wait(const std::string& path);

// The error number of the refusal of the link `link` (its name as spelled,
// and whose it is): a number of its own for each link, whose text
// (refusal_reason) names that link wherever the number goes; kOthersLink,
// whose text names no link, once a run has refused thousands.
[[nodiscard]] int refused_link(const std::string& link);
// The refusal for the link that an open without following one (O_NOFOLLOW,
// ELOOP) found under `name` in the open folder `folder`, spelled `path`:
// another user's is refused_link's, this user's or root's kLinkNotFollowed;
// ELOOP when no link stands there now.
[[nodiscard]] int link_refusal(int folder, const std::string& name, const std::string& path);
// The text error_reason gives for one of the module's refusals; empty for
// any other number.
[[nodiscard]] std::string refusal_reason(int error_number);

// A new descriptor onto the caller's stream `number` (0, 1, 2 or another it
// handed over), open for writing, so that what is written goes where the
// stream's own writes go: -1 with errno EBADF when there is none.
[[nodiscard]] int open_standard_stream(int number);

// The temporaries noted now, for the removal on a signal (temporaries.hpp).
[[nodiscard]] std::size_t noted_temporaries();

// Where the lock file of InstanceLock named `name` lies for this user.
[[nodiscard]] std::string instance_lock_path(const std::string& name);

// A result that says `what` was not done to `path` and why (`err`).
[[nodiscard]] FileResult failure(const std::string& what, const std::string& path, int err);

// The user's name for `uid` (the number when the system has none).
[[nodiscard]] std::string owner_name(uid_t uid);

}  // namespace platform

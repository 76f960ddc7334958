#pragma once
// The one way every program of the system reads, writes, replaces, locks
// and removes a file in a folder it may share. Road designers share folders
// (a team's job folder of mode 0777 or 2775, a network home, /tmp), and
// another user of such a folder may plant, rename or swap names in it at
// any moment, also between two calls of a run. So a name is looked up once
// and everything after works on descriptors:
//
// - The folder of a name is opened component by component from a held
//   folder descriptor, never by its whole name again. A symbolic link on the
//   way (the last name too, where the name is followed) is followed when it
//   is this user's own or root's; a link of another user only into that
//   user's own folders and files, never into another user's hands. Any
//   other is refused, naming it and its owner. This holds in every folder
//   and whatever the kernel's fs.protected_symlinks says, so a program
//   behaves the same on every machine.
// - What stands under the last name is opened without following a link and
//   without waiting, and its descriptor decides what it is. A file that is
//   only read must be a regular file: a pipe or a device is refused at once.
//   Another user's pipe, device or file is never written: what the run
//   writes is never handed to that user.
// - A regular file is replaced through a private (0600) temporary made in
//   the same folder descriptor (an unnamed one where the file system has
//   them), given its final mode (that of the file it replaces only when that
//   was this user's own, else the umask's) and put in place only when whole;
//   the folder is then synced. A pipe or a character device is written
//   through the very descriptor that was checked.
// - A name that opens what one of the caller's streams holds (0, 1, 2 or
//   another descriptor open when the program started, as the shell's <(…)
//   and >(…) hand over), its standard output however spelled (/dev/stdout,
//   /dev/./fd/1, /proc/thread-self/fd/1, a link to one of them, or the file
//   itself), is written or read through a duplicate of that stream, never
//   removed or replaced. A descriptor the program opened itself names
//   nothing.
// - A file is removed or renamed only while it is held open and the name in
//   the held folder still names the file held.
//
// The operations: reading and writing records (record_file.hpp), replacing
// a file whole (safe_write.hpp, replacement.hpp), locks (file_lock.hpp), and
// those below. Each says what it did not do and why in a FileResult.

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/files/file_result.hpp"
#include "platform/files/safe_write.hpp"

namespace platform {

class FileHandle;

// Removes the file `path` names: only while it is held open and the name in
// its folder still names it. A missing file is success; a name that leads to
// one of the caller's streams is left as it is (success); a refused link is
// refused, naming it; a folder, pipe, device or socket is refused and stays.
[[nodiscard]] FileResult remove_file(const std::string& path);

// Who may remove the file `path` when it is another user's: "the file is
// X's: X (or X or Y (the folder's owner)) may delete it when no run of theirs
// is going"; empty for a file of this user's or one that cannot be looked at.
[[nodiscard]] std::string who_may_remove(const std::string& path);

// Makes the file `path` new with `content`: whole or not at all, and not when
// the name is taken by anything, a link included (the reason then says
// "File exists").
[[nodiscard]] FileResult create_file_exclusively(const std::string& path, const std::string& content,
                                                  WriteAccess access = WriteAccess::FollowUmask);

// Makes the folder `path` and those on the way that are missing (the link
// rule holds for every existing one). Each folder made gets exactly `mode`,
// whatever the umask, set on its descriptor; existing folders are kept as
// they are. An existing folder is success; anything else under the name is
// refused.
[[nodiscard]] FileResult make_folders(const std::string& path, unsigned mode);
// The same for a relative `path` in the folder `in` holds (file_handle.hpp),
// never through its name again.
[[nodiscard]] FileResult make_folders(const FileHandle& in, const std::string& path, unsigned mode);

// Whether this user may make files in the folder `folder`, looked up once
// and judged on its descriptor: `seen` (when given) receives what the
// folder is (its owner and mode; st_mode 0 when it was not found), and a
// file is made in that very descriptor, written and read back. It is an
// unnamed temporary, which a run killed at any instant leaves nothing of
// and which nothing left under any name stands in the way of (where the
// file system has no unnamed files, a temporary of the system's own kind,
// removed at once). Done, or the error number (ENOTDIR for what is no
// folder) and why.
[[nodiscard]] FileResult try_writing_in(const std::string& folder, struct stat* seen = nullptr);
// The same for the folder `folder` holds (a handle whose name is empty).
[[nodiscard]] FileResult try_writing_in(const FileHandle& folder, struct stat* seen = nullptr);

// The caller's stream (0, 1, 2 or another descriptor open when the program
// started, open for writing) that the name `path` opens, however it is
// spelled (/dev/stdout, /proc/self/fd/1, /dev/stderr, /dev/fd/63 of >(…), a
// link to one of them, or the very file the stream writes to); -1 for any
// other name.
[[nodiscard]] int caller_stream(const std::string& path);

// True when the outputs `a` and `b` are one file, so that writing one would
// replace the other: one name in one folder (however spelled, looked up as
// an output is, whether or not a file stands there yet), or one regular file
// under two names. A pipe, a device or a caller's stream is written where it
// stands and is no such pair; a name that cannot be looked up is none
// either (its own open then says why).
[[nodiscard]] bool names_one_file(const std::string& a, const std::string& b);

// Writes all of `bytes` through `fd`, which the caller holds open on the
// file `path` names: done, or why not ("error while writing X: No space
// left on device").
[[nodiscard]] FileResult write_whole(int fd, std::string_view bytes, const std::string& path);

// The process's umask, read without setting it (a program with threads
// must never pass through a umask of 0). Where it cannot be read (no /proc),
// 077: no file is made for others to read against the user's wish.
[[nodiscard]] mode_t current_umask();

}  // namespace platform

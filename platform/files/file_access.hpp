#pragma once
// The one way every program of the system writes, replaces, locks and
// removes a file. Road designers share folders (a team's job folder of mode
// 0777, a network home, /tmp), and another user of such a folder may plant,
// rename or swap names in it at any moment, also between two calls of a run.
// So a name is looked up once and everything after works on descriptors:
//
// - The folder of a name is opened component by component from a held
//   folder descriptor, never by its whole name again. A symbolic link on the
//   way (the last name too, where the name is followed) is followed only when
//   it is this user's own, or the owner of the folder that holds it made it,
//   or that folder is writable by no one but its owner; any other link may
//   have been planted and is refused, naming it. This holds whatever the
//   kernel's fs.protected_symlinks says, so a program behaves the same on
//   every machine.
// - The same rule keeps a run from writing into a pipe, a device node or an
//   existing file that another user put in such a folder: what the run
//   writes is never handed to that user.
// - A regular file is replaced through a private (0600) temporary made
//   beside it in the same folder descriptor, given its final mode and renamed
//   into place only when whole. A pipe or a character device is written
//   through the very descriptor that was checked.
// - A name that opens what one of the caller's descriptors holds (its
//   standard output however spelled: /dev/stdout, /dev/./fd/1,
//   /proc/thread-self/fd/1, a link to one of them, or the file itself) is
//   written through a duplicate of that descriptor, never removed or
//   replaced.
// - A file is removed or renamed only while it is held open and the name in
//   the held folder still names the file held.

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "platform/files/safe_write.hpp"  // WriteResult, WriteAccess, write_file_safely, SafeFileWriter

namespace platform {

// Removes the file `path` names: only while it is held open and the name in
// its folder still names it. A missing file is success; a name that leads to
// one of the caller's streams is left as it is (success); a planted link is
// refused, naming it; a folder is refused.
[[nodiscard]] WriteResult remove_file(const std::string& path);

// Who may remove the file `path` when it is another user's: "the file is
// X's: X (or X or Y (the folder's owner)) may delete it when no run of theirs
// is going"; empty for a file of this user's or one that cannot be looked at.
[[nodiscard]] std::string who_may_remove(const std::string& path);

// Copies the regular file `from` to `to` through a private temporary in
// `to`'s folder, put in place only when whole.
[[nodiscard]] WriteResult copy_file_safely(const std::string& from, const std::string& to,
                                           WriteAccess access = WriteAccess::FollowUmask);

// Makes the file `path` new with `content`: whole or not at all, and not when
// the name is taken by anything, a link included (the reason then says
// "File exists").
[[nodiscard]] WriteResult create_file_exclusively(const std::string& path, const std::string& content,
                                                  WriteAccess access = WriteAccess::FollowUmask);

// Makes the folder `path` and those on the way that are missing (the link
// rule holds for every existing one). Each folder made gets exactly `mode`,
// whatever the umask, set on its descriptor; existing folders are kept as
// they are. An existing folder is success; anything else under the name is
// refused.
[[nodiscard]] WriteResult make_folders(const std::string& path, unsigned mode);

// Adds `text` at the end of the file `path` (made with the umask's mode when
// missing), or writes it to the pipe, device or stream the name opens. Never
// through a planted link, and never into another user's file in a folder
// others can write.
[[nodiscard]] WriteResult append_to_file(const std::string& path, std::string_view text);

// Writes all of `bytes` through `fd`: false with errno set.
[[nodiscard]] bool write_whole(int fd, std::string_view bytes);

// Error numbers of the refusals above, for error_reason (outside the
// system's own numbers, as those of platform/files/work_files.hpp).
inline constexpr int kOthersObject = 0x10007;  // another user's pipe, device or file in a folder others can write
inline constexpr int kNotOutput = 0x10008;     // a socket or other kind that is not written

// A name looked up once: the folder that holds it, open as a descriptor (an
// O_PATH one), and the last name in that folder. An empty `name` means the
// path names the folder itself. `stream` is the number of the caller's
// descriptor the name stands for (/proc/self/fd/N and its spellings), or -1.
struct HeldName {
  OwnedFd folder;
  std::string name;
  int stream = -1;
  // The link refused (as the path spelled it up to there), for the message.
  std::string refused_link;
};

// Looks `path` up as the rule above says: 0 with `out` set, or an error
// number (kOthersLink for a link refused, ELOOP, ENOTDIR, ENOENT for a
// missing folder on the way ...). With `follow_last` a link as the last name
// is followed too (under the same rule); without, the last name is taken as
// it stands.
[[nodiscard]] int look_up(const std::string& path, bool follow_last, HeldName& out);

// True when another user's object `object` (a link, pipe, device or file)
// may be used in the folder `folder`: it is this user's own or the folder
// owner's, or the folder is writable by no one but its owner.
[[nodiscard]] bool may_use_in_folder(const struct stat& object, const struct stat& folder);

// The caller's descriptor (0, 1 or 2, open for writing) that holds the file
// `st` describes, or -1.
[[nodiscard]] int stream_holding(const struct stat& st);

// Opens the output `path` for writing in place, never through a planted
// link: a pipe (waiting kReaderWait for its reader, saying so on the
// screen), a character device, a stream of the caller, or, with O_CREAT in
// `flags`, a regular file (made with the umask's mode, or 0600 with
// O_EXCL). `flags` may add O_APPEND, O_TRUNC, O_CREAT, O_EXCL, O_RDWR. An
// existing regular file is used only when it is this user's own or the
// folder lets no one else plant it, and has no other name. Returns the
// descriptor (blocking) or -1 with errno set.
[[nodiscard]] int open_in_place(const std::string& path, int flags);
// The same for a name looked up already (`path` is its name for the screen).
[[nodiscard]] int open_in_place_at(const HeldName& held, const std::string& path, int flags);

// Removes the file `name` in the open folder `folder` only while it is the
// file open on `fd`: false with errno set (ESTALE when the name names another
// file now).
[[nodiscard]] bool remove_held(int folder, const std::string& name, int fd);

}  // namespace platform

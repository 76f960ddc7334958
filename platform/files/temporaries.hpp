#pragma once
// The temporary files of the safe writes in progress, removed when the
// program is ended by SIGTERM, SIGINT or SIGHUP: the files they were to
// replace stay as they were, and the program then ends with the status the
// signal asks for (its default action). Further ending signals that come
// while the files are removed wait: the program ends as the first one asks.
//
// The names are kept in a fixed table that the signal handler reads without
// taking a lock or allocating; a name too long for a slot, or one more than
// the table holds, is not removed on a signal (it is still removed by the
// writer that made it). The handlers are put in place as temporary files are
// noted; a signal that the program ignores, or handles itself, is left as it
// is.

#include <cstddef>
#include <string>

namespace platform {

// Longest temporary file name that the table holds, and how many it holds.
inline constexpr std::size_t kTemporaryNameSlot = 512;
inline constexpr std::size_t kTemporarySlots = 1536;

// A temporary file has been made; it is removed should one of the signals end
// the program, while its name still names the file noted here (a file that
// another run has made under the name since is left alone). Its folder is
// looked up once, here, and held open until it is forgotten.
void note_temporary(const std::string& path);
// The temporary file noted by `key` (its path) has been put in place or removed.
void forget_temporary(const std::string& key);

}  // namespace platform

#pragma once
// Reading a file that may lie in a folder others can write. The name is
// looked up once (platform/files/file_access.hpp: never through a link that
// may have been planted), opened without waiting (a pipe planted under the
// name must not hold the run) and then looked at through that descriptor:
// only a regular file is read; a pipe, a device, a socket or a folder is
// refused at once, saying what it is. No check of the name comes before the
// open, so nothing can be swapped in between.
//
// A file that steers a run (its settings, run parameters, path tables,
// device files, the launcher's table) is read only from hands the run can
// trust: it is this user's, root's, or the installer's (the owner of the
// folder that holds the running program); neither its group nor others may
// write it; and every folder on its way from / is of one of those owners
// and writable by no one else, unless it has the sticky bit (where only a
// file's owner may rename or remove it). A group counts as no one else when
// it is the owner's own (a group of the owner's name with no other member).
// Otherwise another user may have put it there, or may put another file
// under its name, to make the run read or write where that user chose; it
// is not read.
//
// The job a user names is the user's choice (Trust::Chosen): a pipe or a
// socket of this user's own or root's is read as the stream it is, as is a
// descriptor the caller handed over (/dev/stdin, the shell's <(…)); another
// user's pipe or socket is refused. A pipe that no program writes yet is
// waited for as long as it takes, the screen told which pipe waits for a
// program to write into it (direct_output.hpp).

#include <cstddef>
#include <string>

#include "platform/files/file_result.hpp"

namespace platform {

// Whose file a read takes.
enum class Trust {
  Named,     // a file the user named (a job, a drawing): read as named
  Steering,  // a file that tells the run where to read or write, or what to run
  Chosen,    // the job the user names: also a pipe or socket of this user's or root's
};

// The whole content of a file, or why it was not read (the error number,
// ENOENT for a missing file, and the text for the screen: the file and why
// it is not read).
struct FileText : FileResult {
  std::string bytes;
};

// Reads the regular file `path` whole (at most `limit` bytes: a longer one is
// refused with EFBIG).
[[nodiscard]] FileText read_file(const std::string& path, Trust trust = Trust::Named,
                                 std::size_t limit = std::size_t{64} << 20);

// The sentence that says why `path` was not read, for the error number
// `number` a read gave: for a steering file that is not trusted it names the
// file, what is wrong (its owner, its mode, or the folder others may write,
// and whose) and what to do; otherwise the file and error_reason.
[[nodiscard]] std::string not_read_message(const std::string& path, int number);

}  // namespace platform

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
// device files, the launcher's table) is read only when it is this user's,
// root's, or the installer's (the owner of the folder that holds the running
// program); one of any other user's may have been put there to make the run
// read or write where that user chose, and is not read.

#include <cstddef>
#include <string>

#include "platform/files/file_result.hpp"

namespace platform {

// Whose file a read takes.
enum class Trust {
  Named,     // a file the user named (a job, a drawing): read as named
  Steering,  // a file that tells the run where to read or write, or what to run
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
// `number` a read gave: for a steering file of another user's it names the
// file, its owner and what to do; otherwise the file and error_reason.
[[nodiscard]] std::string not_read_message(const std::string& path, int number);

}  // namespace platform

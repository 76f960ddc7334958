#pragma once
// The module's own step under every read (record files and read_file):
// programs call platform/files/file_read.hpp or record_file.hpp.

#include <sys/types.h>

#include <string>

#include "platform/files/file_read.hpp"
#include "platform/files/internal.hpp"

namespace platform {

// Opens `path` for reading as file_read.hpp says: the descriptor, blocking
// again and positioned at the start, or -1 with errno set (the numbers of
// file_read.hpp, EISDIR for a folder, or the look-up's). A name that stands
// for one of the caller's streams (0, 1 or 2) gives a duplicate of it,
// whatever it is: the caller handed it over. `owner` receives the owner of
// the file opened (also of one refused as untrusted); `where` the folder
// that holds it and its name there (empty for a stream of the caller's).
[[nodiscard]] int open_to_read(const std::string& path, Trust trust, uid_t* owner = nullptr,
                               HeldName* where = nullptr);

}  // namespace platform

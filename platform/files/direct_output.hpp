#pragma once
// An output named by a device or a pipe (a FIFO) is written directly:
// nothing can take its place. Opening a pipe for writing waits until a
// program opens it for reading, which may never happen, and the program
// would wait for ever with its files and locks held. A pipe is opened
// without waiting: one that no program reads is refused, one with a reader
// is written as any file is (the writes wait for the reader as usual).

#include <string>

namespace platform {

// The error number of a pipe that no program reads, for error_reason; it
// lies outside the system's error numbers.
inline constexpr int kNoReader = 0x10000;

// Opens the device or pipe `path` for writing (`flags` are added to
// O_WRONLY | O_CLOEXEC, such as O_TRUNC or O_APPEND). Returns the
// descriptor, in blocking mode, or -1 with errno set: kNoReader for a pipe
// that no program has open for reading.
[[nodiscard]] int open_direct_output(const std::string& path, int flags = 0);

}  // namespace platform

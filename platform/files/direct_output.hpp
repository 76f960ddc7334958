#pragma once
// An output named by a device or a pipe (a FIFO) is written directly:
// nothing can take its place. Opening a pipe for writing waits until a
// program opens it for reading, which may never happen, and the program
// would wait for ever with its files and locks held. A pipe waits a few
// seconds for its reader (one started just after the program, as in
// `mkfifo p; (sleep 0.3; cat p > got) & kurvo ... -Op`), saying on the
// screen which pipe it waits for; one that no program reads by then is
// refused. One with a reader is written as any file is (the writes wait for
// the reader as usual). A
// standard stream named as an output is written where the stream goes.

#include <chrono>
#include <functional>
#include <string>

namespace platform {

// The error number of a pipe that no program reads, for error_reason; it
// lies outside the system's error numbers.
inline constexpr int kNoReader = 0x10000;

// How long a pipe waits for its reader.
inline constexpr std::chrono::milliseconds kReaderWait{5000};

// What the screen is told while a pipe waits for its reader; the name follows.
inline constexpr std::string_view kWaitingForReader = "Waiting 5 seconds for a program to read the pipe ";

// Where the program shows that a pipe waits for its reader (one line,
// kWaitingForReader and the name); standard error unless the program names
// its own screen. An empty function brings standard error back.
void show_reader_wait_on(std::function<void(const std::string& line)> screen);

// Tells the screen (as show_reader_wait_on says) that the pipe `path` waits
// for its reader.
void show_reader_wait(const std::string& path);
// Tells the screen there the line `line` of another wait (a lock file).
void show_wait(const std::string& line);

// Opens the caller's descriptor `number` (a standard stream) for writing: a
// new descriptor onto the stream itself, so that what is written goes where
// the stream's own writes go (after them in a file opened for appending, at
// the place they have reached in any other file), and nothing the stream
// holds is cut. -1 with errno set: EBADF when the program has no such stream
// open for writing.
[[nodiscard]] int open_standard_stream(int number);

}  // namespace platform

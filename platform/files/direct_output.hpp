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
#include <string_view>

namespace platform {

// How long a pipe waits for its reader.
inline constexpr std::chrono::milliseconds kReaderWait{5000};

// What the screen is told while a pipe waits for its reader; the name follows.
inline const std::string kWaitingForReader =
    "Waiting " + std::to_string(std::chrono::ceil<std::chrono::seconds>(kReaderWait).count()) +
    " seconds for a program to read the pipe ";

// What the screen is told while a job named as a pipe waits for a program to
// write into it (a wait without an end: the user started it); the name follows.
inline constexpr std::string_view kWaitingForWriter = "Waiting for a program to write into the pipe ";

// Where the program shows a wait of the module: a pipe that waits for its
// reader (one line, kWaitingForReader and the name), a job's pipe that
// waits for its writer (kWaitingForWriter and the name), a lock file another
// process holds (its name and whose process holds it). An empty line says
// that such a wait is over, had or not, so that a screen that showed it
// can show again what it showed before (standard error is told nothing).
// Standard error unless the program names its own screen; an empty function
// brings standard error back.
void show_reader_wait_on(std::function<void(const std::string& line)> screen);

// Says one line of a wait there, for a program that waits in words of its
// own (the plot-file reader on a set's lock), and then the empty line when
// the wait is over.
void show_wait(const std::string& line);

}  // namespace platform

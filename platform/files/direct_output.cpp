/*
 * Sends wait notices to a screen function the program sets, or else to standard error. It also
 * duplicates a standard stream for writing.
 */
#include "platform/files/direct_output.hpp"

#include "platform/files/internal.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>

namespace platform {

namespace {

std::mutex g_screen_mutex;
std::function<void(const std::string&)> g_screen;

}  // namespace

void show_reader_wait(const std::string& path) { show_wait(std::string(kWaitingForReader) + path); }

void show_wait(const std::string& line) {
  std::function<void(const std::string&)> screen;
  {
    // The function is copied under the lock and called outside it, so a screen that itself calls
    // show_reader_wait_on cannot deadlock.
    const std::lock_guard<std::mutex> hold(g_screen_mutex);
    screen = g_screen;
  }
  if (screen) {
    screen(line);
  } else if (!line.empty()) {
    // Standard output is flushed first, so the notice does not appear ahead of output still
    // buffered.
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

void show_reader_wait_on(std::function<void(const std::string& line)> screen) {
  const std::lock_guard<std::mutex> hold(g_screen_mutex);
  g_screen = std::move(screen);
}

int open_standard_stream(int number) {
  const int status = ::fcntl(number, F_GETFL);
  if (status < 0 || (status & O_ACCMODE) == O_RDONLY) {
    errno = EBADF;
    return -1;
  }
  // The copy takes number 3 or above and is closed on exec. A stream open only for reading is
  // refused above with EBADF.
  return ::fcntl(number, F_DUPFD_CLOEXEC, 3);
}

}  // namespace platform

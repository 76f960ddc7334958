#include "platform/files/direct_output.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <thread>

namespace platform {

namespace {

std::mutex g_screen_mutex;
std::function<void(const std::string&)> g_screen;

void show_reader_wait(const std::string& path) {
  const std::string line = std::string(kWaitingForReader) + path;
  std::function<void(const std::string&)> screen;
  {
    const std::lock_guard<std::mutex> hold(g_screen_mutex);
    screen = g_screen;
  }
  if (screen) {
    screen(line);
  } else {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

bool is_pipe(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

}  // namespace

void show_reader_wait_on(std::function<void(const std::string& line)> screen) {
  const std::lock_guard<std::mutex> hold(g_screen_mutex);
  g_screen = std::move(screen);
}

int open_direct_output(const std::string& path, int flags) {
  // Without waiting in the open itself: a pipe without a reader fails at
  // once (ENXIO), and is tried again until its reader comes or the time is up.
  const auto give_up = std::chrono::steady_clock::now() + kReaderWait;
  bool told = false;
  int fd;
  while ((fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | flags)) < 0) {
    const int err = errno;
    if (err != ENXIO || !is_pipe(path)) {
      errno = err;
      return -1;
    }
    if (std::chrono::steady_clock::now() >= give_up) {
      errno = kNoReader;
      return -1;
    }
    if (!told) show_reader_wait(path);
    told = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The writes themselves wait, as they do on any pipe or device.
  const int status = ::fcntl(fd, F_GETFL);
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    const int err = errno;
    ::close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

int open_standard_stream(int number) {
  const int status = ::fcntl(number, F_GETFL);
  if (status < 0 || (status & O_ACCMODE) == O_RDONLY) {
    errno = EBADF;
    return -1;
  }
  return ::fcntl(number, F_DUPFD_CLOEXEC, 3);
}

}  // namespace platform

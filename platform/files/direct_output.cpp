#include "platform/files/direct_output.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int open_direct_output(const std::string& path, int flags) {
  // Without waiting: a pipe without a reader fails at once (ENXIO) rather
  // than blocking until one comes.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | flags);
  if (fd < 0) {
    const int err = errno;
    struct stat st {};
    errno = err == ENXIO && ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode) ? kNoReader : err;
    return -1;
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

}  // namespace platform

#pragma once
// A socket bound where a file is looked for, as another program may leave
// one in a shared folder.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <string>

namespace testing_support {

// A socket bound to `path` (kept open while the test runs): its descriptor,
// or -1.
inline int bound_socket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return -1;
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace testing_support

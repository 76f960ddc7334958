#pragma once
// Everything that can be read from a descriptor until its end, for tests
// that catch a program's output through a pipe.

#include <unistd.h>

#include <string>

namespace testing_support {

inline std::string read_to_end(int fd) {
  std::string out;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
  return out;
}

}  // namespace testing_support

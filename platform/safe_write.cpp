#include "platform/safe_write.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ext/stdio_filebuf.h>
#include <vector>

namespace platform {

namespace {

WriteResult failure(const std::string& what, const std::string& path, int err) {
  WriteResult r;
  r.ok = false;
  r.error = what + " " + path + (err != 0 ? std::string(": ") + std::strerror(err) : std::string());
  return r;
}

}  // namespace

WriteResult write_file_safely(const std::string& path, const std::function<void(std::ostream&)>& produce) {
  if (path.empty()) return failure("cannot write an unnamed file", path, 0);
  std::string templ = path + ".tmpXXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  const int fd = ::mkstemp(buf.data());
  if (fd < 0) return failure("cannot write", path, errno);
  const std::string temp(buf.data());

  // Keep the permissions of the file being replaced; a new file gets the usual ones.
  struct stat st{};
  if (::stat(path.c_str(), &st) == 0) {
    (void)::fchmod(fd, st.st_mode & 07777);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    (void)::fchmod(fd, 0666 & ~mask);
  }

  bool stream_ok = false;
  {
    __gnu_cxx::stdio_filebuf<char> filebuf(::dup(fd), std::ios::out | std::ios::binary);
    std::ostream out(&filebuf);
    produce(out);
    out.flush();
    stream_ok = static_cast<bool>(out);
  }
  if (!stream_ok) {
    ::close(fd);
    ::unlink(temp.c_str());
    return failure("error while writing", path, 0);
  }
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return failure("error while writing", path, err);
  }
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return failure("error while writing", path, err);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return failure("cannot replace", path, err);
  }
  return WriteResult{true, {}};
}

WriteResult write_file_safely(const std::string& path, const std::string& content) {
  return write_file_safely(path, [&content](std::ostream& out) { out.write(content.data(), static_cast<std::streamsize>(content.size())); });
}

}  // namespace platform

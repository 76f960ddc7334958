#include "platform/safe_write.hpp"

#include "platform/paths.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ext/stdio_filebuf.h>
#include <vector>

namespace platform {

namespace {

WriteResult failure(const std::string& what, const std::string& path, int err) {
  WriteResult r;
  r.ok = false;
  r.error = what + " " + control_to_blank(path) + (err != 0 ? std::string(": ") + std::strerror(err) : std::string());
  return r;
}

}  // namespace

int open_replacement(const std::string& path, std::string& temp, std::string& target) {
  temp.clear();
  target = path;
  if (path.empty()) {
    errno = ENOENT;
    return -1;
  }
  if (has_control_character(path)) {
    errno = EINVAL;
    return -1;
  }
  struct stat st{};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return -1;
  }
  if (exists && !S_ISREG(st.st_mode)) {
    // A device or a pipe: nothing can take its place, so it is written as it is.
    return ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  }
  struct stat lst{};
  if (exists && ::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr) target = resolved;
  }

  std::string templ = target + ".tmpXXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  const int fd = ::mkostemp(buf.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  temp = buf.data();

  // Keep the permissions of the file being replaced; a new file gets the usual ones.
  if (exists) {
    (void)::fchmod(fd, st.st_mode & 07777);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    (void)::fchmod(fd, 0666 & ~mask);
  }
  return fd;
}

bool sync_replacement(int fd) {
  // A device or a pipe cannot be synced; that is no failure of the write.
  if (::fsync(fd) == 0) return true;
  return errno == EINVAL || errno == EROFS;
}

bool put_in_place(const std::string& temp, const std::string& target) {
  if (temp.empty()) return true;
  if (::rename(temp.c_str(), target.c_str()) == 0) return true;
  const int err = errno;
  ::unlink(temp.c_str());
  errno = err;
  return false;
}

void discard_replacement(const std::string& temp) {
  if (!temp.empty()) ::unlink(temp.c_str());
}

WriteResult write_file_safely(const std::string& path, const std::function<void(std::ostream&)>& produce) {
  if (path.empty()) return failure("cannot write an unnamed file", path, 0);
  std::string temp;
  std::string target;
  const int fd = open_replacement(path, temp, target);
  if (fd < 0) return failure("cannot write", path, errno);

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
    discard_replacement(temp);
    return failure("error while writing", path, 0);
  }
  if (!sync_replacement(fd)) {
    const int err = errno;
    ::close(fd);
    discard_replacement(temp);
    return failure("error while writing", path, err);
  }
  if (::close(fd) != 0) {
    const int err = errno;
    discard_replacement(temp);
    return failure("error while writing", path, err);
  }
  if (!put_in_place(temp, target)) return failure("cannot replace", path, errno);
  return WriteResult{true, {}};
}

WriteResult write_file_safely(const std::string& path, const std::string& content) {
  return write_file_safely(path, [&content](std::ostream& out) { out.write(content.data(), static_cast<std::streamsize>(content.size())); });
}

}  // namespace platform

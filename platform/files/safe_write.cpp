#include "platform/files/safe_write.hpp"

#include "platform/files/direct_output.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/record_file.hpp"
#include "platform/files/temporaries.hpp"
#include "platform/files/work_files.hpp"
#include "platform/files/temporary_names.hpp"
#include "platform/text/utf8_text.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <streambuf>
#include <memory>
#include <vector>

namespace platform {

namespace {

WriteResult failure(const std::string& what, const std::string& path, int err) {
  WriteResult r;
  r.ok = false;
  r.error = what + " " + control_to_blank(path) + error_reason(err, ": ");
  return r;
}

}  // namespace

int open_replacement(const std::string& path, std::string& temp, std::string& target, WriteAccess access) {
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
  // A standard stream, named or reached through links, is written where it
  // goes, unless it is a work file the run holds.
  if (const int stream = standard_stream_number(link_target(path)); stream >= 0) {
    if (names_held_file(path)) {
      errno = kHeldFile;
      return -1;
    }
    return open_standard_stream(stream);
  }
  struct stat st{};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  // A name the folder cannot hold is refused now, not after all is written.
  if (!exists && errno == ENAMETOOLONG) return -1;
  if (exists && S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return -1;
  }
  if (exists && !S_ISREG(st.st_mode)) {
    // A device or a pipe: nothing can take its place, so it is written as it is.
    return open_direct_output(path, O_TRUNC);
  }
  // A link is followed, also one whose file is not there (yet): the file it
  // names is written, and the link stays.
  struct stat lst{};
  if (::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
    target = link_target(path);
    if (target.empty()) return -1;
  }
  // No output is written over a run's work file.
  if (exists && names_held_file(target)) {
    errno = kHeldFile;
    return -1;
  }

  std::string templ = temporary_template(target);
  const std::size_t slash = target.rfind('/');
  remove_leftover_temporaries(slash == std::string::npos ? std::string() : target.substr(0, slash + 1));
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  const int fd = ::mkostemp(buf.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  hold_temporary(fd);
  temp = buf.data();
  note_temporary(temp);

  // Keep the permissions of the file being replaced; a new file gets the usual ones.
  mode_t mode = st.st_mode & 07777;
  if (!exists) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (access == WriteAccess::OwnerOnly) mode &= ~static_cast<mode_t>(S_IWGRP | S_IWOTH);
  if (::fchmod(fd, mode) != 0 && access == WriteAccess::OwnerOnly) {
    const int err = errno;
    ::close(fd);
    discard_replacement(temp);
    temp.clear();
    errno = err;
    return -1;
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
  if (::rename(temp.c_str(), target.c_str()) == 0) {
    forget_temporary(temp);
    return true;
  }
  const int err = errno;
  ::unlink(temp.c_str());
  forget_temporary(temp);
  errno = err;
  return false;
}

void discard_replacement(const std::string& temp) {
  if (temp.empty()) return;
  ::unlink(temp.c_str());
  forget_temporary(temp);
}

// A stream buffer onto the temporary file that keeps the reason (errno) of
// the write that failed, so that a full disk is reported as such. The
// descriptor stays the writer's.
class SafeFileWriter::ReplacementBuffer final : public std::streambuf {
 public:
  explicit ReplacementBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  [[nodiscard]] int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    if (!write_out()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return write_out() ? 0 : -1; }

 private:
  bool write_out() {
    if (error_ != 0) return false;
    const char* from = pbase();
    while (from < pptr()) {
      const ssize_t n = ::write(fd_, from, static_cast<std::size_t>(pptr() - from));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error_ = n < 0 ? errno : EIO;
        return false;
      }
      from += n;
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return true;
  }

  int fd_;
  int error_ = 0;
  char buffer_[8192];
};

struct SafeFileWriter::Stream {
  explicit Stream(int fd) : buffer(fd), out(&buffer) {}
  ReplacementBuffer buffer;
  std::ostream out;
};

SafeFileWriter::SafeFileWriter(std::string path, WriteAccess access) : path_(std::move(path)) {
  if (path_.empty()) {
    open_error_ = failure("cannot write an unnamed file", path_, 0).error;
    return;
  }
  const int fd = open_replacement(path_, temp_, target_, access);
  if (fd < 0) {
    open_error_ = failure("cannot write", path_, errno).error;
    return;
  }
  fd_ = fd;
  stream_ = std::make_unique<Stream>(fd);
}

SafeFileWriter::~SafeFileWriter() { abandon(); }

std::ostream& SafeFileWriter::stream() { return stream_->out; }

int SafeFileWriter::stream_error() const { return stream_ ? stream_->buffer.error() : 0; }

void SafeFileWriter::abandon() {
  if (fd_ < 0) return;
  stream_.reset();
  ::close(fd_);
  fd_ = -1;
  discard_replacement(temp_);
}

WriteResult SafeFileWriter::commit() {
  if (fd_ < 0) return failure("cannot write", path_, 0);
  stream_->out.flush();
  const bool stream_ok = static_cast<bool>(stream_->out);
  const int stream_err = stream_->buffer.error();
  stream_.reset();
  if (!stream_ok) {
    abandon();
    return failure("error while writing", path_, stream_err);
  }
  if (!sync_replacement(fd_)) {
    const int err = errno;
    abandon();
    return failure("error while writing", path_, err);
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    const int err = errno;
    discard_replacement(temp_);
    return failure("error while writing", path_, err);
  }
  if (!put_in_place(temp_, target_)) return failure("cannot replace", path_, errno);
  return WriteResult{true, {}};
}

WriteResult write_file_safely(const std::string& path, const std::function<void(std::ostream&)>& produce,
                              WriteAccess access) {
  SafeFileWriter writer(path, access);
  if (!writer.is_open()) return WriteResult{false, writer.open_error()};
  produce(writer.stream());
  return writer.commit();
}

WriteResult write_file_safely(const std::string& path, const std::string& content, WriteAccess access) {
  return write_file_safely(
      path, [&content](std::ostream& out) { out.write(content.data(), static_cast<std::streamsize>(content.size())); },
      access);
}

}  // namespace platform

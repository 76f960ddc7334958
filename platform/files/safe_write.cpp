/*
 * Writes a user's file whole: the writer opens a Replacement (a temporary beside the file, or the
 * pipe or device itself) and hands out a buffered stream onto its descriptor. On commit the stream
 * is flushed and checked, and the replacement is then placed. abandon, or the destructor, discards
 * the replacement instead. The buffer keeps the errno of the first write that failed, so the
 * failure reported names its real cause. write_file_safely wraps this for a callback or a plain
 * string.
 */
#include "platform/files/safe_write.hpp"

#include "platform/files/file_access.hpp"
#include "platform/files/internal.hpp"
#include "platform/files/paths.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <streambuf>
#include <string_view>

namespace platform {


// A stream buffer onto the temporary file that keeps the reason (errno) of
// the write that failed, so that a full disk is reported as such. The
// descriptor stays the writer's.
class SafeFileWriter::ReplacementBuffer final : public std::streambuf {
 public:
  explicit ReplacementBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  [[nodiscard]] int error() const { return error_; }

 protected:
  // The full buffer is written out first, and c is then stored in the emptied buffer. Returning
  // eof on failure makes the ostream set badbit, which commit checks.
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
    // Once a write has failed, every later flush fails too: the first errno is kept, and no later
    // bytes land after a gap in the file.
    if (error_ != 0) return false;
    if (const FileResult written = write_whole(fd_, std::string_view(pbase(), static_cast<std::size_t>(pptr() - pbase())), {});
        !written) {
      error_ = written.number;
      return false;
    }
    // The buffer is emptied only after a write succeeds.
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
  // An empty path fails with errno 0 before any temporary is made.
  started(path_.empty() ? failure("cannot write an unnamed file", path_, 0) : replacement_.open(path_, access));
}

SafeFileWriter::SafeFileWriter(const FileHandle& file, WriteAccess access) : path_(file.path()) {
  started(replacement_.open(file, access));
}

void SafeFileWriter::started(const FileResult& made) {
  opened_ = made;
  if (!made) return;
  fd_ = replacement_.fd();
  stream_ = std::make_unique<Stream>(fd_);
}

SafeFileWriter::~SafeFileWriter() { abandon(); }

std::ostream& SafeFileWriter::stream() { return stream_->out; }

int SafeFileWriter::stream_error() const { return stream_ ? stream_->buffer.error() : 0; }

void SafeFileWriter::abandon() {
  // fd_ is -1 after commit or after a failed open, so a later abandon, or the destructor, discards
  // nothing.
  if (fd_ < 0) return;
  stream_.reset();
  fd_ = -1;
  replacement_.discard();
}

FileResult SafeFileWriter::commit() {
  if (fd_ < 0) return failure("cannot write", path_, 0);
  stream_->out.flush();
  // The state and errno are read before stream_.reset(), because both live in the stream and its
  // buffer.
  const bool stream_ok = static_cast<bool>(stream_->out);
  const int stream_err = stream_->buffer.error();
  stream_.reset();
  if (!stream_ok) {
    abandon();
    return failure("error while writing", path_, stream_err);
  }
  // fd_ is cleared first, so that the destructor's abandon cannot discard what place() has put in
  // place.
  fd_ = -1;
  return replacement_.place();
}

FileResult write_file_safely(const std::string& path, const std::function<void(std::ostream&)>& produce,
                              WriteAccess access) {
  SafeFileWriter writer(path, access);
  if (!writer.is_open()) return writer.opened();
  produce(writer.stream());
  return writer.commit();
}

FileResult write_file_safely(const std::string& path, const std::string& content, WriteAccess access) {
  return write_file_safely(
      path, [&content](std::ostream& out) { out.write(content.data(), static_cast<std::streamsize>(content.size())); },
      access);
}

}  // namespace platform

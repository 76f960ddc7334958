#include "plotdriver/core/output_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

#include "platform/files/file_read.hpp"
#include "platform/files/record_file.hpp"
#include "platform/files/safe_write.hpp"

namespace plotdriver {

namespace {

// The reason in a message of the safe write ("error while writing NAME:
// No space left on device"): what follows its last colon, or all of it.
std::string reason_of(const std::string& error) {
  const std::size_t colon = error.rfind(": ");
  return colon == std::string::npos ? error : error.substr(colon + 2);
}

}  // namespace

// --- Buffer -------------------------------------------------------------------------------------

void OutputFile::Buffer::failed() {
  if (error_ == 0) error_ = errno != 0 ? errno : EIO;
}

OutputFile::Buffer::int_type OutputFile::Buffer::overflow(int_type ch) {
  if (inner_ == nullptr) return traits_type::eof();
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  errno = 0;
  const int_type put = inner_->sputc(traits_type::to_char_type(ch));
  if (traits_type::eq_int_type(put, traits_type::eof())) failed();
  return put;
}

std::streamsize OutputFile::Buffer::xsputn(const char* s, std::streamsize n) {
  if (inner_ == nullptr) return 0;
  errno = 0;
  const std::streamsize put = inner_->sputn(s, n);
  if (put < n) failed();
  return put;
}

int OutputFile::Buffer::sync() {
  if (inner_ == nullptr) return -1;
  errno = 0;
  const int r = inner_->pubsync();
  if (r != 0) failed();
  return r;
}

// --- OutputFile ---------------------------------------------------------------------------------

OutputFile::OutputFile() : out_(&buffer_) { attach(nullptr); }

OutputFile::~OutputFile() { abandon(); }

void OutputFile::attach(std::streambuf* inner) {
  buffer_.set(inner);
  // A stream without a file to write to takes nothing.
  if (inner != nullptr) out_.clear();
  else out_.setstate(std::ios::badbit);
}

std::string OutputFile::write_failure() const {
  const int err = buffer_.error();
  return err != 0 ? platform::error_reason(err, "") : "a write failed";
}

bool OutputFile::open(const std::string& name, std::string& why) {
  abandon();
  name_ = name;
  // A device or a pipe is written directly (the safe write opens it so,
  // refusing a pipe that no program reads); a file under a temporary name.
  // Which of them it is, the descriptor the writer opened tells: a name
  // changed since any look at it cannot make a dropped output pass for one
  // taken by a device.
  if (!start(why)) return false;
  device_ = pending_->in_place();
  open_ = true;
  return true;
}

bool OutputFile::start(std::string& why) {
  pending_ = std::make_unique<platform::SafeFileWriter>(name_);
  if (!pending_->is_open()) {
    why = reason_of(pending_->opened().error);
    pending_.reset();
    return false;
  }
  attach(pending_->stream().rdbuf());
  return true;
}

bool OutputFile::complete(std::string& why) {
  if (!open_ || (!device_ && !pending_)) return true;
  out_.flush();
  if (!out_.good() || buffer_.error() != 0) {
    why = write_failure();
    abandon();
    return false;
  }
  if (device_) return true;
  attach(nullptr);
  const platform::FileResult done = pending_->commit();
  pending_.reset();
  if (!done) {
    why = reason_of(done.error);
    release();
    return false;
  }
  return true;
}

bool OutputFile::resume(std::string& why) {
  if (!open_ || device_ || pending_) return true;
  // Read as every file in a folder others may write is: never through a link
  // planted meanwhile, never waiting on a pipe put in its place.
  const platform::FileText complete_file = platform::read_file(name_);
  if (!complete_file) {
    why = platform::error_reason(complete_file.number, "");
    release();
    return false;
  }
  if (!start(why)) {
    release();
    return false;
  }
  device_ = pending_->in_place();
  out_.write(complete_file.bytes.data(), static_cast<std::streamsize>(complete_file.bytes.size()));
  return true;
}

void OutputFile::abandon() {
  if (pending_) pending_->abandon();
  pending_.reset();
  release();
}

bool OutputFile::close(std::string& why) {
  bool done = complete(why);
  if (done && device_ && pending_) {
    // A device or a pipe has taken every drawing as it came: it is closed.
    attach(nullptr);
    const platform::FileResult closed = pending_->commit();
    if (!closed) {
      why = reason_of(closed.error);
      done = false;
    }
  }
  release();
  return done;
}

void OutputFile::release() {
  attach(nullptr);
  pending_.reset();
  open_ = false;
  device_ = false;
}

}  // namespace plotdriver

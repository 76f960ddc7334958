#include "frontend/core/application/file_object.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <bitset>
#include <cerrno>
#include <iterator>
#include <limits>
#include <mutex>

#include "platform/settings/ini_file.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/record_file.hpp"

namespace fecore {

namespace {

// File numbers are shared by every FileObject of the process, as the files
// themselves are: a number is in use while a file is open on it.
class FileNumbers {
 public:
  static constexpr int kHighest = 511;

  std::int16_t next_free() {
    std::lock_guard lock(mutex_);
    for (int n = 1; n <= kHighest; ++n)
      if (!used_[static_cast<std::size_t>(n)]) return static_cast<std::int16_t>(n);
    throw FileError("Too many files");
  }
  void take(std::int16_t n) { set(n, true); }
  void release(std::int16_t n) { set(n, false); }

 private:
  void set(std::int16_t n, bool used) {
    std::lock_guard lock(mutex_);
    if (n >= 1 && n <= kHighest) used_[static_cast<std::size_t>(n)] = used;
  }
  std::mutex mutex_;
  std::bitset<kHighest + 1> used_;
};

FileNumbers& file_numbers() {
  static FileNumbers numbers;
  return numbers;
}

[[noreturn]] void fail(const std::string& what, const std::string& name, int err) {
  throw FileError(what + " " + name + platform::error_reason(err, ": "));
}

}  // namespace

FileObject::FileObject() { Clear(); }

FileObject::~FileObject() {
  output_.reset();  // abandoned: nothing replaces the old file
  if (is_open()) file_numbers().release(number_);
}

void FileObject::SetFileName(std::string name) {
  name_ = std::move(name);
  title_ = FileSuffix();
  path_ = FilePrefix();
}

std::string FileObject::KeyValueString(std::string_view section, std::string_view key,
                                       std::string_view fallback) const {
  return platform::ini_string(name_, section, key, fallback);
}

void FileObject::KeyValueWrite(std::string_view section, std::string_view key, std::string_view value) const {
  const platform::WriteResult written = platform::write_ini_string(name_, section, key, value);
  if (!written) throw FileError(written.error);
}

std::int16_t FileObject::KeyValueInt(std::string_view section, std::string_view key, std::int16_t fallback) const {
  const long long value = platform::ini_int(name_, section, key, fallback);
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
    return fallback;
  return static_cast<std::int16_t>(value);
}

void FileObject::SetFilePath(std::string_view folder) { path_ = platform::with_trailing_slash(folder); }

std::string FileObject::FileSuffix() const {
  const std::size_t slash = name_.rfind('/');
  return slash == std::string::npos ? std::string() : name_.substr(slash + 1);
}

std::string FileObject::FilePrefix() const {
  const std::size_t slash = name_.rfind('/');
  return slash == std::string::npos ? std::string() : name_.substr(0, slash);
}

bool FileObject::FileExists() const {
  struct stat st{};
  return !name_.empty() && ::stat(name_.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

void FileObject::Clear() {
  name_.clear();
  path_.clear();
  title_.clear();
  saved_ = true;
}

bool FileObject::is_open() const { return open_action_ != 0; }

void FileObject::close_stream() {
  if (!is_open()) return;
  file_numbers().release(number_);
  open_action_ = 0;
  input_.clear();
  input_pos_ = 0;
  other_.reset();
  std::unique_ptr<platform::SafeFileWriter> output = std::move(output_);
  const bool failed = output_failed_;
  output_failed_ = false;
  if (output && !failed) {
    const platform::WriteResult written = output->commit();
    if (!written) throw FileError(written.error);
  }
  // A write that failed has been reported; its temporary file goes with the writer.
}

void FileObject::FileOpen() {
  close_stream();  // a file still open is closed first, not lost
  number_ = file_numbers().next_free();
  const std::int16_t action = action_;
  if (action < 1 || action > 10) return;

  struct stat st{};
  const bool exists = ::stat(name_.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) fail("cannot open", name_, EISDIR);

  if (action == kActionInput) {
    std::ifstream in(name_, std::ios::binary);
    if (!in.is_open()) fail("cannot open", name_, errno);
    input_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) fail("cannot read", name_, 0);
    input_pos_ = 0;
  } else if (action == kActionOutput) {
    // A file that may not be written is refused, as an open for writing would refuse it.
    if (exists && ::access(name_.c_str(), W_OK) != 0) fail("cannot write", name_, errno);
    auto writer = std::make_unique<platform::SafeFileWriter>(name_);
    if (!writer->is_open()) throw FileError(writer->open_error());
    output_ = std::move(writer);
    output_failed_ = false;
  } else {
    std::ios::openmode mode = std::ios::binary;
    switch (action) {
      case kActionAppendReadWrite: mode |= std::ios::in | std::ios::app; break;
      case kActionAppendWrite: mode |= std::ios::app; break;
      case kActionBinaryRead:
      case kActionRandomRead: mode |= std::ios::in; break;
      default: mode |= std::ios::in | std::ios::out; break;
    }
    const bool needs_existing = action == kActionBinaryRead || action == kActionRandomRead;
    if (!exists && !needs_existing && (mode & std::ios::app) == 0) {
      // Binary and random writing create a missing file but do not empty an existing one.
      std::ofstream create(name_, std::ios::binary | std::ios::app);
      if (!create.is_open()) fail("cannot open", name_, errno);
    }
    auto stream = std::make_unique<std::fstream>(name_, mode);
    if (!stream->is_open()) fail("cannot open", name_, errno);
    other_ = std::move(stream);
  }
  open_action_ = action;
  file_numbers().take(number_);
}

void FileObject::FileOpenText(std::string text) {
  close_stream();
  number_ = file_numbers().next_free();
  input_ = std::move(text);
  input_pos_ = 0;
  open_action_ = kActionInput;
  file_numbers().take(number_);
}

void FileObject::FileClose() { close_stream(); }

bool FileObject::AtEndOfFile() const {
  if (open_action_ != kActionInput) throw FileError("no file is open for reading on number " + std::to_string(number_));
  return input_pos_ >= input_.size();
}

std::size_t FileObject::ReadPosition() const {
  (void)AtEndOfFile();
  return input_pos_;
}

std::size_t FileObject::FileLength() const {
  (void)AtEndOfFile();
  return input_.size();
}

std::string FileObject::ReadTextLine() {
  if (AtEndOfFile()) throw FileError("input past the end of " + name_);
  const std::size_t end = input_.find_first_of("\r\n", input_pos_);
  if (end == std::string::npos) {
    std::string line = input_.substr(input_pos_);
    input_pos_ = input_.size();
    return line;
  }
  std::string line = input_.substr(input_pos_, end - input_pos_);
  input_pos_ = end + 1;
  if (input_[end] == '\r' && input_pos_ < input_.size() && input_[input_pos_] == '\n') ++input_pos_;
  return line;
}

void FileObject::WriteTextLine(std::string_view text) {
  std::ostream* out = nullptr;
  if (open_action_ == kActionOutput) {
    out = &output_->stream();
  } else if (open_action_ == kActionAppendReadWrite || open_action_ == kActionAppendWrite) {
    out = other_.get();
  } else {
    throw FileError("no file is open for writing on number " + std::to_string(number_));
  }
  out->write(text.data(), static_cast<std::streamsize>(text.size()));
  out->put('\n');
  if (!*out) {
    int err = 0;
    if (open_action_ == kActionOutput) {
      output_failed_ = true;
      err = output_->stream_error();
    }
    fail("error while writing", name_, err);
  }
}

}  // namespace fecore

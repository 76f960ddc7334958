#include "frontend/core/application/file_object.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bitset>
#include <cerrno>
#include <limits>
#include <mutex>
#include <utility>

#include "platform/files/file_handle.hpp"
#include "platform/files/file_read.hpp"
#include "platform/files/paths.hpp"
#include "platform/settings/ini_file.hpp"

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
  const platform::FileResult written = platform::write_ini_string(name_, section, key, value);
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
  // Looked up as every open looks it up, under the link rule: what it finds
  // is what an open of the name would reach. A name that ends in the
  // folder it names ("x/") is the folder itself.
  platform::FileHandle file;
  if (!platform::look_up(name_, platform::kFollowLast, file) || file.name().empty()) return false;
  struct stat st{};
  return ::fstatat(file.folder(), file.name().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode);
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
  const bool writes = open_action_ == kActionAppendReadWrite || open_action_ == kActionAppendWrite;
  open_action_ = 0;
  input_.clear();
  input_pos_ = 0;
  std::unique_ptr<platform::SafeFileWriter> output = std::move(output_);
  const bool failed = std::exchange(write_failed_, false);
  // A write that failed has been reported: a file being replaced keeps its
  // old content (the temporary goes with the writer), and the close of a
  // file written in place says nothing more.
  if (output && !failed) {
    const platform::FileResult written = output->commit();
    if (!written) throw FileError(written.error);
  }
  if (!other_.is_open()) return;
  if (const platform::FileResult closed = other_.close(); !closed && !failed)
    fail(writes ? "error while writing" : "cannot close", name_, closed.number);
}

void FileObject::FileOpen() {
  close_stream();  // a file still open is closed first, not lost
  number_ = file_numbers().next_free();
  const std::int16_t action = action_;
  if (action < 1 || action > 10) return;

  // Every mode opens the name through platform/files: a link of another user
  // is not followed, and whatever stands under the name is judged by what
  // was opened, never by a look at the name beforehand. A pipe or a device
  // is refused at once where the file is read, and another user's pipe,
  // device or file is never written.
  if (action == kActionInput) {
    take_input(platform::read_file(name_));
  } else if (action == kActionOutput) {
    platform::FileHandle file;
    if (const platform::FileResult found =
            platform::look_up(name_, platform::kFollowLast | platform::kMayBeStream | platform::kCreate, file);
        !found)
      fail("cannot write", name_, found.number);
    open_output(file);
  } else {
    platform::Form form = platform::Form::Binary;
    platform::Intent intent = platform::Intent::Update;  // a missing file is made, an existing one kept whole
    switch (action) {
      case kActionAppendReadWrite:
      case kActionAppendWrite:
        form = platform::Form::Text;
        intent = platform::Intent::Append;
        break;
      case kActionBinaryRead:
      case kActionRandomRead: intent = platform::Intent::Read; break;
      default: break;
    }
    if (const platform::FileResult opened = other_.open(name_, form, intent); !opened)
      fail("cannot open", name_, opened.number);
  }
  opened(action);
}

void FileObject::FileOpen(platform::FileHandle& file) {
  close_stream();
  number_ = file_numbers().next_free();
  const std::int16_t action = action_;
  if (action == kActionInput) {
    take_input(file.read());
  } else if (action == kActionOutput) {
    if (file.folder() < 0) fail("cannot write", name_, EBADF);
    open_output(file);
  } else {
    throw FileError("only a text file read or written whole is opened through its handle: " + name_);
  }
  opened(action);
}

void FileObject::take_input(platform::FileText text) {
  if (!text) fail("cannot open", name_, text.number);
  input_ = std::move(text.bytes);
  input_pos_ = 0;
}

void FileObject::open_output(platform::FileHandle& file) {
  // A file that may not be written is refused (as an open for writing would
  // refuse it), judged in the folder the look-up found, and the writer
  // replaces that same file through the same handle.
  if (file.stream() < 0 && !file.name().empty() &&
      ::faccessat(file.folder(), file.name().c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0 &&
      errno != ENOENT)
    fail("cannot write", name_, errno);
  auto writer = std::make_unique<platform::SafeFileWriter>(file);
  if (!writer->is_open()) throw FileError(writer->opened().error);
  output_ = std::move(writer);
}

void FileObject::opened(std::int16_t action) {
  write_failed_ = false;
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
  if (open_action_ == kActionOutput) {
    std::ostream& out = output_->stream();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.put('\n');
    if (!out) {
      write_failed_ = true;
      fail("error while writing", name_, output_->stream_error());
    }
  } else if (open_action_ == kActionAppendReadWrite || open_action_ == kActionAppendWrite) {
    if (const platform::FileResult written = other_.write_text(text); !written) {
      write_failed_ = true;
      fail("error while writing", name_, written.number);
    }
  } else {
    throw FileError("no file is open for writing on number " + std::to_string(number_));
  }
}

}  // namespace fecore

#pragma once
// Writing a file that holds the user's work: the new content goes to a
// temporary file in the same folder, which is renamed over the old file only
// when every byte has been written and flushed. A failure leaves the old file
// as it was and is reported, never shown as success.
//
// A name that is a device or a pipe (/dev/null, a terminal) cannot be renamed
// over: it is written directly. A symbolic link is followed where it may be
// (platform/files/file_access.hpp), so the file it points to is replaced (or
// made, when it is not there) and the link stays.

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/files/file_result.hpp"
#include "platform/files/replacement.hpp"

namespace platform {


// A file written piece by piece: the temporary file is made when the writer
// is made, `commit` puts it in place of the old file, and a writer that is
// abandoned or destroyed without a commit removes it and leaves the old file.
class SafeFileWriter {
 public:
  explicit SafeFileWriter(std::string path, WriteAccess access = WriteAccess::FollowUmask);
  // The file a handle holds, its name not looked up again.
  explicit SafeFileWriter(const FileHandle& file, WriteAccess access = WriteAccess::FollowUmask);
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // False when the temporary file could not be made; opened() says why.
  [[nodiscard]] bool is_open() const { return fd_ >= 0; }
  // How the start went: done, or the error number and the text for the screen.
  [[nodiscard]] const FileResult& opened() const { return opened_; }
  // The descriptor the content goes to, for writers that need one (write
  // through it only, or only through stream(), never both); -1 when not open.
  [[nodiscard]] int fd() const { return fd_; }

  // True when the output is written in place, through the very descriptor
  // that was opened and judged (a pipe, a device or one of the caller's
  // streams), with no file to put in place: told by what the name opened,
  // never by a look at the name before.
  [[nodiscard]] bool in_place() const { return fd_ >= 0 && replacement_.direct(); }

  // The stream onto the temporary file (only while open).
  [[nodiscard]] std::ostream& stream();
  // Why the stream went bad: the errno of the write that failed (0 when
  // none failed, or no stream is open).
  [[nodiscard]] int stream_error() const;

  // Flushes, syncs and renames; a stream that has gone bad abandons the write.
  [[nodiscard]] FileResult commit();
  void abandon();

 private:
  class ReplacementBuffer;
  struct Stream;
  // Takes the outcome of opening the replacement: the stream onto it, or why not.
  void started(const FileResult& made);
  std::string path_;
  FileResult opened_;
  int fd_ = -1;
  Replacement replacement_;
  std::unique_ptr<Stream> stream_;
};

// Calls `produce` with a stream onto the temporary file; a stream that has
// gone bad when `produce` returns (or a flush, sync or rename that fails)
// abandons the write.
[[nodiscard]] FileResult write_file_safely(const std::string& path,
                                            const std::function<void(std::ostream&)>& produce,
                                            WriteAccess access = WriteAccess::FollowUmask);

[[nodiscard]] FileResult write_file_safely(const std::string& path, const std::string& content,
                                            WriteAccess access = WriteAccess::FollowUmask);

// Writers that keep a file open while a run goes on use a Replacement
// (platform/files/replacement.hpp).

}  // namespace platform

#pragma once
// Sequential record files, the layer under every reader and writer of the
// console programs.
//
// Text records are lines: a reader accepts LF and CRLF (one trailing CR is
// dropped) and a last line without an end; writers end every line with LF.
// Binary records are framed with their length in bytes as a 4-byte
// little-endian integer before and after the record.
//
// Every operation says what became of it in a FileResult: done; for a read
// that finds no record left, at_end() (number kEndOfFile); else the error
// number and the text that names the file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_lock.hpp"
#include "platform/files/file_result.hpp"
#include "platform/files/replacement.hpp"

namespace platform {

enum class Form { Text, Binary };

enum class Intent {
  Read,    // the file must exist; it is never created or changed. Only a
           // regular file is read: a pipe, device or socket under the name is
           // refused at once (platform/files/file_read.hpp)
  ReadSteering,  // as Read, for a file that steers a run (settings, run
                 // parameters, path tables, device files): only one of this
                 // user's, root's or the installer's (kUntrustedFile)
  ReadChosen,  // as Read, for the job the user names: a pipe or socket of
               // this user's or root's is read as the stream it is
               // (Trust::Chosen); another user's is refused (kOthersStream)
  Write,   // created, or emptied when it exists
  Update,  // created when missing, kept when present; after a write the file
           // ends with the last record written (as a sequential file does)
  Append,  // created when missing; records go after those already there
  Work,    // a file the run makes for itself, as Update, but made new and
           // exclusive when missing, and when there only ever a regular
           // file of this user's own with no other name, never reached
           // through a link
  Replace, // the records go to a temporary file beside the file; a close that
           // keeps it renames it over the file, so that the file is never
           // seen half written. A close that deletes it, or a file never
           // closed, leaves the previous file as it was. A device or a pipe
           // is written directly.
};

enum class CloseAction { Keep, Delete };

// Where a text record ends: at LF, a CR just before it belonging to the line
// end; or, for a reader that takes text written with CR line ends as well,
// also at a CR that no LF follows.
enum class LineEnds { LfOrCrLf, AlsoLoneCr };


// Largest binary record a reader accepts unless told otherwise: a length word
// beyond it marks a damaged file, not a record to allocate.
inline constexpr std::size_t kMaxBinaryRecord = 1u << 20;

class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;

  [[nodiscard]] FileResult open(const std::string& path, Form form, Intent intent);
  [[nodiscard]] bool is_open() const { return file_ != nullptr; }
  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] Form form() const { return form_; }

  // One text record, blank-padded or cut to exactly `width` characters.
  [[nodiscard]] FileResult read_text(std::string& record, std::size_t width, LineEnds ends = LineEnds::LfOrCrLf);
  // One text record as it stands, cut to at most `max_length` characters.
  [[nodiscard]] FileResult read_line(std::string& record, std::size_t max_length = 256,
                                     LineEnds ends = LineEnds::LfOrCrLf);
  [[nodiscard]] FileResult write_text(std::string_view record);

  // One binary record; one whose frame is cut short or does not match is
  // EIO, one longer than `max_length` EFBIG (the file is damaged).
  [[nodiscard]] FileResult read_binary(std::vector<std::uint8_t>& record,
                                       std::size_t max_length = kMaxBinaryRecord);
  [[nodiscard]] FileResult write_binary(std::span<const std::uint8_t> record);

  [[nodiscard]] FileResult rewind();
  // Ends the file at the current position (nothing after it remains).
  [[nodiscard]] FileResult end_file();
  // Closes the file; Delete removes it, while it is still open (a lock held
  // on it lasts until it is gone) and only while its name still names it.
  // Closing a closed file is done.
  // A file opened to be replaced is put in place by Keep; Delete drops its new
  // records and leaves the previous file.
  [[nodiscard]] FileResult close(CloseAction action = CloseAction::Keep);

  // A file opened to be replaced, closed with its records written but not
  // yet in place: `replacement.place()` puts it there, and a Staged that is
  // dropped leaves the previous file. For a device or a pipe the records are
  // in place already.
  struct Staged {
    Replacement replacement;
  };
  [[nodiscard]] FileResult stage(Staged& staged);

  // Opens `path` as a Work file and holds an exclusive lock on it until it
  // is closed: a scratch file that one run at a time uses. A file another
  // run holds fails with kHeldFile. A file that no
  // process holds any more is taken over: used as it stands, or, when it is
  // another user's, removed and made afresh where the folder lets this user
  // remove it, only while this run holds that very file's lock, so that no
  // run's live file is ever moved or removed. A file whose lock this user
  // cannot test (one it may not read, or on a file system without locks)
  // counts as held. A link or a file of another kind in its place is
  // refused. Never waits. `call` asks for the locks (null: flock). A file
  // held says whose process holds it, where this system can tell, in its
  // text and in holder().
  [[nodiscard]] FileResult open_held(const std::string& path, Form form, LockCall call = nullptr);
  // Whose process holds the file open_held found held, and its number
  // ("nobody's, held by process 1234"), as FileHandle::holder() tells;
  // empty when that cannot be told.
  [[nodiscard]] const std::string& holder() const { return holder_; }

 private:
  // What `what` ("cannot read") failed to do to the file: the system's
  // errno, or `error_number`.
  [[nodiscard]] FileResult fail(const char* what) const;
  [[nodiscard]] FileResult fail(const char* what, int error_number) const;
  // No record left (kEndOfFile).
  [[nodiscard]] FileResult ended() const;
  // The stream onto the open descriptor `fd`: 0, or the error number, the
  // descriptor then closed.
  int adopt(int fd, const char* mode);
  [[nodiscard]] FileResult truncate_here();

  std::FILE* file_ = nullptr;
  std::string path_;
  OwnedFd folder_;         // the folder that holds the file opened, and its name there
  std::string name_;       // (empty for a stream of the caller's, which is never removed)
  Replacement replacement_;  // Replace: where the records go until the close
  Form form_ = Form::Text;
  Intent intent_ = Intent::Read;
  bool wrote_since_position_ = false;
  std::string holder_;
};

}  // namespace platform

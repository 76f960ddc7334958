#pragma once
// How the file module says what became of an operation on a name (a read,
// a replacement, a copy, a removal, a lock, a work file held) and of each
// record of a record file (record_file.hpp): a FileResult, done, or the
// error number (the system's, or one of the module's own refusals below)
// and the text for the screen; a record file's read that finds no record
// left says so with kEndOfFile.

#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// Why the module refuses what stands under a name: error numbers of a
// category of the module's own (refusal_category), outside the range of the
// system's, so that a number alone still tells which it is (error_reason).
enum Refusal : int {
  kNoReader = 0x10000,   // a pipe no program reads
  kLinkInPlace,          // a link stands where a file of the run's own goes
  kNotRegularFile,       // a pipe, device, socket or folder stands where a file is read or kept
  kOtherUsersFile,       // another user's file stands where a file of the run's own goes
  kFileWithOtherNames,   // the file has other names (hard links) where others may put names
  kHeldFile,             // a run holds the file as its work file (or its lock cannot be tested)
  kOthersLink,           // another user's link that leads out of that user's own files
  kOthersObject,         // another user's file, pipe or device, which is not written
  kNotOutput,            // a socket or other kind that is not written
  kLockNotFreed,         // a lock another process did not let go of in the time waited
  kTemporaryReplaced,    // the new content's temporary was replaced by another file
  kSocketNotWritten,     // a socket stands where an output goes
  kLinkNotFollowed,      // this user's or root's link stands where no link is followed

  // Why a file is not read.
  kPipeNotRead = 0x10100,  // a pipe (FIFO) stands under the name
  kDeviceNotRead,          // a device node
  kSocketNotRead,          // a socket
  kUntrustedFile,          // a file that steers a run, from hands the run cannot trust
  kOthersStream,           // another user's pipe or socket named as the job
};

// The number of a record file's read that finds no record left: no failure
// of the system's, and the status a message shows there ("IOSTAT= -1").
inline constexpr int kEndOfFile = -1;

// True for the numbers that say a pipe, a device or a socket stood where a
// file is read.
[[nodiscard]] constexpr bool is_wrong_kind(int error_number) {
  return error_number == kPipeNotRead || error_number == kDeviceNotRead || error_number == kSocketNotRead;
}

// The category of the module's own numbers, its refusals and kEndOfFile:
// its message is the refusal's text ("Is a pipe (FIFO): it is not read") or
// "End of file", never "Unknown error".
[[nodiscard]] const std::error_category& refusal_category();

// An error number as a std::error_code: one of the module's own numbers in
// refusal_category(), any other in the system's category.
[[nodiscard]] std::error_code file_error_code(int error_number);

// The outcome of an operation on a file: done, or the error number and the
// text that says what was not done and why ("cannot write X: No space left
// on device").
struct FileResult {
  bool ok = false;
  std::string error;  // for the user; empty when done
  int number = 0;     // the error number; 0 when done
  explicit operator bool() const { return ok; }
  // A record file's read found no record left (kEndOfFile).
  [[nodiscard]] bool at_end() const { return number == kEndOfFile; }
  // The error number in its category (file_error_code).
  [[nodiscard]] std::error_code code() const { return file_error_code(number); }
};

// What a message adds after its own text to say why a file operation failed:
// `lead` and the system's description of the error number ("No space left on
// device") or of the refusal; nothing for 0 or a negative number.
[[nodiscard]] std::string error_reason(int error_number, std::string_view lead = " ");

// The run-time status a message shows before error_reason: the system's
// error number as it is (and any other status, such as -1 at an end of
// file), or 0 where the system failed nothing and the module refused on its
// own (a pipe where a file is read, another user's file in the way): the
// module's own numbers are no error numbers of the system, and the reason
// that follows says what stood in the way.
[[nodiscard]] int shown_status(int error_number);

}  // namespace platform

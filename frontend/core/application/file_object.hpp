#pragma once
// FileObject: one file name split into folder and title, access to keys of
// that file when it is a settings (INI) file, and sequential text reading and
// writing on a file number of its own.
//
// Text is read line by line with LF, CRLF or a lone CR ending a line (a last
// line without an end counts); text is written with LF after every line,
// into a temporary file that FileClose puts in place of the old one, so that
// a failed write never leaves the file half written. Every failure of the
// file system reaches the caller as a FileError, except in FileExists.
//
// Every action opens the name as platform/files does for any file in a
// folder others may share: a link that another user put there is not
// followed, a pipe or a device under the name of a file that is read is
// refused at once, never waited on, and another user's file, pipe or device
// is never written.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/files/file_handle.hpp"
#include "platform/files/file_read.hpp"
#include "platform/files/record_file.hpp"
#include "platform/files/safe_write.hpp"

namespace fecore {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FileObject {
 public:
  // How FileOpen opens the file.
  static constexpr std::int16_t kActionAppendReadWrite = 1;
  static constexpr std::int16_t kActionAppendWrite = 2;
  static constexpr std::int16_t kActionBinaryRead = 3;
  static constexpr std::int16_t kActionBinaryReadWrite = 4;
  static constexpr std::int16_t kActionBinaryWrite = 5;
  static constexpr std::int16_t kActionInput = 6;   // sequential text reading; the file must exist
  static constexpr std::int16_t kActionOutput = 7;  // sequential text writing; the file is replaced
  static constexpr std::int16_t kActionRandomRead = 8;
  static constexpr std::int16_t kActionRandomReadWrite = 9;
  static constexpr std::int16_t kActionRandomWrite = 10;

  FileObject();
  // A file still open for writing is abandoned: the old file stays as it was.
  ~FileObject();
  FileObject(const FileObject&) = delete;
  FileObject& operator=(const FileObject&) = delete;

  [[nodiscard]] const std::string& FileTitle() const { return title_; }
  void SetFileTitle(std::string title) { title_ = std::move(title); }

  [[nodiscard]] const std::string& FileName() const { return name_; }
  // Also sets FileTitle to FileSuffix and FilePath to FilePrefix of the name.
  void SetFileName(std::string name);

  // The value of a key of the INI file FileName (cut to 999 bytes), or the
  // fallback when the file, the section or the key is missing.
  [[nodiscard]] std::string KeyValueString(std::string_view section, std::string_view key,
                                           std::string_view fallback) const;
  // Writes the key, creating file, section or key as needed.
  void KeyValueWrite(std::string_view section, std::string_view key, std::string_view value) const;
  // The whole number a key starts with, or the fallback (also for a number
  // that a 16-bit integer cannot hold).
  [[nodiscard]] std::int16_t KeyValueInt(std::string_view section, std::string_view key,
                                         std::int16_t fallback) const;

  [[nodiscard]] const std::string& FilePath() const { return path_; }
  // Stores the folder with a "/" appended when it has none.
  void SetFilePath(std::string_view folder);

  // The part of FileName after its last "/"; empty when it holds none.
  [[nodiscard]] std::string FileSuffix() const;
  // The part of FileName before its last "/"; empty when it holds none.
  [[nodiscard]] std::string FilePrefix() const;

  // True when the file FileName exists (an empty file counts, a folder does not).
  [[nodiscard]] bool FileExists() const;

  // Empties FileName, FilePath and FileTitle and sets FileSaved; Action and
  // FileNumber keep their values.
  void Clear();

  [[nodiscard]] bool FileSaved() const { return saved_; }
  void SetFileSaved(bool saved) { saved_ = saved; }

  [[nodiscard]] std::int16_t Action() const { return action_; }
  void SetAction(std::int16_t action) { action_ = action; }

  // Closes a file still open on this object, takes the next free file number
  // and opens FileName as Action says; an Action outside 1 to 10 takes the
  // number and opens nothing.
  void FileOpen();
  // Opens the file that `file` holds (looked up once by the caller, who
  // decided on what it found), as FileOpen opens FileName for Action 6 or
  // 7: read through the handle, or replaced in the folder it holds. Any
  // other Action throws FileError.
  void FileOpen(platform::FileHandle& file);
  // Opens for sequential reading, as FileOpen with Action 6 does, the text
  // given in place of the file's bytes: the caller has read them itself
  // (through a descriptor that holds a lock on the file).
  void FileOpenText(std::string text);
  // Closes the file; a text file being written is put in place now. With
  // no file open it does nothing.
  void FileClose();

  [[nodiscard]] std::int16_t FileNumber() const { return number_; }
  void SetFileNumber(std::int16_t number) { number_ = number; }

  // True when no further line can be read from the file open for reading.
  [[nodiscard]] bool AtEndOfFile() const;
  // The bytes read so far and the length of the file open for reading.
  [[nodiscard]] std::size_t ReadPosition() const;
  [[nodiscard]] std::size_t FileLength() const;

  // The next line, without its line end.
  [[nodiscard]] std::string ReadTextLine();
  // The text and a line end.
  void WriteTextLine(std::string_view text);
  // Accepts a line and does nothing with it.
  void AppendTextLine(std::string_view) {}

 private:
  void close_stream();
  // The text read for Action 6, or the reason it was not read (FileError).
  void take_input(platform::FileText text);
  // The writer of Action 7 on the file looked up.
  void open_output(platform::FileHandle& file);
  // The file is open as `action` says, on FileNumber.
  void opened(std::int16_t action);
  [[nodiscard]] bool is_open() const;

  std::int16_t action_ = 0;
  std::string name_;
  std::string path_;
  std::string title_;
  std::int16_t number_ = 0;
  bool saved_ = true;

  std::int16_t open_action_ = 0;  // the Action the open file was opened with; 0 when none is open
  std::string input_;             // the whole file open for reading
  std::size_t input_pos_ = 0;
  std::unique_ptr<platform::SafeFileWriter> output_;
  platform::RecordFile other_;  // the file open in any other mode
  bool write_failed_ = false;   // a write failed and was reported
};

}  // namespace fecore

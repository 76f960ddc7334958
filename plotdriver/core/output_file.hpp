#pragma once
// The device output file of a transfer. Everything is written under a
// temporary name beside the file and takes the file's name only when the
// drawings written are complete, so that a transfer that fails half-way
// (a damaged plot-file set, a full disk) leaves the file as it was.
//
// A PostScript or HP-GL/2 file may take more drawings after it is complete
// (later overlaid sets of one run): they are written to a new temporary
// file that starts as a copy of the complete one, and replace it when they
// are complete in their turn. A device or a pipe named as the output is
// written as it goes; nothing can take its place.

#include <fstream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

namespace platform {
class SafeFileWriter;
}

namespace plotdriver {

class OutputFile {
 public:
  OutputFile();
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Starts the file `name` afresh (dropping what is pending in one open
  // before); false with `why`, the system's reason, when its temporary file
  // cannot be made.
  [[nodiscard]] bool open(const std::string& name, std::string& why);
  [[nodiscard]] bool is_open() const { return open_; }
  [[nodiscard]] const std::string& name() const { return name_; }

  // The stream the writers write to: the same object for as long as this
  // file object lives, whatever file is open. While no drawing is under
  // way it takes nothing (a write sets its bad state).
  [[nodiscard]] std::ostream& stream() { return out_; }

  // The drawings written so far are complete: the file takes them. False
  // with `why` when they could not be written (the file is then as it was
  // before them, and is closed).
  [[nodiscard]] bool complete(std::string& why);
  // More drawings follow into a complete file.
  [[nodiscard]] bool resume(std::string& why);
  // Why the stream stopped taking what was written (the system's reason).
  [[nodiscard]] std::string write_failure() const;
  // Drops what was written since the file was last complete, and closes it.
  void abandon();
  // Completes what is pending, then closes; false with `why` as complete.
  [[nodiscard]] bool close(std::string& why);

 private:
  // Passes every write on to the file being written and keeps the reason
  // of the first that failed.
  class Buffer : public std::streambuf {
   public:
    void set(std::streambuf* inner) {
      inner_ = inner;
      error_ = 0;
    }
    [[nodiscard]] int error() const { return error_; }

   protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

   private:
    void failed();
    std::streambuf* inner_ = nullptr;
    int error_ = 0;
  };

  [[nodiscard]] bool start(std::string& why);
  void attach(std::streambuf* inner);
  void release();

  std::string name_;
  bool open_ = false;
  bool device_ = false;  // a device or a pipe: written as it goes
  // Drawings not yet complete; for a device or a pipe, the writer onto it.
  std::unique_ptr<platform::SafeFileWriter> pending_;
  Buffer buffer_;
  std::ostream out_;
};

}  // namespace plotdriver

#pragma once
// The console the engine talks to: the screen it writes (standard output) and
// the keyboard it reads in command mode and for the start-up questions. The
// program uses standard input and output; tests use a console held in memory.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Console {
 public:
  virtual ~Console() = default;
  // Bytes for the screen, exactly as given.
  virtual void write(std::string_view bytes) = 0;
  virtual void flush() = 0;
  // One typed line without its end (LF, CR LF or a CR alone), cut to
  // `max_length` characters; false at the end of the input.
  [[nodiscard]] virtual bool read_line(std::string& line, std::size_t max_length) = 0;
};

// Standard output and standard input.
class StdConsole final : public Console {
 public:
  void write(std::string_view bytes) override;
  void flush() override;
  [[nodiscard]] bool read_line(std::string& line, std::size_t max_length) override;

 private:
  // A line ended by a CR: an LF that comes next belongs to that end. It is
  // looked for at the next read, so that a line typed or piped with a CR
  // alone is answered without waiting for more input.
  bool after_cr_ = false;
};

// A console for tests and in-process runs: typed lines come from a text given
// in advance, the screen is kept as a text.
class MemoryConsole final : public Console {
 public:
  explicit MemoryConsole(std::string typed = {}) : typed_(std::move(typed)) {}
  void write(std::string_view bytes) override { screen_.append(bytes); }
  void flush() override {}
  [[nodiscard]] bool read_line(std::string& line, std::size_t max_length) override;
  [[nodiscard]] const std::string& screen() const { return screen_; }

 private:
  std::string typed_;
  std::size_t next_ = 0;
  std::string screen_;
};

}  // namespace engine

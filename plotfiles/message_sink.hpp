#pragma once
// Where the plot-file services send the lines they report. Each program
// installs its own: the console for sheetcut and the engine, a message box
// for the plot driver, a capturing sink in tests.

#include <string>
#include <string_view>
#include <vector>

namespace plotfiles {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // One line of text, without its line end.
  virtual void message(std::string_view line) = 0;
};

// Standard output, flushed after every line so that a pipe shows it at once.
class ConsoleSink final : public MessageSink {
 public:
  void message(std::string_view line) override;
};

// Where the services read what a person types at the console.
class ConsoleInput {
 public:
  virtual ~ConsoleInput() = default;
  // One typed line without its end; false at the end of the input.
  [[nodiscard]] virtual bool read_line(std::string& line) = 0;
};

// Lines typed in advance, for tests.
class TypedInput final : public ConsoleInput {
 public:
  explicit TypedInput(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  [[nodiscard]] bool read_line(std::string& line) override;

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// Keeps every line, for tests.
class CapturingSink final : public MessageSink {
 public:
  void message(std::string_view line) override { lines.emplace_back(line); }
  // All lines joined, each followed by "\n".
  [[nodiscard]] std::string text() const;

  std::vector<std::string> lines;
};

}  // namespace plotfiles

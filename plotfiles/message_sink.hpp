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

// Keeps every line, for tests.
class CapturingSink final : public MessageSink {
 public:
  void message(std::string_view line) override { lines.emplace_back(line); }
  // All lines joined, each followed by "\n".
  [[nodiscard]] std::string text() const;

  std::vector<std::string> lines;
};

}  // namespace plotfiles

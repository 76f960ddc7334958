/*
 * Provides two consoles. StdConsole writes raw bytes to standard output and reads standard input
 * one character at a time, so a line may end in LF, CR LF or a lone CR. MemoryConsole takes its
 * lines from a text given in advance through a moving cursor, and keeps everything written in a
 * string.
 */
#include "engine/console.hpp"
#include "platform/text/utf8_text.hpp"

#include <cstdio>

namespace engine {

void StdConsole::write(std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }

void StdConsole::flush() { std::fflush(stdout); }

bool StdConsole::read_line(std::string& line, std::size_t max_length) {
  // Flushing first makes a prompt appear before the read waits.
  std::fflush(stdout);
  line.clear();
  int c = std::getchar();
  // This is the LF of a CR LF whose CR ended the previous line.
  if (after_cr_ && c == '\n') c = std::getchar();
  after_cr_ = false;
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = std::getchar()) {
    if (c == '\r') {
      after_cr_ = true;
      break;
    }
    // Characters past max_length are still read and dropped, so the tail never becomes the next
    // line.
    if (line.size() < max_length) line.push_back(static_cast<char>(c));
  }
  return true;
}

bool MemoryConsole::read_line(std::string& line, std::size_t max_length) {
  line.clear();
  // A text ending in a line end gives no extra empty line: "A\n" yields "A", then false.
  if (next_ >= typed_.size()) return false;
  std::size_t end = typed_.find_first_of("\r\n", next_);
  if (end == std::string::npos) end = typed_.size();
  const std::string_view whole(typed_.data() + next_, end - next_);
  next_ = end;
  if (next_ < typed_.size() && typed_[next_] == '\r') ++next_;
  if (next_ < typed_.size() && typed_[next_] == '\n') ++next_;
  line.assign(platform::utf8_cut(whole, max_length));
  return true;
}

}  // namespace engine

/*
 * Writes lines to standard output, hands out prepared test lines in order, and joins captured
 * lines.
 */
#include "plotfiles/message_sink.hpp"

#include <cstdio>

namespace plotfiles {

void ConsoleSink::message(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

bool TypedInput::read_line(std::string& line) {
  // Past the last line, every call returns false and leaves `line` as it was.
  if (next_ >= lines_.size()) return false;
  line = lines_[next_++];
  return true;
}

std::string CapturingSink::text() const {
  std::string out;
  for (const auto& line : lines) out.append(line).append(1, '\n');
  return out;
}

}  // namespace plotfiles

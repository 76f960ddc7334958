#include "engine/console.hpp"
#include "platform/utf8_text.hpp"

#include <cstdio>

namespace engine {

void StdConsole::write(std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }

void StdConsole::flush() { std::fflush(stdout); }

bool StdConsole::read_line(std::string& line, std::size_t max_length) {
  std::fflush(stdout);
  line.clear();
  int c;
  bool any = false;
  std::size_t length = 0;
  while ((c = std::getchar()) != EOF) {
    any = true;
    if (c == '\n') break;
    if (line.size() < max_length) line.push_back(static_cast<char>(c));
    ++length;
  }
  if (!any) return false;
  if (length <= max_length && !line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool MemoryConsole::read_line(std::string& line, std::size_t max_length) {
  line.clear();
  if (next_ >= typed_.size()) return false;
  std::size_t end = typed_.find('\n', next_);
  const bool has_end = end != std::string::npos;
  if (!has_end) end = typed_.size();
  std::string_view whole(typed_.data() + next_, end - next_);
  next_ = has_end ? end + 1 : end;
  if (!whole.empty() && whole.back() == '\r') whole.remove_suffix(1);
  line.assign(platform::utf8_cut(whole, max_length));
  return true;
}

}  // namespace engine

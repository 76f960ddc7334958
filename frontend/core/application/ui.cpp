#include "frontend/core/application/ui.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

namespace fecore {

std::string with_lf_line_breaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out.push_back('\n');
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

static void to_stderr(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

// The title on a line of its own, then the text's lines indented by two
// blanks, so that a reader sees where the title ends and the text begins
// (titles hold colons and points of their own) and where the box ends.
static std::string as_box(std::string_view title, std::string_view text) {
  std::string out = std::string(title) + "\n";
  const std::string lines = with_lf_line_breaks(text);
  std::size_t at = 0;
  while (at < lines.size()) {
    const std::size_t end = std::min(lines.find('\n', at), lines.size());
    if (end > at) out += "  " + lines.substr(at, end - at);
    out += '\n';
    at = end + 1;
  }
  return out;
}

Answer StderrMessageUi::show_message(std::string_view text, std::string_view title, Icon, Buttons buttons) {
  to_stderr(as_box(title, text));
  return UnansweredAnswer(buttons);
}

std::string StderrMessageUi::show_input(std::string_view prompt, std::string_view title, std::string_view) {
  to_stderr(as_box(title, prompt));
  return {};
}

void StderrStatusLine::set_status_text(std::string_view text) {
  if (!text.empty()) to_stderr(std::string(text) + "\n");
}

void StderrOutputText::insert_at_end(std::string_view text) {
  StringOutputText::insert_at_end(text);
  to_stderr(text);
}

}  // namespace fecore

#include "engine/screen.hpp"

#include <algorithm>

#include "engine/records.hpp"
#include "plotfiles/fields.hpp"
#include "platform/text/utf8_text.hpp"

namespace engine {

namespace {
constexpr std::string_view kEsc = "\x1b";
}

void Screen::put(std::string_view bytes) {
  console_.write(bytes);
  line_open_ = true;
}

void Screen::record(std::string_view record) {
  const char control = record.empty() ? ' ' : record.front();
  const std::string_view text = record.empty() ? record : record.substr(1);
  if (control != '+' && line_open_) console_.write("\n");
  put(text);
  console_.flush();
}

void Screen::line(std::string_view text) {
  std::string rec(" ");
  rec.append(text);
  record(rec);
}

void Screen::SCRNAT(int row, int column, int length, std::string_view text, char flag) {
  const auto cursor = [&] {
    return std::string(kEsc) + "[" + plotfiles::format_i(row, 2, 2) + ";" + plotfiles::format_i(column, 2, 2) + "H";
  };
  if (length == 0) {
    if (row < 50) {
      record(std::string("+") + cursor());
    } else {
      record(" ");
    }
    return;
  }
  const auto n = static_cast<size_t>(std::clamp(std::min(length, 80), 0, static_cast<int>(text.size())));
  const std::string_view shown = platform::utf8_cut(text, n);
  if (row < 50) {
    std::string out("+");
    if (flag == 'H') out += std::string(kEsc) + "[7m";
    out += cursor();
    out += shown;
    if (flag == 'H') out += std::string(kEsc) + "[m";
    record(out);
  } else if (length > 0) {
    record(std::string("+") + std::string(shown));
  }
}

void Screen::CLRSCR() { record(std::string("+") + std::string(kEsc) + "[2J"); }

void Screen::BEEP() { record(" \a"); }

void Screen::TITLESCR(std::string_view version, std::string_view site) {
  using plotfiles::Line;
  for (int n = 1; n <= 27; ++n) {
    Line text;
    if (n == 16) text.tab_to(29).a("Z E L V O");
    if (n == 20) text.tab_to(8).a("VERSION").x(3).a(version, 16);
    if (n == 22) text.tab_to(8).a("SITE").x(6).a(site, 50);
    line(trimmed(text.str()));
  }
}

void Screen::finish() {
  if (line_open_) console_.write("\n");
  line_open_ = false;
  console_.flush();
}

}  // namespace engine

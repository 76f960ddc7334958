#pragma once
// The record interpreter's helpers: the branch of a plot record's code, and
// the drawing-and-area text that chooses what to draw.

#include <array>
#include <string_view>
#include <vector>

namespace plotlib {

// The branch 1 to 24 of a four-character record code as the record holds
// it (right-justified: "  31"), 25 for any other code.
[[nodiscard]] int hppcbr(std::string_view code);

// The words of a terminal line of `length` characters that are 1 to 4
// characters long, in order. A word is a run of non-blank characters and is
// taken only when a blank ends it within the line; a longer word is passed
// over.
[[nodiscard]] std::vector<std::string_view> short_words(std::string_view text, std::size_t length);

struct DrawingSelection {
  int drawing = 0;
  std::array<int, 10> areas{};  // 1 where area k + 1 is chosen
  // Words counted; -10 when a counted word is not all digits. The text is
  // good when count is 2 or more.
  int count = 0;
};

// Reads a 40-character drawing-and-area text: the drawing number, then up
// to ten area numbers (0 for every area). A word is taken only when a blank
// ends it within the 40 characters; a word of five or more characters is
// skipped. Area numbers above 10, and words after the eleventh, are
// ignored; once a word is not all digits the text stays bad.
[[nodiscard]] DrawingSelection hpctoi(std::string_view text);

}  // namespace plotlib

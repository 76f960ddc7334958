/*
 * Tests that HeldLines gives back every added line whole and in order, whatever its bytes or
 * length, and that clear empties it and leaves it ready for new lines. held_back gathers the lines
 * through each, so the tests compare full copies.
 */
#include "engine/output/held_lines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies each visited view into a string, so the result outlives the HeldLines it came from.
std::vector<std::string> held_back(const engine::HeldLines& held) {
  std::vector<std::string> out;
  held.each([&](std::string_view line) { out.emplace_back(line); });
  return out;
}

}  // namespace

TEST(HeldLines, EachLineComesBackWholeWhateverItsBytes) {
  const std::vector<std::string> lines = {
      "LINE",
      "",
      "a line end\ninside",
      "\n",
      "\r\n",
      std::string("a nul \0 and \x80\xff", 14),
      std::string(127, 'x'),
      std::string(128, 'y'),
      std::string(20000, 'z'),
      std::string((std::size_t{1} << 20) + 5, 'w'),  // more than a block
      "after the long one",
  };
  engine::HeldLines held;
  for (const std::string& line : lines) held.add(line);
  // Compared whole, not shown: one line is a megabyte.
  const std::vector<std::string> back = held_back(held);
  EXPECT_TRUE(back == lines) << back.size() << " lines back of " << lines.size();
}

TEST(HeldLines, LinesRunOnAcrossBlocksAndAreGoneAfterClear) {
  std::vector<std::string> lines;
  engine::HeldLines held;
  // 3 MB of lines of every length up to 300 bytes.
  for (std::size_t n = 0; n < 20000; ++n) {
    // Line n is its number followed by n % 300 newlines; for example, n = 301 gives "301\n".
    lines.push_back(std::to_string(n) + std::string(n % 300, '\n'));
    held.add(lines.back());
  }
  EXPECT_EQ(held_back(held), lines);
  held.clear();
  EXPECT_TRUE(held_back(held).empty());
  // A cleared HeldLines must still accept lines, and only the new line comes back.
  held.add("again");
  EXPECT_EQ(held_back(held), std::vector<std::string>{"again"});
}

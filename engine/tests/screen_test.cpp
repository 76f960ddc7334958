#include "engine/screen.hpp"

#include <gtest/gtest.h>

#include "engine/console.hpp"

using engine::MemoryConsole;
using engine::Screen;

TEST(Screen, CarriageControlStartsOrContinuesLines) {
  MemoryConsole console;
  Screen screen(console);
  screen.record(" FIRST");
  screen.record("+ MORE");
  screen.record(" ");
  screen.record("1NEXT");
  screen.finish();
  EXPECT_EQ(console.screen(), "FIRST MORE\n\nNEXT\n");
}

TEST(Screen, ScrnatPlacesTextWithCursorAndHighlight) {
  const struct {
    int row, column, length;
    const char* text;
    char flag;
    const char* expected;
  } cases[] = {
      {5, 10, 0, "", ' ', "\x1b[05;10H"},
      {13, 9, 5, "Input question", ' ', "\x1b[13;09HInput"},
      {6, 34, 5, "ZELVO", 'H', "\x1b[7m\x1b[06;34HZELVO\x1b[m"},
      {50, 1, 11, "ENTER CMD: ", ' ', "ENTER CMD: "},
      {50, 1, 40, "SHORT", ' ', "SHORT"},
  };
  for (const auto& c : cases) {
    MemoryConsole console;
    Screen screen(console);
    screen.SCRNAT(c.row, c.column, c.length, c.text, c.flag);
    EXPECT_EQ(console.screen(), c.expected) << c.row << "," << c.column;
  }
  MemoryConsole console;
  Screen screen(console);
  screen.line("A");
  screen.SCRNAT(60, 1, 0, "");  // from row 50 on, length 0 starts a new line
  screen.SCRNAT(60, 1, 1, "B");
  EXPECT_EQ(console.screen(), "A\nB");
}

TEST(Screen, TitleScreenShowsNameVersionAndSiteOnTheirLines) {
  MemoryConsole console;
  Screen screen(console);
  screen.TITLESCR("11/2000: Win", "MAIN ROADS");
  screen.finish();
  const std::string& out = console.screen();
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 27);
  EXPECT_NE(out.find("\n" + std::string(28, ' ') + "Z E L V O\n"), std::string::npos);
  EXPECT_NE(out.find("\n       VERSION   11/2000: Win\n"), std::string::npos);
  EXPECT_NE(out.find("\n       SITE      MAIN ROADS\n"), std::string::npos);
}

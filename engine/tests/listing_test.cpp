/*
 * Checks the paged text that Listing captures in memory: the banner that heads page one, the break
 * to page two when the 58th line is reached, the heading and centred title on later pages, a page
 * number too wide for its field, and that nothing is written before open. The tests set the public
 * PAGENO and LINCNT fields directly to reach a page boundary without writing every line.
 */
#include "engine/listing.hpp"

#include <gtest/gtest.h>

#include "engine/tests/engine_support.hpp"

using engine::Listing;
using engine_test::at;
using engine_test::lines_of;

TEST(Listing, BannerFillsTheFirstPageHead) {
  Listing listing{Listing::InMemory{}};
  ASSERT_TRUE(listing.open("l.out"));
  listing.BANNER("11/2000: Win", "MAIN ROADS", "14/12/2026", "09:05:07");
  // The banner fills 13 lines, so LINCNT is 13 when the first body line follows.
  EXPECT_TRUE(listing.close());
  const std::vector<std::string> expected = {
      "DATE 14/12/2026" + std::string(97, ' ') + "PAGE   1",
      at(50, "PROGRAM:  ZELVO"),
      "",
      "TIME 09:05:07",
      "",
      "",
      at(20, "THIS PROGRAM USES A SWEPT PATH MODEL WHICH INCLUDES TYRE MECHANICS"),
      at(49, "VERSION: 11/2000: Win"),
      "",
      at(59, "SITE"),
      at(56, "MAIN ROADS"),
      "",
      "",
  };
  EXPECT_EQ(lines_of(listing.captured()), expected);
  EXPECT_EQ(listing.LINCNT, 13);
  EXPECT_EQ(listing.captured().back(), '\n');
}

TEST(Listing, TheFiftyEighthLineStartsPageTwoWithHeadingAndCentredTitle) {
  const std::string title(76, 'T');
  Listing listing{Listing::InMemory{}};
  ASSERT_TRUE(listing.open("l.out"));
  listing.BANNER("11/2000: Win", "", "14/12/2026", "09:05:07");
  for (int n = 14; n <= 57; ++n) {
    listing.NEWLINES(1, title);
    listing.line("LINE " + std::to_string(n));
  }
  EXPECT_EQ(listing.PAGENO, 1);
  EXPECT_EQ(listing.captured().find('\f'), std::string::npos);
  listing.NEWLINES(1, title);
  listing.line("LINE 58");
  EXPECT_TRUE(listing.close());
  EXPECT_EQ(listing.PAGENO, 2);
  EXPECT_EQ(listing.LINCNT, 7);
  const std::string& text = listing.captured();
  const size_t page2 = text.find("LINE 57\n\fDATE 14/12/2026");
  ASSERT_NE(page2, std::string::npos);
  const std::vector<std::string> tail = lines_of(text.substr(page2 + 8));
  const std::vector<std::string> expected = {
      "\fDATE 14/12/2026" + std::string(97, ' ') + "PAGE   2",
      at(50, "PROGRAM:  ZELVO"),
      at(23, title),
      "",
      "",
      "LINE 58",
  };
  EXPECT_EQ(tail, expected);
}

// A page number too wide for its three columns shows every digit after a blank.
TEST(Listing, ABlankTitleGivesABlankTitleLineAndPage1000ShowsEveryDigit) {
  Listing listing{Listing::InMemory{}};
  ASSERT_TRUE(listing.open("l.out"));
  listing.PAGENO = 999;
  // At 999 pages with 57 lines used, a single NEWLINES call starts page 1000.
  listing.LINCNT = 57;
  listing.NEWLINES(1, "");
  EXPECT_TRUE(listing.close());
  const std::vector<std::string> lines = lines_of(listing.captured());
  ASSERT_GE(lines.size(), 3u);
  // "DATE " plus 107 blanks is 112 columns, the same as "DATE 14/12/2026" plus 97. PAGE therefore
  // keeps its column when the date is empty.
  EXPECT_EQ(lines[0], "DATE " + std::string(107, ' ') + "PAGE  1000");
  EXPECT_EQ(lines[2], "");
}

TEST(Listing, WritesNothingBeforeItIsOpen) {
  Listing listing{Listing::InMemory{}};
  listing.line("LOST");
  EXPECT_TRUE(listing.captured().empty());
}

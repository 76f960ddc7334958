/*
 * Checks the six stroke fonts only through the public lookups. parse reads a flat stroke list into
 * Stroke records the way text drawing reads it, and strokes_of wraps it for a font and code; most
 * tests then look at those records. The tests cover the list's shape and bounds, the full advance
 * tables of fonts 1 and 2 and ranges for the others, a few glyphs value by value, the sharing
 * between partner fonts, the move-only codes, the joining of script small letters, and the code
 * and font-code mappings.
 */
#include "plotlib/fonts/stroke_fonts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace plotlib::fonts {
namespace {

// Each font that exists; the sweeping tests loop over these six with codes 1 to 64.
constexpr int kFonts[] = {1, 2, 3, 4, 9, 10};

struct Point {
  float x, y;
};

// One stroke: its operation value and the points that follow its count.
struct Stroke {
  int operation;
  std::vector<Point> points;
};

// Reads a stroke list the way the text drawing does; false when it does not
// close with the end code exactly at its last value.
bool parse(std::span<const float> list, std::vector<Stroke>& strokes) {
  // i always sits on an operation value, and each stroke uses 2 + 2 * count values, so the loop
  // moves from operation to operation.
  std::size_t i = 0;
  while (i < list.size()) {
    const int operation = static_cast<int>(list[i]);
    // The end code must be the very last value. For {2, 1, 0.5, -0.333, 0}: the move uses values 0
    // to 3, i becomes 4, list[4] is 0, and 4 + 1 == 5 gives true.
    if (operation == 0) return i + 1 == list.size();
    if (i + 1 >= list.size()) return false;
    const int count = static_cast<int>(list[i + 1]);
    // A count below 1, or points that would run past the end, rejects the list before any value
    // outside it is read.
    if (count < 1 || i + 2 + 2 * static_cast<std::size_t>(count) > list.size()) return false;
    Stroke stroke{operation, {}};
    for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k)
      stroke.points.push_back({list[i + 2 + 2 * k], list[i + 3 + 2 * k]});
    strokes.push_back(stroke);
    i += 2 + 2 * static_cast<std::size_t>(count);
  }
  // Running out of values without meeting operation 0 means the list has no end code.
  return false;
}

std::vector<Stroke> strokes_of(int font, int code) {
  std::vector<Stroke> strokes;
  // EXPECT rather than ASSERT, so the caller still gets whatever strokes were read and carries on.
  EXPECT_TRUE(parse(stroke_list(font, code), strokes)) << "font " << font << " code " << code;
  return strokes;
}

// Reads whitespace-separated integers and stops at the first text that is not one; used to write
// advance tables compactly.
std::vector<int> numbers(const std::string& text) {
  std::istringstream in(text);
  std::vector<int> values;
  for (int v; in >> v;) values.push_back(v);
  return values;
}

TEST(StrokeFonts, EveryGlyphEndsWithTheEndCodeAndStaysInsideTheCell) {
  for (int font : kFonts) {
    for (int code = 1; code <= kCodeCount; ++code) {
      SCOPED_TRACE("font " + std::to_string(font) + " code " + std::to_string(code));
      const std::span<const float> list = stroke_list(font, code);
      // Every list must fit kMaxStrokeValues values, as the header promises.
      ASSERT_LE(list.size(), static_cast<std::size_t>(kMaxStrokeValues));
      std::vector<Stroke> strokes;
      ASSERT_TRUE(parse(list, strokes));
      ASSERT_FALSE(strokes.empty());
      for (const Stroke& stroke : strokes) {
        EXPECT_TRUE(stroke.operation == 1 || stroke.operation == 2 || stroke.operation == 4);
        // A move goes through one point only; a longer move would skip points without drawing.
        if (stroke.operation == 2) {
          EXPECT_EQ(stroke.points.size(), 1u);
        }
        for (const Point& p : stroke.points) {
          // The limits are a little wider than the cell, so strokes may reach outside it, below
          // the baseline included, but only by these amounts.
          EXPECT_GE(p.x, 0.0f);
          EXPECT_LE(p.x, 1.48f);
          EXPECT_GE(p.y, -0.48f);
          EXPECT_LE(p.y, 1.33f);
        }
      }
    }
  }
}

TEST(StrokeFonts, FontsOneAndTwoAdvanceByTheirTables) {
  // Advances of font 1 in code order: the value at index code - 1 is the advance of that code.
  const std::vector<int> font1 = numbers(
      "1600 1200 1600 1700 1600 1700 1600 1600 1600 1600 400 200 2900 2000 2800 1800 "
      "1500 700 1500 2400 2300 2700 1700 1000 1000 1000 1900 2900 400 1900 200 1500 "
      "2100 2000 1700 1900 1900 1900 1900 2000 1800 1100 1200 1900 1900 2000 1900 2000 "
      "1800 2000 1900 1900 2000 2000 2000 2000 2000 2000 2000 1200 1600 1200 1100 2700");
  // Font 2 equals font 1 except at codes 13, 14, 15, 28, 30 and the capitals B to Z; code - 1
  // turns a code into an index.
  std::vector<int> font2 = font1;
  font2[13 - 1] = 1600;
  font2[14 - 1] = 1500;
  font2[15 - 1] = 1800;
  font2[28 - 1] = 1600;
  font2[30 - 1] = 1600;
  const std::vector<int> b_to_z = numbers(
      "1400 1600 1500 1700 1400 1600 1400 1000 1200 1500 1000 2000 1400 2000 1500 1600 1400 1600 1700 1400 "
      "1800 2000 1800 1800 1800");
  ASSERT_EQ(b_to_z.size(), 25u);
  // Codes 35 to 59 are B to Z, so A (code 34) keeps font 1's 2000 in font 2.
  std::copy(b_to_z.begin(), b_to_z.end(), font2.begin() + 35 - 1);
  ASSERT_EQ(font1.size(), 64u);
  for (int code = 1; code <= kCodeCount; ++code) {
    const auto at = static_cast<std::size_t>(code - 1);
    EXPECT_EQ(advance(1, code), font1[at]) << "code " << code;
    EXPECT_EQ(advance(2, code), font2[at]) << "code " << code;
  }
}

TEST(StrokeFonts, AdvancesOfTheOtherFontsStayInTheirRanges) {
  struct Range {
    int font, low, high;
  };
  // Fonts 3, 4, 9 and 10 are checked only against bounds, 800 to 3900 at the widest.
  for (const Range r : {Range{3, 600, 3000}, Range{4, 600, 3000}, Range{9, 800, 3900}, Range{10, 800, 3325}}) {
    for (int code = 1; code <= kCodeCount; ++code) {
      EXPECT_GE(advance(r.font, code), r.low) << "font " << r.font << " code " << code;
      EXPECT_LE(advance(r.font, code), r.high) << "font " << r.font << " code " << code;
    }
  }
}

TEST(StrokeFonts, FontOneDigitOneCapitalAAndBlankAreExact) {
  struct Case {
    int code;
    std::vector<float> values;
  };
  // Exact float comparison: each literal must equal the table's float value. Code 17, the blank,
  // is a single move to (0.5, -0.333), so it draws nothing.
  const Case cases[] = {
      {2, {2, 1, 0.1f, 0.733f, 1, 4, 0.267f, 1, 0.267f, 0, 0.1f, 0, 0.4f, 0, 0}},
      {34, {2, 1, 0, 0, 1, 2, 0.333f, 1, 0.667f, 0, 2, 1, 0.1f, 0.3f, 1, 1, 0.567f, 0.3f, 0}},
      {17, {2, 1, 0.5f, -0.333f, 0}},
  };
  for (const Case& c : cases) {
    const std::span<const float> list = stroke_list(1, c.code);
    EXPECT_EQ(std::vector<float>(list.begin(), list.end()), c.values) << "code " << c.code;
  }
}

TEST(StrokeFonts, FontOneDigitZeroIsTwoSidesJoinedByNinePointCurves) {
  // Digit zero is built as move, line, nine-point curve, line, nine-point curve.
  const std::vector<Stroke> s = strokes_of(1, 1);
  ASSERT_EQ(s.size(), 5u);
  const int operations[] = {2, 1, 4, 1, 4};
  const std::size_t counts[] = {1, 1, 9, 1, 9};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(s[i].operation, operations[i]);
    EXPECT_EQ(s[i].points.size(), counts[i]);
  }
  auto at = [](Point p, float x, float y) { return p.x == x && p.y == y; };
  EXPECT_TRUE(at(s[0].points[0], 0.533f, 0.267f));
  EXPECT_TRUE(at(s[1].points[0], 0.533f, 0.733f));
  EXPECT_TRUE(at(s[2].points.front(), 0.533f, 0.733f));
  EXPECT_TRUE(at(s[2].points.back(), 0, 0.733f));
  EXPECT_TRUE(at(s[3].points[0], 0, 0.267f));
  EXPECT_TRUE(at(s[4].points.front(), 0, 0.267f));
  EXPECT_TRUE(at(s[4].points.back(), 0.533f, 0.267f));
  // The top curve goes over the top of the cell, the bottom one under the baseline's side.
  for (const Point& p : s[2].points) EXPECT_GE(p.y, 0.733f);
  for (const Point& p : s[4].points) EXPECT_LE(p.y, 0.267f);
}

TEST(StrokeFonts, PartnerFontsShareTheirDigitsAndSigns) {
  struct Pair {
    int font, partner;
  };
  // For each font and its partner, every code except the capitals 34 to 59 must give the identical
  // list, and every capital must differ.
  for (const Pair pair : {Pair{2, 1}, Pair{4, 3}, Pair{10, 9}}) {
    for (int code = 1; code <= kCodeCount; ++code) {
      const std::span<const float> a = stroke_list(pair.font, code);
      const std::span<const float> b = stroke_list(pair.partner, code);
      // The four-iterator std::equal also compares the lengths, so lists of different lengths are
      // never equal.
      const bool same = std::equal(a.begin(), a.end(), b.begin(), b.end());
      const bool letter = code >= kFirstCapitalCode && code <= kLastCapitalCode;
      EXPECT_EQ(same, !letter) << "font " << pair.font << " code " << code;
    }
  }
}

// In fonts 3 and 4, codes 13 to 28 only move and so draw nothing; every other code draws at least
// one stroke.
TEST(StrokeFonts, WideFontsOnlyMoveForCodesThirteenToTwentyEight) {
  for (int font : {3, 4}) {
    for (int code = 1; code <= kCodeCount; ++code) {
      const std::vector<Stroke> s = strokes_of(font, code);
      const bool moves_only = std::all_of(s.begin(), s.end(), [](const Stroke& k) { return k.operation == 2; });
      EXPECT_EQ(moves_only, code >= 13 && code <= 28) << "font " << font << " code " << code;
    }
  }
}

// A script small letter begins at its entry point and its advance, taken with
// no gap, ends on a point of its own strokes at the entry's height: the
// next letter, moved so that it begins there, joins it.
TEST(StrokeFonts, ScriptSmallLettersJoin) {
  for (int code = kFirstCapitalCode; code <= kLastCapitalCode; ++code) {
    const std::vector<Stroke> s = strokes_of(10, code);
    const Point entry = s.front().points.front();
    // Advances are in 1/3000 of a width: an advance of 1500 puts the exit 0.5 widths to the right
    // of the entry.
    const float exit_x = entry.x + static_cast<float>(advance(10, code)) / 3000.0f;
    bool reaches_exit = false;
    for (const Stroke& k : s) {
      // Points of moves do not count, since nothing is drawn through them.
      if (k.operation == 2) continue;
      for (const Point& p : k.points) {
        if (std::abs(p.x - exit_x) < 0.003f && std::abs(p.y - entry.y) < 0.003f) reaches_exit = true;
      }
    }
    // Code 34 prints as 'a', code 59 as 'z'.
    EXPECT_TRUE(reaches_exit) << "letter " << static_cast<char>('a' + code - kFirstCapitalCode);
  }
}

TEST(StrokeFonts, CharacterCodes) {
  struct Case {
    char ch;
    int code;
  };
  // Digits take codes 1 to 10 and capitals 34 to 59; the backslash, small letters, tab, NUL and a
  // byte above 127 all fall back to the blank's 17, while '[' and ']' have codes of their own.
  const Case cases[] = {
      {'0', 1},  {'9', 10}, {'?', 16}, {' ', 17}, {'&', 23},   {'/', 32},    {'@', 33},
      {'A', 34}, {'Z', 59}, {'[', 60}, {'$', 61}, {']', 62},   {'_', 64},    {'\\', 17},
      {'a', 17}, {'`', 17}, {'~', 17}, {'\t', 17}, {'\0', 17}, {'\xe9', 17},
  };
  for (const Case& c : cases) EXPECT_EQ(character_code(c.ch), c.code) << "character " << int(c.ch);
}

TEST(StrokeFonts, FontCodeChoosesStrokeAndAdvanceFonts) {
  struct Case {
    int font_code, strokes, advances;
  };
  // Font codes 0, 24 and 100 take strokes from font 1 but advances from font 2; negative and
  // unlisted values fall back to font 1 for both.
  const Case cases[] = {
      {1, 1, 1},  {5, 1, 1},   {21, 1, 1},  {0, 1, 2},  {2, 2, 2},  {6, 2, 2},   {22, 2, 2},
      {3, 3, 3},  {4, 4, 4},   {9, 9, 9},   {10, 10, 10}, {23, 1, 1}, {24, 1, 2}, {-1, 1, 1},
      {-2, 1, 1}, {100, 1, 2}, {101, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stroke_font_of(c.font_code), c.strokes) << "font code " << c.font_code;
    EXPECT_EQ(advance_font_of(c.font_code), c.advances) << "font code " << c.font_code;
  }
}

TEST(StrokeFonts, AdvanceOfACodeInTheFontAValueChooses) {
  struct Case {
    int font, from;
  };
  // hpchsp maps 22 to font 1, although advance_font_of(22) gives font 2.
  const Case cases[] = {{2, 2}, {8, 2},  {20, 2}, {22, 1}, {0, 1}, {1, 1},  {7, 1},
                        {3, 3}, {4, 4}, {9, 9},  {10, 10}, {5, 1}, {-4, 1}, {11, 1}};
  // Code 35 is B, whose advance is 1700 in font 1 and 1400 in font 2, so the two fonts can be told
  // apart.
  const int code_b = 35;
  for (const Case& c : cases) EXPECT_EQ(hpchsp(code_b, c.font), advance(c.from, code_b)) << "font " << c.font;
  EXPECT_EQ(hpchsp(code_b, 2), 1400);
  EXPECT_EQ(hpchsp(code_b, 1), 1700);
}

}  // namespace
}  // namespace plotlib::fonts

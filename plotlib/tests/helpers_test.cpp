// The small helpers: record codes, the drawing-and-area text, names, error
// messages, and the number helpers of the label and hatching routines.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "plotfiles/message_sink.hpp"
#include "plotlib/core/messages.hpp"
#include "plotlib/core/names.hpp"
#include "plotlib/text/number_helpers.hpp"
#include "plotlib/core/record_codes.hpp"

using namespace plotlib;

TEST(RecordCodes, EachCodeHasItsBranchOnAllFourCharacters) {
  const struct {
    const char* code;
    int branch;
  } cases[] = {
      {" 101", 1},  {" 111", 2},  {" 201", 3},  {" 241", 7},  {" 301", 8},  {" 521", 14}, {"  11", 15},
      {"  21", 16}, {"  22", 17}, {"  31", 18}, {"  32", 19}, {"1201", 20}, {"   1", 21}, {"   5", 22},
      {"9999", 23}, {"  25", 24}, {"31  ", 25}, {"  31 ", 25}, {" 31", 25}, {"1101", 25}, {"", 25},
  };
  for (const auto& c : cases) EXPECT_EQ(hppcbr(c.code), c.branch) << '"' << c.code << '"';
}

TEST(DrawingAndAreaText, ReadsTheDrawingAndTheChosenAreas) {
  using Areas = std::array<int, 10>;
  const Areas all = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  const Areas none{};
  const struct {
    std::string text;
    int drawing;
    Areas areas;
    int count;
  } cases[] = {
      {"3 0", 3, all, 2},
      {"3 1 2", 3, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 3},
      {"  12   10  4 ", 12, {0, 0, 0, 1, 0, 0, 0, 0, 0, 1}, 3},
      {"3 A", 0, none, -10},
      {"3 2 X1 4", 0, none, -10},
      {"3", 3, none, 1},
      {"", 0, none, 0},
      {"3 12345 2", 3, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 2},  // a five-character word is skipped
      {"3 2 0 5", 3, all, 4},                                // 0 chooses every area and ends
      // A word whose last character is the 40th is not taken.
      {std::string(37, ' ') + "3 4", 3, none, 1},
      {std::string(36, ' ') + "3 4 ", 3, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}, 2},
      // Area numbers above 10 have no flag and are ignored.
      {"3 11 9999 2", 3, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 4},
      // Twenty words: those after the eleventh are ignored.
      {"1 2 3 4 5 6 7 8 9 1 0 1 1 1 1 1 1 1 1 1 ", 1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 20},
      {"1 2 2 2 2 2 2 2 2 2 2 0 0 0 0 0 0 0 0 0 ", 1, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 20},
      // A bad word keeps the text bad, however many words follow.
      {"3 A 1 2 3 4 5 6 7 8 9 1 2 3 4 5 6 7 8 ", 0, none, -10},
      // Longer than 40 characters: the rest is not read.
      {std::string(38, ' ') + "7 8 9 ", 7, none, 1},
  };
  for (const auto& c : cases) {
    const DrawingSelection s = hpctoi(c.text);
    EXPECT_EQ(s.drawing, c.drawing) << '"' << c.text << '"';
    EXPECT_EQ(s.areas, c.areas) << '"' << c.text << '"';
    EXPECT_EQ(s.count, c.count) << '"' << c.text << '"';
  }
}

TEST(Names, FullNameOfAFileInAFolder) {
  const struct {
    const char* folder;
    const char* name;
    const char* full;
  } cases[] = {
      {"/plots", "A.PS", "/plots/A.PS"},
      {"/plots/", "A.PS", "/plots/A.PS"},
      {"/plots/   ", "A.PS", "/plots/A.PS"},
      {"plots", "A.PS", "plots/A.PS"},
      {"/plots", "/tmp/X.PS", "/tmp/X.PS"},
      {"", "A.PS", "A.PS"},
      {"    ", "A.PS", "A.PS"},
      {"/my plots", "A B.PS", "/my plots/A B.PS"},
  };
  for (const auto& c : cases) EXPECT_EQ(setful(c.folder, c.name), c.full) << c.folder << " + " << c.name;
}

TEST(Names, FolderEndTestFirstNonBlankAndUpperCase) {
  EXPECT_EQ(ckpath("/plots/"), 1);
  EXPECT_EQ(ckpath("/plots/  "), 1);
  EXPECT_EQ(ckpath("/plots"), 0);
  EXPECT_EQ(ckpath("   "), 0);
  EXPECT_EQ(ckpath(""), 0);

  EXPECT_EQ(fstr("  ab"), 3);
  EXPECT_EQ(fstr("x"), 1);
  EXPECT_EQ(fstr("    "), 0);
  EXPECT_EQ(fstr(""), 0);

  EXPECT_EQ(upcase("aZ-9\xC3\xA9", 8), "AZ-9\xC3\xA9  ");  // bytes beyond ASCII unchanged
  EXPECT_EQ(upcase("abcdef", 3), "ABC");
  std::string text = "abc def";
  hptuc(text);
  EXPECT_EQ(text, "ABC def");
  std::string long_text = std::string(90, 'q');
  hptuc(long_text);
  EXPECT_EQ(long_text, std::string(80, 'Q') + std::string(10, 'q'));
}

TEST(ErrorMessages, EachNumberHasItsLine) {
  const struct {
    int n;
    const char* line;
  } cases[] = {
      {5, "  ERROR NO      5"},
      {10, "  ERROR NO     10"},
      {1261, " START & END COINCIDE / CHATCH DIST. < .1MM"},
      {-3, "  ERROR NO     -3"},
      {28, "  ERROR NO     28"},
      {29, " START & END COINCIDE / CHATCH DIST. < .1MM"},
      {30, " NO LINES C-HATCHED"},
      {31, " NON CONVEX POLYGON FOR EX CIRCLE CROSS HATCH"},
      {40, " START & END COINCIDE / CHATCH DIST. < .1MM"},
  };
  plotfiles::CapturingSink sink;
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    hperr(sink, c.n);
    expected.emplace_back(c.line);
  }
  EXPECT_EQ(sink.lines, expected);
}

TEST(NumberHelpers, DirectionAngleRunsFromZeroToTwoPi) {
  const double pi = std::numbers::pi;
  const struct {
    double x2, y2, angle;
  } cases[] = {
      {1, 0, 0},
      {0, 1, pi / 2},
      {-1, 0, pi},
      {0, -1, 6.283185307 - pi / 2},
      {1, -1, 6.283185307 - pi / 4},
      {1e-4, 0, 0},  // closer than sqrt(1e-7)
      {0, 0, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(angler(0, 0, c.x2, c.y2), c.angle, 1e-12) << c.x2 << " " << c.y2;
  EXPECT_NEAR(angler(5, 5, 4, 5), pi, 1e-12);
  EXPECT_EQ(angler(0, 0, std::nan(""), 1), 0);
}

TEST(NumberHelpers, DecimalsOfAGridInterval) {
  const struct {
    double x;
    int n;
  } cases[] = {
      {10, 0}, {2.5, 1}, {0.125, 3}, {0.001, 0}, {0.333, 3}, {0.5, 1}, {0.05, 2}, {-2.25, 2},
      {1.0 / 3.0, 6},  // never within 0.01 of a whole number: the bound
      {1e300, 0}, {INFINITY, 6}, {std::nan(""), 6},
  };
  for (const auto& c : cases) EXPECT_EQ(nodcml(c.x), c.n) << c.x;
}

TEST(NumberHelpers, SortDirectionFollowsTheKey) {
  const struct {
    int key;
    std::vector<double> sorted;
  } cases[] = {
      {2, {1, 2, 2, 3}}, {0, {1, 2, 2, 3}}, {1, {3, 2, 2, 1}}, {7, {3, 2, 2, 1}}, {-1, {1, 2, 2, 3}}, {-4, {1, 2, 2, 3}},
  };
  for (const auto& c : cases) {
    std::vector<double> v = {3, 1, 2, 2};
    srter(v, c.key);
    EXPECT_EQ(v, c.sorted) << c.key;
  }
  std::vector<double> v = {3, 1, 2, 9};
  srter(std::span<double>(v).first(3), 2);
  EXPECT_EQ(v, (std::vector<double>{1, 2, 3, 9}));
}

TEST(NumberHelpers, WholeNumbersIntoLabelTexts) {
  const struct {
    std::string text;
    std::string start;
  } cases[] = {
      {intoch(-12, 3), "-12"},
      {intoch(-12, 2), "**"},
      {intoch(7, 4), "   7"},
      {intoch(0, 1), "0"},
      {intoch(5, 0), ""},
      {combch(12, 3, 5, 2), " 12. 5"},
      {combch(-3, 2, 125, 3), "-3.125"},
      {combch(123, 2, 5, 1), "**.5"},
      {combch(1, 1, 123, 2), "1.**"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.text.size(), 80u) << c.start;
    EXPECT_EQ(c.text, c.start + std::string(80 - c.start.size(), ' '));
  }
  EXPECT_EQ(intoch(1, 200), std::string(79, ' ') + "1");
}

TEST(TerminalNumbers, TwoWholeNumbersOfDigitWordsEndedByABlank) {
  const struct {
    std::string text;
    int first, second, count;
  } cases[] = {
      {"12 345", 12, 345, 2},
      {"12 1234567 7", 12, 7, 2},        // a word of five or more characters is dropped
      {"  12 A7 3x 7 ", 12, 7, 2},       // so is one with another character
      {"4 5 6", 4, 5, 3},                // a third word counts, its value is not kept
      {"0009", 9, 0, 1},
      {"", 0, 0, 0},
      {std::string(38, ' ') + "12", 0, 0, 0},      // its last character is the 40th: not taken
      {std::string(37, ' ') + "12 ", 12, 0, 1},
      {std::string(38, ' ') + "1 2 ", 1, 0, 1},    // past the 40th character nothing is read
  };
  for (const auto& c : cases) {
    const TerminalNumbers n = chtoin(c.text);
    EXPECT_EQ(n.first, c.first) << '"' << c.text << '"';
    EXPECT_EQ(n.second, c.second) << '"' << c.text << '"';
    EXPECT_EQ(n.count, c.count) << '"' << c.text << '"';
  }
}

TEST(TerminalNumbers, ADecimalNumberWithAtMostSixAndThreeDigitsAroundItsPoint) {
  const struct {
    std::string text;
    float value;
    int error;
  } cases[] = {
      {"  12.5", 12.5F, 0},
      {"-3 and more", -3.0F, 0},
      {"123456.125", 123456.125F, 0},
      {".5", 0.5F, 0},
      {"1234567", 0, 1},        // seven characters before the point put after the last digit
      {"1.2345", 0, 1},         // four after it
      {"1.2.3", 0, 1},          // the last point is the point: "1.2" before it is no number
      {"1a.5", 0, 1},
      {"", 0, 1},
      {std::string(37, ' ') + "123", 0, 1},  // no blank ends it within the 40 characters
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    const TerminalDecimal d = chtorl(text);
    EXPECT_EQ(d.error, c.error) << '"' << c.text << '"';
    EXPECT_FLOAT_EQ(d.value, c.value) << '"' << c.text << '"';
  }
  // A number without a point takes one in place of the blank that ends it.
  std::string text = "  42  7";
  EXPECT_EQ(chtorl(text).value, 42.0F);
  EXPECT_EQ(text.substr(0, 8), "  42. 7 ");
}

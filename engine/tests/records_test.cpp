/*
 * Tests the record readers of the engine. NUMLIST scans numbers from a column of a record into an
 * array, stops at the count asked for, and gives back a refusal with a reason for a word it cannot
 * take. RNUMBER and DNUMBER read one number from a whole record, ITEMLIST takes words, and
 * JOINPATH and the rounding helpers are checked beside them. Most number cases go through the
 * local helper numbers(), which hides NUMLIST's column and count bookkeeping.
 */
#include "engine/records.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Scans the whole of `text` from column 1 and returns only the values NUMLIST stored; the column
// it stopped at and its refusal are handed back only when a pointer for them is given.
std::vector<float> numbers(const std::string& text, int required, int* col_out = nullptr,
                           std::optional<RefusedNumber>* refused = nullptr) {
  // NUMLIST needs room for `required` values; the 99s past the count it reports are cut off by the
  // resize below, so they never pass as numbers read.
  std::vector<float> values(static_cast<size_t>(required), 99.0f);
  int col = 1;
  int count = 0;
  std::optional<RefusedNumber> refusal = NUMLIST(text, col, static_cast<int>(text.size()), values, count, required);
  values.resize(static_cast<size_t>(count));
  if (col_out != nullptr) *col_out = col;
  if (refused != nullptr) *refused = std::move(refusal);
  return values;
}

}  // namespace

// Words without digits are skipped, a trailing minus makes the number negative ("5-" gives -5),
// and a comma with nothing after it is no refusal.
TEST(Numlist, ReadsNumbersAsTheEngineDoes) {
  const struct {
    const char* text;
    int required;
    std::vector<float> expected;
  } cases[] = {
      {"X = 840 Y = 594", 2, {840.0f, 594.0f}},
      {"5-", 1, {-5.0f}},
      {"-5", 1, {-5.0f}},
      {".5", 1, {0.5f}},
      {"5.", 1, {5.0f}},
      {"1E-7 3", 2, {1.0e-7f, 3.0f}},
      {"-1.5E+2 1.5", 2, {-150.0f, 1.5f}},
      {"Default X Dimension of plotter = 840  Default Y dimension = 594", 2, {840.0f, 594.0f}},
      {"0E99", 1, {0.0f}},
      {"SCALE 0.009", 1, {0.009f}},
      {"15,90,10", 3, {15.0f, 90.0f, 10.0f}},
      {"10, 20 ,30", 3, {10.0f, 20.0f, 30.0f}},
      {"15,90,10,", 3, {15.0f, 90.0f, 10.0f}},  // a comma with no number after it
      {"15,90,10,mm", 3, {15.0f, 90.0f, 10.0f}},
      {"no numbers", 2, {}},
  };
  for (const auto& c : cases) {
    const std::vector<float> got = numbers(c.text, c.required);
    ASSERT_EQ(got.size(), c.expected.size()) << c.text;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.expected[i]) << c.text;
  }
}

TEST(Numlist, NegativeZeroKeepsItsSign) {
  const std::vector<float> got = numbers("-0", 1);
  ASSERT_EQ(got.size(), 1u);
  // Negative zero equals positive zero under ==, so only signbit shows that the sign was kept.
  EXPECT_EQ(got[0], kNegativeZero);
  EXPECT_TRUE(std::signbit(got[0]));
}

TEST(Numlist, StopsAtTheRequiredCountAndGoesOnOverTheNextRecord) {
  int col = 0;
  // Columns count from 1: in "1 2 3" the second number sits in column 3, so the scan stops in
  // column 4.
  EXPECT_EQ(numbers("1 2 3", 2, &col).size(), 2u);
  EXPECT_EQ(col, 4);  // the blank after the second number

  // count is not reset between calls: the second call starts at 2 and puts 30 at index 2, so one
  // list of numbers can run on over two records.
  float values[3] = {};
  int count = 0;
  int c = 1;
  EXPECT_FALSE(NUMLIST("10 20", c, 80, values, count, 3));
  EXPECT_EQ(count, 2);
  c = 1;
  EXPECT_FALSE(NUMLIST("30", c, 80, values, count, 3));
  EXPECT_EQ(count, 3);
  EXPECT_FLOAT_EQ(values[2], 30.0f);
}

TEST(Numlist, AHugeNumberIsRefusedAsTooLargeWithoutOverrunOrTrap) {
  std::optional<RefusedNumber> refused;
  // The refusal quotes only the first 40 digits of the 300, followed by "...".
  EXPECT_TRUE(numbers(std::string(300, '9') + " 1", 2, nullptr, &refused).empty());
  ASSERT_TRUE(refused);
  EXPECT_EQ(refusal_reason(*refused), std::string(40, '9') + "... IS TOO LARGE FOR A NUMBER (AT MOST 3.4E38)");
  // An infinite value rounds to the largest int instead of overflowing.
  EXPECT_EQ(round_half_away(std::numeric_limits<float>::infinity()), std::numeric_limits<int>::max());
}

// An exponent only moves the decimal point: the number is then read digit by
// digit as the same number written out in full, to the last bit.
TEST(Numlist, ANumberWithAnExponentIsTheSameNumberWrittenOutInFull) {
  const struct {
    const char* with_exponent;
    const char* written_out;
  } cases[] = {
      {"1.55E1", "15.5"},     {"1E-05", "0.00001"},   {"2e3", "2000"},           {"123.456E-2", "1.23456"},
      {".5E1", "5"},          {"5E-1", "0.5"},        {"6.5E5", "650000"},       {"-3.3333E1", "-33.333"},
      {"1.2345678E-3", "0.0012345678"}, {"3.4E38", "340000000000000000000000000000000000000"},
  };
  for (const auto& c : cases) {
    const std::vector<float> got = numbers(c.with_exponent, 1);
    const std::vector<float> plain = numbers(c.written_out, 1);
    ASSERT_EQ(got.size(), 1u) << c.with_exponent;
    ASSERT_EQ(plain.size(), 1u) << c.written_out;
    EXPECT_EQ(got[0], plain[0]) << c.with_exponent;
    // DNUMBER must agree as well, in double precision.
    EXPECT_EQ(DNUMBER(c.with_exponent), DNUMBER(c.written_out)) << c.with_exponent;
  }
  EXPECT_EQ(numbers("-0E5", 1).at(0), kNegativeZero);
}

// A number with an exponent that cannot be taken is never read as something
// else: the scan stops at it, it is not counted, and the refusal says why.
TEST(Numlist, ANumberWithAnExponentThatCannotBeTakenIsRefusedWithTheReason) {
  const struct {
    const char* text;
    size_t taken;  // numbers before it
    const char* reason;
  } cases[] = {
      {"1e308", 0, "1e308 IS TOO LARGE FOR A NUMBER (AT MOST 3.4E38)"},
      {"10 3.5E38 30", 1, "3.5E38 IS TOO LARGE FOR A NUMBER (AT MOST 3.4E38)"},
      {"1E999999999999999999", 0, "1E999999999999999999 IS TOO LARGE FOR A NUMBER (AT MOST 3.4E38)"},
      {"1E-50", 0, "1E-50 IS TOO SMALL FOR A NUMBER (0, OR AT LEAST 1.2E-38)"},
      {"1E-39", 0, "1E-39 IS TOO SMALL FOR A NUMBER (0, OR AT LEAST 1.2E-38)"},
      {"1E5.5", 0, "1E5.5 IS NOT A NUMBER"},
      {"7 1E5-3", 1, "1E5-3 IS NOT A NUMBER"},
      {"1E5E3", 0, "1E5E3 IS NOT A NUMBER"},
      {"1.5D2", 0, "1.5D2 IS NOT A NUMBER: WRITE AN EXPONENT WITH E"},
      {"X=2d-3", 0, "X=2d-3 IS NOT A NUMBER"},
      // Read as another number until they were refused.
      {"1.2.3", 0, "1.2.3 IS NOT A NUMBER"},
      {"7 5-3", 1, "5-3 IS NOT A NUMBER"},
      {"- 5", 0, "- IS NOT A NUMBER"},
      {"1.5e", 0, "1.5e IS NOT A NUMBER"},
      {"2E -5", 0, "2E IS NOT A NUMBER"},
      {"E5", 0, "E5 IS NOT A NUMBER"},
      {"1_5", 0, "1_5 IS NOT A NUMBER"},
      {"inf", 0, "inf IS NOT A NUMBER"},
      {"\xD9\xA1\xD9\xA5", 0,
       "\xD9\xA1\xD9\xA5 IS NOT A NUMBER: IT HOLDS U+0661, NOT AN ASCII CHARACTER (THE DIGITS ARE 0 TO 9)"},
      // A word that holds a digit is a number wholly or refused: letters,
      // units and other characters glued to it are no separators.
      {"15.5m 2e3", 0, "15.5m IS NOT A NUMBER"},
      {"840x594", 0, "840x594 IS NOT A NUMBER"},
      {"8.4E2x5.94E2", 0, "8.4E2x5.94E2 IS NOT A NUMBER"},
      {"10,20;30", 1, "20;30 IS NOT A NUMBER"},
      {"2OOO 90 10", 0, "2OOO IS NOT A NUMBER"},
      {"15 9O 10", 1, "9O IS NOT A NUMBER"},
      {"-15 90 l0", 2, "l0 IS NOT A NUMBER"},
      {"1000 2OOO", 1, "2OOO IS NOT A NUMBER"},
      // A character outside ASCII is named; a dash or minus sign of a word
      // processor is no minus.
      {"\xE2\x88\x92" "15 90 10", 0,
       "\xE2\x88\x92" "15 IS NOT A NUMBER: IT HOLDS U+2212, NOT AN ASCII CHARACTER (THE MINUS SIGN IS -)"},
      {"\xE2\x80\x93" "15 90 10", 0,
       "\xE2\x80\x93" "15 IS NOT A NUMBER: IT HOLDS U+2013, NOT AN ASCII CHARACTER (THE MINUS SIGN IS -)"},
      {"\xE2\x80\x93 15", 0, "\xE2\x80\x93 IS NOT A NUMBER: IT HOLDS U+2013, NOT AN ASCII CHARACTER (THE MINUS SIGN IS -)"},
      {"15\xC2\xB0", 0, "15\xC2\xB0 IS NOT A NUMBER: IT HOLDS U+00B0, NOT AN ASCII CHARACTER"},
      {"\xEF\xBC\x91\xEF\xBC\x95", 0,
       "\xEF\xBC\x91\xEF\xBC\x95 IS NOT A NUMBER: IT HOLDS U+FF11, NOT AN ASCII CHARACTER (THE DIGITS ARE 0 TO 9)"},
      // A decimal comma beside blank-separated numbers: a list or one number?
      {"15,5 90 10", 0, "15,5 IS AMBIGUOUS BESIDE BLANK-SEPARATED NUMBERS: THE DECIMAL SIGN IS A POINT"},
      {"15 90,5 10", 1, "90,5 IS AMBIGUOUS BESIDE BLANK-SEPARATED NUMBERS: THE DECIMAL SIGN IS A POINT"},
      // Numbers joined by commas past those taken: "2,5" where one is taken may be 2.5.
      {"15,90,10,5", 0,
       "15,90,10,5 HOLDS MORE NUMBERS THAN THE COMMAND TAKES: A COMMA SEPARATES NUMBERS, THE DECIMAL SIGN IS A POINT"},
      {"X = 15,90,10,5-", 0,
       "15,90,10,5- HOLDS MORE NUMBERS THAN THE COMMAND TAKES: A COMMA SEPARATES NUMBERS, THE DECIMAL SIGN IS A POINT"},
      {"1000000000000000000000000000000000000000", 0,
       "1000000000000000000000000000000000000000 IS TOO LARGE FOR A NUMBER (AT MOST 3.4E38)"},
  };
  for (const auto& c : cases) {
    std::optional<RefusedNumber> refused;
    // Three numbers are asked for each time; `taken` counts those stored before the scan stopped
    // at the refused word.
    const std::vector<float> got = numbers(c.text, 3, nullptr, &refused);
    EXPECT_EQ(got.size(), c.taken) << c.text;
    ASSERT_TRUE(refused) << c.text;
    EXPECT_EQ(refusal_reason(*refused), c.reason);
    // RNUMBER takes the first number, unless commas join more numbers to it.
    const std::string_view text = c.text;
    // The first comma comes before the first blank. When there is no comma, find gives npos, which
    // is never less, so "10 3.5E38 30" is not joined and RNUMBER must give 10. When there is a
    // comma and no blank, the comma comes before npos, so "10,20;30" is joined and RNUMBER must
    // give 0.
    const bool joined = text.find(',') < text.find(' ');
    EXPECT_EQ(RNUMBER(c.text), c.taken > 0 && !joined ? got[0] : 0.0f) << c.text;
  }
}

TEST(Itemlist, TakesWordsFromAColumnAndReturnsTheColumnAfterThem) {
  std::string items[3];
  int count = 0;
  int col = 3;
  const std::string text = "PF  PLOT1 LAYER";
  // Starting in column 3 of "PF  PLOT1 LAYER", the blanks are skipped, PLOT1 fills columns 5 to 9,
  // and the scan stops after one item with the column at 10.
  ITEMLIST(text, col, 80, items, count, 1, 64);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(items[0], "PLOT1");
  EXPECT_EQ(col, 10);

  // An 80-character record with 'Z' as its last character, read with a limit of 80.
  std::string record(79, ' ');
  record += 'Z';
  record[0] = 'A';
  count = 0;
  col = 2;
  ITEMLIST(record, col, 80, items, count, 1, 64);
  EXPECT_EQ(items[0], "Z");  // an item in column 80 is kept

  count = 0;
  col = 1;
  // By default a tab separates items, giving three; with BlanksOnly the tab stays inside the first
  // item and only two are found.
  ITEMLIST("a\tb c", col, 80, items, count, 3, 64);
  EXPECT_EQ(count, 3);
  count = 0;
  col = 1;
  ITEMLIST("a\tb c", col, 80, items, count, 3, 64, ItemSeparators::BlanksOnly);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(items[0], "a\tb");
}

// DNUMBER joins digits across blanks and thousands commas into one number and checks the range of
// a double, not of a float.
TEST(Records, DnumberReadsEveryDigitAsOneNumber) {
  EXPECT_DOUBLE_EQ(DNUMBER("12 345.6"), 12345.6);
  EXPECT_DOUBLE_EQ(DNUMBER("1.5-"), -1.5);
  EXPECT_DOUBLE_EQ(DNUMBER("1,000.5"), 1000.5);
  EXPECT_DOUBLE_EQ(DNUMBER("-12,345,678"), -12345678.0);
  EXPECT_EQ(DNUMBER("-0"), static_cast<double>(kNegativeZero));
  EXPECT_DOUBLE_EQ(DNUMBER("-2.1e6"), -2100000.0);
  EXPECT_DOUBLE_EQ(DNUMBER("1e300"), 1e300);  // within double precision
  const struct {
    std::string text;
    const char* reason;
  } refusals[] = {
      {"1E309", "1E309 IS TOO LARGE FOR A NUMBER (AT MOST 1.7E308)"},
      {"1E-400", "1E-400 IS TOO SMALL FOR A NUMBER (0, OR AT LEAST 2.3E-308)"},
      {"1.5D2", "1.5D2 IS NOT A NUMBER: WRITE AN EXPONENT WITH E"},
      {"1E5-", "1E5- IS NOT A NUMBER"},
      {"abc", "abc IS NOT A NUMBER"},
      {"6.5E5m", "6.5E5m IS NOT A NUMBER"},
      {"2OOO", "2OOO IS NOT A NUMBER"},
      {"\xE2\x88\x92" "45", "\xE2\x88\x92" "45 IS NOT A NUMBER: IT HOLDS U+2212, NOT AN ASCII CHARACTER (THE MINUS SIGN IS -)"},
      {"1000,5", "1000,5 IS NOT A NUMBER: A COMMA ONLY GROUPS THOUSANDS, THE DECIMAL SIGN IS A POINT"},
      {"1,00", "1,00 IS NOT A NUMBER: A COMMA ONLY GROUPS THOUSANDS, THE DECIMAL SIGN IS A POINT"},
      {"1_5", "1_5 IS NOT A NUMBER"},
      {std::string("1\0" "5", 3), "1 5 IS NOT A NUMBER"},
  };
  // Each refusal returns 0.0 and sets the refusal.
  for (const auto& c : refusals) {
    std::optional<RefusedNumber> refused;
    EXPECT_EQ(DNUMBER(c.text, &refused), 0.0) << c.text;
    ASSERT_TRUE(refused) << c.text;
    EXPECT_EQ(refusal_reason(*refused), c.reason);
  }
}

TEST(Records, JoinpathJoinsFolderAndNameAndTurnsQuestionMarksIntoBlanks) {
  // Trailing blanks of the folder are dropped, a name starting with / ignores the folder, and each
  // ? in either part becomes a blank.
  EXPECT_EQ(JOINPATH("/data", "a.dat"), "/data/a.dat");
  EXPECT_EQ(JOINPATH("/data/   ", "a.dat"), "/data/a.dat");
  EXPECT_EQ(JOINPATH("/data", "/x.dat"), "/x.dat");
  EXPECT_EQ(JOINPATH("", "My?File"), "My File");
  EXPECT_EQ(JOINPATH("/my?data", "a?b"), "/my data/a b");
}

TEST(Records, RoundingIsHalvesAwayFromZero) {
  EXPECT_EQ(round_half_away(2.5), 3);
  EXPECT_EQ(round_half_away(-2.5), -3);
  EXPECT_EQ(round_half_away(29.5), 30);
  // truncate_to_int drops the fraction, where round_half_away would give 5.
  EXPECT_EQ(truncate_to_int(4.9), 4);
  // NaN has no nearest int and gives 0.
  EXPECT_EQ(round_half_away(std::nan("")), 0);
}

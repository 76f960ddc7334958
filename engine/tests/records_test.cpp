#include "engine/records.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<float> numbers(const std::string& text, int required, int* col_out = nullptr) {
  std::vector<float> values(static_cast<size_t>(required), 99.0f);
  int col = 1;
  int count = 0;
  NUMLIST(text, col, static_cast<int>(text.size()), values, count, required);
  values.resize(static_cast<size_t>(count));
  if (col_out != nullptr) *col_out = col;
  return values;
}

}  // namespace

TEST(Numlist, ReadsNumbersAsTheEngineDoes) {
  const struct {
    const char* text;
    int required;
    std::vector<float> expected;
  } cases[] = {
      {"X = 840 Y = 594", 2, {840.0f, 594.0f}},
      {"1.2.3", 1, {1.23f}},
      {"5-", 1, {-5.0f}},
      {"- 5", 1, {-5.0f}},
      {".5", 1, {0.5f}},
      {"1E-7", 2, {1.0f, -7.0f}},
      {"SCALE 0.009", 1, {0.009f}},
      {"10,20;30", 3, {10.0f, 20.0f, 30.0f}},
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
  EXPECT_EQ(got[0], kNegativeZero);
  EXPECT_TRUE(std::signbit(got[0]));
}

TEST(Numlist, StopsAtTheRequiredCountAndGoesOnOverTheNextRecord) {
  int col = 0;
  EXPECT_EQ(numbers("1 2 3", 2, &col).size(), 2u);
  EXPECT_EQ(col, 4);  // the blank after the second number

  float values[3] = {};
  int count = 0;
  int c = 1;
  NUMLIST("10 20", c, 80, values, count, 3);
  EXPECT_EQ(count, 2);
  c = 1;
  NUMLIST("30", c, 80, values, count, 3);
  EXPECT_EQ(count, 3);
  EXPECT_FLOAT_EQ(values[2], 30.0f);
}

TEST(Numlist, AHugeNumberDoesNotOverrunOrTrap) {
  const std::vector<float> got = numbers(std::string(300, '9') + " 1", 2);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_TRUE(std::isinf(got[0]));
  EXPECT_EQ(round_half_away(got[0]), std::numeric_limits<int>::max());
}

TEST(Itemlist, TakesWordsFromAColumnAndReturnsTheColumnAfterThem) {
  std::string items[3];
  int count = 0;
  int col = 3;
  const std::string text = "PF  PLOT1 LAYER";
  ITEMLIST(text, col, 80, items, count, 1, 64);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(items[0], "PLOT1");
  EXPECT_EQ(col, 10);

  std::string record(79, ' ');
  record += 'Z';
  record[0] = 'A';
  count = 0;
  col = 2;
  ITEMLIST(record, col, 80, items, count, 1, 64);
  EXPECT_EQ(items[0], "Z");  // an item in column 80 is kept

  count = 0;
  col = 1;
  ITEMLIST("a\tb c", col, 80, items, count, 3, 64);
  EXPECT_EQ(count, 3);
  count = 0;
  col = 1;
  ITEMLIST("a\tb c", col, 80, items, count, 3, 64, ItemSeparators::BlanksOnly);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(items[0], "a\tb");
}

TEST(Records, DnumberReadsEveryDigitAsOneNumber) {
  EXPECT_DOUBLE_EQ(DNUMBER("12 345.6"), 12345.6);
  EXPECT_DOUBLE_EQ(DNUMBER("1.5-"), -1.5);
  EXPECT_DOUBLE_EQ(DNUMBER("abc"), 0.0);
  EXPECT_EQ(DNUMBER("-0"), static_cast<double>(kNegativeZero));
}

TEST(Records, JoinpathJoinsFolderAndNameAndTurnsQuestionMarksIntoBlanks) {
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
  EXPECT_EQ(truncate_to_int(4.9), 4);
  EXPECT_EQ(round_half_away(std::nan("")), 0);
}

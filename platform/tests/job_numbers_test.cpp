// The one rule by which the engine and the front end read a number of a job:
// each word is read as the number it is, or refused with the reason; never
// as another number.

#include "platform/text/job_numbers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using platform::Grouping;
using platform::NumberFault;
using platform::NumberPrecision;
using platform::read_job_number;

TEST(JobNumbers, AWordIsReadAsTheNumberItIsOrRefusedWithTheReason) {
  // value is compared only in rows whose fault is None; see the loop.
  const struct {
    std::string word;
    NumberPrecision precision;
    Grouping grouping;
    NumberFault fault;
    // A sign may trail the digits ("5-" is -5) but not stand on both sides; blanks around the word
    // are taken off; Single keeps to the float range, so 3.4E38 comes back as its nearest float,
    // and 39 nines, just under 1E39, is TooLarge; a comma is read only under Grouping::Thousands
    // and only as a thousands group, so there "1000,5" is refused with its own fault.
    double value;
  } cases[] = {
      {"15.5", NumberPrecision::Single, Grouping::None, NumberFault::None, 15.5},
      {"1.55E1", NumberPrecision::Single, Grouping::None, NumberFault::None, 15.5},
      {"-.5", NumberPrecision::Single, Grouping::None, NumberFault::None, -0.5},
      {"5.", NumberPrecision::Single, Grouping::None, NumberFault::None, 5.0},
      {"5-", NumberPrecision::Single, Grouping::None, NumberFault::None, -5.0},
      {"+2e3", NumberPrecision::Single, Grouping::None, NumberFault::None, 2000.0},
      {" 7\t", NumberPrecision::Single, Grouping::None, NumberFault::None, 7.0},
      {"3.4E38", NumberPrecision::Single, Grouping::None, NumberFault::None, static_cast<double>(3.4E38f)},
      {"1,000.5", NumberPrecision::Double, Grouping::Thousands, NumberFault::None, 1000.5},
      {"1E39", NumberPrecision::Double, Grouping::Thousands, NumberFault::None, 1e39},
      // Refused: what was once read as another number, or not as one.
      {"1E39", NumberPrecision::Single, Grouping::None, NumberFault::TooLarge, 0},
      {std::string(39, '9'), NumberPrecision::Single, Grouping::None, NumberFault::TooLarge, 0},
      {"1E-400", NumberPrecision::Double, Grouping::None, NumberFault::TooSmall, 0},
      {"1E-39", NumberPrecision::Single, Grouping::None, NumberFault::TooSmall, 0},
      {"1.5D2", NumberPrecision::Single, Grouping::None, NumberFault::ExponentNotE, 0},
      {"1000,5", NumberPrecision::Double, Grouping::Thousands, NumberFault::CommaNotThousands, 0},
      {"1,000.5", NumberPrecision::Single, Grouping::None, NumberFault::NotANumber, 0},
      {"1.5.5", NumberPrecision::Single, Grouping::None, NumberFault::NotANumber, 0},
      {"5-3", NumberPrecision::Single, Grouping::None, NumberFault::NotANumber, 0},
      {"-5-", NumberPrecision::Single, Grouping::None, NumberFault::NotANumber, 0},
      {"E5", NumberPrecision::Single, Grouping::None, NumberFault::NotANumber, 0},
      {"1e", NumberPrecision::Single, Grouping::None, NumberFault::NotANumber, 0},
      {"1e+", NumberPrecision::Single, Grouping::None, NumberFault::NotANumber, 0},
      {"1E5.5", NumberPrecision::Single, Grouping::None, NumberFault::NotANumber, 0},
      {"1_5", NumberPrecision::Single, Grouping::None, NumberFault::NotANumber, 0},
      {std::string("1\0" "5", 3), NumberPrecision::Single, Grouping::None, NumberFault::NotANumber, 0},
      {"inf", NumberPrecision::Double, Grouping::None, NumberFault::NotANumber, 0},
      {"nan", NumberPrecision::Single, Grouping::None, NumberFault::NotANumber, 0},
      {".", NumberPrecision::Single, Grouping::None, NumberFault::NotANumber, 0},
      {"-", NumberPrecision::Single, Grouping::None, NumberFault::NotANumber, 0},
      {"\xD9\xA1\xD9\xA5", NumberPrecision::Single, Grouping::None, NumberFault::NotANumber, 0},  // Arabic-Indic 15
      {"15m", NumberPrecision::Single, Grouping::None, NumberFault::NotANumber, 0},
      {"", NumberPrecision::Single, Grouping::None, NumberFault::NotANumber, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    // Each word is read with its own precision and grouping, since the same word, such as "1E39",
    // is accepted under Double and refused under Single.
    const platform::ScannedNumber got = read_job_number(c.word, c.precision, c.grouping);
    EXPECT_EQ(got.fault, c.fault);
    if (c.fault == NumberFault::None) {
      // EXPECT_DOUBLE_EQ allows a few units in the last place, and the 3.4E38 row expects the
      // float value widened to double.
      EXPECT_DOUBLE_EQ(got.value, c.value);
    }
  }
}

TEST(JobNumbers, FalseNumberWordsAndReasons) {
  // Whole words are judged: "information" begins like "inf" and is still not refused.
  for (const char* word : {"inf", "-INF", "Infinity", "NaN", "-", ".", "+-.", "\xDB\xB5", "x\xEF\xBC\x95"})
    EXPECT_TRUE(platform::is_false_number_word(word)) << word;
  for (const char* word : {"Default", "X", "=", "mm", "information", "\xC3\xA9t\xC3\xA9"})
    EXPECT_FALSE(platform::is_false_number_word(word)) << word;
  // The reason repeats the word and, for TooLarge, gives the limit of the precision asked for, all
  // in capitals.
  EXPECT_EQ(platform::number_refusal_reason("1E39", NumberFault::TooLarge, NumberPrecision::Single),
            "1E39 IS TOO LARGE FOR A NUMBER (AT MOST 3.4E38)");
  EXPECT_EQ(platform::number_refusal_reason("1000,5", NumberFault::CommaNotThousands, NumberPrecision::Double),
            "1000,5 IS NOT A NUMBER: A COMMA ONLY GROUPS THOUSANDS, THE DECIMAL SIGN IS A POINT");
}

TEST(JobNumbers, TheStartPositionTheOutputsCanWrite) {
  // Start coordinates must stay below 1e300 in size: 9.9e299 fits, while 1e300 and -1e300 are
  // refused.
  EXPECT_TRUE(platform::start_coordinate_fits(9.9e299));
  EXPECT_FALSE(platform::start_coordinate_fits(1e300));
  EXPECT_FALSE(platform::start_coordinate_fits(-1e300));
  // Bearings may go far beyond a full turn: -1e40 fits and 1.1e40 does not; 1e40 degrees is about
  // 1.75e38 radians, still within float's 3.4e38, which the last check confirms for the largest
  // bearing allowed.
  EXPECT_TRUE(platform::start_bearing_fits(-1e40));
  EXPECT_FALSE(platform::start_bearing_fits(1.1e40));
  // NaN is refused as a bearing as well.
  EXPECT_FALSE(platform::start_bearing_fits(std::nan("")));
  // The bearing is kept as a single-precision angle in radians.
  EXPECT_TRUE(std::isfinite(static_cast<float>(platform::kLargestStartBearing / 57.29578)));
}

#include "platform/text/numbers.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace platform {
namespace {

// Rounded from the decimal number that was typed, halves away from zero,
// where rounding the binary value gives the digit below.
TEST(ShortestFixedText, RoundsTheTypedNumberNotItsBinaryNeighbour) {
  struct Case {
    double value;
    int decimals;
    bool single;
    const char* text;
  };
  const Case cases[] = {
      {0.175, 2, false, "0.18"},  // held as 0.17499999999999999
      {1.275, 2, false, "1.28"},  // 1.27499999999999991
      {2.675, 2, false, "2.68"},
      {-0.175, 2, false, "-0.18"},
      {0.125, 2, false, "0.13"},  // a true half, away from zero
      {1.5, 0, false, "2"},
      {0.1749, 2, false, "0.17"},
      {9.995, 2, false, "10.00"},  // the carry runs into a new digit
      {-0.001, 2, false, "0.00"},  // no sign before a zero
      {12.5, 3, false, "12.500"},
      {123456789.0, 2, false, "123456789.00"},
      // A value that went through single precision: 0.175f is
      // 0.17499999701976776 as a double.
      {static_cast<double>(0.175f), 2, true, "0.18"},
      {static_cast<double>(0.175f), 2, false, "0.17"},
      {static_cast<double>(1.275f), 2, true, "1.28"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(shortest_fixed_text(c.value, c.decimals, c.single), c.text);
  }
  EXPECT_EQ(shortest_fixed_text(std::numeric_limits<double>::infinity(), 2), "inf");
  EXPECT_EQ(shortest_fixed_text(-std::numeric_limits<double>::infinity(), 2), "-inf");
}

}  // namespace
}  // namespace platform

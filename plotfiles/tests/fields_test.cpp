#include "plotfiles/fields.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/tests/user_locale.hpp"

using namespace plotfiles;

TEST(FieldFormatter, FixedPointRoundsHalvesAwayFromZeroAndOverflowsToAsterisks) {
  const struct { double value; int w, d; const char* text; } cases[] = {
      {840, 5, 0, " 840."},
      {2.5, 4, 0, "  3."},
      {-2.5, 4, 0, " -3."},
      {0.125, 6, 2, "  0.13"},
      {-0.125, 6, 2, " -0.13"},
      {12345.6, 6, 3, "******"},
      {12.5, 12, 4, "     12.5000"},
      {0.5, 3, 2, ".50"},       // the leading zero goes when it alone does not fit
      {-0.004, 6, 2, "  0.00"},  // no sign on a value shown as zero
      {999.96, 6, 1, "1000.0"},
      {999.96, 5, 1, "*****"},
      {1e300, 8, 2, "********"},
      {std::numeric_limits<double>::quiet_NaN(), 5, 1, "*****"},
      {std::numeric_limits<double>::infinity(), 5, 1, "*****"},
      {2.675, 5, 2, " 2.67"},  // 2.675 is stored just below the tie
      {1.03125, 8, 4, "  1.0313"},     // exact tie at the fifth decimal
      {-1.03125, 8, 4, " -1.0313"},
      {1.015625, 9, 5, "  1.01563"},   // ties beyond four decimals too
      {123456789012.5, 14, 0, " 123456789013."},
      {3e15 + 0.5, 20, 1, "  3000000000000000.5"},
      // The ends of the range scaled in integers: the largest values scaled
      // by shifting up, the smallest below any half.
      {999999999999999.875, 20, 4, "999999999999999.8750"},
      {1e14, 20, 4, "100000000000000.0000"},
      {0.00005, 7, 4, " 0.0001"},  // stored just above the tie
      {4.9406564584124654e-324, 6, 2, "  0.00"},
      {-2.2250738585072014e-308, 6, 0, "    0."},
  };
  for (const auto& c : cases) EXPECT_EQ(format_f(c.value, c.w, c.d), c.text) << c.value << " F" << c.w << "." << c.d;
}

TEST(FieldFormatter, IntegersWithMinimumDigitsAndAsterisks) {
  const struct { std::int64_t value; int w, m; const char* text; } cases[] = {
      {1000, 3, -1, "***"},
      {5, 2, 2, "05"},
      {-5, 4, 2, " -05"},
      {1, 4, -1, "   1"},
      {-1, 4, -1, "  -1"},
      {0, 3, 0, "   "},
      {std::numeric_limits<std::int64_t>::min(), 4, -1, "****"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_i(c.value, c.w, c.m), c.text) << c.value;
}

TEST(FieldFormatter, DeviceFieldsWidenInsteadOfAsterisks) {
  EXPECT_EQ(format_f_wide(1.5, 8, 3), "   1.500");
  EXPECT_EQ(format_f_wide(12345.6, 6, 3), "12345.600");
  EXPECT_EQ(format_f_wide(-123456.5, 8, 1), "-123456.5");
  EXPECT_EQ(format_f_wide(0.5, 3, 2), ".50");  // fits once its leading zero goes
  EXPECT_EQ(format_f_wide(std::numeric_limits<double>::quiet_NaN(), 6, 2), "  0.00");
  EXPECT_EQ(format_i_wide(42, 4), "  42");
  EXPECT_EQ(format_i_wide(123456789, 4), "123456789");
  EXPECT_EQ(format_i_wide(-10000, 3, 2), "-10000");
  EXPECT_EQ(format_i_wide(std::numeric_limits<std::int64_t>::min(), 4), "-9223372036854775808");
}

// In a line read by its blanks a number too wide for its field is written
// whole after a blank; one that fills its field right after another number
// is set apart by a blank too. What fits elsewhere stays as Fw.d writes it.
TEST(FieldFormatter, NumbersKeptApartWidenAfterABlank) {
  const struct {
    const char* before;  // the line so far
    double value;
    int w, d;            // d < 0: Iw of the value
    const char* line;
  } cases[] = {
      {" RADIUS = ", -15.0, 8, 2, " RADIUS =   -15.00"},
      {" RADIUS = ", -100000.0, 8, 2, " RADIUS =  -100000.00"},
      {"", 123456.0, 7, 1, " 123456.0"},
      {"", -1000.0, 7, 1, "-1000.0"},                  // fills the field at the start of a line
      {" -0.05", 1000.08, 7, 2, " -0.05 1000.08"},      // fills it after a number
      {" -0.05", 999.99, 7, 2, " -0.05 999.99"},
      {" -0.05", 12345.678, 7, 2, " -0.05 12345.68"},
      {"MOVER:", 95.13, 5, 2, "MOVER:95.13"},          // after a word it stays as it is
      {"MOVER:", 104.2, 5, 2, "MOVER: 104.20"},
      {"1:", 2500, 4, -1, "1:2500"},
      {"1:", 10000, 4, -1, "1: 10000"},
      {"9", 12345, 4, -1, "9 12345"},
      {"9", 1234, 4, -1, "9 1234"},
      {" ", std::numeric_limits<double>::infinity(), 5, 1, " *****"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Line line;
    line.a(c.before);
    if (c.d < 0) line.ia(static_cast<std::int64_t>(c.value), c.w);
    else line.fa(c.value, c.w, c.d);
    EXPECT_EQ(line.str(), c.line);
  }
  EXPECT_EQ(format_f_apart(1234.5, 6, 1), "1234.5");
  EXPECT_EQ(format_f_apart(12345.5, 6, 1), " 12345.5");
  EXPECT_EQ(format_i_apart(-1000, 4), " -1000");
}

TEST(FieldFormatter, RoundedIntegersNeverOverflow) {
  const struct { double value; int w; const char* text; } cases[] = {
      {2.5, 4, "   3"},
      {-2.5, 4, "  -3"},
      {125000.4, 12, "      125000"},
      {3.0e9 * 10000, 12, "************"},  // beyond 32 bits and beyond the field
      {1.0e30, 12, "************"},
      {std::numeric_limits<double>::quiet_NaN(), 4, "****"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_nint(c.value, c.w), c.text) << c.value;
}

TEST(FieldFormatter, DoublePrecisionExponentForm) {
  const struct { double value; int w, d; const char* text; } cases[] = {
      {0.25, 23, 17, "0.25000000000000000D+00"},
      {1.5707963267948966, 23, 17, "0.15707963267948966D+01"},
      {-999.0, 23, 17, "-.99900000000000000D+03"},
      {0.0, 23, 17, "0.00000000000000000D+00"},
      {1234.5, 12, 4, "  0.1235D+04"},  // a tie rounds away from zero
      {0.99996, 12, 4, "  0.1000D+01"},
      {1.0e-120, 12, 4, "  0.1000-119"},
      {1.0e300, 12, 4, "  0.1000+301"},
      {std::numeric_limits<double>::quiet_NaN(), 12, 4, "************"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_d(c.value, c.w, c.d), c.text) << c.value;
}

TEST(FieldFormatter, TextAndBlanks) {
  EXPECT_EQ(format_a("ABC", 5), "ABC  ");
  EXPECT_EQ(format_a("ABCDEFG", 4), "ABCD");
  // A UTF-8 character that would not fit whole leaves its bytes to blanks: "Müller" in 2, "東京" in 5.
  EXPECT_EQ(format_a("M\xC3\xBCller", 2), "M ");
  EXPECT_EQ(format_a("\xE6\x9D\xB1\xE4\xBA\xAC", 5), "\xE6\x9D\xB1  ");
  EXPECT_EQ(blanks(3), "   ");
  EXPECT_EQ(Line().x(1).a("DATE ", 5).i(7, 3).tab_to(12).a("X").str(), " DATE   7  X");
}

TEST(FieldReader, ImpliedDecimalsApplyOnlyWithoutAPoint) {
  const struct { const char* field; int d; double value; } cases[] = {
      {"      125000", 4, 12.5},
      {"  12.5", 2, 12.5},
      {"   -1234", 2, -12.34},
      {"        ", 4, 0.0},
      {"1E-7", 0, 1e-7},
      {" 1.5D+2", 0, 150.0},
      {"  8400000000", 4, 840000.0},
      {" 1 2 5", 0, 125.0},  // blanks inside a number are ignored
  };
  for (const auto& c : cases) {
    const auto v = read_f(c.field, c.d);
    ASSERT_TRUE(v.has_value()) << c.field;
    EXPECT_DOUBLE_EQ(*v, c.value) << c.field;
  }
}

TEST(FieldReader, MalformedOrOverlongNumbersFailCleanly) {
  const std::string long_digits(5000, '9');
  const std::string huge = "1" + std::string(400, '0');
  for (const std::string& field : {std::string("1.2.3"), std::string("12a"), std::string("-"), std::string("."),
                                   std::string("1E"), std::string("E5"), long_digits, huge, std::string("\x01\xff")}) {
    EXPECT_FALSE(read_f(field, 2).has_value()) << field.substr(0, 20);
  }
  EXPECT_FALSE(read_i("12.5").has_value());
  EXPECT_FALSE(read_i("99999999999999999999").has_value());
  EXPECT_FALSE(read_i(" - ").has_value());
  EXPECT_EQ(read_i("  -31"), -31);
  EXPECT_EQ(read_i("    "), 0);
}

TEST(FieldReader, ColumnFieldsPastTheRecordEndAreEmpty) {
  EXPECT_EQ(column_field("  31   1", 5, 4), "   1");
  EXPECT_EQ(column_field("  31", 5, 4), "");
  EXPECT_EQ(column_field("  31   1", 7, 4), " 1");
}

TEST(FieldFormatter, SameTextsAndValuesInEveryLocale) {
  if (!testing_support::user_locales_available()) GTEST_SKIP() << "de_DE, fr_FR or tr_TR is missing (make deps)";
  const auto texts = [] {
    return std::vector<std::string>{format_f(-10.05, 10, 5),         format_f(0.002, 9, 6),
                                    format_f(1.015625, 9, 5),        format_f(3e15 + 0.5, 20, 1),
                                    format_f_wide(12345.6, 6, 3),    format_d(0.25, 23, 17),
                                    format_d(-1234.5678, 12, 4),     format_d(6.02e23, 12, 5)};
  };
  const auto values = [] {
    return std::vector<std::optional<double>>{read_f("  -10.05000"), read_f("1.5E+03"), read_f("      125000", 4),
                                              read_f("1,5")};
  };
  const std::vector<std::string> c_texts = texts();
  const std::vector<std::optional<double>> c_values = values();
  ASSERT_EQ(c_texts[0], " -10.05000");
  ASSERT_EQ(c_values[0], -10.05);
  for (const char* name : testing_support::kUserLocales) {
    const testing_support::UserLocale locale(name);
    EXPECT_EQ(texts(), c_texts) << name;
    EXPECT_EQ(values(), c_values) << name;
  }
}

#include "plotdriver/core/record_fields.hpp"
#include "plotfiles/plot_records.hpp"
#include "plotfiles/record_form.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

using plotdriver::read_number;

TEST(ReadNumber, ReadsFieldsAsFormattedInput) {
  struct Case {
    const char* field;
    int d;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"      123456", 4, 12.3456},  // implied decimals
      {"     -123456", 4, -12.3456},
      {"            ", 4, 0.0},      // all blank
      {"   1.5      ", 4, 1.5},      // a point overrules the implied decimals
      {"  1 2 3", 0, 123.0},         // blanks inside are ignored
      {"1.5E2", 4, 150.0},
      {"15D-1", 0, 1.5},
      {"12A4", 4, std::nullopt},
      {"  - ", 0, std::nullopt},
      {"1.2.3", 1, std::nullopt},
      {"1E", 0, std::nullopt},
      {"1E999999", 0, std::nullopt},
      {"         +12", 2, 0.12},      // the plain form: blanks, a sign, digits
      {"      -00042", 1, -4.2},
      {"12 ", 0, 12.0},               // a blank after the digits
      {"-", 0, std::nullopt},
      {"1-", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> v = read_number(c.field, c.d);
    ASSERT_EQ(v.has_value(), c.value.has_value()) << c.field;
    if (v) {
      EXPECT_NEAR(*v, *c.value, 1e-12) << c.field;
    }
  }
}

// Every number reads to the double nearest its decimal value, whether it
// takes the short way (at most 15 digits, a power of ten up to 1e22) or not.
TEST(ReadNumber, GivesTheNearestDoubleOnEitherSideOfTheShortWay) {
  struct Case {
    const char* field;
    int d;
    const char* decimal;  // the same value written out
  };
  const Case cases[] = {
      {"     3000000", 4, "300.0000"},
      {"        1234", 4, "0.1234"},
      {"0.1", 0, "0.1"},
      {"-0.3", 0, "-0.3"},
      {"123456789012345", 0, "123456789012345"},       // 15 digits
      {"1234567890123456", 0, "1234567890123456"},     // 16 digits: the long way
      {"9007199254740993", 0, "9007199254740993"},     // halfway between two doubles
      {"1E22", 0, "1e22"},
      {"1E23", 0, "1e23"},                             // beyond the exact powers
      {"123E-22", 0, "123e-22"},
      {"123E-23", 0, "123e-23"},
      {"0.000000000000000000000017", 0, "1.7e-23"},
      {"-0", 0, "-0.0"},
  };
  for (const Case& c : cases) {
    const std::optional<double> v = read_number(c.field, c.d);
    ASSERT_TRUE(v.has_value()) << c.field;
    const double expected = std::strtod(c.decimal, nullptr);
    EXPECT_EQ(*v, expected) << c.field;
    EXPECT_EQ(std::signbit(*v), std::signbit(expected)) << c.field;
  }
}

TEST(RecordFields, AFieldBeyondTheRecordIsCorrupt) {
  plotdriver::RecordBuffer buffer;
  buffer.set_text("   4  31   1   2   3   4");  // six groups in the buffer, the record says four
  buffer.set_length(4);
  plotdriver::RecordFields f(buffer);
  EXPECT_EQ(f.code(), 31);
  EXPECT_EQ(f.integer(4), 1);
  EXPECT_EQ(f.integer(4), 2);
  EXPECT_THROW(f.integer(4), plotdriver::CorruptRecord);
}

}  // namespace

namespace {

// A binary record as the set writer's encoder makes it, in the buffer.
plotdriver::RecordBuffer binary(const plotfiles::BinaryRecord& record) {
  plotdriver::RecordBuffer buffer;
  const auto& words = record.words();
  for (std::size_t k = 0; k < words.size(); ++k) buffer.set_word(static_cast<int>(k) + 1, words[k]);
  buffer.set_length(static_cast<int>(words.size()));
  return buffer;
}

TEST(RecordFields, BinaryRecordsReadAsTheEncoderWroteThem) {
  plotfiles::BinaryRecord line(1, 1, 3);
  const double xy[] = {1.25, -2.5, 420, 297};
  ASSERT_EQ(plotfiles::pl101(line, 2, xy), plotfiles::EncodeStatus::Done);
  const plotdriver::RecordBuffer buffer = binary(line);
  plotdriver::RecordFields f(buffer, plotdriver::SetForm::Binary);
  EXPECT_EQ(f.code(), 101);
  ASSERT_EQ(f.count(4, 24, 4), 2);
  for (const double v : xy) EXPECT_EQ(f.real(), v);
  EXPECT_THROW(f.real(), plotdriver::CorruptRecord);

  plotfiles::BinaryRecord text(1, 1, 4);
  ASSERT_EQ(plotfiles::pl321(text, 2.5, 10, 5, "ABCDE"), plotfiles::EncodeStatus::Done);
  const plotdriver::RecordBuffer t = binary(text);
  plotdriver::RecordFields g(t, plotdriver::SetForm::Binary);
  EXPECT_EQ(g.scaled(4, 1), 2.5);
  EXPECT_EQ(g.scaled(4, 1), 10);
  const int n = g.count(4, 1, 0);
  EXPECT_EQ(g.text(n), "ABCDE");

  // A count far beyond the record.
  plotdriver::RecordBuffer huge = buffer;
  huge.set_word(6, 2000000000);
  plotdriver::RecordFields h(huge, plotdriver::SetForm::Binary);
  EXPECT_THROW((void)h.count(4, 24, 4), plotdriver::CorruptRecord);
  plotdriver::RecordFields h2(huge, plotdriver::SetForm::Binary);
  EXPECT_THROW((void)h2.text(h2.integer(4)), plotdriver::CorruptRecord);
}

}  // namespace

#include "plotdriver/core/record_fields.hpp"

#include <gtest/gtest.h>

#include <cmath>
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
  };
  for (const Case& c : cases) {
    const std::optional<double> v = read_number(c.field, c.d);
    ASSERT_EQ(v.has_value(), c.value.has_value()) << c.field;
    if (v) {
      EXPECT_NEAR(*v, *c.value, 1e-12) << c.field;
    }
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

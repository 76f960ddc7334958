#include "frontend/drawing/dim_text.hpp"

#include <gtest/gtest.h>

namespace fedrawing {
namespace {

TEST(DimTextFormat, ThreeDecimalsInTheLocalesNumberFormat) {
  struct Case {
    const char* locale;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {"C", 3.0, "3.000"},
      {"C", -5.0, "-5.000"},
      {"C", 1.2345, "1.234"},  // 1.2345 is stored just below the half
      {"C", 0.0, "0.000"},
      {"C", -0.0004, "0.000"},  // rounds to zero: the zero text, not "-0.000"
      {"C", 0.0004, "0.000"},
      {"de_DE", 9.5, "9,500"},
      {"de_DE", -0.0001, "0,000"},
      {"de_DE", 12345.5, "12.345,500"},
      {"en_US", 12345.5, "12,345.500"},
  };
  for (const Case& c : cases) {
    DimTextFormat f{QLocale(QString::fromLatin1(c.locale))};
    EXPECT_EQ(f.Format(c.value).toStdString(), c.text) << c.locale << " " << c.value;
  }
  EXPECT_EQ(DimTextFormat(QLocale::c()).ZeroText(), "0.000");
  EXPECT_EQ(DimTextFormat(QLocale("de_DE")).ZeroText(), "0,000");
}

}  // namespace
}  // namespace fedrawing

#include "frontend/drawing/dim_text.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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

// Qt cannot read back every text it writes (the minus of Arabic and Persian),
// so the board's layout and zero check read through the format itself.
TEST(DimTextFormat, EveryTextItWritesReadsBackAsItsValue) {
  for (const char* name : {"C", "de_DE", "fr_FR", "en_US", "ar_EG", "fa_IR", "bn_IN", "my_MM"}) {
    const DimTextFormat f{QLocale(QString::fromLatin1(name))};
    for (const double value : {-0.9, 0.15, -1.25, 12345.5, -12345.5, 0.0}) {
      const QString text = f.Format(value);
      SCOPED_TRACE(std::string(name) + " " + text.toStdString());
      EXPECT_EQ(f.Read(text), value);
    }
    EXPECT_EQ(f.Read("abc"), std::nullopt);
    EXPECT_EQ(f.Read(""), std::nullopt);
  }
}

}  // namespace
}  // namespace fedrawing

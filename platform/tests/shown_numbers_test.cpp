#include "platform/qt/shown_numbers.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace platform {
namespace {

struct Case {
  const char* locale;
  const char* typed;
  std::optional<double> value;
  NumberFault fault = NumberFault::None;
  const char* message = nullptr;  // checked when given
};

constexpr auto kNone = NumberFault::None;
constexpr auto kNotANumber = NumberFault::NotANumber;
constexpr auto kGrouped = NumberFault::Grouped;
constexpr auto kOutOfRange = NumberFault::OutOfRange;

void expect_reads(const Case& c, const TypedNumber& got) {
  SCOPED_TRACE(std::string(c.locale) + " \"" + c.typed + '"');
  EXPECT_EQ(got.value, c.value);
  EXPECT_EQ(got.fault, c.fault);
  EXPECT_EQ(got.message.empty(), c.fault == kNone) << got.message;
  if (c.message != nullptr) {
    EXPECT_EQ(got.message, c.message);
  }
}

// What a user types into a window reads as one number, or is refused with
// its reason; a text that is one number under the locale's rules and
// another in the ASCII form is never read as either.
TEST(ReadTypedNumber, TheLocalesFormTheAsciiFormOrARefusalWithItsReason) {
  const Case cases[] = {
      // The form each locale shows, its own digits and minus included.
      {"C", "-1234.5", -1234.5},
      {"en_US", "-1234.5", -1234.5},
      {"de_DE", "-1234,5", -1234.5},
      {"fr_FR", "-1234,5", -1234.5},
      {"ar_EG", "\u061C-\u0661\u0662\u0663\u0664\u066B\u0665", -1234.5},
      {"fa_IR", "\u200E\u2212\u06F1\u06F2\u06F3\u06F4\u066B\u06F5", -1234.5},
      {"ar_EG", "\u0661\u0665\u066B\u0665", 15.5},
      {"fa_IR", "\u06F1\u06F5\u066B\u06F5", 15.5},
      {"ar_EG", "\u0662\u0665\u0627\u0633\u061C-\u0663", 0.025},  // the Arabic exponent mark
      {"fa_IR", "\u06F2\u06F5\u00D7\u06F1\u06F0^\u200E\u2212\u06F3", 0.025},
      {"de_DE", "2,5E-2", 0.025},
      // Digits of another script than the locale's are digits too.
      {"de_DE", "\u0661\u0665,5", 15.5},
      {"fa_IR", "\u0661\u0665\u066B\u0665", 15.5},
      // The ASCII form, in every locale.
      {"C", " 1.5 ", 1.5},
      {"en_US", "0.175", 0.175},
      {"de_DE", "1.5", 1.5},
      {"de_DE", "0.175", 0.175},
      {"fr_FR", "0.175", 0.175},
      {"ar_EG", "1.5", 1.5},
      {"fa_IR", "-0.175", -0.175},
      {"de_DE", "1.0000", 1.0},  // four digits after the point: no thousands
      {"de_DE", "1234.567", 1234.567},  // four before it: neither
      {"de_DE", "-0.125", -0.125},
      // A point that groups thousands in German is a decimal point in the ASCII form.
      {"de_DE", "1.000", std::nullopt, kGrouped, "1.000 can be read as two different numbers. Type 1000 or 1,000."},
      {"de_DE", "-9.000", std::nullopt, kGrouped, "-9.000 can be read as two different numbers. Type -9000 or -9,000."},
      // So it is wherever the decimal sign is not the point, also where
      // thousands are grouped with a blank.
      {"fr_FR", "1.000", std::nullopt, kGrouped, "1.000 can be read as two different numbers. Type 1000 or 1,000."},
      {"de_AT", "2.500", std::nullopt, kGrouped, "2.500 can be read as two different numbers. Type 2500 or 2,500."},
      {"pt_PT", "1.000", std::nullopt, kGrouped},
      {"ru_RU", "-1.000", std::nullopt, kGrouped, "-1.000 can be read as two different numbers. Type -1000 or -1,000."},
      {"pl_PL", "1.000", std::nullopt, kGrouped},
      {"sv_SE", "1.000", std::nullopt, kGrouped},
      {"ar_EG", "1.000", std::nullopt, kGrouped,
       "1.000 can be read as two different numbers. Type \u0661\u0660\u0660\u0660 or \u0661\u066B\u0660\u0660\u0660."},
      {"fa_IR", "1.000", std::nullopt, kGrouped},
      {"C", "1.000", 1.0},
      {"en_US", "1.000", 1.0},
      // A comma that groups thousands in English is a decimal sign elsewhere.
      {"en_US", "1,200", std::nullopt, kGrouped, "1,200 can be read as two different numbers. Type 1200 or 1.200."},
      {"C", "1,200", std::nullopt, kGrouped},
      {"de_DE", "1,200", 1.2},
      {"fr_FR", "1,200", 1.2},
      {"en_US", "1,5", std::nullopt, kNotANumber, "1,5 is not a number."},
      {"ar_EG", "1,200", std::nullopt, kNotANumber},
      {"fa_IR", "1,200", std::nullopt, kNotANumber},
      // The locale's own thousands separator, which reads as nothing else.
      {"ar_EG", "\u0661\u066C\u0662\u0660\u0660", std::nullopt, kGrouped,
       "\u0661\u066C\u0662\u0660\u0660 is written with a thousands separator. Type \u0661\u0662\u0660\u0660."},
      {"fr_FR", "1\u202F200", std::nullopt, kGrouped, "1\u202F200 is written with a thousands separator. Type 1200."},
      // A group mark typed as a blank, a no-break space or an apostrophe.
      {"fr_FR", "1 000", std::nullopt, kGrouped, "1 000 is written with a thousands separator. Type 1000."},
      {"fr_FR", "1\u00A0000", std::nullopt, kGrouped, "1\u00A0000 is written with a thousands separator. Type 1000."},
      {"sv_SE", "12 345 678", std::nullopt, kGrouped, "12 345 678 is written with a thousands separator. Type 12345678."},
      {"fr_FR", "1 000,5", std::nullopt, kGrouped, "1 000,5 is written with a thousands separator. Type 1000,5."},
      {"de_CH", "1'000", std::nullopt, kGrouped, "1'000 is written with a thousands separator. Type 1000."},
      {"de_CH", "1'000.5", std::nullopt, kGrouped, "1'000.5 is written with a thousands separator. Type 1000.5."},
      {"en_US", "1 000", std::nullopt, kGrouped, "1 000 is written with a thousands separator. Type 1000."},
      // A group mark and a decimal sign together.
      {"de_DE", "1.000,5", std::nullopt, kGrouped, "1.000,5 is written with a thousands separator. Type 1000,5."},
      {"de_DE", "1,000.5", std::nullopt, kGrouped, "1,000.5 is written with a thousands separator. Type 1000,5."},
      {"en_US", "1,000.5", std::nullopt, kGrouped, "1,000.5 is written with a thousands separator. Type 1000.5."},
      {"en_US", "1.000,5", std::nullopt, kGrouped},
      {"C", "1.000,5", std::nullopt, kGrouped},
      {"fr_FR", "1.000,5", std::nullopt, kGrouped},
      {"ar_EG", "1.000,5", std::nullopt, kGrouped,
       "1.000,5 is written with a thousands separator. Type \u0661\u0660\u0660\u0660\u066B\u0665."},
      {"fa_IR", "1.000,5", std::nullopt, kGrouped},
      {"de_DE", "1.000.000", std::nullopt, kGrouped, "1.000.000 is written with a thousands separator. Type 1000000."},
      {"de_DE", "1.5,3", std::nullopt, kNotANumber},
      // One sign.
      {"C", "+-5", std::nullopt, kNotANumber, "+-5 is not a number."},
      {"en_US", "+-5", std::nullopt, kNotANumber},
      {"de_DE", "+-5", std::nullopt, kNotANumber},
      {"fr_FR", "--5", std::nullopt, kNotANumber},
      {"ar_EG", "+-5", std::nullopt, kNotANumber},
      {"fa_IR", "+-5", std::nullopt, kNotANumber},
      {"de_DE", "+5", 5.0},
      // Beyond what a double holds.
      {"C", "1e-400", std::nullopt, kOutOfRange,
       "1e-400 is too near to zero to be held as a number. Type 0 for zero."},
      {"en_US", "1e-400", std::nullopt, kOutOfRange},
      {"de_DE", "1e-400", std::nullopt, kOutOfRange},
      {"fr_FR", "1e-400", std::nullopt, kOutOfRange},
      {"ar_EG", "1e-400", std::nullopt, kOutOfRange},
      {"fa_IR", "1e-400", std::nullopt, kOutOfRange},
      {"de_DE", "1e400", std::nullopt, kOutOfRange, "1e400 is too large a number."},
      {"C", "0e-400", 0.0},
      // No number at all.
      {"C", "", std::nullopt, kNotANumber},
      {"de_DE", "abc", std::nullopt, kNotANumber, "abc is not a number."},
      {"C", "inf", std::nullopt, kNotANumber},
      {"C", "nan", std::nullopt, kNotANumber},
      {"C", "0x10", std::nullopt, kNotANumber},
      {"C", "1e", std::nullopt, kNotANumber},
      {"C", "1 2", std::nullopt, kNotANumber},
      {"C", "12abc", std::nullopt, kNotANumber},
  };
  for (const Case& c : cases) expect_reads(c, read_typed_number(std::string_view(c.typed), QLocale(c.locale)));
}

// The number at the start of a label such as "DKP = 1.2 m".
TEST(ReadLeadingTypedNumber, TheNumberBeforeTheUnitUnderTheSameRules) {
  const Case cases[] = {
      {"C", "12.5 m", 12.5},
      {"de_DE", "12,5 m", 12.5},
      {"ar_EG", "\u0661\u066B\u0665 m", 1.5},
      {"C", "12abc", 12.0},
      {"C", "5-3", 5.0},
      {"C", "2e3 m", 2000.0},
      {"C", "2e m", 2.0},
      {"C", "2e+", 2.0},
      {"C", "-1.5", -1.5},
      {"C", "+.5x", 0.5},
      {"C", "abc", 0.0},  // no number: 0
      {"C", ".", 0.0},
      {"C", "", 0.0},
      {"C", "7,5", std::nullopt, kNotANumber},
      {"C", "1e999", std::nullopt, kOutOfRange},
      {"en_US", "1,200 m", std::nullopt, kGrouped, "1,200 can be read as two different numbers. Type 1200 or 1.200."},
      {"de_DE", "9.000", std::nullopt, kGrouped},
      {"en_US", "1,5 m", std::nullopt, kNotANumber},
      {"C", "+-5 m", std::nullopt, kNotANumber},
      {"C", "1e-400 m", std::nullopt, kOutOfRange},
      {"fr_FR", "1 000 m", std::nullopt, kGrouped, "1 000 is written with a thousands separator. Type 1000."},
      {"fr_FR", "1.000 m", std::nullopt, kGrouped},
  };
  for (const Case& c : cases) expect_reads(c, read_leading_typed_number(c.typed, QLocale(c.locale)));
}

// Numbers the program wrote in fixed-width fields, shown as each locale
// shows numbers, places and padding kept, and read back as the same value;
// a text that is no such number is left as it is.
TEST(ShownInLocale, TheProgramsAsciiNumbersInTheLocalesForm) {
  const std::string arabic_minus = QLocale("ar_EG").negativeSign().toStdString();
  struct Shown {
    const char* locale;
    const char* ascii;
    std::string shown;
  };
  const Shown cases[] = {
      {"en_US", "        12.340", "        12.340"},
      {"de_DE", "        12.340", "        12,340"},
      {"de_DE", "  -2.000 ", "  -2,000 "},
      {"de_DE", "840", "840"},
      {"fr_FR", "0.50", "0,50"},
      {"ar_EG", "12.34", "\u0661\u0662\u066B\u0663\u0664"},
      {"ar_EG", " -2.5", " " + arabic_minus + "\u0662\u066B\u0665"},
      {"ar_EG", "100", "\u0661\u0660\u0660"},
      // No number the program writes: as it is.
      {"de_DE", "**************", "**************"},
      {"de_DE", "1.2.3", "1.2.3"},
      {"de_DE", "-", "-"},
      {"de_DE", "   ", "   "},
      {"de_DE", "12.5 m", "12.5 m"},
  };
  for (const Shown& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " \"" + c.ascii + '"');
    const QLocale locale(c.locale);
    const std::string shown = shown_in_locale(c.ascii, locale);
    EXPECT_EQ(shown, c.shown);
    const TypedNumber ascii = read_typed_number(std::string_view(c.ascii), QLocale::c());
    if (ascii.value) {
      EXPECT_EQ(read_typed_number(std::string_view(shown), locale).value, ascii.value);
    }
  }
}

}  // namespace
}  // namespace platform

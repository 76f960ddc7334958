/*
 * Checks how dialog fields read and show numbers and how a form of fields refuses bad text.
 * ParseNumber reads text in a given locale and also takes the ASCII form with a point, and
 * FormatNumber shows a value so that ParseNumber reads it back for the values tried here.
 * CheckField applies one Check rule to a field's text and returns either nothing or a refusal with
 * a title, a text and an optional reset value. FieldForm keeps the fields' texts trimmed and
 * within their length, runs the check on Leave, shows one message through the MessageUi and keeps
 * the focus until the text passes.
 */
#include "frontend/main/dialogs/field_form.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/main/dialogs/number_text.hpp"
#include "platform/tests/window_locales.hpp"

namespace fedialogs {
namespace {

// kC has only a point as its decimal sign and kGerman a comma; the ParseCase comma flag picks
// between them.
const QLocale kC = QLocale::c();
const QLocale kGerman(QLocale::German, QLocale::Germany);

struct ParseCase {
  const char* text;
  bool comma;
  std::optional<double> expected;
};

// "1,5" and "1,000" in kC are refused rather than read as some other number, "1e999" overflows a
// double and is refused, and hex, inf and nan never count as numbers.
TEST(ParseNumber, ReadsPlainNumbersInTheUsersFormatAndWithAPoint) {
  const ParseCase cases[] = {
      {"1,5", true, 1.5},     {"1.5", false, 1.5},    {"1.5", true, 1.5},          {"1,5", false, std::nullopt},
      {" 15 ", false, 15.0},  {"-12.5", false, -12.5}, {"+3", false, 3.0},          {".5", false, 0.5},
      {"5.", false, 5.0},     {"1e3", false, 1000.0},  {"2,5E-1", true, 0.25},      {"1,000", false, std::nullopt},
      {"1.000,5", true, std::nullopt},                 {"", false, std::nullopt},   {"abc", false, std::nullopt},
      {"0x10", false, std::nullopt},                   {"inf", false, std::nullopt}, {"nan", false, std::nullopt},
      {"1e", false, std::nullopt},                     {"1e999", false, std::nullopt}, {"- 1", false, std::nullopt},
      {"1 2", false, std::nullopt},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(ParseNumber(c.text, c.comma ? kGerman : kC), c.expected) << '"' << c.text << "\" comma=" << c.comma;
  }
}

// 0.1 + 0.2 is not exactly 0.3 yet shows as "0.3", and -0.0 shows with no sign, so the exact round
// trip below holds only for the values listed there.
TEST(FormatNumber, GeneralFormatWithoutGroupingOrTrailingZeros) {
  EXPECT_EQ(FormatNumber(*ParseNumber("12.50", kC), kC), "12.5");
  EXPECT_EQ(FormatNumber(1.5, kGerman), "1,5");
  EXPECT_EQ(FormatNumber(1234567.0, kGerman), "1234567");
  EXPECT_EQ(FormatNumber(0.1 + 0.2, kC), "0.3");
  EXPECT_EQ(FormatNumber(-0.0, kC), "0");
  EXPECT_EQ(FormatNumber(250.0, kC), "250");
  // What is shown reads back as the same value.
  for (const double v : {1e-7, 123456789012.5, -0.001, 1e20}) {
    for (const QLocale& l : {kC, kGerman}) {
      const auto back = ParseNumber(FormatNumber(v, l), l);
      ASSERT_TRUE(back) << FormatNumber(v, l);
      EXPECT_DOUBLE_EQ(*back, v);
    }
  }
}

// What a dialog shows reads back as the same value in every number format,
// and the ASCII form (digits and a point) reads in every one as well. A
// number shown with its thousands grouped is refused, never read as
// another value.
TEST(NumberText, ShownAndAsciiFormsReadBackInEveryLocale) {
  const double values[] = {0.0, 840.0, 10000.0, 0.6, -0.25, -7.125, 1e-7, 123456789012.5, 1e20, -1.5e-20};
  const std::pair<const char*, double> ascii[] = {{"840", 840.0},  {" 0.6 ", 0.6},    {"-0.25", -0.25},
                                                  {"+3", 3.0},     {".5", 0.5},       {"1e-7", 1e-7},
                                                  {"2.5E3", 2500.0}};
  for (const char* name : testing_support::kWindowLocales) {
    const QLocale locale(name);
    for (const double v : values) {
      const std::string shown = FormatNumber(v, locale);
      EXPECT_EQ(ParseNumber(shown, locale), v) << name << " shows " << v << " as \"" << shown << '"';
    }
    for (const auto& [text, v] : ascii) EXPECT_EQ(ParseNumber(text, locale), v) << name << " \"" << text << '"';
    // DefaultNumberOptions turns Qt's grouping back on, so en_US writes 1234567.5 as
    // "1,234,567.5", a form ParseNumber must refuse.
    QLocale grouping = locale;
    grouping.setNumberOptions(QLocale::DefaultNumberOptions);
    const std::string grouped = grouping.toString(1234567.5, 'f', 1).toStdString();
    // A second point, trailing letters and a lone minus sign are refused in each locale.
    for (const std::string& text : {grouped, std::string("1.2.3"), std::string("12abc"), std::string("-")}) {
      EXPECT_EQ(ParseNumber(text, locale), std::nullopt) << name << " \"" << text << '"';
    }
  }
}

// A user may type digits of another script than the one shown, or the
// typographic minus; a decimal sign of another locale is no number.
TEST(NumberText, DigitsOfEveryScriptAndTheTypographicMinusAreRead) {
  // U+066B is the Arabic decimal separator, read in ar_EG but not in C; the narrow no-break space
  // grouping of fr_FR is refused.
  const std::tuple<const char*, const char*, std::optional<double>> cases[] = {
      {"ar_EG", "\u06F8\u06F4\u06F0", 840.0},             // Persian digits
      {"fa_IR", "\u0668\u0664\u0660\u066B\u0665", 840.5},  // Arabic-Indic digits
      {"C", "\u09EE\u09EA\u09E6", 840.0},                 // Bengali digits
      {"de_DE", "\u22122,5", -2.5},
      {"ar_EG", "1\u066B5", 1.5},
      {"C", "\u0661\u066B\u0665", std::nullopt},
      {"fr_FR", "1\u202F000", std::nullopt},
  };
  for (const auto& [name, text, expected] : cases) {
    EXPECT_EQ(ParseNumber(text, QLocale(name)), expected) << name << " \"" << text << '"';
  }
}

// Unlike std::round, which sends halves away from zero, -2.5 goes to -2 here and not to -3.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfEven(60.5), 60.0);
  EXPECT_EQ(RoundHalfEven(61.5), 62.0);
  EXPECT_EQ(RoundHalfEven(-2.5), -2.0);
  EXPECT_EQ(RoundHalfEven(12.5), 12.0);
  EXPECT_EQ(RoundHalfEven(13.5), 14.0);
}

// reset is the text the field is set back to after the refusal; nullptr means no reset is
// expected.
struct CheckCase {
  Check check;
  const char* text;
  const char* refusal;  // nullptr: accepted
  const char* reset = nullptr;
};

TEST(CheckField, RefusesWithTheFieldsMessage) {
  const std::string numeric(kNumericValue);
  const std::string positive(kPositiveNumericValue);
  const std::string whole(kPositiveWholeNumber);
  const std::string plotter(kPlotterSizeText);
  // The whole-millimetre message ends with the typed number and its two whole neighbours, 12 and
  // 13 for 12.5.
  const std::string whole_mm = std::string(kPlotterSizeWhole) + "12.5 is not a whole number. Type 12 or 13.";
  // Whole16 accepts "1.5" but refuses 40000, which lies beyond -32768..32767; PlotterSize resets
  // out-of-range numbers to "500" but keeps unreadable text, and accepts "840.0" as whole.
  const CheckCase cases[] = {
      // segment radius, angle, length
      {Check::NumberOrEmpty, "", nullptr},
      {Check::NumberOrEmpty, "-12.5", nullptr},
      {Check::NumberOrEmpty, "abc", numeric.c_str()},
      {Check::NonNegativeOrEmpty, "", nullptr},
      {Check::NonNegativeOrEmpty, "0", nullptr},
      {Check::NonNegativeOrEmpty, "-12.5", positive.c_str()},
      {Check::NonNegativeOrEmpty, "abc", numeric.c_str()},
      // start position, frictions
      {Check::Number, "", numeric.c_str()},
      {Check::Number, "0", nullptr},
      // stationery scale, drawing area and start tangent point
      {Check::NonNegative, "0", nullptr},
      {Check::NonNegative, "-0.5", positive.c_str()},
      {Check::NonNegative, "", numeric.c_str()},
      // pens and inks
      {Check::NonNegativeWhole16, "0", nullptr},
      {Check::NonNegativeWhole16, "32767", nullptr},
      {Check::NonNegativeWhole16, "2.5", whole.c_str()},
      {Check::NonNegativeWhole16, "-1", whole.c_str()},
      {Check::NonNegativeWhole16, "40000", whole.c_str()},
      {Check::NonNegativeWhole16, "", whole.c_str()},
      // stationery code: numbers that fit what stores them
      {Check::Whole16, "1.5", nullptr},
      {Check::Whole16, "-32768", nullptr},
      {Check::Whole16, "40000", numeric.c_str()},
      // plotter size: whole millimetres from 1, the engine takes no 0
      {Check::PlotterSize, "1", nullptr},
      {Check::PlotterSize, "0", plotter.c_str(), "500"},
      {Check::PlotterSize, "0.4", plotter.c_str(), "500"},
      {Check::PlotterSize, "10000", nullptr},
      {Check::PlotterSize, "840.0", nullptr},
      {Check::PlotterSize, "12.5", whole_mm.c_str()},
      {Check::PlotterSize, "10000.5", plotter.c_str(), "500"},
      {Check::PlotterSize, "-1", plotter.c_str(), "500"},
      {Check::PlotterSize, "abc", plotter.c_str()},
      {Check::PlotterSize, "", plotter.c_str()},
  };
  for (const CheckCase& c : cases) {
    const auto refusal = CheckField(c.check, c.text, kC);
    if (c.refusal == nullptr) {
      EXPECT_FALSE(refusal) << '"' << c.text << '"';
      continue;
    }
    ASSERT_TRUE(refusal) << '"' << c.text << '"';
    EXPECT_EQ(refusal->text, c.refusal) << '"' << c.text << '"';
    // value_or("") lets an absent reset match an expected nullptr, both compared as the empty
    // string.
    EXPECT_EQ(refusal->reset.value_or(""), std::string(c.reset ? c.reset : "")) << '"' << c.text << '"';
  }
  // Only the plotter-size check uses the "Error: Invalid data" title; every other check uses
  // "Invalid data".
  EXPECT_EQ(CheckField(Check::Number, "x", kC)->title, "Invalid data");
  EXPECT_EQ(CheckField(Check::PlotterSize, "x", kC)->title, "Error: Invalid data");
}

// A number that a thousands separator makes two numbers, or that no
// number holds, is refused with the reason and how to type it, in place of
// the field's own message; the field keeps the text.
TEST(CheckField, AGroupedOrOutOfRangeNumberIsRefusedWithItsReason) {
  struct Case {
    const char* locale;
    Check check;
    const char* text;
    const char* title;
    const char* refusal;
  };
  // Underflow is refused rather than read as zero, and none of these refusals sets a reset value,
  // so the user's text stays.
  const Case cases[] = {
      {"de_DE", Check::PlotterSize, "1.000", "Error: Invalid data",
       "1.000 can be read as two different numbers. Type 1000 or 1,000."},
      {"en_US", Check::Number, "1,200", "Invalid data",
       "1,200 can be read as two different numbers. Type 1200 or 1.200."},
      {"de_DE", Check::NumberOrEmpty, "1.000,5", "Invalid data",
       "1.000,5 is written with a thousands separator. Type 1000,5."},
      {"C", Check::Number, "1e-400", "Invalid data",
       "1e-400 is too near to zero to be held as a number. Type 0 for zero."},
      {"C", Check::NonNegativeWhole16, "1e400", "Invalid data", "1e400 is too large a number."},
      {"C", Check::Number, "+-5", "Invalid data", "Value must be a numeric value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " \"" + c.text + '"');
    const auto refusal = CheckField(c.check, c.text, QLocale(c.locale));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->title, c.title);
    EXPECT_EQ(refusal->text, c.refusal);
    EXPECT_FALSE(refusal->reset);
  }
}

// The second member of each field is its length limit, as the four-character cut of "abcdef" on
// field 1 shows.
TEST(FieldForm, RefusedFieldKeepsFocusAndBlocksCommandsWithOneMessage) {
  fecore::ScriptedMessageUi ui;
  FieldForm form({{"Start", 0, Check::Number}, {"Label", 4, Check::AnyText}}, ui, kC);
  form.Set(0, " 15 ");
  // Enter trims the text and puts the field's name on the status line; the refusal at 487 clears
  // it again.
  form.Enter(0);
  EXPECT_EQ(form.text(0), "15");
  EXPECT_EQ(form.status(), "Start");
  // The trailing space is trimmed, so the refusal keeps "abc" in the field.
  form.Type(0, "abc ");
  EXPECT_FALSE(form.Leave());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, kNumericValue);
  EXPECT_EQ(ui.shown[0].title, kInvalidDataTitle);
  EXPECT_EQ(form.text(0), "abc");
  EXPECT_EQ(form.focused(), 0);
  EXPECT_EQ(form.status(), "");
  // The button press that took the focus away does nothing, silently.
  EXPECT_FALSE(form.Commit());
  EXPECT_EQ(ui.shown.size(), 1u);
  // Once valid text is typed, Commit passes the check and no field keeps the focus.
  form.Type(0, "7");
  EXPECT_TRUE(form.Commit());
  EXPECT_FALSE(form.focused());
  // Length limits hold for data and typing alike.
  form.Set(1, "abcdef");
  EXPECT_EQ(form.text(1), "abcd");
}

}  // namespace
}  // namespace fedialogs

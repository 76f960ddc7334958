#include "frontend/main/dialogs/field_form.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/main/dialogs/number_text.hpp"

namespace fedialogs {
namespace {

const QLocale kC = QLocale::c();
const QLocale kGerman(QLocale::German, QLocale::Germany);

struct ParseCase {
  const char* text;
  bool comma;
  std::optional<double> expected;
};

TEST(ParseNumber, ReadsPlainNumbersInTheUsersLocaleOnly) {
  const ParseCase cases[] = {
      {"1,5", true, 1.5},     {"1.5", false, 1.5},    {"1.5", true, std::nullopt}, {"1,5", false, std::nullopt},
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

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfEven(60.5), 60.0);
  EXPECT_EQ(RoundHalfEven(61.5), 62.0);
  EXPECT_EQ(RoundHalfEven(-2.5), -2.0);
  EXPECT_EQ(RoundHalfEven(12.5), 12.0);
  EXPECT_EQ(RoundHalfEven(13.5), 14.0);
}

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
      // pens and inks
      {Check::NonNegativeWhole16, "0", nullptr},
      {Check::NonNegativeWhole16, "32767", nullptr},
      {Check::NonNegativeWhole16, "2.5", whole.c_str()},
      {Check::NonNegativeWhole16, "-1", whole.c_str()},
      {Check::NonNegativeWhole16, "40000", whole.c_str()},
      {Check::NonNegativeWhole16, "", whole.c_str()},
      // stationery code and plot interval: numbers that fit what stores them
      {Check::Whole16, "1.5", nullptr},
      {Check::Whole16, "-32768", nullptr},
      {Check::Whole16, "40000", numeric.c_str()},
      {Check::Whole32, "-5", nullptr},
      {Check::Whole32, "2147483647", nullptr},
      {Check::Whole32, "3e9", numeric.c_str()},
      // plotter size
      {Check::PlotterSize, "0", nullptr},
      {Check::PlotterSize, "10000", nullptr},
      {Check::PlotterSize, "12.5", nullptr},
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
    EXPECT_EQ(refusal->reset.value_or(""), std::string(c.reset ? c.reset : "")) << '"' << c.text << '"';
  }
  EXPECT_EQ(CheckField(Check::Number, "x", kC)->title, "Invalid data");
  EXPECT_EQ(CheckField(Check::PlotterSize, "x", kC)->title, "Error: Invalid data");
}

TEST(FieldForm, RefusedFieldKeepsFocusAndBlocksCommandsWithOneMessage) {
  fecore::ScriptedMessageUi ui;
  FieldForm form({{"Start", 0, Check::Number}, {"Label", 4, Check::AnyText}}, ui, kC);
  form.Set(0, " 15 ");
  form.Enter(0);
  EXPECT_EQ(form.text(0), "15");
  EXPECT_EQ(form.status(), "Start");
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
  form.Type(0, "7");
  EXPECT_TRUE(form.Commit());
  EXPECT_FALSE(form.focused());
  // Length limits hold for data and typing alike.
  form.Set(1, "abcdef");
  EXPECT_EQ(form.text(1), "abcd");
}

}  // namespace
}  // namespace fedialogs

/*
 * Checks the text of a dialog's fields and keeps that text while it is being edited. The two
 * CheckField overloads first test a field's kind, then add the field's name and then its bound.
 * FieldForm keeps one text for each rule, tracks which field has the focus and whether its last
 * check failed, and shows each refusal through MessageUi. A field is entered with Enter, edited
 * with Type, and checked by Leave or by Commit, which returns false while a refusal stands.
 */
#include "frontend/main/dialogs/field_form.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include <QString>

#include "engine/rules/setting_rules.hpp"
#include "frontend/main/dialogs/number_text.hpp"
#include "platform/qt/shown_numbers.hpp"
#include "platform/text/utf8_text.hpp"

namespace fedialogs {
namespace {

// Rounds half to even before testing the range, so 32767.4 becomes 32767 and fits a 16-bit field,
// while 32767.6 becomes 32768 and does not.
bool fits(double value, double low, double high) {
  const double whole = RoundHalfEven(value);
  return whole >= low && whole <= high;
}

// Fails the build unless kLeastPlotterSize is accepted by the engine and the whole millimetre
// below it is not, so the dialog and the engine cannot disagree about the lower bound.
static_assert(engine::valid_plotter_size(static_cast<float>(kLeastPlotterSize)) &&
                  !engine::valid_plotter_size(static_cast<float>(kLeastPlotterSize) - 1.0f),
              "the least plotter size is the least whole millimetre the engine takes");

}  // namespace

// Checks only the kind of text. A refusal carries a title, a message and sometimes a text to put
// back in the field. Empty text passes only the OrEmpty checks. A reading that the number reader
// flags as doubtful is refused before the switch.
std::optional<Refusal> CheckField(Check check, std::string_view text, const QLocale& locale) {
  if (check == Check::AnyText) return std::nullopt;
  const platform::TypedNumber typed = platform::read_typed_number(text, locale);
  // A text that is a number in one reading and another in the other, or
  // one beyond a double's range, is refused with the reader's reason.
  if (typed.told()) {
    return Refusal{check == Check::PlotterSize ? kPlotterSizeTitle : kInvalidDataTitle, typed.message, std::nullopt};
  }
  const std::optional<double> value = typed.value;
  const Refusal numeric{kInvalidDataTitle, std::string(kNumericValue), std::nullopt};
  switch (check) {
    case Check::AnyText:
      return std::nullopt;
    case Check::Number:
      if (!value) return numeric;
      return std::nullopt;
    case Check::NumberOrEmpty:
      if (!value && !text.empty()) return numeric;
      return std::nullopt;
    case Check::NonNegativeOrEmpty:
      if (!value) return text.empty() ? std::nullopt : std::optional<Refusal>(numeric);
      if (*value < 0.0) return Refusal{kInvalidDataTitle, std::string(kPositiveNumericValue), std::nullopt};
      return std::nullopt;
    case Check::NonNegative:
      if (!value) return numeric;
      if (*value < 0.0) return Refusal{kInvalidDataTitle, std::string(kPositiveNumericValue), std::nullopt};
      return std::nullopt;
    // Accepts a fraction, since fits rounds it (2.5 becomes 2), which NonNegativeWhole16 below
    // does not.
    case Check::Whole16:
      if (!value || !fits(*value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max())) {
        return numeric;
      }
      return std::nullopt;
    // Requires an exact whole number from 0 to 32767, so 3.0 passes and 3.5 is refused.
    case Check::NonNegativeWhole16:
      if (!value || RoundHalfEven(*value) != *value || *value < 0.0 ||
          *value > std::numeric_limits<std::int16_t>::max()) {
        return Refusal{kInvalidDataTitle, std::string(kPositiveWholeNumber), std::nullopt};
      }
      return std::nullopt;
    // Only a size out of range resets the field to kPlotterSizeReset. A fraction keeps the typed
    // text.
    case Check::PlotterSize:
      if (!value) return Refusal{kPlotterSizeTitle, std::string(kPlotterSizeText), std::nullopt};
      if (*value < kLeastPlotterSize || *value > kLargestPlotterSize) {
        return Refusal{kPlotterSizeTitle, std::string(kPlotterSizeText), kPlotterSizeReset};
      }
      // The job keeps whole millimetres: a fraction is not rounded away unseen.
      if (RoundHalfEven(*value) != *value) {
        // With text "120.5" the message offers 120 and 121, written in the dialog's locale.
        return Refusal{kPlotterSizeTitle,
                       std::string(kPlotterSizeWhole) + std::string(text) + " is not a whole number. Type " +
                           FormatNumber(std::floor(*value), locale) + " or " + FormatNumber(std::ceil(*value), locale) +
                           ".",
                       std::nullopt};
      }
      return std::nullopt;
  }
  return std::nullopt;
}

// Runs the field's bound only after the kind check passes and only for non-empty text that parses.
// A refusal from the kind check gets the field's name added when the rule has one.
std::optional<Refusal> CheckField(const FieldRule& rule, std::string_view text, const QLocale& locale) {
  std::optional<Refusal> refusal = CheckField(rule.check, text, locale);
  if (refusal && rule.name.empty()) return refusal;
  if (refusal) {
    // A plain "not numeric" refusal names the locale's decimal sign and shows 12.5 written in that
    // locale, since a wrong decimal sign is a likely cause.
    if (refusal->text == kNumericValue) {
      const std::string sign = locale.decimalPoint().toStdString();
      refusal->text += ": " + rule.name + " takes a number written with the decimal sign \"" + sign + "\" (as in " +
                       FormatNumber(12.5, locale) + ").";
    } else {
      refusal->text += ": " + rule.name + ".";
    }
    return refusal;
  }
  if (!rule.bound || text.empty()) return std::nullopt;
  const std::optional<double> value = ParseNumber(text, locale);
  if (!value) return std::nullopt;
  if (std::optional<std::string> reason = rule.bound(*value, locale)) {
    return Refusal{kInvalidDataTitle, std::move(*reason), std::nullopt};
  }
  return std::nullopt;
}

// Holds one empty text for each rule, so field numbers index both rules_ and texts_.
FieldForm::FieldForm(std::vector<FieldRule> rules, fecore::MessageUi& ui, QLocale locale)
    : rules_(std::move(rules)), texts_(rules_.size()), ui_(ui), locale_(std::move(locale)) {}

// Text that does not parse, an empty one included, counts as 0.
double FieldForm::number(int field) const { return ParseNumber(text(field), locale_).value_or(0.0); }

// Cuts the text to at most max_length bytes with utf8_cut. A limit of 0 means no cut.
void FieldForm::Set(int field, std::string_view text) {
  const std::size_t limit = rule(field).max_length;
  if (limit != 0) text = platform::utf8_cut(text, limit);
  texts_.at(static_cast<std::size_t>(field)) = std::string(text);
}

// Typing clears a standing refusal, so the next Commit checks the field again.
void FieldForm::Type(int field, std::string_view text) {
  Set(field, text);
  refused_ = false;
}

// For example, a limit of 8 with 12 bytes pasted gives "the text pasted takes 12, so its last 4
// bytes were left out."
std::string LeftOutText(std::size_t limit, std::size_t pasted, std::size_t left_out) {
  return "This box keeps at most " + std::to_string(limit) + " bytes (" + std::string(platform::kBytesOfLetters) +
         "): the text pasted takes " + std::to_string(pasted) + ", so its last " + std::to_string(left_out) +
         (left_out == 1 ? " byte was" : " bytes were") + " left out.";
}

void FieldForm::TellLeftOut(int field, std::size_t pasted, std::size_t left_out) {
  ui_.message(LeftOutText(rule(field).max_length, pasted, left_out), kLeftOutTitle, fecore::Icon::Exclamation,
              fecore::Buttons::Ok);
}

// Trims the text on entry and shows the field's prompt as the status.
void FieldForm::Enter(int field) {
  focused_ = field;
  refused_ = false;
  texts_.at(static_cast<std::size_t>(field)) = Trim(text(field));
  status_ = rule(field).prompt;
}

// Returns true with no field focused. On a refusal the field stays focused and refused_ blocks
// Commit.
bool FieldForm::Leave() {
  if (!focused_) return true;
  const int field = *focused_;
  status_.clear();
  std::string& t = texts_.at(static_cast<std::size_t>(field));
  t = Trim(t);
  const std::optional<Refusal> refusal = CheckField(rule(field), t, locale_);
  if (!refusal) {
    focused_.reset();
    refused_ = false;
    return true;
  }
  ui_.message(refusal->text, refusal->title, fecore::Icon::None, fecore::Buttons::Ok);
  if (refusal->reset) t = std::string(*refusal->reset);
  refused_ = true;
  return false;
}

// Keeps the focus on the field but leaves refused_ clear, so Commit runs Leave and checks the
// field again.
void FieldForm::Refuse(int field, std::string_view title, std::string_view text) {
  ui_.message(text, title, fecore::Icon::None, fecore::Buttons::Ok);
  focused_ = field;
  refused_ = false;
}

// A field just refused is not checked again by Commit, so the same message is not shown twice.
bool FieldForm::Commit() {
  if (refused_) return false;
  return Leave();
}

}  // namespace fedialogs

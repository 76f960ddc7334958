#pragma once
// The text fields of a dialog without the widgets: each field's prompt,
// length limit and the check made when the user leaves it; the field that
// has the focus, the status line text, and the refusal that keeps the focus
// in a field. A dialog's commands begin with Commit(): a refused field makes
// the button press do nothing.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QLocale>

#include "frontend/core/application/ui.hpp"

namespace fedialogs {

// Message texts of the field checks.
inline constexpr std::string_view kInvalidDataTitle = "Invalid data";
inline constexpr std::string_view kNumericValue = "Value must be a numeric value";
inline constexpr std::string_view kPositiveNumericValue = "Value must be a positive numeric value";
inline constexpr std::string_view kPositiveWholeNumber = "Value must be a positive whole number";
inline constexpr std::string_view kPlotterSizeTitle = "Error: Invalid data";
inline constexpr std::string_view kPlotterSizeText = "Plotter dimensions must be a numeric value in the range  1 .. 10000";
// The plotter sizes a job keeps, whole millimetres: the engine takes no size
// of 0.01 mm or less.
inline constexpr double kLeastPlotterSize = 1.0;
inline constexpr double kLargestPlotterSize = 10000.0;
inline constexpr std::string_view kPlotterSizeReset = "500";
// Said of a plotter size with a fraction, before the text as typed and the
// whole numbers beside it.
inline constexpr std::string_view kPlotterSizeWhole = "Plotter dimensions are kept in whole millimetres: ";
inline constexpr std::string_view kLeftOutTitle = " Warning ";

// The message of a paste cut to the field's limit: the bytes the field
// keeps, the bytes of the text pasted and how many of them were left out.
[[nodiscard]] std::string LeftOutText(std::size_t limit, std::size_t pasted, std::size_t left_out);

enum class Check {
  AnyText,
  Number,                 // a number; empty refused
  NumberOrEmpty,          // empty, or a number
  NonNegativeOrEmpty,     // empty, or a number not below 0
  NonNegative,            // a number not below 0; empty refused
  Whole16,                // a number whose whole value a 16-bit integer holds
  NonNegativeWhole16,     // a whole number from 0 to 32767
  PlotterSize,            // a whole number from 1 to 10000 (millimetres)
};

// Why a number is refused beyond the field's check (the bound it passes,
// named), or nothing when it is taken.
using Bound = std::function<std::optional<std::string>(double value, const QLocale& locale)>;

struct FieldRule {
  std::string prompt;          // shown on the status line while the field has the focus
  std::size_t max_length = 0;  // bytes of UTF-8 (what the file keeps); 0 for no limit
  Check check = Check::AnyText;
  // How a refusal names the field, with its unit ("Radius (m)"); a field
  // without a name is refused with the check's message alone.
  std::string name = {};
  // Checked on a number the check took; its reason names the field itself.
  Bound bound = {};
};

struct Refusal {
  std::string_view title;
  std::string text;
  std::optional<std::string_view> reset;  // the text the field is set to, if any
};

// Why a (trimmed) field text is refused, or nothing when it is accepted.
[[nodiscard]] std::optional<Refusal> CheckField(Check check, std::string_view text, const QLocale& locale);
// The same for a field of its own: a text that is no number is refused
// naming the field (when it has a name) and the decimal sign numbers are
// written with; a number outside the field's bound is refused with the
// bound's reason.
[[nodiscard]] std::optional<Refusal> CheckField(const FieldRule& rule, std::string_view text, const QLocale& locale);

class FieldForm {
 public:
  FieldForm(std::vector<FieldRule> rules, fecore::MessageUi& ui, QLocale locale);

  [[nodiscard]] int size() const { return static_cast<int>(rules_.size()); }
  [[nodiscard]] const std::string& text(int field) const { return texts_.at(static_cast<std::size_t>(field)); }
  [[nodiscard]] const FieldRule& rule(int field) const { return rules_.at(static_cast<std::size_t>(field)); }
  // The field's text read as a number (0 when it is none).
  [[nodiscard]] double number(int field) const;
  [[nodiscard]] const QLocale& locale() const { return locale_; }

  // Filling a field from data or typing into it: a text beyond the field's
  // length limit is cut to it.
  void Set(int field, std::string_view text);
  // The user typed: as Set, and a refusal shown before no longer stands.
  void Type(int field, std::string_view text);
  // A paste into the field was cut to its limit: the user is told how many
  // of the pasted bytes were left out.
  void TellLeftOut(int field, std::size_t pasted, std::size_t left_out);

  // The field gets the focus: its text trimmed, its prompt on the status line.
  void Enter(int field);
  // The focus leaves the field that has it: the status line cleared, the
  // text trimmed and checked. A refused text gives its message, stays (or is
  // reset) and keeps the focus: the answer is false. True when accepted or
  // when no field has the focus.
  bool Leave();
  // Before a command: the field that has the focus is left. A refusal whose
  // message was just shown blocks the command without a second message.
  bool Commit();
  // A check that weighs more than one field refused this field's text: its
  // message is shown and the field takes the focus (the view puts it there).
  void Refuse(int field, std::string_view title, std::string_view text);
  // The focus goes to a control that is no text field, without a check
  // (used when a dialog is shown again).
  void Unfocus() { focused_.reset(); refused_ = false; }

  [[nodiscard]] std::optional<int> focused() const { return focused_; }
  [[nodiscard]] const std::string& status() const { return status_; }

 private:
  std::vector<FieldRule> rules_;
  std::vector<std::string> texts_;
  fecore::MessageUi& ui_;
  QLocale locale_;
  std::optional<int> focused_;
  bool refused_ = false;
  std::string status_;
};

}  // namespace fedialogs

#pragma once
// Numbers as the user types and reads them in the job dialogs: shown in the
// number format of the user's locale (its digits and decimal sign, no
// thousands separators) in the general format with at most 15 significant
// digits; read in that format and in the ASCII form alike.

#include <optional>
#include <string>
#include <string_view>

#include <QLocale>

namespace fedialogs {

// The text without leading and trailing blanks and tabs.
[[nodiscard]] std::string Trim(std::string_view text);

// The value of a text as the user types numbers into a window
// (platform::read_typed_number); nothing for a refused text.
[[nodiscard]] std::optional<double> ParseNumber(std::string_view text, const QLocale& locale);

// Number text: the general format of `locale`, 15 significant digits,
// trailing zeros dropped, no group separators.
[[nodiscard]] std::string FormatNumber(double value, const QLocale& locale);

// The nearest whole number, halves to the even one.
[[nodiscard]] double RoundHalfEven(double value);

}  // namespace fedialogs

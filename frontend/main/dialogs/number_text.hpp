#pragma once
// Numbers as the user types and reads them in the job dialogs: the decimal
// separator of the user's locale, no thousands separators; shown in the
// general format with at most 15 significant digits.

#include <optional>
#include <string>
#include <string_view>

#include <QLocale>

namespace fedialogs {

// The text without leading and trailing blanks and tabs.
[[nodiscard]] std::string Trim(std::string_view text);

// An optional sign, digits with at most one decimal separator of `locale`
// (".5" and "5." count), an optional exponent, blanks around allowed.
// Nothing else reads as a number: no grouping, no hex, no "inf" or "nan".
[[nodiscard]] std::optional<double> ParseNumber(std::string_view text, const QLocale& locale);

// Number text: the general format of `locale`, 15 significant digits,
// trailing zeros dropped, no group separators.
[[nodiscard]] std::string FormatNumber(double value, const QLocale& locale);

// The nearest whole number, halves to the even one.
[[nodiscard]] double RoundHalfEven(double value);

}  // namespace fedialogs

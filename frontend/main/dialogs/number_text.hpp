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

// An optional sign, digits with at most one decimal sign (".5" and "5."
// count), an optional exponent, blanks around allowed: as `locale` shows
// numbers (its digits, decimal sign, signs and exponent mark), or with
// ASCII digits and a point, which every locale accepts. Nothing else reads
// as a number: no grouping, no hex, no "inf" or "nan".
[[nodiscard]] std::optional<double> ParseNumber(std::string_view text, const QLocale& locale);

// Number text: the general format of `locale`, 15 significant digits,
// trailing zeros dropped, no group separators.
[[nodiscard]] std::string FormatNumber(double value, const QLocale& locale);

// The nearest whole number, halves to the even one.
[[nodiscard]] double RoundHalfEven(double value);

}  // namespace fedialogs

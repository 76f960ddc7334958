#pragma once
// Numbers as a person reads and types them in a window. A window shows a
// number in the user's locale: its digits (Arabic-Indic, Persian, Bengali,
// Burmese ...), its decimal sign, its minus sign with the direction marks
// that keep it beside the digits, and its exponent mark. Qt writes that form
// but cannot read all of it back (a minus or an exponent in Arabic or
// Persian), and a keyboard may type ASCII digits and a point in any locale,
// so every window reads what the user typed through the one reader here.

#include <QLocale>
#include <QStringView>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Why a typed text is not taken as a number.
enum class NumberFault {
  None,
  NotANumber,  // no number at all, or one with a second sign or a misplaced mark
  Grouped,     // written with thousands separators, or readable as two numbers
  OutOfRange,  // a number too large, or too near to zero, for a double
};

// What a typed text reads as: the value, or the fault and a message for the
// user that says why and, for a grouped text, how to type each number it
// may stand for.
struct TypedNumber {
  std::optional<double> value;
  NumberFault fault = NumberFault::None;
  std::string message;  // UTF-8; empty when read

  // A number refused for more than not being one: grouped or out of range,
  // which a window says with this message where it would say nothing, or
  // only that a number is wanted, for any other text.
  [[nodiscard]] bool told() const { return fault == NumberFault::Grouped || fault == NumberFault::OutOfRange; }
};

// The text as the user typed it into a window (blanks and tabs around it
// allowed): an optional sign, digits with at most one decimal sign, an
// optional exponent. Read in the form `locale` shows numbers (its digits,
// decimal sign, signs and exponent mark) and in the ASCII form (ASCII
// digits and a point), which every locale takes; digits of any script are
// read. Never read as a number:
// - a thousands separator: the locale's group mark between one to three
//   digits (not starting with 0) and exactly three (1.000 under German
//   rules, 1,200 under English ones), which the other form reads as a
//   decimal sign, and a text holding both a group mark and a decimal sign
//   (1.000,5), are refused as Grouped with the plain writing of every
//   number the text may mean (1000 or 1,000). So is a single point before
//   three digits wherever the decimal sign is not the point (1.000 under
//   French or Swedish rules too, whose group mark is a blank), and a blank,
//   a no-break space or an apostrophe typed for a group mark (1 000,
//   1'000). 0.175 and 1234.567 are read in the ASCII form under every locale;
// - a second sign (+-5), "inf", "nan", a hexadecimal number;
// - a number beyond the range of a double, or one that would be read as 0
//   although it is not (1e-400): OutOfRange.
[[nodiscard]] TypedNumber read_typed_number(QStringView text, const QLocale& locale);
[[nodiscard]] TypedNumber read_typed_number(std::string_view utf8, const QLocale& locale);

// The number at the start of a text followed by other words ("12.5 m"): the
// longest run of characters that can make up a number is read as above.
// A text that starts with no digit in that run reads as 0; a run that is no
// number, or is grouped or out of range, is refused with its fault.
[[nodiscard]] TypedNumber read_leading_typed_number(std::string_view utf8, const QLocale& locale);

// A number as a window shows it: the general form of `locale` (its digits,
// decimal sign and minus) with at most 15 significant digits, no thousands
// separators, and 0 for a zero of either sign. Read back as the same value.
[[nodiscard]] std::string shown_number(double value, const QLocale& locale);

// A number the program wrote in the ASCII form (ASCII digits, at most one
// point, a leading minus; blanks around it, as a fixed-width field has them,
// are kept) as `locale` shows numbers: its digits, decimal sign and minus,
// the digits and places unchanged ("  -12.340" is "  -12,340" under German
// rules). Any other text (a field of asterisks) is given back as it is.
[[nodiscard]] std::string shown_in_locale(std::string_view ascii, const QLocale& locale);

}  // namespace platform

#pragma once
// Numbers as a person reads and types them in a window. A window shows a
// number in the user's locale: its digits (Arabic-Indic, Persian, Bengali,
// Burmese ...), its decimal sign, its minus sign with the direction marks
// that keep it beside the digits, and its exponent mark. Qt writes that form
// but cannot read all of it back (a minus or an exponent in Arabic or
// Persian), and a keyboard may type ASCII digits in any locale, so a typed
// number is turned into its ASCII form here and read by an ASCII reader.

#include <QLocale>
#include <QStringView>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The ASCII form of a number text as `locale` shows it or a user types it:
// every decimal digit of any script becomes its ASCII digit; the locale's
// decimal sign becomes a point, and a point stays one (so "0.6" is 0.6 in
// every locale, also where the point groups thousands); the locale's minus
// and plus signs and U+2212 become "-" and "+"; its exponent mark becomes
// "e"; direction marks are dropped. Every other character is kept as it is
// (in UTF-8), so that a reader of the ASCII form refuses the text or stops
// there.
[[nodiscard]] std::string ascii_number_text(QStringView text, const QLocale& locale);
// The same for a text in UTF-8.
[[nodiscard]] std::string ascii_number_text(std::string_view utf8, const QLocale& locale);

// The finite value of a number text as `locale` shows it or a user types it
// (blanks around it allowed); nothing for any other text, "inf" and "nan"
// included.
[[nodiscard]] std::optional<double> read_shown_number(QStringView text, const QLocale& locale);

}  // namespace platform

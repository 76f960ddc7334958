/*
 * Converts between doubles and text with std::to_chars and std::from_chars, which ignore
 * LC_NUMERIC, so the point stays a point. fixed_text and scientific_digits let to_chars round at a
 * set precision into a buffer sized for the longest result. shortest_fixed_text rounds by hand on
 * the shortest round-trip digits, optionally those of the float the value came from, which
 * held_as_single can detect. read_number trims blanks and the one plus sign that from_chars
 * refuses, then accepts only text it reads to the end.
 */
#include "platform/text/numbers.hpp"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <system_error>

namespace platform {

std::string fixed_text(double value, int decimals) {
  // Past 1100 decimals every double shows only zeros.
  const int precision = decimals < 0 ? 0 : decimals > 1100 ? 1100 : decimals;
  // 309 integer digits, a sign, a point and the decimals.
  std::string out(320 + static_cast<std::size_t>(precision), '\0');
  const auto [end, ec] =
      std::to_chars(out.data(), out.data() + out.size(), value, std::chars_format::fixed, precision);
  // A failed conversion gives an empty text, not the buffer's zero bytes.
  out.resize(ec == std::errc() ? static_cast<std::size_t>(end - out.data()) : 0);
  return out;
}

std::string shortest_fixed_text(double value, int decimals, bool single) {
  if (decimals < 0) decimals = 0;
  // The shortest text in plain decimal notation: up to 309 integer digits,
  // or a point and up to 340 decimals, and a sign.
  char buf[700];
  const double magnitude = value < 0 ? -value : value;
  // The float cast gives the float's shortest digits: for 0.1f held as a double, the double's
  // shortest text is 0.10000000149011612, the float's is 0.1.
  const auto [end, ec] = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(magnitude),
                                                std::chars_format::fixed)
                                : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed);
  if (ec != std::errc()) return {};
  const std::string_view text(buf, static_cast<std::size_t>(end - buf));
  const std::string sign = value < 0 ? "-" : "";
  if (text.find_first_not_of("0123456789.") != std::string_view::npos) return sign + std::string(text);  // inf, nan
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // The digits kept, then one up when the first digit dropped is 5 or more.
  std::string digits(whole);
  const auto kept = static_cast<std::size_t>(decimals);
  digits += fraction.substr(0, std::min(kept, fraction.size()));
  digits.append(kept - std::min(kept, fraction.size()), '0');
  // Carry: 9.995 with 2 decimals keeps the digits 999 and drops a 5. The nines become 000, a 1
  // goes in front, and 1000 splits as 10.00.
  if (fraction.size() > kept && fraction[kept] >= '5') {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) digits.insert(digits.begin(), '1');
    else ++digits[i - 1];
  }
  const std::size_t integer_digits = digits.size() - kept;
  std::string out = digits.substr(0, integer_digits);
  if (kept > 0) out += '.' + digits.substr(integer_digits);
  // A value that rounds to zero loses its sign: -0.004 with 2 decimals gives 0.00, not -0.00.
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  return (zero ? "" : sign) + out;
}

bool held_as_single(double value) {
  // The range test comes first, as casting a finite double beyond the float range to float is
  // undefined. 0.5 passes; 0.1 fails, as its nearest float differs from it.
  return std::isfinite(value) && std::fabs(value) <= FLT_MAX && static_cast<double>(static_cast<float>(value)) == value;
}

ScientificDigits scientific_digits(double value, int digits) {
  const int precision = digits < 1 ? 0 : digits > 1100 ? 1099 : digits - 1;
  std::string text(32 + static_cast<std::size_t>(precision), '\0');
  const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value < 0 ? -value : value,
                                       std::chars_format::scientific, precision);
  if (ec != std::errc()) return {};
  text.resize(static_cast<std::size_t>(end - text.data()));
  // "d.ddde+XX" (no point when there is one digit), the exponent signed.
  const std::size_t e = text.find('e');
  ScientificDigits out;
  // 1234.5 with 2 digits writes 1.2e+03, giving the digits 12. With 1 digit, 1e+03 has no point,
  // so e is 1 and only the first character is kept.
  out.digits = text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : std::string());
  std::string_view exponent = std::string_view(text).substr(e + 1);
  const bool negative = exponent.front() == '-';
  exponent.remove_prefix(1);
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), out.exponent);
  if (negative) out.exponent = -out.exponent;
  return out;
}

std::optional<double> read_number(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // A second plus, as in ++1, is refused; from_chars itself takes a minus but no plus.
  if (text.empty() || text.front() == '+') return std::nullopt;
  double value = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing text fails: 1.5x reads 1.5 but leaves the x, so nothing is returned.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace platform

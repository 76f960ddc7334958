/*
 * Turns doubles into text and back with std::to_chars and std::from_chars, which ignore the
 * locale. fixed_text gives a set count of decimals, scientific_digits gives significant digits
 * with the exponent kept apart, and read_number accepts a field only when it holds a single
 * number.
 */
#include "platform/numbers.hpp"

#include <charconv>
#include <system_error>

namespace platform {

std::string fixed_text(double value, int decimals) {
  // Past 1100 decimals every double shows only zeros.
  const int precision = decimals < 0 ? 0 : decimals > 1100 ? 1100 : decimals;
  // 309 integer digits, a sign, a point and the decimals.
  std::string out(320 + static_cast<std::size_t>(precision), '\0');
  const auto [end, ec] =
      std::to_chars(out.data(), out.data() + out.size(), value, std::chars_format::fixed, precision);
  // A failed conversion gives an empty string, not partial text.
  out.resize(ec == std::errc() ? static_cast<std::size_t>(end - out.data()) : 0);
  return out;
}

ScientificDigits scientific_digits(double value, int digits) {
  // digits counts significant digits, so the precision after the point is one less; 3 digits of
  // 1234.5 give "1.23e+03", hence digits "123" and exponent 3.
  const int precision = digits < 1 ? 0 : digits > 1100 ? 1099 : digits - 1;
  std::string text(32 + static_cast<std::size_t>(precision), '\0');
  // The sign is dropped: only the magnitude's digits are given.
  const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value < 0 ? -value : value,
                                       std::chars_format::scientific, precision);
  if (ec != std::errc()) return {};
  text.resize(static_cast<std::size_t>(end - text.data()));
  // "d.ddde+XX" (no point when there is one digit), the exponent signed.
  const std::size_t e = text.find('e');
  ScientificDigits out;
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
  // After one '+' is taken off, a second one (as in "++5") is refused; from_chars itself takes no
  // '+' sign.
  if (text.empty() || text.front() == '+') return std::nullopt;
  double value = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text left after the number, as in "1.5x", makes the whole field unreadable.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace platform

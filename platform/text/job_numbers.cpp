#include "platform/text/job_numbers.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text/utf8_text.hpp"

namespace platform {

namespace {

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }
bool is_sign(char ch) { return ch == '+' || ch == '-'; }

// Beyond this an exponent cannot change what is said of its number.
constexpr long kExponentBound = 100000;

// The first code point of each run of ten decimal digits of another script
// that a keyboard or a copied text may bring: Arabic-Indic, Extended
// Arabic-Indic, NKo, the Indic scripts, Thai, Lao, Tibetan, Myanmar, Khmer,
// Mongolian and the full-width digits.
constexpr char32_t kOtherZeros[] = {0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6,
                                    0x0C66, 0x0CE6, 0x0D66, 0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090,
                                    0x17E0, 0x1810, 0xFF10};

bool other_digit_at(std::string_view text, std::size_t i) {
  if (static_cast<unsigned char>(text[i]) < 0x80) return false;
  const std::size_t length = utf8_sequence_length(text, i);
  if (length == 0) return false;
  const char32_t cp = utf8_code_point(text, i, length);
  return std::any_of(std::begin(kOtherZeros), std::end(kOtherZeros),
                     [&](char32_t zero) { return cp >= zero && cp <= zero + 9; });
}

// A character that may not stand against the digits of a number: it would
// be read as nothing ("1_5" as 15) or is no character a person types.
bool is_glue(char ch) {
  const auto u = static_cast<unsigned char>(ch);
  return ch == '_' || (u < 0x20 && ch != '\t') || u == 0x7F;
}

// The value of `digits` with the decimal point after the first `point` of
// them (zeros filling in where the point lies beyond them), worked out digit
// by digit exactly as the number written out in full is, so that "1.55E1"
// gives the very value of "15.5" and "1E-05" that of "0.00001".
template <typename Real>
Real written_out(std::string_view digits, long point) {
  const long n = static_cast<long>(digits.size());
  const auto digit = [&](long i) { return static_cast<Real>(i < 0 || i >= n ? 0 : digits[static_cast<std::size_t>(i)] - '0'); };
  Real value = 0;
  for (long i = 0; i < point; ++i) value = static_cast<Real>(10) * value + digit(i);
  Real scale = 10;
  for (long i = std::max(point, -kExponentBound - 1); i < n; ++i) {
    value += digit(i) / scale;
    scale *= static_cast<Real>(10);
  }
  return value;
}

// The value, or why it is not taken: a value that no Real holds, or one that
// would come out as 0 or below the normal numbers though its digits are not
// all 0.
template <typename Real>
NumberFault value_of(std::string_view digits, long point, double& out) {
  const Real value = written_out<Real>(digits, point);
  out = static_cast<double>(value);
  if (digits.find_first_not_of('0') == std::string_view::npos) return NumberFault::None;
  if (!std::isfinite(value)) return NumberFault::TooLarge;
  if (std::fabs(value) < std::numeric_limits<Real>::min()) return NumberFault::TooSmall;
  return NumberFault::None;
}

std::string_view trim_blanks_and_tabs(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (x != b[i]) return false;
  }
  return true;
}

}  // namespace

ScannedNumber scan_job_number(std::string_view text, NumberPrecision precision, Grouping grouping) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  const auto refused = [&](NumberFault fault) { return ScannedNumber{std::max<std::size_t>(i, 1), 0.0, fault}; };
  bool negative = false;
  bool leading_sign = false;
  if (i < n && is_sign(text[i])) {
    negative = text[i] == '-';
    leading_sign = true;
    ++i;
  }
  std::string digits;
  long int_digits = 0;
  // The integer part, in groups of thousands where they may be.
  std::size_t group = 0;
  bool grouped = false;
  bool bad_group = false;
  bool comma = false;
  while (i < n) {
    const char ch = text[i];
    if (is_digit(ch)) {
      digits += ch;
      ++int_digits;
      ++group;
      ++i;
    } else if (grouping == Grouping::Thousands && (ch == ',' || ch == ' ') && !digits.empty() && i + 1 < n &&
               is_digit(text[i + 1])) {
      if (grouped ? group != 3 : group > 3) bad_group = true;
      grouped = true;
      comma = comma || ch == ',';
      group = 0;
      ++i;
    } else {
      break;
    }
  }
  if (grouped && group != 3) bad_group = true;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && is_digit(text[i])) digits += text[i++];
  }
  if (digits.empty()) {
    if (i == 0) return ScannedNumber{0, 0.0, NumberFault::NotANumber};
    return refused(NumberFault::NotANumber);  // a sign or a point alone
  }
  if (bad_group) return refused(comma ? NumberFault::CommaNotThousands : NumberFault::NotANumber);

  // An exponent: E, an optional sign and digits.
  long exponent = 0;
  bool has_exponent = false;
  const auto exponent_digits_at = [&](std::size_t k) -> std::size_t {
    std::size_t d = k + 1;
    if (d < n && is_sign(text[d])) ++d;
    return d < n && is_digit(text[d]) ? d : 0;
  };
  if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    if (const std::size_t d = exponent_digits_at(i); d != 0) {
      if (text[i] == 'D' || text[i] == 'd') {
        ++i;
        return refused(NumberFault::ExponentNotE);
      }
      const bool minus = text[d - 1] == '-';
      std::size_t k = d;
      for (; k < n && is_digit(text[k]); ++k) exponent = std::min(10 * exponent + (text[k] - '0'), kExponentBound);
      if (minus) exponent = -exponent;
      has_exponent = true;
      i = k;
    } else if (text[i] == 'E' || text[i] == 'e') {
      ++i;
      return refused(NumberFault::NotANumber);  // an exponent cut short: "1e", "1e+"
    }
  }
  // A sign after the digits (not after an exponent) makes the number negative.
  if (!has_exponent && i < n && is_sign(text[i])) {
    if (leading_sign) {
      ++i;
      return refused(NumberFault::NotANumber);
    }
    negative = text[i] == '-';
    ++i;
  }
  // What stands against the number may not be read as part of another.
  if (i < n) {
    const char ch = text[i];
    const bool more_number = is_digit(ch) || ch == '.' || is_sign(ch) || is_glue(ch) || other_digit_at(text, i) ||
                             (has_exponent && (ch == 'E' || ch == 'e' || ch == 'D' || ch == 'd'));
    if (more_number) {
      ++i;
      return refused(NumberFault::NotANumber);
    }
  }
  ScannedNumber scanned;
  scanned.length = i;
  const long point = int_digits + exponent;
  scanned.fault = precision == NumberPrecision::Single ? value_of<float>(digits, point, scanned.value)
                                                       : value_of<double>(digits, point, scanned.value);
  if (scanned.fault != NumberFault::None) {
    scanned.value = 0.0;
    return scanned;
  }
  if (negative) scanned.value = -scanned.value;
  return scanned;
}

ScannedNumber read_job_number(std::string_view word, NumberPrecision precision, Grouping grouping) {
  const std::string_view text = trim_blanks_and_tabs(word);
  ScannedNumber scanned = scan_job_number(text, precision, grouping);
  if (scanned.fault == NumberFault::None && scanned.length != text.size()) {
    scanned.fault = NumberFault::NotANumber;
    scanned.value = 0.0;
  }
  if (text.empty()) scanned.fault = NumberFault::NotANumber;
  return scanned;
}

bool is_false_number_word(std::string_view word) {
  std::string_view text = trim_blanks_and_tabs(word);
  if (text.empty()) return false;
  if (text.find_first_not_of("+-.") == std::string_view::npos) return true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (other_digit_at(text, i)) return true;
  }
  if (is_sign(text.front())) text.remove_prefix(1);
  return equals_ignoring_case(text, "INF") || equals_ignoring_case(text, "INFINITY") ||
         equals_ignoring_case(text, "NAN");
}

std::string number_refusal_reason(std::string_view word, NumberFault fault, NumberPrecision precision) {
  const std::string shown(word);
  const bool single = precision == NumberPrecision::Single;
  switch (fault) {
    case NumberFault::TooLarge:
      return shown + " IS TOO LARGE FOR A NUMBER (AT MOST " + (single ? "3.4E38" : "1.7E308") + ")";
    case NumberFault::TooSmall:
      return shown + " IS TOO SMALL FOR A NUMBER (0, OR AT LEAST " + (single ? "1.2E-38" : "2.3E-308") + ")";
    case NumberFault::ExponentNotE:
      return shown + " IS NOT A NUMBER: WRITE AN EXPONENT WITH E";
    case NumberFault::CommaNotThousands:
      return shown + " IS NOT A NUMBER: A COMMA ONLY GROUPS THOUSANDS, THE DECIMAL SIGN IS A POINT";
    case NumberFault::None:
    case NumberFault::NotANumber:
      break;
  }
  return shown + " IS NOT A NUMBER";
}

bool start_coordinate_fits(double metres) { return std::isfinite(metres) && std::fabs(metres) < kLargestStartCoordinate; }

bool start_bearing_fits(double degrees) { return std::isfinite(degrees) && std::fabs(degrees) <= kLargestStartBearing; }

}  // namespace platform

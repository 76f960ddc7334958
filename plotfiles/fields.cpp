#include "plotfiles/fields.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/text/numbers.hpp"
#include "platform/text/utf8_text.hpp"

namespace plotfiles {

std::string blanks(int n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

static std::string stars(int w) { return w > 0 ? std::string(static_cast<size_t>(w), '*') : std::string(); }

static std::string right_justify(const std::string& body, int w) {
  if (w <= 0) return {};
  if (body.size() > static_cast<size_t>(w)) return stars(w);
  return blanks(w - static_cast<int>(body.size())) + body;
}

std::string format_i(std::int64_t value, int w, int m) {
  // Magnitude as unsigned so that the smallest 64-bit value has a magnitude too.
  const std::uint64_t mag = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits = (m == 0 && mag == 0) ? std::string() : std::to_string(mag);
  if (m > 0 && digits.size() < static_cast<size_t>(m)) digits.insert(0, static_cast<size_t>(m) - digits.size(), '0');
  if (value < 0) digits.insert(0, 1, '-');
  return right_justify(digits, w);
}

// The digits of |value| x 10^d rounded to an integer, halves away from zero.
static std::string rounded_digits(double mag, int d) {
  // Up to four decimals the scaled value is exact in long double (a 53-bit
  // mantissa times 5^4 fits in 64 bits), so the half is seen exactly.
  static constexpr long double kPow10[] = {1.0L, 10.0L, 100.0L, 1000.0L, 10000.0L};
  if (d <= 4 && mag < 1e15) {
    const long double scaled = static_cast<long double>(mag) * kPow10[d];
    const long double whole = floorl(scaled);
    const auto n = static_cast<std::uint64_t>(whole) + (scaled - whole >= 0.5L ? 1u : 0u);
    return std::to_string(n);
  }
  // Otherwise the exact decimal digits well past the d-th decimal: a tie
  // (exactly half) shows as "5" followed by zeros, which rounds up. A double
  // that is not a tie lies far enough from one to show within 30 extra digits.
  const std::string s = platform::fixed_text(mag, d + 30);
  if (s.empty()) return {};
  const size_t point = s.find('.');
  std::string kept = s.substr(0, point) + s.substr(point + 1, static_cast<size_t>(d));
  if (s[point + 1 + static_cast<size_t>(d)] >= '5') {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
    if (i >= 0) ++kept[static_cast<size_t>(i)];
    else kept.insert(0, 1, '1');
  }
  return kept;
}

std::string format_f(double value, int w, int d) {
  if (w <= 0) return {};
  if (d < 0) d = 0;
  if (!std::isfinite(value) || d > 60) return stars(w);
  const bool negative = std::signbit(value);
  const double mag = std::fabs(value);
  if (mag >= 1e300) return stars(w);

  const std::string kept = rounded_digits(mag, d);  // integer digits and d decimals
  if (kept.empty()) return stars(w);
  const auto decimals = static_cast<size_t>(d);
  // Zeros in front when the value has fewer digits than decimals + 1.
  const size_t pad = kept.size() < decimals + 1 ? decimals + 1 - kept.size() : 0;
  const size_t int_len = pad + kept.size() - decimals;
  const bool is_zero = kept.find_first_not_of('0') == std::string::npos;

  // As in Fortran, the leading zero of a value below one goes when it alone
  // keeps the number out of its field.
  const bool sign = negative && !is_zero;
  const size_t full = (sign ? 1u : 0u) + int_len + 1 + decimals;
  const bool below_one = int_len == 1 && (pad > 0 || kept[0] == '0');
  const bool drop_zero = full == static_cast<size_t>(w) + 1 && below_one && d > 0;
  const size_t body = full - (drop_zero ? 1u : 0u);
  if (body > static_cast<size_t>(w)) return stars(w);

  // The field built in place: blanks, sign, integer digits, point, decimals.
  std::string out(static_cast<size_t>(w) - body, ' ');
  out.reserve(static_cast<size_t>(w));
  if (sign) out.push_back('-');
  // The digits as they would stand with the zeros in front: `pad` zeros, then `kept`.
  const auto digit = [&](size_t i) { return i < pad ? '0' : kept[i - pad]; };
  for (size_t i = drop_zero ? 1u : 0u; i < int_len; ++i) out.push_back(digit(i));
  out.push_back('.');
  for (size_t i = int_len; i < int_len + decimals; ++i) out.push_back(digit(i));
  return out;
}

std::string format_i_wide(std::int64_t value, int w, int m) {
  const std::string out = format_i(value, w, m);
  if (w > 0 && out.front() != '*') return out;
  // 20 digits and a sign hold every 64-bit value.
  std::string all = format_i(value, m > 21 ? m + 1 : 21, m);
  all.erase(0, all.find_first_not_of(' '));
  return all;
}

std::string format_f_wide(double value, int w, int d) {
  if (!std::isfinite(value)) value = 0.0;
  if (std::fabs(value) >= 1e300) value = std::copysign(9.0e299, value);
  if (d < 0) d = 0;
  if (d > 60) d = 60;
  std::string out = format_f(value, w, d);
  if (w > 0 && !out.empty() && out.front() != '*') return out;
  // The digits alone need at most 310 characters, plus sign, point and decimals.
  out = format_f(value, 380, d);
  out.erase(0, out.find_first_not_of(' '));
  return out;
}

std::string format_f_apart(double value, int w, int d) {
  const std::string out = format_f(value, w, d);
  if (w <= 0 || out.front() != '*' || !std::isfinite(value)) return out;
  return ' ' + format_f_wide(value, w, d);
}

std::string format_i_apart(std::int64_t value, int w) {
  const std::string out = format_i(value, w);
  if (w <= 0 || out.front() != '*') return out;
  return ' ' + format_i_wide(value, w);
}

std::string format_nint(double value, int w) {
  if (!std::isfinite(value) || std::fabs(value) >= 9.0e18) return stars(w);
  return format_i(std::llround(value), w);
}

std::string format_d(double value, int w, int d) {
  if (w <= 0) return {};
  if (d < 1 || d > 60 || !std::isfinite(value)) return stars(w);
  const bool negative = std::signbit(value) && value != 0.0;
  const double mag = std::fabs(value);

  std::string digits(static_cast<size_t>(d), '0');
  int exponent = 0;
  if (mag != 0.0) {
    // The exact leading digits well past the d-th, so that a tie rounds away
    // from zero as in format_f.
    const platform::ScientificDigits scientific = platform::scientific_digits(mag, d + 31);
    if (scientific.digits.empty()) return stars(w);
    const std::string& all = scientific.digits;
    exponent = scientific.exponent + 1;
    digits = all.substr(0, static_cast<size_t>(d));
    if (all[static_cast<size_t>(d)] >= '5') {
      int i = d - 1;
      while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
      if (i >= 0) {
        ++digits[static_cast<size_t>(i)];
      } else {
        digits.insert(0, 1, '1');
        digits.pop_back();
        ++exponent;
      }
    }
  }
  std::string exp_text;
  const int mag_exp = exponent < 0 ? -exponent : exponent;
  if (mag_exp <= 99) exp_text = std::string("D") + (exponent < 0 ? '-' : '+') + format_i(mag_exp, 2, 2);
  else if (mag_exp <= 999) exp_text = std::string(1, exponent < 0 ? '-' : '+') + format_i(mag_exp, 3);
  else return stars(w);

  std::string body = std::string(negative ? "-" : "") + "0." + digits + exp_text;
  if (body.size() == static_cast<size_t>(w) + 1) body.erase(negative ? 1 : 0, 1);
  return right_justify(body, w);
}

std::string format_a(std::string_view text, int w) {
  if (w <= 0) return {};
  return platform::utf8_field(text, static_cast<size_t>(w));
}

std::string_view column_field(std::string_view record, int col, int w) {
  if (col < 1 || w <= 0) return {};
  const size_t start = static_cast<size_t>(col - 1);
  if (start >= record.size()) return {};
  return record.substr(start, static_cast<size_t>(w));
}

namespace {

struct Parsed {
  bool negative = false;
  std::string mantissa;  // digits only
  long decimals = -1;    // digits after the point; -1 when there is no point
  long exponent = 0;
  bool has_digit = false;
};

// Splits a field into sign, digits, point and exponent; blanks are ignored.
std::optional<Parsed> parse_number(std::string_view field) {
  Parsed p;
  size_t i = 0;
  auto skip_blanks = [&] { while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i; };
  skip_blanks();
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
    p.negative = field[i] == '-';
    ++i;
  }
  bool in_fraction = false;
  for (; i < field.size(); ++i) {
    const char c = field[i];
    if (c == ' ' || c == '\t') continue;
    if (c >= '0' && c <= '9') {
      p.has_digit = true;
      if (!(p.mantissa.empty() && c == '0')) p.mantissa.push_back(c);  // leading zeros carry nothing
      else if (in_fraction) p.mantissa.push_back(c);
      if (in_fraction) ++p.decimals;
      if (p.mantissa.size() > 800) return std::nullopt;
    } else if (c == '.') {
      if (in_fraction) return std::nullopt;
      in_fraction = true;
      p.decimals = 0;
    } else {
      break;
    }
  }
  if (i < field.size()) {
    // An exponent: E or D with an optional sign, or a sign alone.
    char c = field[i];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      ++i;
      skip_blanks();
      if (i < field.size()) c = field[i];
      else return std::nullopt;
    }
    bool exp_negative = false;
    if (c == '+' || c == '-') {
      exp_negative = c == '-';
      ++i;
    }
    bool any = false;
    long e = 0;
    for (; i < field.size(); ++i) {
      const char ch = field[i];
      if (ch == ' ' || ch == '\t') continue;
      if (ch < '0' || ch > '9') return std::nullopt;
      any = true;
      if (e < 100000) e = e * 10 + (ch - '0');
    }
    if (!any) return std::nullopt;
    p.exponent = exp_negative ? -e : e;
  }
  return p;
}

}  // namespace

std::optional<double> read_f(std::string_view field, int d) {
  const auto p = parse_number(field);
  if (!p) return std::nullopt;
  if (!p->has_digit) {
    // A blank field is zero; a lone sign or point is not a number.
    if (field.find_first_not_of(" \t") == std::string_view::npos) return 0.0;
    return std::nullopt;
  }
  if (p->mantissa.empty()) return p->negative ? -0.0 : 0.0;
  const long scale = p->decimals >= 0 ? p->decimals : static_cast<long>(d < 0 ? 0 : d);
  const std::string text = p->mantissa + "e" + std::to_string(p->exponent - scale);
  double value = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  if (res.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  return p->negative ? -value : value;
}

std::optional<std::int64_t> read_i(std::string_view field) {
  std::string digits;
  bool negative = false;
  bool seen_sign = false;
  for (const char c : field) {
    if (c == ' ' || c == '\t') continue;
    if ((c == '+' || c == '-') && !seen_sign && digits.empty()) {
      seen_sign = true;
      negative = c == '-';
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    digits.push_back(c);
  }
  if (digits.empty()) {
    if (seen_sign) return std::nullopt;
    return 0;  // a blank field is zero
  }
  std::uint64_t mag = 0;
  const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), mag);
  if (res.ec != std::errc()) return std::nullopt;
  const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
  if (mag > limit) return std::nullopt;
  return negative ? static_cast<std::int64_t>(0 - mag) : static_cast<std::int64_t>(mag);
}

Line& Line::apart(const std::string& field) {
  const bool after_number = !text_.empty() && ((text_.back() >= '0' && text_.back() <= '9') || text_.back() == '.');
  if (after_number && !field.empty() && field.front() != ' ') text_ += ' ';
  text_ += field;
  return *this;
}

Line& Line::tab_to(int col) {
  if (col >= 1 && text_.size() < static_cast<size_t>(col - 1)) text_.resize(static_cast<size_t>(col - 1), ' ');
  return *this;
}

}  // namespace plotfiles

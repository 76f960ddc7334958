#include "plotfiles/fields.hpp"

#include <algorithm>
#include <bit>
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

// |value| x 10^d rounded to an integer, halves away from zero, for d up to
// 4 and |value| below 1e15. The value is scaled exactly in integers: with
// the double as m x 2^e (m below 2^53), |value| x 10^d is m x 5^d x 2^(e + d),
// and m x 5^4 still fits in 63 bits. So the half is seen exactly.
static std::uint64_t scaled_rounded(double mag, int d) {
  static constexpr std::uint64_t kPow5[] = {1, 5, 25, 125, 625};
  const auto bits = std::bit_cast<std::uint64_t>(mag);
  const auto biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t m = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
  const int shift = (biased == 0 ? -1074 : biased - 1075) + d;
  const std::uint64_t q = m * kPow5[d];
  if (shift >= 0) return q << shift;  // below 1e19: mag < 1e15
  if (shift <= -64) return 0;          // below a half: q < 2^63
  const int s = -shift;
  const std::uint64_t n = q >> s;
  return (q & ((std::uint64_t{1} << s) - 1)) >= std::uint64_t{1} << (s - 1) ? n + 1 : n;
}

// The digits of |value| x 10^d rounded to an integer, halves away from zero,
// for any d and |value|: the exact decimal digits well past the d-th
// decimal, where a tie (exactly half) shows as "5" followed by zeros, which
// rounds up. A double that is not a tie lies far enough from one to show
// within 30 extra digits. Empty when they cannot be had.
static std::string exact_rounded_digits(double mag, int d) {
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

namespace {

// What becomes of a value too wide for its field.
enum class Overflow {
  Stars,  // w asterisks
  Whole,  // every digit, the field widened
  Apart,  // every digit after a blank
};

// Appends Fw.d of `value` (0 <= d <= 60) to `out`. False, with nothing
// appended, for a value that is not a finite number below 1e300 in
// magnitude or whose digits cannot be had.
bool append_f(std::string& out, double value, int w, int d, Overflow overflow) {
  if (!std::isfinite(value) || d < 0 || d > 60) return false;
  const bool negative = std::signbit(value);
  const double mag = std::fabs(value);
  if (mag >= 1e300) return false;

  // The number without its sign, at least one integer digit, the point and
  // d decimals, written to the end of `text` (at most 310 + 1 + 60 + 1
  // characters); `p` is where it begins.
  char text[400];
  char* const end = text + sizeof text;
  char* p = end;
  bool is_zero = false;
  bool below_one = false;
  if (d <= 4 && mag < 1e15) {
    static constexpr std::uint64_t kPow10[] = {1, 10, 100, 1000, 10000};
    std::uint64_t n = scaled_rounded(mag, d);
    is_zero = n == 0;
    below_one = n < kPow10[d];
    if (d == 0) *--p = '.';
    for (int i = 1;; ++i) {
      *--p = static_cast<char>('0' + n % 10);
      n /= 10;
      if (i == d) *--p = '.';
      if (n == 0 && i > d) break;
    }
  } else {
    std::string kept = exact_rounded_digits(mag, d);
    if (kept.empty()) return false;
    // Zeros in front when the value has fewer digits than d + 1.
    const auto decimals = static_cast<size_t>(d);
    if (kept.size() < decimals + 1) kept.insert(0, decimals + 1 - kept.size(), '0');
    is_zero = kept.find_first_not_of('0') == std::string::npos;
    below_one = kept.size() == decimals + 1 && kept[0] == '0';
    p = end - decimals;
    std::copy(kept.end() - static_cast<std::ptrdiff_t>(decimals), kept.end(), p);
    *--p = '.';
    p -= kept.size() - decimals;
    std::copy(kept.begin(), kept.end() - static_cast<std::ptrdiff_t>(decimals), p);
  }

  // As in Fortran, the leading zero of a value below one goes when it alone
  // keeps the number out of its field.
  const bool sign = negative && !is_zero;
  auto body = static_cast<size_t>(end - p) + (sign ? 1u : 0u);
  if (w > 0 && body == static_cast<size_t>(w) + 1 && below_one && d > 0) {
    ++p;
    --body;
  }
  if (sign) *--p = '-';
  if (w > 0 && body <= static_cast<size_t>(w)) {
    out.append(static_cast<size_t>(w) - body, ' ');
  } else if (overflow == Overflow::Stars) {
    if (w > 0) out.append(static_cast<size_t>(w), '*');
    return true;
  } else if (overflow == Overflow::Apart) {
    out.push_back(' ');
  }
  out.append(p, body);
  return true;
}

}  // namespace

std::string format_f(double value, int w, int d) {
  if (w <= 0) return {};
  if (d < 0) d = 0;
  std::string out;
  if (!append_f(out, value, w, d, Overflow::Stars)) return stars(w);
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
  std::string out;
  if (!append_f(out, value, w, d, Overflow::Whole)) return stars(380);
  return out;
}

std::string format_f_apart(double value, int w, int d) {
  if (w <= 0) return {};
  if (!std::isfinite(value)) return stars(w);
  std::string out;
  if (append_f(out, value, w, std::max(d, 0), Overflow::Apart)) return out;
  // Past the decimals or the magnitude that Fw.d writes: the wide form's.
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

bool Line::after_number() const {
  return !text_.empty() && ((text_.back() >= '0' && text_.back() <= '9') || text_.back() == '.');
}

void Line::keep_apart(std::size_t start, bool after_number) {
  if (after_number && text_.size() > start && text_[start] != ' ') text_.insert(start, 1, ' ');
}

Line& Line::f(double value, int w, int d) {
  if (w > 0 && !append_f(text_, value, w, std::max(d, 0), Overflow::Stars)) text_.append(static_cast<size_t>(w), '*');
  return *this;
}

Line& Line::fa(double value, int w, int d) {
  const std::size_t start = text_.size();
  const bool number_before = after_number();
  if (w <= 0) return *this;
  if (!std::isfinite(value)) text_.append(static_cast<size_t>(w), '*');
  else if (!append_f(text_, value, w, std::max(d, 0), Overflow::Apart)) text_ += ' ' + format_f_wide(value, w, d);
  keep_apart(start, number_before);
  return *this;
}

Line& Line::ia(std::int64_t value, int w) {
  const std::size_t start = text_.size();
  const bool number_before = after_number();
  text_ += format_i_apart(value, w);
  keep_apart(start, number_before);
  return *this;
}

Line& Line::tab_to(int col) {
  if (col >= 1 && text_.size() < static_cast<size_t>(col - 1)) text_.resize(static_cast<size_t>(col - 1), ' ');
  return *this;
}

}  // namespace plotfiles

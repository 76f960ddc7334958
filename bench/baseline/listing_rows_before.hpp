#pragma once
// The baseline of the listing benchmark: the result-table row of the listing
// as the engine wrote it before numbers too wide for their fields were
// written whole (the field formatter's Fw.d and the row layout of that time,
// copied unchanged but for their namespace). Nothing but bench/ uses it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mechanics/result_listing.hpp"
#include "platform/text/numbers.hpp"

namespace bench::baseline {

inline std::string blanks(int n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

inline std::string stars(int w) { return w > 0 ? std::string(static_cast<size_t>(w), '*') : std::string(); }

// The digits of |value| x 10^d rounded to an integer, halves away from zero.
inline std::string rounded_digits(double mag, int d) {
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

inline std::string format_f(double value, int w, int d) {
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

class Line {
 public:
  Line& f(double value, int w, int d) { text_ += format_f(value, w, d); return *this; }
  Line& a(std::string_view text) { text_ += text; return *this; }
  Line& x(int n) { text_ += blanks(n); return *this; }
  [[nodiscard]] const std::string& str() const& { return text_; }
  [[nodiscard]] std::string str() && { return std::move(text_); }

 private:
  std::string text_;
};

inline void add_pair(Line& line, const engine::Offtrack& p) { line.f(p.offset, 6, 2).f(p.distance, 7, 2).x(1); }

inline std::vector<std::string> result_row_records(const engine::ResultRow& row) {
  constexpr int kSecondLineIndent = 29;
  constexpr int kUnitsOnFirstLine = 7;
  const int n = std::clamp(row.NUNITS, 0, engine::kMaxUnits);
  Line first;
  first.x(1).f(row.position, 5, 1).a(std::string_view(&row.mark1, 1)).a(std::string_view(&row.mark2, 1));
  first.f(row.steering_degrees, 7, 3).x(1);
  add_pair(first, row.pairs[0]);
  for (int j = 1; j <= std::min(n, kUnitsOnFirstLine); ++j) add_pair(first, row.pairs[static_cast<std::size_t>(j)]);
  std::vector<std::string> out{first.str()};
  if (n > kUnitsOnFirstLine) {
    Line second;
    second.x(kSecondLineIndent);
    for (int j = kUnitsOnFirstLine + 1; j <= n; ++j) add_pair(second, row.pairs[static_cast<std::size_t>(j)]);
    out.push_back(second.str());
  }
  return out;
}

}  // namespace bench::baseline

#include "engine/records.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/files/paths.hpp"
#include "platform/text/utf8_text.hpp"

namespace engine {

namespace {

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }
bool is_exponent_letter(char ch) { return ch == 'E' || ch == 'e' || ch == 'D' || ch == 'd'; }

// The longest part of a refused word that a message shows.
constexpr std::size_t kShownWordBytes = 40;
// Beyond this an exponent cannot change what is said of its number.
constexpr long kExponentBound = 100000;

// When an exponent begins at column `c` of `text` (its letter there, then an
// optional sign and a digit, all within column `end`): the column of its
// first digit. 0 when none begins there.
int exponent_digits_at(std::string_view text, int c, int end) {
  int k = c + 1;
  if (k <= end && (text[static_cast<size_t>(k - 1)] == '+' || text[static_cast<size_t>(k - 1)] == '-')) ++k;
  return k <= end && is_digit(text[static_cast<size_t>(k - 1)]) ? k : 0;
}

// The exponent whose digits begin at column `k`: its value (bounded) and the
// column after its last digit.
std::pair<long, int> exponent_at(std::string_view text, int k, int end) {
  const bool negative = text[static_cast<size_t>(k - 2)] == '-';
  long exponent = 0;
  for (; k <= end && is_digit(text[static_cast<size_t>(k - 1)]); ++k)
    exponent = std::min(10 * exponent + (text[static_cast<size_t>(k - 1)] - '0'), kExponentBound);
  return {negative ? -exponent : exponent, k};
}

// The word around column `c` (within columns `first` to `end`), as a message shows it.
std::string word_at(std::string_view text, int c, int first, int end) {
  const auto separates = [&](int k) { return text[static_cast<size_t>(k - 1)] == ' ' || text[static_cast<size_t>(k - 1)] == '\t'; };
  int from = c;
  while (from > first && !separates(from - 1)) --from;
  int to = c;
  while (to < end && !separates(to + 1)) ++to;
  const std::string_view word = text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1));
  return platform::control_to_blank(platform::utf8_cut(word, kShownWordBytes));
}

// The value of `digits` with the decimal point after the first `point` of
// them (zeros filling in where the point lies beyond them), worked out digit
// by digit exactly as the number written out in full is, so that "1.55E1"
// gives the very value of "15.5" and "1E-05" that of "0.00001".
template <typename Real>
Real written_out(std::string_view digits, long point) {
  const long n = static_cast<long>(digits.size());
  const auto digit = [&](long i) { return static_cast<Real>(i < 0 || i >= n ? 0 : digits[static_cast<size_t>(i)] - '0'); };
  Real value = 0;
  for (long i = 0; i < point; ++i) value = static_cast<Real>(10) * value + digit(i);
  Real scale = 10;
  for (long i = point; i < n; ++i) {
    value += digit(i) / scale;
    scale *= static_cast<Real>(10);
  }
  return value;
}

// The value of a number with an exponent, or why it is not taken: a value
// that no Real holds, or one that would come out as 0 or below the normal
// numbers though its digits are not all 0.
template <typename Real>
std::optional<NumberFault> exponent_value(std::string_view digits, long int_digits, long exponent, Real& value) {
  value = written_out<Real>(digits, int_digits + exponent);
  if (digits.find_first_not_of('0') == std::string_view::npos) return std::nullopt;
  if (!std::isfinite(value)) return NumberFault::TooLarge;
  if (std::fabs(value) < std::numeric_limits<Real>::min()) return NumberFault::TooSmall;
  return std::nullopt;
}

}  // namespace

std::string refusal_reason(const RefusedNumber& refused) {
  switch (refused.fault) {
    case NumberFault::TooLarge:
      return refused.word + " IS TOO LARGE FOR A NUMBER (AT MOST " + (refused.double_precision ? "1.7E308" : "3.4E38") + ")";
    case NumberFault::TooSmall:
      return refused.word + " IS TOO SMALL FOR A NUMBER (0, OR AT LEAST " +
             (refused.double_precision ? "2.3E-308" : "1.2E-38") + ")";
    case NumberFault::ExponentNotE:
      return refused.word + " IS NOT A NUMBER: WRITE AN EXPONENT WITH E";
    case NumberFault::NotANumber:
      break;
  }
  return refused.word + " IS NOT A NUMBER";
}

std::string refused_number_record(const RefusedNumber& refused) {
  return " ERROR: " + refusal_reason(refused) + ".  COMMAND IGNORED";
}

std::optional<RefusedNumber> NUMLIST(std::string_view text, int& col, int last, std::span<float> values, int& count,
                                     int required) {
  required = std::min(required, static_cast<int>(values.size()));
  if (required <= 0 || count >= required || count < 0) return std::nullopt;
  const int end = std::min(last, static_cast<int>(text.size()));
  const int first = std::max(col, 1);
  bool in_number = false;
  bool fraction = false;
  float sign = 1.0f;
  float value = 0.0f;
  float scale = 10.0f;
  std::string digits;  // of the number being read, for an exponent
  long int_digits = 0;
  // Stores a number that has ended; true when the required count is reached.
  const auto store = [&](float v) {
    v *= sign;
    if (v == 0.0f && sign < 0.0f) v = kNegativeZero;
    values[static_cast<size_t>(count - 1)] = v;
    if (count >= required) return true;
    sign = 1.0f;
    fraction = false;
    in_number = false;
    return false;
  };
  const auto refuse = [&](int c, NumberFault fault) {
    --count;
    col = c;
    return RefusedNumber{word_at(text, c, first, end), fault, false};
  };
  for (int c = first; c <= end; ++c) {
    const char ch = text[static_cast<size_t>(c - 1)];
    if (is_digit(ch)) {
      const float d = static_cast<float>(ch - '0');
      if (!in_number) {
        ++count;
        value = 0.0f;
        in_number = true;
        digits.clear();
        int_digits = 0;
      }
      digits += ch;
      if (!fraction) {
        value = 10.0f * value + d;
        ++int_digits;
      } else {
        value += d / scale;
        scale *= 10.0f;
      }
    } else if (ch == '.') {
      if (!fraction) {
        fraction = true;
        scale = 10.0f;
      }
    } else if (ch == '-') {
      sign = -1.0f;
    } else if (ch == '+') {
      // ignored
    } else if (in_number && is_exponent_letter(ch) && exponent_digits_at(text, c, end) != 0) {
      if (ch == 'D' || ch == 'd') return refuse(c, NumberFault::ExponentNotE);
      const auto [exponent, after] = exponent_at(text, exponent_digits_at(text, c, end), end);
      if (after <= end && std::string_view(".+-EeDd").find(text[static_cast<size_t>(after - 1)]) != std::string_view::npos)
        return refuse(after, NumberFault::NotANumber);
      float v = 0.0f;
      if (const auto fault = exponent_value(digits, int_digits, exponent, v)) return refuse(c, *fault);
      if (store(v)) {
        col = std::min(after, end);
        return std::nullopt;
      }
      c = after - 1;  // the character after the exponent separates, as after any number
    } else if (in_number && store(value)) {
      col = c;
      return std::nullopt;
    }
  }
  if (in_number) (void)store(value);
  if (end >= col) col = end;
  return std::nullopt;
}

void ITEMLIST(std::string_view text, int& col, int last, std::span<std::string> items, int& count,
              int required, int item_width, ItemSeparators separators) {
  required = std::min(required, static_cast<int>(items.size()));
  if (required <= 0 || count >= required || count < 0) return;
  const int end = std::min(last, static_cast<int>(text.size()));
  const auto is_separator = [&](char ch) {
    return ch == ' ' || (ch == '\t' && separators == ItemSeparators::BlanksAndTabs);
  };
  const auto take = [&](int from, int to) {  // columns, inclusive
    const std::string_view whole = text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1));
    std::string item(platform::utf8_cut(whole, static_cast<size_t>(std::max(item_width, 0))));
    items[static_cast<size_t>(count - 1)] = std::move(item);
  };
  int start = std::max(col, 1);
  bool in_item = false;
  for (int c = start; c <= end; ++c) {
    const char ch = text[static_cast<size_t>(c - 1)];
    if (!is_separator(ch)) {
      if (!in_item) {
        ++count;
        in_item = true;
        start = c;
      }
      continue;
    }
    if (in_item) {
      take(start, c - 1);
      in_item = false;
      if (count >= required) {
        col = c;
        return;
      }
    }
  }
  if (in_item) take(start, end);
  if (end >= col) col = end;
}

float RNUMBER(std::string_view text, std::optional<RefusedNumber>* refused) {
  float value[1] = {0.0f};
  int col = 1;
  int count = 0;
  std::optional<RefusedNumber> refusal = NUMLIST(text, col, static_cast<int>(text.size()), value, count, 1);
  if (refused != nullptr) *refused = std::move(refusal);
  return count == 1 ? value[0] : 0.0f;
}

double DNUMBER(std::string_view text, std::optional<RefusedNumber>* refused) {
  if (refused != nullptr) refused->reset();
  double value = 0.0;
  double scale = 10.0;
  bool fraction = false;
  bool negative = false;
  std::string digits;  // for an exponent
  long int_digits = 0;
  const int end = static_cast<int>(text.size());
  const auto refuse = [&](int c, NumberFault fault) {
    if (refused != nullptr) *refused = RefusedNumber{word_at(text, c, 1, end), fault, true};
    return 0.0;
  };
  for (int c = 1; c <= end; ++c) {
    const char ch = text[static_cast<size_t>(c - 1)];
    if (is_digit(ch)) {
      digits += ch;
      const double d = ch - '0';
      if (!fraction) {
        value = 10.0 * value + d;
        ++int_digits;
      } else {
        value += d / scale;
        scale *= 10.0;
      }
    } else if (ch == '.') {
      fraction = true;
    } else if (ch == '-') {
      negative = true;
    } else if (!digits.empty() && is_exponent_letter(ch) && exponent_digits_at(text, c, end) != 0) {
      if (ch == 'D' || ch == 'd') return refuse(c, NumberFault::ExponentNotE);
      const auto [exponent, after] = exponent_at(text, exponent_digits_at(text, c, end), end);
      // Every digit, point and sign belongs to the one number: none may follow its exponent.
      const std::string_view rest = text.substr(static_cast<size_t>(after - 1));
      if (rest.find_first_of("0123456789.+-") != std::string_view::npos)
        return refuse(after + static_cast<int>(rest.find_first_of("0123456789.+-")), NumberFault::NotANumber);
      if (const auto fault = exponent_value(digits, int_digits, exponent, value)) return refuse(c, *fault);
      break;
    }
  }
  if (digits.empty()) return 0.0;
  if (negative) value = value == 0.0 ? static_cast<double>(kNegativeZero) : -value;
  return value;
}

int LASTNB(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return static_cast<int>(n);
}

std::string_view trimmed(std::string_view text) { return text.substr(0, static_cast<size_t>(LASTNB(text))); }

std::string JOINPATH(std::string_view folder, std::string_view name) {
  const std::string_view dir = trimmed(folder);
  std::string joined;
  if (!dir.empty() && (name.empty() || name.front() != '/'))
    joined = platform::join_path(dir, name);
  else
    joined = std::string(name);
  return platform::question_to_blank(trimmed(joined));
}

int round_half_away(double value) {
  if (std::isnan(value)) return 0;
  const double r = std::round(value);  // halves away from zero
  if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

int truncate_to_int(double value) { return std::isnan(value) ? 0 : round_half_away(std::trunc(value)); }

std::string_view columns(std::string_view record, int first, int last) {
  first = std::max(first, 1);
  if (first > static_cast<int>(record.size()) || last < first) return {};
  return platform::utf8_slice(record, static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1));
}

}  // namespace engine

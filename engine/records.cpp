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
bool is_alnum(char ch) { return is_digit(ch) || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
bool separates_words(char ch) { return ch == ' ' || ch == '\t'; }

// A character that may not stand against the digits of a number ("_5").
bool is_glue(char ch) {
  const auto u = static_cast<unsigned char>(ch);
  return ch == '_' || (u < 0x20 && ch != '\t') || u == 0x7F;
}

// The longest part of a refused word that a message shows.
constexpr std::size_t kShownWordBytes = 40;

// A word as a message shows it: cut, control characters as blanks.
std::string shown_word(std::string_view word) {
  const std::string_view cut = platform::utf8_cut(word, kShownWordBytes);
  return platform::control_to_blank(cut) + (cut.size() < word.size() ? "..." : "");
}

// The blank-separated word around column `c` (within columns `first` to `end`).
std::string_view whole_word_at(std::string_view text, int c, int first, int end) {
  const auto separates = [&](int k) { return separates_words(text[static_cast<size_t>(k - 1)]); };
  int from = c;
  while (from > first && !separates(from - 1)) --from;
  int to = c;
  while (to < end && !separates(to + 1)) ++to;
  return text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1));
}

// The word around column `c`, as a message shows it.
std::string word_at(std::string_view text, int c, int first, int end) {
  return shown_word(whole_word_at(text, c, first, end));
}

// True when an exponent's digits follow the letter at column `c`: "E5", "e-5".
bool exponent_follows(std::string_view text, int c, int end) {
  int k = c + 1;
  if (k <= end && (text[static_cast<size_t>(k - 1)] == '+' || text[static_cast<size_t>(k - 1)] == '-')) ++k;
  return k <= end && is_digit(text[static_cast<size_t>(k - 1)]);
}

}  // namespace

std::string refusal_reason(const RefusedNumber& refused) {
  return platform::number_refusal_reason(refused.word, refused.fault,
                                         refused.double_precision ? platform::NumberPrecision::Double
                                                                  : platform::NumberPrecision::Single);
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
  const auto at = [&](int c) { return text[static_cast<size_t>(c - 1)]; };
  const auto refuse = [&](int c, NumberFault fault) {
    col = c;
    return RefusedNumber{word_at(text, c, first, end), fault, false};
  };
  for (int c = first; c <= end; ++c) {
    const char ch = at(c);
    const bool word_start = c == first || !is_alnum(at(c - 1));
    if (is_digit(ch) || ch == '.' || ch == '+' || ch == '-') {
      if (c > first && is_glue(at(c - 1))) return refuse(c, NumberFault::NotANumber);
      const platform::ScannedNumber scanned = platform::scan_job_number(
          text.substr(static_cast<size_t>(c - 1), static_cast<size_t>(end - c + 1)), platform::NumberPrecision::Single);
      if (scanned.fault != NumberFault::None) return refuse(c, scanned.fault);
      float v = static_cast<float>(scanned.value);
      if (v == 0.0f && std::signbit(v)) v = kNegativeZero;
      values[static_cast<size_t>(count)] = v;
      ++count;
      c += static_cast<int>(scanned.length) - 1;
      if (count >= required) {
        col = std::min(c + 1, end);
        return std::nullopt;
      }
    } else if ((ch == 'E' || ch == 'e') && word_start && exponent_follows(text, c, end)) {
      return refuse(c, NumberFault::NotANumber);  // an exponent without its number: "E5"
    } else if (is_glue(ch) && c < end && (is_digit(at(c + 1)) || at(c + 1) == '.')) {
      return refuse(c, NumberFault::NotANumber);
    } else if (static_cast<unsigned char>(ch) >= 0x80 || (word_start && is_alnum(ch))) {
      // "inf", "nan" and digits of another script are no words of a text.
      int to = c;
      const auto in_word = [&](char next) { return (is_alnum(next) && !is_digit(next)) || static_cast<unsigned char>(next) >= 0x80; };
      while (to < end && in_word(at(to + 1))) ++to;
      const std::string_view word = text.substr(static_cast<size_t>(c - 1), static_cast<size_t>(to - c + 1));
      if (platform::is_false_number_word(word)) return refuse(c, NumberFault::NotANumber);
      c = to;
    }
  }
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

float RNUMBER(std::string_view text, std::optional<RefusedNumber>* refused, std::string* rest) {
  float value[1] = {0.0f};
  int col = 1;
  int count = 0;
  std::optional<RefusedNumber> refusal = NUMLIST(text, col, static_cast<int>(text.size()), value, count, 1);
  if (rest != nullptr) *rest = refusal ? std::string() : values_left(text, col, static_cast<int>(text.size()));
  if (refused != nullptr) *refused = std::move(refusal);
  return count == 1 ? value[0] : 0.0f;
}

std::string values_left(std::string_view text, int col, int last) {
  const int end = std::min(last, static_cast<int>(text.size()));
  // A scan that stopped at the end of the range left nothing after it (the
  // column is then that of its last number's last character, or of the one
  // separator after it).
  if (col >= end) return {};
  for (int c = std::max(col, 1); c <= end; ++c) {
    const char ch = text[static_cast<size_t>(c - 1)];
    const bool number_starts =
        is_digit(ch) || ((ch == '.' || ch == '+' || ch == '-') && c < end && is_digit(text[static_cast<size_t>(c)]));
    if (number_starts || (static_cast<unsigned char>(ch) >= 0x80 &&
                          platform::is_false_number_word(whole_word_at(text, c, c, end)))) {
      return shown_word(trimmed(text.substr(static_cast<size_t>(c - 1), static_cast<size_t>(end - c + 1))));
    }
  }
  return {};
}

double DNUMBER(std::string_view text, std::optional<RefusedNumber>* refused) {
  if (refused != nullptr) refused->reset();
  const size_t from = text.find_first_not_of(" \t");
  const std::string_view word =
      from == std::string_view::npos ? std::string_view() : text.substr(from, text.find_last_not_of(" \t") - from + 1);
  const auto refuse = [&](NumberFault fault) {
    if (refused != nullptr) *refused = RefusedNumber{shown_word(word), fault, true};
    return 0.0;
  };
  const platform::ScannedNumber scanned =
      platform::scan_job_number(word, platform::NumberPrecision::Double, platform::Grouping::Thousands);
  if (scanned.fault != NumberFault::None) return refuse(scanned.fault);
  // Letters of a unit may follow ("6.5E5m"); nothing else may.
  for (const char ch : word.substr(scanned.length)) {
    if (!is_alnum(ch) || is_digit(ch)) return refuse(NumberFault::NotANumber);
  }
  if (scanned.value == 0.0 && std::signbit(scanned.value)) return static_cast<double>(kNegativeZero);
  return scanned.value;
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

#include "engine/records.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/files/paths.hpp"
#include "platform/text/utf8_text.hpp"

namespace engine {

void NUMLIST(std::string_view text, int& col, int last, std::span<float> values, int& count, int required) {
  required = std::min(required, static_cast<int>(values.size()));
  if (required <= 0 || count >= required || count < 0) return;
  const int end = std::min(last, static_cast<int>(text.size()));
  bool in_number = false;
  bool fraction = false;
  float sign = 1.0f;
  float value = 0.0f;
  float scale = 10.0f;
  // Ends the number being read; true when the required count is reached.
  const auto finish = [&]() {
    float v = value * sign;
    if (v == 0.0f && sign < 0.0f) v = kNegativeZero;
    values[static_cast<size_t>(count - 1)] = v;
    if (count >= required) return true;
    sign = 1.0f;
    fraction = false;
    in_number = false;
    return false;
  };
  for (int c = std::max(col, 1); c <= end; ++c) {
    const char ch = text[static_cast<size_t>(c - 1)];
    if (ch >= '0' && ch <= '9') {
      const float d = static_cast<float>(ch - '0');
      if (!in_number) {
        ++count;
        value = 0.0f;
        in_number = true;
      }
      if (!fraction) {
        value = 10.0f * value + d;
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
    } else if (in_number && finish()) {
      col = c;
      return;
    }
  }
  if (in_number) (void)finish();
  if (end >= col) col = end;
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

float RNUMBER(std::string_view text) {
  float value[1] = {0.0f};
  int col = 1;
  int count = 0;
  NUMLIST(text, col, static_cast<int>(text.size()), value, count, 1);
  return value[0];
}

double DNUMBER(std::string_view text) {
  double value = 0.0;
  double scale = 10.0;
  bool fraction = false;
  bool negative = false;
  bool any_digit = false;
  for (const char ch : text) {
    if (ch >= '0' && ch <= '9') {
      any_digit = true;
      const double d = ch - '0';
      if (!fraction) {
        value = 10.0 * value + d;
      } else {
        value += d / scale;
        scale *= 10.0;
      }
    } else if (ch == '.') {
      fraction = true;
    } else if (ch == '-') {
      negative = true;
    }
  }
  if (!any_digit) return 0.0;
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

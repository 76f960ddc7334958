#include "engine/records.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/number_text.hpp"
#include "platform/files/paths.hpp"
#include "platform/text/utf8_text.hpp"

namespace engine {

namespace {

// The longest part of a refused word that a message shows.
constexpr std::size_t kShownWordBytes = 40;

// A word as a message shows it: cut, control characters as blanks.
std::string shown_word(std::string_view word) {
  const std::string_view cut = platform::utf8_cut(word, kShownWordBytes);
  return platform::control_to_blank(cut) + (cut.size() < word.size() ? "..." : "");
}

// Columns `first` to the smaller of `last` and the text's end.
std::string_view range_of(std::string_view text, int first, int last) {
  const int end = std::min(last, static_cast<int>(text.size()));
  if (first > end) return {};
  return text.substr(static_cast<size_t>(first - 1), static_cast<size_t>(end - first + 1));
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

std::optional<RefusedNumber> refused_unless_whole(float value) {
  if (value == kNegativeZero || platform::is_whole_number(static_cast<double>(value))) return std::nullopt;
  return RefusedNumber{number_text(value), NumberFault::NotWhole, false};
}

std::optional<RefusedNumber> NUMLIST(std::string_view text, int& col, int last, std::span<float> values, int& count,
                                     int required, TextWords text_words, CommaLists comma_lists) {
  required = std::min(required, static_cast<int>(values.size()));
  if (required <= 0 || count >= required || count < 0) return std::nullopt;
  const int end = std::min(last, static_cast<int>(text.size()));
  const int first = std::max(col, 1);
  const std::string_view range = range_of(text, first, last);
  // The blank-separated word the last number came from, and the count before it.
  std::size_t list_from = std::string_view::npos;
  int count_before_list = count;
  for (const platform::NumberWord& word : platform::split_number_words(range, platform::NumberPrecision::Single)) {
    const int at = first + static_cast<int>(word.offset);
    if (word.kind == platform::WordKind::Text && text_words == TextWords::PassedOver) continue;
    if (word.kind != platform::WordKind::Number) {
      col = at;
      const NumberFault fault = word.kind == platform::WordKind::Text ? NumberFault::NotANumber : word.fault;
      return RefusedNumber{shown_word(range.substr(word.offset, word.length)), fault, false};
    }
    if (const std::size_t from = platform::list_start(range, word); from != list_from) {
      list_from = from;
      count_before_list = count;
    }
    float v = static_cast<float>(word.value);
    if (v == 0.0f && std::signbit(v)) v = kNegativeZero;
    values[static_cast<size_t>(count)] = v;
    ++count;
    if (count >= required) {
      if (comma_lists == CommaLists::Whole && platform::list_goes_on_after(range, word)) {
        // "2,5" where one number is taken: refused whole, none of it counted.
        count = count_before_list;
        col = first + static_cast<int>(list_from);
        const std::size_t list_end = std::min(range.find_first_of(" \t", list_from), range.size());
        return RefusedNumber{shown_word(range.substr(list_from, list_end - list_from)), NumberFault::ListCut, false};
      }
      col = std::min(at + static_cast<int>(word.length), end);
      return std::nullopt;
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

float RNUMBER(std::string_view text, std::optional<RefusedNumber>* refused) {
  float value[1] = {0.0f};
  int col = 1;
  int count = 0;
  std::optional<RefusedNumber> refusal = NUMLIST(text, col, static_cast<int>(text.size()), value, count, 1);
  if (refused != nullptr) *refused = std::move(refusal);
  return count == 1 ? value[0] : 0.0f;
}

std::string values_left(std::string_view text, int col, int last) {
  const int end = std::min(last, static_cast<int>(text.size()));
  // A scan that stopped at the end of the range left nothing after it (the
  // column is then that of its last number's last character, or of the one
  // separator after it).
  if (col >= end) return {};
  const std::string_view range = range_of(text, std::max(col, 1), last);
  for (const platform::NumberWord& word : platform::split_number_words(range, platform::NumberPrecision::Single)) {
    if (word.kind != platform::WordKind::Text) return shown_word(trimmed(range.substr(word.offset)));
  }
  return {};
}

double DNUMBER(std::string_view text, std::optional<RefusedNumber>* refused) {
  if (refused != nullptr) refused->reset();
  const platform::NumberWord read =
      platform::read_number_word(text, platform::NumberPrecision::Double, platform::Grouping::Thousands);
  if (read.kind != platform::WordKind::Number) {
    if (refused != nullptr) {
      const NumberFault fault = read.kind == platform::WordKind::Text ? NumberFault::NotANumber : read.fault;
      *refused = RefusedNumber{shown_word(text.substr(read.offset, read.length)), fault, true};
    }
    return 0.0;
  }
  if (read.value == 0.0 && std::signbit(read.value)) return static_cast<double>(kNegativeZero);
  return read.value;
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

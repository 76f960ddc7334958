/*
 * Turns a record in the buffer into values. RecordFields keeps a cursor into the record, and each
 * call takes the next field: characters parsed by read_number in the text form, one or two words
 * in the binary form. The constructor reads the record's code, and in the binary form it puts the
 * cursor after the code word. A field that would run past the record's end, or text that is no
 * number, throws CorruptRecord naming where. Fields must be taken in the record's own order, since
 * each call moves the cursor.
 */
#include "plotdriver/core/record_fields.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <cmath>

namespace plotdriver {

namespace {

// Every power of ten a double holds exactly.
constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The field as most records write it: blanks, a sign, then up to 15 digits
// to its end; nothing for any other field.
std::optional<double> plain_number(std::string_view field, int d) {
  if (d < 0 || d > 22) return std::nullopt;
  std::size_t k = 0;
  while (k < field.size() && field[k] == ' ') ++k;
  bool negative = false;
  if (k < field.size() && (field[k] == '+' || field[k] == '-')) negative = field[k++] == '-';
  const std::size_t first = k;
  std::int64_t whole = 0;
  // More than 15 digits stop this loop before the field's end; the check below then gives no
  // result, and read_number reads the field the long way.
  for (; k < field.size() && k - first < 15; ++k) {
    const auto digit = static_cast<unsigned>(field[k] - '0');
    if (digit > 9) return std::nullopt;
    whole = whole * 10 + digit;
  }
  // Trailing blanks, a decimal point or an exponent also end here without a result; "  1234" with
  // d 2 gives 12.34.
  if (k != field.size() || k == first) return std::nullopt;
  const double value = static_cast<double>(whole) / kPowers[d];
  return negative ? -value : value;
}

}  // namespace

std::optional<double> read_number(std::string_view field, int d) {
  // The general reading: blanks among the digits are skipped, a decimal point overrides the
  // implied d decimals, and an exponent may follow.
  if (const auto value = plain_number(field, d)) return value;
  // The digits are counted and summed as they come (the first 18 are summed,
  // enough for the short way below); the long way reads them again.
  int digit_count = 0;
  std::int64_t whole = 0;
  bool negative = false;
  bool sign_seen = false;
  int point_at = -1;  // digits before the decimal point
  std::size_t k = 0;
  auto skip_blanks = [&] {
    while (k < field.size() && field[k] == ' ') ++k;
  };
  skip_blanks();
  if (k < field.size() && (field[k] == '+' || field[k] == '-')) {
    negative = field[k] == '-';
    sign_seen = true;
    ++k;
  }
  const std::size_t digits_from = k;
  for (; k < field.size(); ++k) {
    const char c = field[k];
    if (c == ' ') continue;
    if (c >= '0' && c <= '9') {
      if (digit_count < 18) whole = whole * 10 + (c - '0');
      ++digit_count;
    } else if (c == '.' && point_at < 0) {
      point_at = digit_count;
    } else {
      break;
    }
  }
  const std::size_t digits_to = k;
  int exponent = 0;
  if (k < field.size()) {
    // An exponent: E, D, or a sign straight after the digits.
    char c = field[k];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      ++k;
      skip_blanks();
    } else if (c != '+' && c != '-') {
      return std::nullopt;
    }
    bool exponent_negative = false;
    if (k < field.size() && (field[k] == '+' || field[k] == '-')) {
      exponent_negative = field[k] == '-';
      ++k;
    }
    int exponent_digits = 0;
    for (; k < field.size(); ++k) {
      c = field[k];
      if (c == ' ') continue;
      if (c < '0' || c > '9') return std::nullopt;
      if (exponent < 100000) exponent = exponent * 10 + (c - '0');
      ++exponent_digits;
    }
    // An exponent needs digits of its own and a mantissa before it, so "E5" and "1.5E" give
    // nothing.
    if (exponent_digits == 0 || digit_count == 0) return std::nullopt;
    if (exponent_negative) exponent = -exponent;
  }
  if (digit_count == 0) {
    if (sign_seen || point_at >= 0) return std::nullopt;
    return 0.0;  // an all-blank field
  }
  // "1.5E3" with d 2 sums 15 with the point after one digit, so decimals is 1, scale is 2 and the
  // value is 1500. "  12 34" has no point, so d serves as decimals and the value is 12.34.
  const int decimals = point_at >= 0 ? digit_count - point_at : d;
  const int scale = exponent - decimals;
  // Up to 15 digits are exact as a double, and so is every power of ten up
  // to 1e22: one multiplication or division then rounds as the full
  // conversion below does.
  if (digit_count <= 15 && scale >= -22 && scale <= 22) {
    const double mantissa = static_cast<double>(whole);
    const double value = scale >= 0 ? mantissa * kPowers[scale] : mantissa / kPowers[-scale];
    return negative ? -value : value;
  }
  // Past the exact range, the digits alone are written out with the scale as exponent and
  // from_chars rounds them. A result it cannot give, or an infinite one, yields nothing.
  std::string text;
  for (std::size_t j = digits_from; j < digits_to; ++j)
    if (field[j] >= '0' && field[j] <= '9') text.push_back(field[j]);
  text.push_back('e');
  text.append(std::to_string(scale));
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

RecordFields::RecordFields(const RecordBuffer& buffer, SetForm form, bool entry)
    : buffer_(buffer), binary_(form == SetForm::Binary) {
  const int words = std::clamp(buffer.length(), 0, kRecordWords);
  if (binary_) {
    // Index entries carry their code in word 2, other binary records in word 5. position_ counts
    // the words already taken, so the next word() reads the one after the code. A shorter record
    // leaves the cursor at its end.
    const int code_word = entry ? 2 : 5;
    end_ = words;
    position_ = std::min(code_word, end_);
    if (words >= code_word) {
      const std::int32_t code = buffer.word(code_word);
      if (code >= 0 && code <= 9999) code_ = code;
    }
    return;
  }
  // The text end counts characters and is never below the two groups the code is read from. The
  // code in group 2 must be a whole number from 0 to 9999, or code_ is left alone.
  end_ = std::max(4 * words, 8);
  const auto code = read_number(buffer.group(2), 0);
  if (code && *code >= 0 && *code <= 9999 && std::floor(*code) == *code) code_ = static_cast<int>(*code);
}

[[noreturn]] void RecordFields::beyond(int w) const {
  throw CorruptRecord(binary_ ? "WORD " + std::to_string(position_ + w) + " LIES BEYOND THE RECORD'S " +
                                    std::to_string(end_) + " WORDS"
                              : "A FIELD OF " + std::to_string(w) + " CHARACTERS AT COLUMN " +
                                    std::to_string(position_ + 1) + " LIES BEYOND THE RECORD'S " +
                                    std::to_string(end_ / 4) + " WORDS");
}

[[noreturn]] void RecordFields::not_a_number(std::string_view field, std::string_view what) const {
  // take has already moved past the field, so subtracting its width gives the field's own first
  // column, counted from 1.
  throw CorruptRecord("FIELD \"" + std::string(field) + "\" AT COLUMN " +
                      std::to_string(position_ + 1 - static_cast<int>(field.size())) + " IS NOT " + std::string(what));
}

std::int32_t RecordFields::word() {
  if (position_ + 1 > end_) beyond(1);
  return buffer_.word(++position_);
}

void RecordFields::unused() {
  if (binary_) (void)word();
}

std::string_view RecordFields::take(int w) {
  if (w < 0 || position_ + w > end_) beyond(w);
  const std::string_view field = buffer_.text(1, kRecordWords).substr(static_cast<std::size_t>(position_),
                                                                        static_cast<std::size_t>(w));
  position_ += w;
  return field;
}

int RecordFields::integer(int w) {
  if (binary_) return word();
  const std::string_view field = take(w);
  const auto value = read_number(field, 0);
  // The bound keeps the cast to int in range. "  12.0" still passes as 12, because a point is no
  // fault while the value is whole.
  if (!value || std::floor(*value) != *value || std::fabs(*value) > 2.0e9) not_a_number(field, "A WHOLE NUMBER");
  return static_cast<int>(*value);
}

double RecordFields::scaled(int w, int d) {
  if (binary_) {
    const auto low = static_cast<std::uint32_t>(word());
    const auto high = static_cast<std::uint32_t>(word());
    // The two words give a double's 64 bits, the first word read as the low half.
    const std::uint64_t bits = (static_cast<std::uint64_t>(high) << 32) | low;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value))
      throw CorruptRecord("WORDS " + std::to_string(position_ - 1) + " AND " + std::to_string(position_) +
                          " HOLD NO FINITE NUMBER");
    return value;
  }
  const std::string_view field = take(w);
  const auto value = read_number(field, d);
  if (!value) not_a_number(field, "A NUMBER");
  return *value;
}

std::string RecordFields::text(int n) {
  if (n < 0) throw CorruptRecord("A TEXT OF " + std::to_string(n) + " CHARACTERS");
  // Text fills whole groups. A text of 6 characters takes 2 groups, which is 2 words in binary or
  // 8 columns in text. The cursor moves past all of them, though only 6 characters come back.
  const long long groups = (static_cast<long long>(n) + 3) / 4;
  if (groups * (binary_ ? 1 : 4) > end_ - position_)
    throw CorruptRecord("A TEXT OF " + std::to_string(n) + " CHARACTERS LIES BEYOND THE RECORD'S " +
                        std::to_string(binary_ ? end_ : end_ / 4) + " WORDS");
  if (binary_) {
    std::string out;
    for (long long k = 0; k < groups; ++k) out += buffer_.group(++position_);
    out.resize(static_cast<std::size_t>(n));
    return out;
  }
  return std::string(take(static_cast<int>(4 * groups)).substr(0, static_cast<std::size_t>(n)));
}

int RecordFields::count(int w, int chars_each, int words_each) {
  const int n = integer(w);
  const long long each = binary_ ? words_each : chars_each;
  // Only the room is checked here; the items are taken by later calls. With words_each 3, a binary
  // count of 4 needs 12 words left after the count.
  if (n < 0 || n * each > end_ - position_)
    throw CorruptRecord("A COUNT OF " + std::to_string(n) + (n < 0 ? "" : " ITEMS THAT LIE BEYOND THE RECORD'S " +
                                                                           std::to_string(binary_ ? end_ : end_ / 4) +
                                                                           " WORDS"));
  return n;
}

}  // namespace plotdriver

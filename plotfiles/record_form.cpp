/*
 * Writes one plot record as a line of text groups or as 32-bit words, driven through the same
 * RecordSink calls: start with the record code, then one call per field in layout order.
 * TextRecord appends formatted fields to a body and notes any field that overflowed to asterisks.
 * BinaryRecord appends words and keeps word 1 equal to their count after each one.
 */
#include "plotfiles/record_form.hpp"

#include <bit>
#include <cmath>
#include <cstring>

#include "plotfiles/fields.hpp"

namespace plotfiles {

// Thirteen columns with four decimals, then the point removed: 12.5 gives "      12.5000" and then
// "      125000". A field that overflowed has no point, so twelve asterisks are returned instead.
std::string rem_dec(double x) {
  std::string field = format_f(x, 13, 4);
  const size_t point = field.find('.');
  if (point == std::string::npos) return std::string(12, '*');
  field.erase(point, 1);
  return field;
}

std::optional<std::int64_t> dptoin(double x) {
  // Keeps the value inside the int64 range before llround, whose result is unspecified beyond it.
  if (!std::isfinite(x) || std::fabs(x) >= 9.2e18) return std::nullopt;
  return static_cast<std::int64_t>(std::llround(x));
}

namespace {

// The number of four-character groups needed for n characters: n = 5 gives 2.
int text_groups(int n) { return n > 0 ? (n + 3) / 4 : 0; }

std::optional<std::int64_t> scale(double value, int d) { return dptoin(value * std::pow(10.0, d)); }

}  // namespace

void TextRecord::start(int code) {
  code_ = code;
  body_.clear();
  fits_ = true;
}

void TextRecord::add(std::string field) {
  if (field.find('*') != std::string::npos) fits_ = false;
  body_ += field;
}

void TextRecord::integer(std::int64_t value, int w, int m) { add(format_i(value, w, m)); }

void TextRecord::real(double value) { add(rem_dec(value)); }

void TextRecord::scaled(double value, int w, int d) {
  const auto v = scale(value, d);
  // A value outside the int64 range fills the field with w asterisks, which add then counts as not
  // fitting.
  add(v ? format_i(*v, w) : std::string(static_cast<size_t>(w), '*'));
}

void TextRecord::text(std::string_view text, int n) {
  body_ += format_a(format_a(text, n), 4 * text_groups(n));
}

void TextRecord::blank(int w) { body_ += blanks(w); }

// L includes the two leading groups: a 40-character body gives L = 12.
std::string TextRecord::str() const { return format_i(groups(), 4) + format_i(code_, 4) + body_; }

void BinaryRecord::start(int code) { words_ = {5, drawing_, area_, number_, code}; }

void BinaryRecord::add(std::int32_t word) {
  words_.push_back(word);
  words_[0] = static_cast<std::int32_t>(words_.size());
}

void BinaryRecord::integer(std::int64_t value, int, int) { add(static_cast<std::int32_t>(value)); }

void BinaryRecord::real(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  add(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu)));
  add(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
}

void BinaryRecord::scaled(double value, int, int) { real(value); }

void BinaryRecord::text(std::string_view text, int n) {
  const std::string chars = format_a(format_a(text, n), 4 * text_groups(n));
  for (size_t i = 0; i < chars.size(); i += 4) {
    std::uint32_t word = 0;
    // Each four characters form one word, with the first character in the low byte.
    for (size_t k = 0; k < 4; ++k) word |= static_cast<std::uint32_t>(static_cast<unsigned char>(chars[i + k])) << (8 * k);
    add(static_cast<std::int32_t>(word));
  }
}

}  // namespace plotfiles

#include "sheetcut/raw_plot_record.hpp"

#include <bit>
#include <cstring>

namespace sheetcut {

std::int32_t get_word(std::span<const std::uint8_t> bytes, std::size_t index) {
  const std::uint8_t* p = bytes.data() + 4 * index;
  const std::uint32_t u = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                          static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
  return static_cast<std::int32_t>(u);
}

void put_word(std::uint8_t* out, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>((u >> (8 * i)) & 0xFFu);
}

RawPlotRecord::RawPlotRecord(std::int32_t drawing, std::int32_t area, std::int32_t number, std::int32_t code)
    : words_{kRawHeaderWords, drawing, area, number, code} {}

std::optional<RawPlotRecord> RawPlotRecord::from_bytes(std::span<const std::uint8_t> bytes, int max_words) {
  if (bytes.size() % 4 != 0) return std::nullopt;
  const std::size_t n = bytes.size() / 4;
  if (n < static_cast<std::size_t>(kRawHeaderWords) || n > static_cast<std::size_t>(max_words)) return std::nullopt;
  if (get_word(bytes, 0) != static_cast<std::int32_t>(n)) return std::nullopt;
  RawPlotRecord r;
  r.words_.resize(n);
  for (std::size_t i = 0; i < n; ++i) r.words_[i] = get_word(bytes, i);
  return r;
}

std::vector<std::uint8_t> RawPlotRecord::to_bytes() const {
  std::vector<std::uint8_t> out(4 * words_.size());
  for (std::size_t i = 0; i < words_.size(); ++i) put_word(out.data() + 4 * i, words_[i]);
  return out;
}

std::int32_t RawPlotRecord::word(int n) const {
  if (n < 1 || n > count()) return 0;
  return words_[static_cast<std::size_t>(n - 1)];
}

void RawPlotRecord::resize(int n) {
  words_.resize(static_cast<std::size_t>(n > 0 ? n : 0), 0);
  if (!words_.empty()) words_[0] = static_cast<std::int32_t>(words_.size());
}

void RawPlotRecord::set_word(int n, std::int32_t value) {
  if (n < 1) return;
  if (n > count()) resize(n);
  words_[static_cast<std::size_t>(n - 1)] = value;
}

double RawPlotRecord::real(int n) const {
  const auto lo = static_cast<std::uint32_t>(word(n));
  const auto hi = static_cast<std::uint32_t>(word(n + 1));
  return std::bit_cast<double>(static_cast<std::uint64_t>(hi) << 32 | lo);
}

void RawPlotRecord::set_real(int n, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  set_word(n, static_cast<std::int32_t>(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu)));
  set_word(n + 1, static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
}

std::string RawPlotRecord::text(int first, int n) const {
  std::string out;
  for (int i = 0; i < n; ++i) {
    const auto w = static_cast<std::uint32_t>(word(first + i / 4));
    const auto c = static_cast<char>((w >> (8 * (i % 4))) & 0xFFu);
    out.push_back(first + i / 4 > count() ? ' ' : c);
  }
  return out;
}

RawPlotRecord& RawPlotRecord::add_int(std::int32_t value) {
  set_word(count() + 1, value);
  return *this;
}

RawPlotRecord& RawPlotRecord::add_real(double value) {
  set_real(count() + 1, value);
  return *this;
}

RawPlotRecord& RawPlotRecord::add_text(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint8_t chars[4] = {' ', ' ', ' ', ' '};
    std::memcpy(chars, text.data() + i, text.size() - i < 4 ? text.size() - i : 4);
    add_int(get_word(chars, 0));
  }
  return *this;
}

}  // namespace sheetcut

/*
 * Reads and writes the buffer's 175 four-byte words by 1-based word number, as characters or as
 * little-endian integers. Every access goes through offset, so no word number reaches outside the
 * bytes.
 */
#include "plotdriver/core/record_buffer.hpp"

#include <algorithm>
#include <cstring>

namespace plotdriver {

namespace {

// Word numbers out of range are clamped, not refused: offset(0) is 0, the same as word 1, and
// offset(200) is 696, word 175.
std::size_t offset(int k) { return static_cast<std::size_t>(std::clamp(k, 1, kRecordWords) - 1) * 4; }

}  // namespace

std::string_view RecordBuffer::group(int k) const { return {bytes_.data() + offset(k), 4}; }

std::int32_t RecordBuffer::word(int k) const {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes_.data() + offset(k));
  const std::uint32_t v = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                          static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
  return static_cast<std::int32_t>(v);
}

std::string_view RecordBuffer::text(int first, int count) const {
  first = std::clamp(first, 1, kRecordWords);
  // The count is cut to the words that remain: text(170, 10) gives words 170 to 175, 24
  // characters.
  count = std::clamp(count, 0, kRecordWords - first + 1);
  return {bytes_.data() + offset(first), static_cast<std::size_t>(count) * 4};
}

void RecordBuffer::set_group(int k, std::string_view characters) {
  char* to = bytes_.data() + offset(k);
  for (std::size_t i = 0; i < 4; ++i) to[i] = i < characters.size() ? characters[i] : ' ';
}

void RecordBuffer::set_word(int k, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  char* to = bytes_.data() + offset(k);
  for (int i = 0; i < 4; ++i) to[i] = static_cast<char>((v >> (8 * i)) & 0xFFu);
}

void RecordBuffer::set_groups(int first, std::string_view characters) {
  const std::size_t start = offset(first);
  const std::size_t n = std::min(characters.size(), bytes_.size() - start);
  std::memcpy(bytes_.data() + start, characters.data(), n);
  // Blanks fill the rest of the last word written. The start and the buffer size are both
  // multiples of four, so end never passes the buffer; six characters from word 1 fill bytes 0 to
  // 5 and blank bytes 6 and 7.
  const std::size_t end = start + (n + 3) / 4 * 4;
  std::fill(bytes_.begin() + static_cast<std::ptrdiff_t>(start + n), bytes_.begin() + static_cast<std::ptrdiff_t>(end),
            ' ');
}

}  // namespace plotdriver

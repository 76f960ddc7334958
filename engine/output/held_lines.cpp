/*
 * Stores each held line at the end of the last block as its length, seven bits a byte, then its
 * bytes; a block too full for the line and the longest possible length is followed by a new one,
 * reserved up front. `each` walks the same form back with `read_length`.
 */
#include "engine/output/held_lines.hpp"

namespace engine {

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 20;
// The bytes a length takes at most: ten of seven bits hold 64.
constexpr std::size_t kMostLengthBytes = 10;

}  // namespace

void HeldLines::add(std::string_view line) {
  const std::size_t needed = line.size() + kMostLengthBytes;
  if (blocks_.empty() || blocks_.back().size() + needed > blocks_.back().capacity()) {
    blocks_.emplace_back();
    // A line longer than a block gets a block of its own size.
    blocks_.back().reserve(needed > kBlock ? needed : kBlock);
  }
  std::string& block = blocks_.back();
  std::size_t length = line.size();
  // For example, length 300 becomes 0xAC (0x80 | 44), then 2.
  while (length >= 0x80) {
    block += static_cast<char>(0x80 | (length & 0x7F));
    length >>= 7;
  }
  block += static_cast<char>(length);
  block += line;
}

std::size_t HeldLines::read_length(std::string_view held, std::size_t& at) {
  std::size_t length = 0;
  for (unsigned shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(held[at++]);
    length |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return length;
  }
}

}  // namespace engine

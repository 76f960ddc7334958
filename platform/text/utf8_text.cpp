#include "platform/text/utf8_text.hpp"

#include <algorithm>

namespace platform {

namespace {

struct SequenceStart {
  std::size_t length = 0;  // bytes the character needs; 0: the byte starts none
  std::size_t present = 0; // bytes of it that are there and in range
};

// What the bytes from `at` on are as the start of a UTF-8 character. The
// range of the second byte rules out overlong forms, surrogates and code
// points past U+10FFFF.
SequenceStart sequence_start(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80u) return {1, 1};
  SequenceStart s;
  unsigned char low = 0x80u;
  unsigned char high = 0xBFu;
  if (lead >= 0xC2u && lead <= 0xDFu) {
    s.length = 2;
  } else if (lead >= 0xE0u && lead <= 0xEFu) {
    s.length = 3;
    if (lead == 0xE0u) low = 0xA0u;
    if (lead == 0xEDu) high = 0x9Fu;
  } else if (lead >= 0xF0u && lead <= 0xF4u) {
    s.length = 4;
    if (lead == 0xF0u) low = 0x90u;
    if (lead == 0xF4u) high = 0x8Fu;
  } else {
    return {};
  }
  s.present = 1;
  while (s.present < s.length && at + s.present < text.size()) {
    const auto c = static_cast<unsigned char>(text[at + s.present]);
    const bool fits = s.present == 1 ? (c >= low && c <= high) : (c & 0xC0u) == 0x80u;
    if (!fits) break;
    ++s.present;
  }
  return s;
}

}  // namespace

std::size_t utf8_sequence_length(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  const SequenceStart s = sequence_start(text, at);
  return s.length != 0 && s.present == s.length ? s.length : 0;
}

char32_t utf8_code_point(std::string_view text, std::size_t at, std::size_t length) {
  static constexpr unsigned kLeadBits[] = {0, 0x7Fu, 0x1Fu, 0x0Fu, 0x07u};
  if (length < 1 || length > 4 || at + length > text.size()) return 0;
  char32_t code = static_cast<unsigned char>(text[at]) & kLeadBits[length];
  for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3Fu);
  return code;
}

TextCharacter text_character(std::string_view text, std::size_t at) {
  if (at >= text.size()) return {};
  const std::size_t length = utf8_sequence_length(text, at);
  if (length == 0) return {static_cast<unsigned char>(text[at]), 1};
  return {utf8_code_point(text, at, length), length};
}

std::size_t text_length(std::string_view text) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); at += text_character(text, at).length) ++characters;
  return characters;
}

std::string_view text_start(std::string_view text, std::size_t characters) {
  std::size_t at = 0;
  for (; at < text.size() && characters > 0; --characters) at += text_character(text, at).length;
  return text.substr(0, at);
}

bool is_valid_utf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8_sequence_length(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string utf8_from_bytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8_sequence_length(text, at);
    if (length != 0) {
      out.append(text.substr(at, length));
      at += length;
      continue;
    }
    const auto byte = static_cast<unsigned char>(text[at++]);
    out.push_back(static_cast<char>(0xC0u | (byte >> 6)));
    out.push_back(static_cast<char>(0x80u | (byte & 0x3Fu)));
  }
  return out;
}

std::string_view utf8_cut(std::string_view text, std::size_t bytes) {
  std::size_t at = 0;
  bool multibyte = false;  // the text holds a UTF-8 character of more than one byte
  bool stray = false;      // and a byte outside UTF-8
  while (at < text.size()) {
    const SequenceStart s = sequence_start(text, at);
    std::size_t step = s.length;
    if (s.length == 0 || s.present < s.length) {
      // The end of the text cuts a character short when part of its
      // continuation is there, or when the text before is UTF-8; a lone
      // last byte of a single-byte text ("Caf\xE9") is a character of its
      // own, as every other stray byte.
      const bool at_end = s.length != 0 && at + s.present == text.size();
      if (at_end && (s.present > 1 || (multibyte && !stray))) break;
      step = 1;
      stray = true;
    } else if (step > 1) {
      multibyte = true;
    }
    if (at + step > bytes) break;
    at += step;
  }
  return text.substr(0, at);
}

std::string_view utf8_slice(std::string_view text, std::size_t from, std::size_t bytes) {
  if (from >= text.size()) return {};
  std::size_t at = 0;
  while (at < from) {
    const SequenceStart s = sequence_start(text, at);
    at += s.length != 0 && s.present == s.length ? s.length : 1;
  }
  const std::size_t skipped = at - from;
  if (at >= text.size() || skipped >= bytes) return {};
  return utf8_cut(text.substr(at), bytes - skipped);
}

void utf8_overwrite(std::span<char> text, std::size_t at, std::string_view piece) {
  if (at >= text.size()) return;
  const std::size_t end = std::min(text.size(), at + piece.size());
  const std::string_view before(text.data(), text.size());
  for (std::size_t start = 0; start < end;) {
    const std::size_t length = std::max<std::size_t>(utf8_sequence_length(before, start), 1);
    const std::size_t stop = start + length;
    // A character that reaches over either edge of the piece, but not wholly under it.
    if (stop > at && (start < at || stop > end))
      for (std::size_t k = start; k < stop; ++k) text[k] = ' ';
    start = stop;
  }
  std::copy_n(piece.begin(), end - at, text.begin() + static_cast<std::ptrdiff_t>(at));
}

std::string utf8_field(std::string_view text, std::size_t width) {
  std::string out(utf8_cut(text, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace platform

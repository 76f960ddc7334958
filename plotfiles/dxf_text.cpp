#include "plotfiles/dxf_text.hpp"

#include "platform/utf8_text.hpp"

namespace plotfiles {

std::string dxf_text(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = platform::utf8_sequence_length(text, at);
    if (length <= 1) {  // ASCII, or a byte of a single-byte code page
      out.push_back(text[at++]);
      continue;
    }
    const char32_t code = platform::utf8_code_point(text, at, length);
    at += length;
    if (code > 0xFFFF) {
      out.push_back('?');
      continue;
    }
    out += "\\U+";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(code >> shift) & 0xFu]);
  }
  return out;
}

std::string dxf_layer_name(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t length = platform::utf8_sequence_length(name, at);
    if (length == 1) {
      out.push_back(name[at++]);
    } else {
      out.push_back('_');
      at += length == 0 ? 1 : length;
    }
  }
  return out;
}

}  // namespace plotfiles

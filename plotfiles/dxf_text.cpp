/*
 * Walks UTF-8 text one sequence at a time. dxf_text escapes each multi-byte character and guards
 * backslashes and runs of percent signs, while dxf_layer_name turns each non-ASCII sequence into
 * an underscore.
 */
#include "plotfiles/dxf_text.hpp"

#include "platform/text/utf8_text.hpp"

namespace plotfiles {

namespace {

void append_escape(std::string& out, char32_t code) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\U+";
  // Four hex digits, highest nibble first: code 0xE9 gives "\U+00E9".
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(code >> shift) & 0xFu]);
}

}  // namespace

std::string dxf_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = platform::utf8_sequence_length(text, at);
    if (length <= 1) {  // ASCII, or a byte of a single-byte code page
      const char ch = text[at++];
      if (ch == '\\' && text.substr(at).starts_with("U+")) {
        append_escape(out, U'\\');  // would start an escape itself
      } else if (ch == '%' && ((at < text.size() && text[at] == '%') || (at >= 2 && text[at - 2] == '%'))) {
        out += "%%%";  // a percent sign of a pair would start a control code
      } else {
        out.push_back(ch);
      }
      continue;
    }
    const char32_t code = platform::utf8_code_point(text, at, length);
    at += length;
    if (code > 0xFFFF) {
      out.push_back('?');
      continue;
    }
    append_escape(out, code);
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
      // A length of 0 still steps one byte, so the loop always moves on.
      at += length == 0 ? 1 : length;
    }
  }
  return out;
}

}  // namespace plotfiles

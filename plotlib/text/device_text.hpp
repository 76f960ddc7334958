#pragma once
// Text for character sets smaller than the text's. A text is UTF-8, or bytes
// of ISO 8859-1 from older files (platform::text_character). The stroke
// fonts, the plotters and DOGS know only ASCII, PostScript's Courier the
// characters of ISO 8859-1: any other character is written as a stand-in,
// never dropped or left blank.

#include <string>
#include <string_view>

namespace plotlib {

// The ASCII stand-in of a character: the character itself when it is ASCII;
// the base letter of a Latin letter with accents ("ü" gives "u", "Ş" "S")
// and the letters a ligature or "ß" is written with ("ss"); an ASCII look-alike
// of a blank, dash or quotation mark; "?" for anything else.
[[nodiscard]] std::string ascii_stand_in(char32_t code);

// The text with every character beyond ASCII as its ASCII stand-in.
[[nodiscard]] std::string ascii_text(std::string_view text);

// The text in ISO 8859-1: a character of that set as its byte, any other as
// its ASCII stand-in.
[[nodiscard]] std::string latin1_text(std::string_view text);

}  // namespace plotlib

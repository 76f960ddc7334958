#include "plotlib/text/device_text.hpp"

#include "platform/text/utf8_text.hpp"

namespace plotlib {
namespace {

// The base letters of U+00C0 to U+017F, one a code point: "?" for a sign
// that is no letter, "*" for a letter written with two (kTwoLetters).
constexpr std::string_view kBaseLetters =
    "AAAAAA*CEEEEIIIIDNOOOOO?OUUUUY**"  // U+00C0
    "aaaaaa*ceeeeiiiidnooooo?ouuuuy*y"  // U+00E0
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi"  // U+0100
    "**JjKkkLlLlLlLlLlNnNnNnnNnOoOoOo**"                  // U+0132
    "RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";       // U+0154
constexpr char32_t kFirstLetter = 0xC0;
// Holds the table to one entry per code point from U+00C0 to U+017F, so code - kFirstLetter is a
// valid index once the range check below passes.
static_assert(kBaseLetters.size() == 0x180 - kFirstLetter);

struct TwoLetters {
  char32_t code;
  std::string_view letters;
};
// These codes are checked before the base-letter table, so they never reach that table's '*'
// entries. U+1E9E lies beyond the table.
constexpr TwoLetters kTwoLetters[] = {{0xC6, "AE"},  {0xDE, "TH"},  {0xDF, "ss"},  {0xE6, "ae"},  {0xFE, "th"},
                                      {0x132, "IJ"}, {0x133, "ij"}, {0x152, "OE"}, {0x153, "oe"}, {0x1E9E, "SS"}};

bool between(char32_t code, char32_t first, char32_t last) { return code >= first && code <= last; }

}  // namespace

std::string ascii_stand_in(char32_t code) {
  if (code < 0x80) return std::string(1, static_cast<char>(code));
  for (const TwoLetters& t : kTwoLetters)
    if (t.code == code) return std::string(t.letters);
  if (between(code, kFirstLetter, kFirstLetter + kBaseLetters.size() - 1)) {
    const char letter = kBaseLetters[code - kFirstLetter];
    // A '*' entry without a pair in kTwoLetters falls through to the checks below and ends as "?".
    if (letter != '*') return std::string(1, letter);
  }
  if (code == 0xA0 || between(code, 0x2000, 0x200A) || code == 0x202F) return " ";
  if (code == 0xAD || between(code, 0x2010, 0x2015) || code == 0x2212) return "-";
  if (between(code, 0x2018, 0x201B)) return "'";
  if (between(code, 0x201C, 0x201F)) return "\"";
  return "?";
}

std::string ascii_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const platform::TextCharacter c = platform::text_character(text, at);
    out += ascii_stand_in(c.code);
    at += c.length;
  }
  return out;
}

std::string latin1_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    // Codes below U+0080 and from U+00A0 to U+00FF fit in one byte, which is their ISO 8859-1
    // value. The rest, U+0080 to U+009F included, go to ascii_stand_in, which matches none of its
    // cases for those and gives "?".
    const platform::TextCharacter c = platform::text_character(text, at);
    // U+0080 to U+009F are control characters, which no font shows.
    if (c.code < 0x80 || between(c.code, 0xA0, 0xFF)) out.push_back(static_cast<char>(c.code));
    else out += ascii_stand_in(c.code);
    at += c.length;
  }
  return out;
}

}  // namespace plotlib

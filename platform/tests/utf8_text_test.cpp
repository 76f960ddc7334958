#include "platform/text/utf8_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// "MÜLLER-ŞİŞLİ-東京": 15 characters in 24 bytes; the 20th byte is inside "東".
const std::string kMixedName = "M\xC3\x9CLLER-\xC5\x9E\xC4\xB0\xC5\x9EL\xC4\xB0-\xE6\x9D\xB1\xE4\xBA\xAC";

TEST(Utf8Text, CutsBeforeACharacterThatWouldNotFitWhole) {
  const struct { std::string text; std::size_t bytes; std::string kept; } cases[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWX", 20, "ABCDEFGHIJKLMNOPQRST"},
      {kMixedName, 20, "M\xC3\x9CLLER-\xC5\x9E\xC4\xB0\xC5\x9EL\xC4\xB0-"},  // 18 bytes
      {kMixedName, 21, kMixedName.substr(0, 21)},                           // "東" ends at byte 21
      {kMixedName, 24, kMixedName},
      {"M\xC3\xBCller", 2, "M"},
      {"\xF0\x9F\x9A\x9A truck", 3, ""},  // a four-byte character
      {"", 5, ""},
      {"abc", 0, ""},
      // Bytes of a single-byte code page are characters of their own.
      {"M\xFCller", 2, "M\xFC"},
      // A character cut short by the end of the text goes, wherever the cut lies.
      {"ab\xE6\x9D", 3, "ab"},
      {kMixedName.substr(0, 20), 20, kMixedName.substr(0, 18)},
      {"\xE6\x9D x", 4, "\xE6\x9D x"},  // not at the end: two stray bytes
      {kMixedName.substr(0, 19), 20, kMixedName.substr(0, 18)},  // only the first byte of "東" left
      // A text in a single-byte code page may end in a byte that would
      // start a UTF-8 character: it is a character of its own.
      {"Caf\xE9 Ol\xE9", 20, "Caf\xE9 Ol\xE9"},
      {"Caf\xE9", 4, "Caf\xE9"},
      {"Caf\xE9 Ol\xE9", 7, "Caf\xE9 Ol"},
      {"Stra\xDF", 5, "Stra\xDF"},
      {"\xF0", 1, "\xF0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::utf8_cut(c.text, c.bytes), c.kept) << c.text << " in " << c.bytes;
    EXPECT_EQ(platform::utf8_field(c.text, c.bytes), c.kept + std::string(c.bytes - c.kept.size(), ' '));
  }
}

TEST(Utf8Text, CountsAndTakesCharactersNotBytes) {
  const struct { std::string text; std::size_t length; std::size_t first; std::string start; } cases[] = {
      {kMixedName, 15, 8, "M\xC3\x9CLLER-\xC5\x9E"},
      {"ABC", 3, 6, "ABC"},
      {"", 0, 2, ""},
      {"\xD8\xB4\xD8\xA7\xD8\xB1\xD8\xB9", 4, 3, "\xD8\xB4\xD8\xA7\xD8\xB1"},  // Arabic
      {"M\xFCller", 6, 2, "M\xFC"},  // a single-byte code page
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::text_length(c.text), c.length) << c.text;
    EXPECT_EQ(platform::text_start(c.text, c.first), c.start) << c.text;
  }
}

TEST(Utf8Text, SlicesHoldWholeCharacters) {
  const std::string line = "VEHICLE/IDENT M\xC3\xBCller \xE6\x9D\xB1\xE4\xBA\xAC";  // "Müller 東京" from byte 14
  const struct { std::size_t from, bytes; std::string kept; } cases[] = {
      {14, 7, "M\xC3\xBCller"},
      {14, 100, "M\xC3\xBCller \xE6\x9D\xB1\xE4\xBA\xAC"},
      {16, 10, "ller \xE6\x9D\xB1"},  // starts inside "ü": its tail belongs to the field before
      {22, 4, "\xE6\x9D\xB1"},
      {23, 5, "\xE4\xBA\xAC"},
      {40, 5, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::utf8_slice(line, c.from, c.bytes), c.kept) << c.from << "+" << c.bytes;
}

// A date written over columns of a title: the characters it covers in part go whole.
TEST(Utf8Text, OverwritingBlanksTheCharactersItCutsInPart) {
  const struct { std::string text; std::size_t at; std::string piece, result; } cases[] = {
      {"ab\xE6\x9D\xB1" "cd", 3, "XY", "ab XYcd"},              // "東" starts before the piece
      {"ab\xE6\x9D\xB1\xE4\xBA\xAC", 1, "XY", "aXY  \xE4\xBA\xAC"},  // and ends after it
      {"abcdef", 2, "XY", "abXYef"},
      {"M\xFC" "ller", 1, "X", "MXller"},                         // a single-byte code page: byte by byte
      {"abc", 2, "XYZ", "abX"},                                   // the piece ends with the text
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    platform::utf8_overwrite(text, c.at, c.piece);
    EXPECT_EQ(text, c.result) << c.text;
  }
}

TEST(Utf8Text, BytesOfASingleByteCodePageShowAsTheirLatin1Characters) {
  EXPECT_EQ(platform::utf8_from_bytes("M\xC3\xBCller \xE6\x9D\xB1"), "M\xC3\xBCller \xE6\x9D\xB1");
  EXPECT_EQ(platform::utf8_from_bytes("M\xFCller"), "M\xC3\xBCller");
  EXPECT_EQ(platform::utf8_from_bytes("\xE6\x9D x"), "\xC3\xA6\xC2\x9D x");  // a cut character
}

TEST(Utf8Text, TellsValidFromBrokenText) {
  const struct { std::string text; bool valid; } cases[] = {
      {kMixedName, true},
      {"plain ASCII", true},
      {"\xF0\x9F\x9A\x9A", true},
      {kMixedName.substr(0, 20), false},  // cut inside "東"
      {"\xC3", false},
      {"\xC0\xAF", false},          // overlong "/"
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"M\xFCller", false},         // Latin-1
  };
  for (const auto& c : cases) EXPECT_EQ(platform::is_valid_utf8(c.text), c.valid) << c.text;
}

TEST(Utf8Text, DecodesCodePoints) {
  const struct { std::string text; char32_t code; } cases[] = {
      {"A", U'A'}, {"\xC3\x9C", U'\u00DC'}, {"\xE6\x9D\xB1", U'\u6771'}, {"\xF0\x9F\x9A\x9A", U'\U0001F69A'}};
  for (const auto& c : cases) {
    const std::size_t length = platform::utf8_sequence_length(c.text, 0);
    EXPECT_EQ(length, c.text.size()) << c.text;
    EXPECT_EQ(platform::utf8_code_point(c.text, 0, length), c.code) << c.text;
  }
}

}  // namespace

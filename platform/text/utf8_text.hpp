#pragma once
// UTF-8 text in fields of a fixed number of bytes. A field keeps its width in
// bytes; text too long for it is cut before the first character that would
// not fit whole, so that no file holds a broken UTF-8 sequence. Bytes that are
// not valid UTF-8 (text from a single-byte code page) count one byte each.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// The length of the UTF-8 sequence that starts at `text[at]`: 1 to 4 for a
// valid character, 0 for a byte that does not start one (a stray
// continuation byte, an overlong form, a surrogate, a cut sequence).
[[nodiscard]] std::size_t utf8_sequence_length(std::string_view text, std::size_t at);

// The code point of the valid sequence of `length` bytes at `text[at]`.
[[nodiscard]] char32_t utf8_code_point(std::string_view text, std::size_t at, std::size_t length);

// One character of a text as the programs read text: a UTF-8 character, or
// a byte outside UTF-8 taken as the ISO 8859-1 character of its value (the
// single-byte text of files from older systems). `length` is its bytes.
struct TextCharacter {
  char32_t code = 0;
  std::size_t length = 0;
};
[[nodiscard]] TextCharacter text_character(std::string_view text, std::size_t at);

// How many characters the text holds, as text_character reads them.
[[nodiscard]] std::size_t text_length(std::string_view text);
// The first `characters` characters of the text (all of it when it has fewer).
[[nodiscard]] std::string_view text_start(std::string_view text, std::size_t characters);

// What a limit in bytes means to the user, for the messages that name one.
inline constexpr std::string_view kBytesOfLetters =
    "a letter A to Z, a digit or a sign takes one byte, an accented letter or a letter of another script two or "
    "more";

// True when the whole text is valid UTF-8.
[[nodiscard]] bool is_valid_utf8(std::string_view text);

// The text as valid UTF-8, for a window to show: its UTF-8 characters as
// they are, and each other byte as the character of that value in ISO
// 8859-1, the single-byte text of files from older systems ("M\xFCller"
// shows as "Müller").
[[nodiscard]] std::string utf8_from_bytes(std::string_view text);

// The start of `text` of at most `bytes` bytes that does not end inside a
// character. A character that the end of the text itself cuts short (a text
// cut by bytes elsewhere) is left out too: one with part of its continuation
// there, or a lone first byte after UTF-8 characters. A lone last byte of a
// text without them is a byte of a single-byte code page and stays.
[[nodiscard]] std::string_view utf8_cut(std::string_view text, std::size_t bytes);

// The characters of `text` that lie wholly within its bytes `from` to
// `from + bytes - 1`: a character begun before `from` belongs to the field
// before, and one that would not fit at the end is left out as by utf8_cut.
[[nodiscard]] std::string_view utf8_slice(std::string_view text, std::size_t from, std::size_t bytes);

// Writes `piece` over the bytes of `text` from `at` on (as far as the text
// reaches). A UTF-8 character of the text that the piece covers only in part
// is blanked whole, so that what stays of it is no broken sequence.
void utf8_overwrite(std::span<char> text, std::size_t at, std::string_view piece);

// `text` in a field of exactly `width` bytes: cut as utf8_cut, then filled with blanks.
[[nodiscard]] std::string utf8_field(std::string_view text, std::size_t width);

}  // namespace platform

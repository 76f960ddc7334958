/*
 * Maps characters to codes 1 to 64 and font numbers to six stroke-font tables, then reads a code's
 * stroke list or advance from the chosen table. Codes out of range become the blank code. A font
 * without a table trips the assertion; with assertions off it reads font 1. hpchsp, stroke_font_of
 * and advance_font_of decide which table a font number uses.
 */
#include "plotlib/fonts/stroke_fonts.hpp"

#include <cassert>
#include <cstddef>

#include "plotlib/fonts/stroke_font_data.hpp"

namespace plotlib::fonts {
namespace {

struct FontTable {
  const float* strokes;
  const int* index;
  const int* advances;
};

const FontTable* table_of(int font) {
  // The order matches the switch below: fonts 1, 2, 3, 4, 9 and 10.
  static const FontTable kFonts[] = {
      {font01_strokes, font01_index, font01_advances}, {font02_strokes, font02_index, font02_advances},
      {font03_strokes, font03_index, font03_advances}, {font04_strokes, font04_index, font04_advances},
      {font09_strokes, font09_index, font09_advances}, {font10_strokes, font10_index, font10_advances},
  };
  switch (font) {
    case 1: return &kFonts[0];
    case 2: return &kFonts[1];
    case 3: return &kFonts[2];
    case 4: return &kFonts[3];
    case 9: return &kFonts[4];
    case 10: return &kFonts[5];
    default: return nullptr;
  }
}

// Callers pass fonts from stroke_font_of and advance_font_of, which always
// exist; anything else takes font 1.
const FontTable& checked_table(int font) {
  const FontTable* table = table_of(font);
  assert(table != nullptr);
  return table != nullptr ? *table : *table_of(1);
}

int checked_code(int code) { return code >= 1 && code <= kCodeCount ? code : kBlankCode; }

}  // namespace

int character_code(char ch) {
  const unsigned char c = static_cast<unsigned char>(ch);
  if (c == '$') return 61;
  if (c == '\\') return kBlankCode;
  // Characters '0' through '?' are codes 1 to 16, so '5' is 6; ' ' to '/' are 17 to 32 and '@' to
  // '_' are 33 to 64; lowercase and all other bytes are blank.
  if (c >= '0' && c <= '?') return c - '0' + 1;
  if (c >= ' ' && c <= '/') return c - ' ' + 17;
  if (c >= '@' && c <= '_') return c - '@' + 33;
  return kBlankCode;
}

bool is_stroke_font(int font) { return table_of(font) != nullptr; }

std::span<const float> stroke_list(int font, int code) {
  code = checked_code(code);
  const FontTable& table = checked_table(font);
  // Code c spans from index[c - 1] up to, but not including, index[c]; code 1 starts at index[0].
  const int first = table.index[code - 1];
  const int end = table.index[code];
  return {table.strokes + first, static_cast<std::size_t>(end - first)};
}

int advance(int font, int code) {
  code = checked_code(code);
  return checked_table(font).advances[code - 1];
}

// The arguments come in the order code, then font, the reverse of advance.
int hpchsp(int code, int font) {
  switch (font) {
    case 2: case 6: case 8: case 12: case 14: case 16: case 18: case 20:
      return advance(2, code);
    case 3: case 4: case 9: case 10:
      return advance(font, code);
    default:
      return advance(1, code);
  }
}

int stroke_font_of(int font_code) {
  if (font_code >= 3 && font_code <= 4) return font_code;
  if (font_code == 9 || font_code == 10) return font_code;
  // Even numbers from 2 to 22, other than 4 and 10, share font 2 (for example, 12); odd ones such
  // as 7 use font 1.
  if (font_code >= 1 && font_code <= 22 && font_code % 2 == 0) return 2;
  return 1;
}

int advance_font_of(int font_code) {
  // Font 0 and even numbers above 22, such as 24, take the advances of font 2.
  if (font_code == 0) return 2;
  if (font_code > 22 && font_code % 2 == 0) return 2;
  return stroke_font_of(font_code);
}

}  // namespace plotlib::fonts

#pragma once
// The six built-in stroke fonts (1, 2, 3, 4, 9 and 10) and the 64-character
// code string that indexes them.
//
// A stroke list is a run of values: an operation, a count and count points
// (x, y), again and again, closed by the operation 0. Operation 1 draws lines
// through the points, 2 moves through them, 4 draws chained quadratic
// sections. Points are in the character cell: x in character widths, y in
// character heights, (0, 0) the lower left corner on the baseline.
// Advances are in 1/3000 of the character width.

#include <span>

namespace plotlib::fonts {

inline constexpr int kCodeCount = 64;
inline constexpr int kBlankCode = 17;
inline constexpr int kFirstCapitalCode = 34;  // A
inline constexpr int kLastCapitalCode = 59;   // Z
// Every stroke list fits a list of this many values.
inline constexpr int kMaxStrokeValues = 101;

// The position (1 to 64) of a character in the code string; a character that
// is not in it, small letters included, gives the blank's code.
[[nodiscard]] int character_code(char ch);

// True for the fonts that exist: 1, 2, 3, 4, 9, 10.
[[nodiscard]] bool is_stroke_font(int font);

// Stroke list and advance of a code (1 to 64) in a font that exists.
[[nodiscard]] std::span<const float> stroke_list(int font, int code);
[[nodiscard]] int advance(int font, int code);

// The advance of a code in the font a font value chooses: 2, 6, 8, 12, 14, 16,
// 18 and 20 give font 2; 3, 4, 9 and 10 give those fonts; any other value
// gives font 1.
[[nodiscard]] int hpchsp(int code, int font);

// The fonts a text's font code takes its stroke lists and its advances from.
[[nodiscard]] int stroke_font_of(int font_code);
[[nodiscard]] int advance_font_of(int font_code);

}  // namespace plotlib::fonts

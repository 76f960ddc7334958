#pragma once
// The record and parameter helpers through which the engine reads every text:
// numbers and words taken out of fixed-width records from a given column on
// (and taken up again on the next record), numbers read from words, file
// names joined with a folder, and the default step of a length. Columns are
// counted from 1.

#include <span>
#include <string>
#include <string_view>

namespace engine {

// Width of every record the engine reads: input lines are read up to 256
// characters, and the columns keep their meaning within them.
inline constexpr int kRecordWidth = 256;

// A negative zero read as a number is kept as this value so that its sign
// survives (the sign of a radius chooses the turn direction).
inline constexpr float kNegativeZero = -1.0e-31f;

// Appends the numbers found in columns `col` to `last` of `text` to `values`
// until `count` reaches `required` (at most the size of `values`) or the range
// ends. A number is made of digits, one decimal point and a sign that may
// stand anywhere in or before it; every other character separates numbers.
// `col` comes back as the column where the scan stopped.
void NUMLIST(std::string_view text, int& col, int last, std::span<float> values, int& count, int required);

// Which characters separate the words of ITEMLIST.
enum class ItemSeparators { BlanksOnly, BlanksAndTabs };

// Appends the blank-separated words of columns `col` to `last` to `items`
// (each cut to `item_width` characters) until `count` reaches `required` or
// the range ends; `col` comes back as the column where the scan stopped.
void ITEMLIST(std::string_view text, int& col, int last, std::span<std::string> items, int& count,
              int required, int item_width, ItemSeparators separators = ItemSeparators::BlanksAndTabs);

// The first number of the text (as NUMLIST reads it), 0 when there is none.
[[nodiscard]] float RNUMBER(std::string_view text);

// The text read as one double-precision number: every digit adds to it, the
// first point starts the fraction, a "-" anywhere makes it negative.
[[nodiscard]] double DNUMBER(std::string_view text);

// Position of the last non-blank character, 0 for a blank text.
[[nodiscard]] int LASTNB(std::string_view text);

// The text up to its last non-blank character.
[[nodiscard]] std::string_view trimmed(std::string_view text);

// Folder and name joined (the name alone when it is absolute or the folder is
// blank), with every "?" turned into a blank.
[[nodiscard]] std::string JOINPATH(std::string_view folder, std::string_view name);

// Nearest integer, halves away from zero; values beyond the integer range
// give the nearest end of the range.
[[nodiscard]] int round_half_away(double value);

// The integer part (fraction dropped), clamped to the integer range like round_half_away.
[[nodiscard]] int truncate_to_int(double value);

// Columns `first` to `last` of a record (1-based, inclusive); columns past its
// end are absent. The columns are bytes; a UTF-8 character that does not lie
// wholly within them is left out.
[[nodiscard]] std::string_view columns(std::string_view record, int first, int last);

}  // namespace engine

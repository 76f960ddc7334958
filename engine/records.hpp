#pragma once
// The record and parameter helpers through which the engine reads every text:
// numbers and words taken out of fixed-width records from a given column on
// (and taken up again on the next record), numbers read from words, file
// names joined with a folder, and the default step of a length. Columns are
// counted from 1.

#include <optional>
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

// Why a number as written is not taken.
enum class NumberFault {
  TooLarge,      // beyond the largest number held ("1E308" in single precision)
  TooSmall,      // not 0, yet nearer to 0 than the smallest number held ("1E-50")
  NotANumber,    // an exponent with more of a number after it ("1E5.5", "1E5-3")
  ExponentNotE,  // an exponent written with D ("1.5D2"): exponents are written with E
};

// A number that was not taken: the word that holds it, as written, and why.
struct RefusedNumber {
  std::string word;
  NumberFault fault = NumberFault::NotANumber;
  bool double_precision = false;  // read by DNUMBER, whose numbers reach further
};

// What is wrong with the number, in the system's words:
// "1E308 IS TOO LARGE FOR A NUMBER (AT MOST 3.4E38)".
[[nodiscard]] std::string refusal_reason(const RefusedNumber& refused);

// The record that reports a command refused for its number:
// " ERROR: " + the reason + ".  COMMAND IGNORED".
[[nodiscard]] std::string refused_number_record(const RefusedNumber& refused);

// Appends the numbers found in columns `col` to `last` of `text` to `values`
// until `count` reaches `required` (at most the size of `values`) or the range
// ends. A number is made of digits, one decimal point and a sign that may
// stand anywhere in or before it, and may end in an exponent: "E" or "e"
// right after it, an optional sign and digits ("1.55E1" is 15.5, read exactly
// as "15.5" is). Every other character separates numbers ("840x594" is two,
// "15.5m" is 15.5). `col` comes back as the column where the scan stopped.
// A number with an exponent that cannot be taken stops the scan at it,
// uncounted, and comes back as the refusal; so does an exponent written
// with D.
[[nodiscard]] std::optional<RefusedNumber> NUMLIST(std::string_view text, int& col, int last,
                                                   std::span<float> values, int& count, int required);

// Which characters separate the words of ITEMLIST.
enum class ItemSeparators { BlanksOnly, BlanksAndTabs };

// Appends the blank-separated words of columns `col` to `last` to `items`
// (each cut to `item_width` characters) until `count` reaches `required` or
// the range ends; `col` comes back as the column where the scan stopped.
void ITEMLIST(std::string_view text, int& col, int last, std::span<std::string> items, int& count,
              int required, int item_width, ItemSeparators separators = ItemSeparators::BlanksAndTabs);

// The first number of the text (as NUMLIST reads it), 0 when there is none.
// A number NUMLIST refuses gives 0, and `refused` (when given) says why.
[[nodiscard]] float RNUMBER(std::string_view text, std::optional<RefusedNumber>* refused = nullptr);

// The text read as one double-precision number: every digit adds to it, the
// first point starts the fraction, a "-" anywhere makes it negative; an
// exponent as NUMLIST reads it may end it ("6.5E5" is 650000, as "650000"
// is). A number that cannot be taken gives 0, and `refused` (when given)
// says why.
[[nodiscard]] double DNUMBER(std::string_view text, std::optional<RefusedNumber>* refused = nullptr);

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

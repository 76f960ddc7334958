#pragma once
// The one rule by which a number of the command language is read: in a job,
// a vehicle library, KURVO.INI, by the engine and by the front end alike. A
// number is what a person writes for one: a sign, digits with one decimal
// point, an exponent written with E, and (as the engine has always read it)
// a sign after the digits ("5-" is -5). Anything that would be read as some
// other number is refused with the reason: a second point ("1.5.5"), a sign
// between digits ("5-3"), an exponent without digits ("1e", "1e+") or without
// a number before it ("E5"), a character glued into the digits ("1_5", a NUL),
// a sign or point alone ("-", "."), "inf" and "nan", digits of another
// script, and a number beyond what is held (39 digits and more in single
// precision are as "1E39": too large).

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// How far a number reaches: the engine holds most values in single precision;
// the start position is read in double precision.
enum class NumberPrecision { Single, Double };

// Why a number as written is not taken.
enum class NumberFault {
  None,
  TooLarge,           // beyond the largest number held ("1E39" in single precision)
  TooSmall,           // not 0, yet nearer to 0 than the smallest number held ("1E-50")
  NotANumber,         // not one number as written ("1.5.5", "1e", "E5", "1_5", "inf", "-")
  ExponentNotE,       // an exponent written with D ("1.5D2"): exponents are written with E
  CommaNotThousands,  // a comma that does not group thousands ("1000,5"; "1,000.5" is 1000.5)
};

// A number read from the start of a text.
struct ScannedNumber {
  // Characters of the text the number takes; 0 when no number starts there.
  std::size_t length = 0;
  // The value, worked out digit by digit as the engine always has (in single
  // precision for NumberPrecision::Single), so that "1.55E1" is the very
  // value of "15.5". A negative zero keeps its sign.
  double value = 0.0;
  NumberFault fault = NumberFault::None;
};

// Whether digits may be grouped in thousands by a comma or a blank between
// groups of three ("1,000.5" and "12 345.6"); only where a text is read as
// one number (the start position), never in a list of numbers, where a comma
// separates ("15,90,10" is three numbers).
enum class Grouping { None, Thousands };

// The number that begins at the first character of `text` (a sign, a point or
// a digit; otherwise length 0 and NotANumber). Letters and other separators
// after it end it; a refusal stands for the whole word it lies in.
[[nodiscard]] ScannedNumber scan_job_number(std::string_view text, NumberPrecision precision,
                                            Grouping grouping = Grouping::None);

// `word` read as one number: the whole word must be the number (blanks and
// tabs around it aside). A word that is not a number at all is NotANumber.
[[nodiscard]] ScannedNumber read_job_number(std::string_view word, NumberPrecision precision = NumberPrecision::Single,
                                            Grouping grouping = Grouping::None);

// A word that no number may hold, though it holds no digit of ours: "inf",
// "infinity" and "nan" (any case), a sign or point alone, and any word with
// a decimal digit of another script.
[[nodiscard]] bool is_false_number_word(std::string_view word);

// What is wrong with the number, in the engine's words:
// "1E39 IS TOO LARGE FOR A NUMBER (AT MOST 3.4E38)". `word` is shown as given.
[[nodiscard]] std::string number_refusal_reason(std::string_view word, NumberFault fault, NumberPrecision precision);

// The start position a job may give: the outputs write site coordinates
// below 1E300 metres with all their digits, and a bearing as a single-
// precision angle in radians, which holds bearings up to 1E40 degrees.
inline constexpr double kLargestStartCoordinate = 1.0e300;  // metres, exclusive
inline constexpr double kLargestStartBearing = 1.0e40;      // degrees, inclusive
[[nodiscard]] bool start_coordinate_fits(double metres);
[[nodiscard]] bool start_bearing_fits(double degrees);

}  // namespace platform

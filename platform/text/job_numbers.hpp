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
#include <vector>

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
  NotAscii,           // a character outside ASCII in or against a number (the minus sign U+2212, a full-width digit)
  AmbiguousComma,     // a comma between digits beside blank-separated numbers ("15,5 90 10")
  ListCut,            // numbers joined by commas past those the command takes ("PLOT/VEHICLE 2,5": 2.5, or 2 and 5?)
  NotWhole,           // a count, a side or a choice that is not a whole number ("1.5" segments)
};

// A number read from the start of a text.
struct ScannedNumber {
  // Characters of the text the number takes; 0 when no number starts there.
  std::size_t length = 0;
  // The value, worked out digit by digit as the engine always has (in single
  // precision for NumberPrecision::Single), so that "1.55E1" is the very
  // value of "15.5". A negative zero keeps its sign.
  double value = 0.0;
  // The same digits, point and exponent as the nearest double: the number as
  // written, for a reader that holds it in double precision (the front end).
  double written = 0.0;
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

// What a word of a record is: a number, text (no digit and nothing that
// stands for one: "X", "="), or refused, being neither wholly.
enum class WordKind { Number, Text, Refused };

// One word of a record read by the rule: where it lies in the text read,
// what it is, its value when it is a number and why it is refused when it is.
struct NumberWord {
  std::size_t offset = 0;  // bytes from the start of the text
  std::size_t length = 0;
  WordKind kind = WordKind::Text;
  double value = 0.0;    // as ScannedNumber::value: what the engine holds
  double written = 0.0;  // as ScannedNumber::written: the nearest double
  NumberFault fault = NumberFault::None;
};

// `word` (blanks and tabs around it aside) as a word of a record. A word that
// holds a digit of any script, a dash or minus sign other than "-", or is
// a false number word (is_false_number_word) is a number wholly or refused:
// "2OOO", "15m", "l0" and "1.5.5" are NotANumber, a word with U+2212 or a full-width
// digit NotAscii. Any other word is text.
[[nodiscard]] NumberWord read_number_word(std::string_view word, NumberPrecision precision = NumberPrecision::Single,
                                          Grouping grouping = Grouping::None);

// The words of a record, split at blanks and tabs and at commas ("15,90,10"
// is three numbers, "X = 840 Y = 594" two numbers among text), each read by
// read_number_word. A blank-separated word whose comma stands between digits
// is refused whole as AmbiguousComma when another blank-separated word of the
// text holds a digit: "15,5 90 10" may mean 15.5 or the numbers 15 and 5.
[[nodiscard]] std::vector<NumberWord> split_number_words(std::string_view text,
                                                         NumberPrecision precision = NumberPrecision::Single);

// Whether the blank-separated word that `word` (one of split_number_words(text))
// lies in goes on after it, past a comma, with more that stands for a number:
// "2" of "2,5" (not of "2," or "2,mm").
// A command whose numbers end at `word` would cut that list, which may be one
// number written with a decimal comma: it is refused whole as ListCut.
[[nodiscard]] bool list_goes_on_after(std::string_view text, const NumberWord& word);

// What a reader that takes a given number of values does with numbers joined
// by commas that go on past them: refuses the whole list ("PLOT/VEHICLE 2,5"
// may mean 2.5), or leaves the rest to be named (a vehicle's type and unit
// records, whose values past those the engine takes are the front end's own
// or are named as left).
enum class CommaLists { Whole, MayBeCut };

// Where the blank-separated word that `word` lies in begins in `text`.
[[nodiscard]] std::size_t list_start(std::string_view text, const NumberWord& word);

// True for a value that is a whole number (a count, a side, a choice).
[[nodiscard]] bool is_whole_number(double value);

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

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

#include "engine/rules/numbers.hpp"
#include "platform/text/job_numbers.hpp"

namespace engine {

// Width of every record the engine reads: input lines are read up to 256
// characters, and the columns keep their meaning within them.
inline constexpr int kRecordWidth = 256;


// Why a number as written is not taken: the one rule of
// platform/text/job_numbers.hpp.
using NumberFault = platform::NumberFault;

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

// A count, a side or a choice taken as a number, refused unless it is whole
// ("1.5 IS NOT A WHOLE NUMBER"); a negative zero is 0.
[[nodiscard]] std::optional<RefusedNumber> refused_unless_whole(float value);

// Appends the numbers found in columns `col` to `last` of `text` to `values`
// until `count` reaches `required` (at most the size of `values`) or the range
// ends. The range is split into words at blanks, tabs and commas and each word
// read by the one rule of job_numbers.hpp (platform::split_number_words): a
// sign, digits with one decimal point, an exponent written with E ("1.55E1"
// is 15.5, read exactly as "15.5" is), a sign after the digits ("5-" is -5).
// "15,90,10" is three numbers; a word without a digit is text and passed over
// ("X = 840 Y = 594" is 840 and 594). `col` comes back as the column after the
// last number taken. A word that holds a digit and is not wholly a number
// ("2OOO", "15m", "840x594", "1.5.5", "1E39", a minus sign U+2212, "15,5"
// beside blank-separated numbers) stops the scan at it, uncounted, and comes
// back as the refusal; so do numbers joined by commas that go on past those
// taken ("2,5" where one is taken), none of them counted, unless
// `comma_lists` lets the list be cut.
// What NUMLIST does with a word without a digit among the numbers: passes
// over it ("X = 840"), or refuses it where every value has its place (a
// vehicle's type and units, where a word typed for a value would move every
// value after it).
enum class TextWords { PassedOver, Refused };
using CommaLists = platform::CommaLists;

[[nodiscard]] std::optional<RefusedNumber> NUMLIST(std::string_view text, int& col, int last,
                                                   std::span<float> values, int& count, int required,
                                                   TextWords text_words = TextWords::PassedOver,
                                                   CommaLists comma_lists = CommaLists::Whole);

// Which characters separate the words of ITEMLIST.
enum class ItemSeparators { BlanksOnly, BlanksAndTabs };

// Appends the blank-separated words of columns `col` to `last` to `items`
// (each cut to `item_width` characters) until `count` reaches `required` or
// the range ends; `col` comes back as the column where the scan stopped.
void ITEMLIST(std::string_view text, int& col, int last, std::span<std::string> items, int& count,
              int required, int item_width, ItemSeparators separators = ItemSeparators::BlanksAndTabs);

// The first number of the text (as NUMLIST reads it), 0 when there is none.
// A number NUMLIST refuses gives 0, and `refused` (when given) says why
// ("0,6" is refused whole: one number is taken).
[[nodiscard]] float RNUMBER(std::string_view text, std::optional<RefusedNumber>* refused = nullptr);

// The part of columns `col` to `last` that holds values left unread after
// NUMLIST or ITEMLIST took what a command needs and returned `col`: the rest
// of the record from its first number on (or a word of digits of another
// script), without trailing blanks; empty when none follows.
[[nodiscard]] std::string values_left(std::string_view text, int col, int last);

// The text read as one double-precision number by the one rule of
// job_numbers.hpp (platform::read_number_word), its digits grouped in
// thousands by commas or blanks where they are ("1,000.5" is 1000.5,
// "12 345.6" is 12345.6; "1000,5" is refused). A text that is not wholly one
// number ("abc", "1_5", "1.5.5", "6.5E5m") gives 0, and `refused` (when
// given) says why.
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

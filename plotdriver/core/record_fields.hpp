#pragma once
// Reads the fields of one plot record. Text form: groups of four
// characters, group 1 the record's length L, group 2 its code, then the
// fields without separators; numbers are read as formatted input does:
// blanks are ignored, an all-blank field is 0, and without a decimal point
// the last d digits are decimals. Binary form: 32-bit words, word 1 the
// length, words 2 to 4 the drawing, area and record number, word 5 the
// code, then an integer a word, a real two words (an 8-byte IEEE double,
// low word first), text four characters a word; a drawing's index entry
// holds length, code and the integers of the drawing start. A field that
// is not a number, or that would lie beyond the record's L words, makes the
// record corrupt.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "plotdriver/core/plot_reader.hpp"
#include "plotdriver/core/record_buffer.hpp"

namespace plotdriver {

// Thrown by RecordFields for a field that cannot be read; what() says which
// field and why ("FIELD \"12x4\" AT COLUMN 9 IS NOT A NUMBER").
class CorruptRecord : public std::runtime_error {
 public:
  explicit CorruptRecord(const std::string& why) : std::runtime_error(why) {}
};

// The value of a numeric field of `d` implied decimals; nothing when the
// field is not a number.
[[nodiscard]] std::optional<double> read_number(std::string_view field, int d);

class RecordFields {
 public:
  // The record in `buffer`, its length taken from buffer.length();
  // `entry` for a drawing's index entry.
  explicit RecordFields(const RecordBuffer& buffer, SetForm form = SetForm::Text, bool entry = false);

  // The record code (group 2); -1 when it is not a number.
  [[nodiscard]] int code() const { return code_; }

  // Iw.
  int integer(int w);
  // D12.4, the coordinates and other reals of the records.
  double real() { return scaled(12, 4); }
  // Dw.d.
  double scaled(int w, int d);
  // n characters held in (n + 3) / 4 groups.
  std::string text(int n);
  // A count of items of `chars_each` characters (`words_each` words in the
  // binary form) that must follow within the record; a negative count, or
  // items reaching beyond it, make it corrupt.
  int count(int w, int chars_each, int words_each);
  // A word the binary form leaves unused.
  void unused();
  // True while a field of `w` characters (text) or `words` words (binary)
  // still fits in the record.
  [[nodiscard]] bool holds(int w, int words) const {
    return binary_ ? end_ - position_ >= words : end_ - position_ >= w;
  }

 private:
  std::string_view take(int w);
  std::int32_t word();
  // Throw CorruptRecord: a field of w characters (words) beyond the record's
  // end, or the field just taken that is not `what`.
  [[noreturn]] void beyond(int w) const;
  [[noreturn]] void not_a_number(std::string_view field, std::string_view what) const;

  const RecordBuffer& buffer_;
  bool binary_ = false;
  int position_ = 8;  // characters read (groups 1 and 2), or binary words read
  int end_ = 0;
  int code_ = -1;
};

}  // namespace plotdriver

#pragma once
// Reads the fields of one plot record in the text form: groups of four
// characters, group 1 the record's length L, group 2 its code, then the
// fields without separators. Numbers are read as formatted input does:
// blanks are ignored, an all-blank field is 0, and without a decimal point
// the last d digits are decimals. A field that is not a number, or that
// would lie beyond the record's L groups, makes the record corrupt.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "plotdriver/core/record_buffer.hpp"

namespace plotdriver {

// Thrown by RecordFields for a field that cannot be read.
class CorruptRecord : public std::runtime_error {
 public:
  CorruptRecord() : std::runtime_error("corrupt plot record") {}
};

// The value of a numeric field of `d` implied decimals; nothing when the
// field is not a number.
[[nodiscard]] std::optional<double> read_number(std::string_view field, int d);

class RecordFields {
 public:
  // The record in `buffer`, its length taken from buffer.length().
  explicit RecordFields(const RecordBuffer& buffer);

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
  // A count of items of `chars_each` characters that must follow within the
  // record; a negative count, or items reaching beyond it, make it corrupt.
  int count(int w, int chars_each);
  // Characters left in the record after the fields read so far.
  [[nodiscard]] int left() const { return end_ - position_; }

 private:
  std::string_view take(int w);

  const RecordBuffer& buffer_;
  int position_ = 8;  // characters read (groups 1 and 2)
  int end_ = 0;
  int code_ = -1;
};

}  // namespace plotdriver

#pragma once
// Fixed-width fields, the one formatter and reader that every console program
// uses for its listings, records and settings files.
//
//   Iw    integer right-justified in w characters
//   Iw.m  the same with at least m digits (leading zeros)
//   Fw.d  fixed point, d decimals, always with a point, halves rounded away
//         from zero
//   Aw    w bytes: the text blank-padded on the right, or cut before the
//         first UTF-8 character that would not fit whole and then padded
//   nX    n blanks
// A value too wide for its field is written as w asterisks: for listings a
// person reads. Files that other programs read use the wide forms (where
// their readers take a wider field) or the strict forms (where they read by
// columns), never asterisks.
//
// On input Fw.d and Dw.d read a number from w characters; when the characters
// hold no decimal point the last d digits are decimals ("      125000" read
// as D12.4 is 12.5). Blanks are ignored; a field of blanks reads as zero.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace plotfiles {

[[nodiscard]] std::string format_i(std::int64_t value, int w, int m = -1);
[[nodiscard]] std::string format_f(double value, int w, int d);
// Iw of a real rounded to the nearest integer (halves away from zero) in 64
// bits; a value too wide for the field, or not a number, gives asterisks.
[[nodiscard]] std::string format_nint(double value, int w);
[[nodiscard]] std::string format_a(std::string_view text, int w);
// Iw and Fw.d for device files: a value too wide for its field is written
// wider, with every digit, never as asterisks (a plotter, printer or CAD
// program would read asterisks as a broken file). A value that is not a
// number is written as zero.
[[nodiscard]] std::string format_i_wide(std::int64_t value, int w, int m = -1);
[[nodiscard]] std::string format_f_wide(double value, int w, int d);
// Fw.d and Iw for a number in a line that a person or a program reads by its
// blanks (a listing, a drawing label): a value too wide for its field is
// written with every digit after one blank, the field widened, so that it
// shows neither asterisks nor runs into the field before it. A value that
// fits is written as Fw.d and Iw write it; one that is not a number fills
// the field with asterisks.
[[nodiscard]] std::string format_f_apart(double value, int w, int d);
[[nodiscard]] std::string format_i_apart(std::int64_t value, int w);
// A value that a record read by its columns cannot hold. Widening the field
// would move every column after it, so such a record is refused (and what
// it belonged to with it) rather than written with asterisks. The text is
// the field's name and the value in full.
class FieldTooWide : public std::runtime_error {
 public:
  explicit FieldTooWide(const std::string& text) : std::runtime_error(text) {}
};
// Iw, nint into Iw, Fw.d and Dw.d for such records: FieldTooWide when the
// value does not fit (or is not a number).
[[nodiscard]] std::string format_i_strict(std::int64_t value, int w, std::string_view field, int m = -1);
[[nodiscard]] std::string format_nint_strict(double value, int w, std::string_view field);
[[nodiscard]] std::string format_f_strict(double value, int w, int d, std::string_view field);
[[nodiscard]] std::string format_d_strict(double value, int w, int d, std::string_view field);
// Dw.d: the value as 0.ddd (d digits, halves rounded away from zero) with a
// "D" exponent, as "0.25000000000000000D+00" for D23.17; the leading zero goes
// when it alone keeps a negative value out of its field, and an exponent of
// three digits takes the place of the "D".
[[nodiscard]] std::string format_d(double value, int w, int d);
[[nodiscard]] std::string blanks(int n);

// A number read from a field of w characters with d implied decimals. Nothing
// when the field is malformed ("1.2.3", letters, a lone sign) or the value
// is out of range.
[[nodiscard]] std::optional<double> read_f(std::string_view field, int d = 0);
// An integer field; nothing when malformed or outside 64 bits.
[[nodiscard]] std::optional<std::int64_t> read_i(std::string_view field);

// The field of `w` characters that starts at column `col` (1-based) of a
// record; columns past the end of the record read as blanks.
[[nodiscard]] std::string_view column_field(std::string_view record, int col, int w);

// Builds one formatted line field by field:
//   Line().x(1).a("DATE ", 5).i(page, 4).f(scale, 10, 2).str()
class Line {
 public:
  Line& i(std::int64_t value, int w, int m = -1) { text_ += format_i(value, w, m); return *this; }
  Line& f(double value, int w, int d);
  // The device-file forms, widened rather than filled with asterisks.
  Line& iw(std::int64_t value, int w, int m = -1) { text_ += format_i_wide(value, w, m); return *this; }
  Line& fw(double value, int w, int d) { text_ += format_f_wide(value, w, d); return *this; }
  // The forms kept apart (format_f_apart, format_i_apart); a value that fills
  // its field to the first column right after a number gets a blank before
  // it as well, so that two numbers never run into one.
  Line& fa(double value, int w, int d);
  Line& ia(std::int64_t value, int w);
  Line& a(std::string_view text, int w) { text_ += format_a(text, w); return *this; }
  // Text as it stands, its width being its length.
  Line& a(std::string_view text) { text_ += text; return *this; }
  Line& x(int n) {
    if (n > 0) text_.append(static_cast<std::size_t>(n), ' ');
    return *this;
  }
  // Blanks up to column `col` (1-based) so that the next field starts there.
  Line& tab_to(int col);
  [[nodiscard]] const std::string& str() const& { return text_; }
  [[nodiscard]] std::string str() && { return std::move(text_); }
  [[nodiscard]] std::size_t size() const { return text_.size(); }

 private:
  // Whether the line ends in a digit or a point.
  [[nodiscard]] bool after_number() const;
  // A blank before the field appended from `start` on when it fills its
  // first column and follows a number.
  void keep_apart(std::size_t start, bool after_number);

  std::string text_;
};

}  // namespace plotfiles

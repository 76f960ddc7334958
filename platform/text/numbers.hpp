#pragma once
// Numbers as text with a point whatever the locale. The C library's printf
// and strtod follow LC_NUMERIC, which a Qt program takes from the user's
// settings (a comma in German or French); files and records never do.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The value with `decimals` digits after the point, as "%.*f" writes it in
// the C locale (rounded to the nearest, "-0.000" for a small negative value).
[[nodiscard]] std::string fixed_text(double value, int decimals);

// The value with `decimals` digits after the point, rounded half away from
// zero from the shortest decimal text that reads back as the value: the
// number as a person typed it, not its binary neighbour. 0.175 is held as
// 0.17499999999999999, which fixed_text rounds to "0.17"; this gives "0.18".
// With `single`, the shortest text that reads back as the same
// single-precision number (for a value that went through one). "-" only
// before a digit that is not 0; "nan" and "inf" as to_chars writes them.
[[nodiscard]] std::string shortest_fixed_text(double value, int decimals, bool single = false);

// True when the value is a single-precision number held as a double, as a
// value that went through single precision is.
[[nodiscard]] bool held_as_single(double value);

// The magnitude of a value in scientific form, rounded to the nearest with
// `digits` significant digits as "%.*e" does in the C locale: the digits
// without the point, and the power of ten of the first ("1.5" with 3 digits:
// "150" and 0; "0.025": "250" and -2). Zero gives zeros and 0.
struct ScientificDigits {
  std::string digits;
  int exponent = 0;
};
[[nodiscard]] ScientificDigits scientific_digits(double value, int digits);

// The value of a text that is a number and nothing else, as strtod reads one
// in the C locale: blanks and tabs around it, an optional sign, digits with a
// point, an exponent, "inf" or "nan". Nothing for any other text.
[[nodiscard]] std::optional<double> read_number(std::string_view text);

}  // namespace platform

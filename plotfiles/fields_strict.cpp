// The strict forms of the fixed-width fields: a value that does not fit is
// refused, never written as asterisks.

#include <cmath>

#include "plotfiles/fields.hpp"

namespace plotfiles {

namespace {

// The plain formatters fill a field that a value overflows with asterisks, so an asterisk in their
// output, or an empty output, counts as refused. The exception text is the name, a blank and the
// value in full.
std::string fitted(std::string field, std::string_view name, const std::string& in_full) {
  if (!field.empty() && field.find('*') == std::string::npos) return field;
  throw FieldTooWide(std::string(name) + " " + in_full);
}

}  // namespace

std::string format_i_strict(std::int64_t value, int w, std::string_view field, int m) {
  return fitted(format_i(value, w, m), field, format_i_wide(value, 1));
}

std::string format_nint_strict(double value, int w, std::string_view field) {
  const std::string in_full = std::isfinite(value) ? format_f_wide(std::round(value), 1, 0) : "NOT A NUMBER";
  // Fw.0 always writes a point, so 12.6 gives "13.", which is shown as "13".
  return fitted(format_nint(value, w), field, in_full.ends_with('.') ? in_full.substr(0, in_full.size() - 1) : in_full);
}

std::string format_f_strict(double value, int w, int d, std::string_view field) {
  return fitted(format_f(value, w, d), field, std::isfinite(value) ? format_f_wide(value, 1, d) : "NOT A NUMBER");
}

std::string format_d_strict(double value, int w, int d, std::string_view field) {
  // The refused value is shown in fixed point with four decimals, not in its D form.
  return fitted(format_d(value, w, d), field, std::isfinite(value) ? format_f_wide(value, 1, 4) : "NOT A NUMBER");
}

}  // namespace plotfiles

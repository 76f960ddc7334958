/*
 * Each group goes to the sink as two lines, code first and then value, so every public method
 * calls code() before writing its value. Fields that overflow are widened, never filled with
 * asterisks.
 */
#include "plotfiles/dxf_groups.hpp"

#include "plotfiles/fields.hpp"

namespace plotfiles {

void DxfGroups::code(int code) const { put_(format_i_wide(code, 3)); }

void DxfGroups::text(int code, std::string_view value) const {
  this->code(code);
  put_(value);
}

void DxfGroups::integer(int code, std::int64_t value, int width, int digits) const {
  this->code(code);
  put_(format_i_wide(value, width, digits));
}

void DxfGroups::real(int code, double value, DxfReal form) const {
  this->code(code);
  put_(format_f_wide(value, form.width, form.decimals));
}

// Every coordinate uses the form fixed at construction, so all points from one writer share a
// width and decimals.
void DxfGroups::coordinate(int code, double value) const { real(code, value, coordinate_); }

void DxfGroups::point(int code, double x, double y) const {
  coordinate(code, x);
  coordinate(code + 10, y);
}

}  // namespace plotfiles

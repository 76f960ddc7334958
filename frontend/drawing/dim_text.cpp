#include "frontend/drawing/dim_text.hpp"

#include "frontend/core/application/utilities.hpp"

namespace fedrawing {

QString DimTextFormat::Format(double value) const {
  if (fecore::RoundTo(value, 3) == 0.0) return ZeroText();
  QString text = locale_.toString(value, 'f', 3);
  // A value just off the rounding boundary can still print as a signed zero.
  bool ok = false;
  if (locale_.toDouble(text, &ok) == 0.0 && ok) return ZeroText();
  return text;
}

QString DimTextFormat::ZeroText() const { return locale_.toString(0.0, 'f', 3); }

}  // namespace fedrawing

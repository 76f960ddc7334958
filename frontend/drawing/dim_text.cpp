#include "frontend/drawing/dim_text.hpp"

#include "frontend/core/application/utilities.hpp"
#include "platform/qt/shown_numbers.hpp"

namespace fedrawing {

QString DimTextFormat::Format(double value) const {
  if (fecore::RoundTo(value, 3) == 0.0) return ZeroText();
  QString text = locale_.toString(value, 'f', 3);
  // A value just off the rounding boundary can still print as a signed zero.
  if (Read(text) == 0.0) return ZeroText();
  return text;
}

QString DimTextFormat::ZeroText() const { return locale_.toString(0.0, 'f', 3); }

std::optional<double> DimTextFormat::Read(const QString& text) const {
  // Qt cannot read all it writes (a minus in Arabic or Persian): the text is
  // read through its ASCII form, without the groups this format puts in.
  QString ungrouped = text;
  const QString group = locale_.groupSeparator();
  if (!group.isEmpty() && group != locale_.decimalPoint()) ungrouped.remove(group);
  return platform::read_typed_number(ungrouped, locale_).value;
}

}  // namespace fedrawing

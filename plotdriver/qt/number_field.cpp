/*
 * Reads a number field's text through the shared typed-number reader, then holds an integer field
 * to whole numbers from its minimum up to INT_MAX and a real field to its minimum and maximum;
 * each refusal names the text as typed and the bounds in the locale's form.
 */
#include "plotdriver/qt/number_field.hpp"

#include <QString>

#include <climits>
#include <cmath>

#include "platform/qt/shown_numbers.hpp"

namespace plotdriver::qt {

FieldNumber read_field_number(const kit::FieldSpec& field, QStringView text, const QLocale& locale) {
  // Blank text reads as 0 before any range check, so an empty field is taken even when 0 lies
  // outside its range.
  if (text.trimmed().isEmpty()) return {0.0, {}};
  const platform::TypedNumber typed = platform::read_typed_number(text, locale);
  if (!typed.value) return {std::nullopt, typed.message};
  const double v = *typed.value;
  const std::string as_typed = text.trimmed().toString().toStdString();
  if (field.kind == kit::FieldKind::IntegerField) {
    // An integer field is bounded above only by INT_MAX: with a minimum of 1, 2.5 and 0 are
    // refused and 7 is taken.
    if (v != std::nearbyint(v) || v < field.minimum || v > INT_MAX) {
      return {std::nullopt, as_typed + " is not a whole number of at least " + platform::shown_number(field.minimum, locale) + "."};
    }
  } else if (field.kind == kit::FieldKind::RealField && (v < field.minimum || v > field.maximum)) {
    return {std::nullopt, as_typed + " is not a number from " + platform::shown_number(field.minimum, locale) + " to " +
                              platform::shown_number(field.maximum, locale) + "."};
  }
  return {v, {}};
}

}  // namespace plotdriver::qt

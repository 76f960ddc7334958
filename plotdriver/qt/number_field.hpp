#pragma once
// What a number field of a plot driver dialog takes: the text as the user
// typed it, in the number format of the user's locale or in the ASCII form,
// read through the one reader of typed numbers; a real field's number within
// its range, an integer field's a whole number of at least its minimum.

#include <QLocale>
#include <QStringView>

#include <optional>
#include <string>

#include "plotdriver/kit/dialog_tables.hpp"

namespace plotdriver::qt {

struct FieldNumber {
  std::optional<double> value;
  std::string refusal;  // why the text is refused; empty when taken
};

// The number of a real or integer field's text; an empty (or blank) text
// reads as 0, as the kit gives an empty field.
[[nodiscard]] FieldNumber read_field_number(const kit::FieldSpec& field, QStringView text, const QLocale& locale);

}  // namespace plotdriver::qt

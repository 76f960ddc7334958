#include "frontend/main/dialogs/number_text.hpp"

#include <cmath>

#include "frontend/core/jobs/command_lines.hpp"

namespace fedialogs {

std::string Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return std::string(text);
}

std::optional<double> ParseNumber(std::string_view text, const QLocale& locale) {
  const std::string trimmed = Trim(text);
  const QString separator = locale.decimalPoint();
  if (separator.size() != 1 || separator[0].unicode() > 0x7f) return std::nullopt;
  const char decimal = static_cast<char>(separator[0].unicode());
  // The locale's separator becomes the point the reader knows; a point in a
  // locale that separates with something else is no number (it may be a
  // thousands separator there).
  std::string plain;
  plain.reserve(trimmed.size());
  for (const char c : trimmed) {
    if (c == decimal) {
      plain.push_back('.');
    } else if (c == '.') {
      return std::nullopt;
    } else {
      plain.push_back(c);
    }
  }
  return fecore::ReadNumber(plain);
}

std::string FormatNumber(double value, const QLocale& locale) {
  QLocale shown = locale;
  shown.setNumberOptions(QLocale::OmitGroupSeparator);
  if (value == 0.0) value = 0.0;  // no "-0"
  return shown.toString(value, 'g', 15).toStdString();
}

double RoundHalfEven(double value) { return std::nearbyint(value); }

}  // namespace fedialogs

/*
 * Trims blanks and tabs from text, and hands the reading and showing of numbers to the platform's
 * locale-aware helpers.
 */
#include "frontend/main/dialogs/number_text.hpp"

#include <cmath>

#include "platform/qt/shown_numbers.hpp"

namespace fedialogs {

std::string Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return std::string(text);
}

std::optional<double> ParseNumber(std::string_view text, const QLocale& locale) {
  return platform::read_typed_number(text, locale).value;
}

std::string FormatNumber(double value, const QLocale& locale) { return platform::shown_number(value, locale); }

double RoundHalfEven(double value) { return std::nearbyint(value); }

}  // namespace fedialogs

#include "platform/qt/shown_numbers.hpp"

#include <QChar>
#include <QString>

#include <cmath>

#include "platform/numbers.hpp"

namespace platform {

namespace {

// Marks that only steer the direction of the text around them: LRM, RLM,
// the Arabic letter mark, the embeddings and overrides, the isolates.
bool direction_mark(char32_t c) {
  return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::u32string without_marks(QStringView text) {
  std::u32string out;
  for (const char32_t c : text.toUcs4()) {
    if (!direction_mark(c)) out.push_back(c);
  }
  return out;
}

void append_utf8(std::string& out, char32_t c) {
  const QString one = QString::fromUcs4(&c, 1);
  out += one.toStdString();
}

}  // namespace

std::string ascii_number_text(QStringView text, const QLocale& locale) {
  const std::u32string s = without_marks(text);
  // The locale's own marks, its exponent mark first: Persian writes it as
  // "×۱۰^", with digits in it.
  const std::u32string exponent = without_marks(locale.exponential());
  const std::u32string decimal = without_marks(locale.decimalPoint());
  const std::u32string minus = without_marks(locale.negativeSign());
  const std::u32string plus = without_marks(locale.positiveSign());
  const std::pair<const std::u32string*, char> marks[] = {{&exponent, 'e'}, {&decimal, '.'}, {&minus, '-'}, {&plus, '+'}};

  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    bool marked = false;
    for (const auto& [mark, ascii] : marks) {
      if (!mark->empty() && s.compare(i, mark->size(), *mark) == 0) {
        out.push_back(ascii);
        i += mark->size();
        marked = true;
        break;
      }
    }
    if (marked) continue;
    const char32_t c = s[i++];
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c == 0x2212) {  // the minus sign of typography
      out.push_back('-');
    } else if (QChar::isDigit(c)) {
      out.push_back(static_cast<char>('0' + QChar::digitValue(c)));
    } else {
      append_utf8(out, c);
    }
  }
  return out;
}

std::string ascii_number_text(std::string_view utf8, const QLocale& locale) {
  return ascii_number_text(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), locale);
}

std::optional<double> read_shown_number(QStringView text, const QLocale& locale) {
  const std::optional<double> value = read_number(ascii_number_text(text, locale));
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

}  // namespace platform

#pragma once
// The text of a dimension: its value with three decimals in the user's
// number format (decimal sign, grouping and sign as the locale says).

#include <QLocale>
#include <QString>

#include <optional>

namespace fedrawing {

class DimTextFormat {
 public:
  explicit DimTextFormat(QLocale locale = QLocale::system()) : locale_(std::move(locale)) {}

  // The value with three decimals. A value that rounds to zero gives the
  // zero text, never a signed zero.
  [[nodiscard]] QString Format(double value) const;
  // The text of zero ("0.000" with a point as the decimal sign).
  [[nodiscard]] QString ZeroText() const;
  // The value of a text this format wrote (its groups, decimal sign, minus
  // and digits); nothing for any other text.
  [[nodiscard]] std::optional<double> Read(const QString& text) const;
  [[nodiscard]] const QLocale& locale() const { return locale_; }

 private:
  QLocale locale_;
};

}  // namespace fedrawing

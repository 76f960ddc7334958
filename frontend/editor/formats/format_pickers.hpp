#pragma once
// The pickers the line-format dialog opens: the colour picker and a small
// font picker that also chooses the text's colour. Each gives nothing when
// the user cancels. The Qt ones are modal dialogs; tests script their own.

#include <QDialog>
#include <QString>

#include <optional>

#include "frontend/editor/formats/drawing_format.hpp"

class QComboBox;
class QSpinBox;
class QPushButton;
class QWidget;

namespace feeditor {

struct FontChoice {
  RgbColour colour = 0;
  double size = 8.0;
  QString name;
};

class FormatPickers {
 public:
  virtual ~FormatPickers() = default;
  [[nodiscard]] virtual std::optional<RgbColour> PickColour(QWidget* parent) = 0;
  [[nodiscard]] virtual std::optional<FontChoice> PickFont(QWidget* parent) = 0;
};

// The font picker's window: the installed font families, sizes 8 to 10
// points and the text colour.
class FontPickerDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FontPickerDialog(QWidget* parent = nullptr);
  [[nodiscard]] FontChoice Choice() const;

  QComboBox* family = nullptr;
  QSpinBox* size = nullptr;
  QPushButton* colour = nullptr;

 private:
  RgbColour colour_ = 0;
};

class QtFormatPickers final : public FormatPickers {
 public:
  [[nodiscard]] std::optional<RgbColour> PickColour(QWidget* parent) override;
  [[nodiscard]] std::optional<FontChoice> PickFont(QWidget* parent) override;
};

// Between a 32-bit RGB value with red in the low byte and a Qt colour.
[[nodiscard]] RgbColour RgbOf(const QColor& colour);

}  // namespace feeditor

/*
 * Qt versions of the dialog's pickers. PickColour opens Qt's colour dialog starting at black.
 * PickFont runs FontPickerDialog modally and reads its choice only when it is accepted.
 * FontPickerDialog holds the text colour in colour_ and shows it as the background of its colour
 * button. RgbOf packs a QColor with red in the low byte.
 */
#include "frontend/editor/formats/format_pickers.hpp"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "frontend/drawing/board/painter_target.hpp"

namespace feeditor {

namespace {

// ColourOf turns the value into a QColor, and its name gives the #rrggbb form the style sheet
// takes.
void ShowColour(QPushButton* button, RgbColour colour) {
  button->setStyleSheet(QStringLiteral("background-color: %1").arg(fedrawing::ColourOf(colour).name()));
}

}  // namespace

// Alpha is dropped. Red (255,0,0) gives 0x0000FF and blue (0,0,255) gives 0xFF0000.
RgbColour RgbOf(const QColor& c) {
  return static_cast<RgbColour>(static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
                                (static_cast<std::uint32_t>(c.blue()) << 16));
}

FontPickerDialog::FontPickerDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Font"));
  family = new QComboBox(this);
  family->addItems(QFontDatabase::families());
  size = new QSpinBox(this);
  // setRange pulls the spin box's initial 0 up to 8, so the picker starts at 8 points.
  size->setRange(8, 10);
  colour = new QPushButton(this);
  colour->setFixedWidth(60);
  ShowColour(colour, colour_);
  // A cancelled colour dialog returns an invalid colour, which leaves colour_ and the button as
  // they were.
  connect(colour, &QPushButton::clicked, this, [this] {
    const QColor picked = QColorDialog::getColor(fedrawing::ColourOf(colour_), this);
    if (!picked.isValid()) return;
    colour_ = RgbOf(picked);
    ShowColour(colour, colour_);
  });
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Font:"), family);
  form->addRow(QStringLiteral("Size:"), size);
  form->addRow(QStringLiteral("Color:"), colour);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

// The name is the combo box's current text; if no families are installed it is empty, and
// ChooseFont then keeps the old font.
FontChoice FontPickerDialog::Choice() const { return FontChoice{colour_, static_cast<double>(size->value()), family->currentText()}; }

std::optional<RgbColour> QtFormatPickers::PickColour(QWidget* parent) {
  const QColor picked = QColorDialog::getColor(Qt::black, parent);
  if (!picked.isValid()) return std::nullopt;
  return RgbOf(picked);
}

std::optional<FontChoice> QtFormatPickers::PickFont(QWidget* parent) {
  FontPickerDialog dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

}  // namespace feeditor

/*
 * EditorFormatForm is a dialog with one tab each for the outline, centre line and dimension line
 * formats. It builds all three pages up front and shows them through a stacked widget. Clicks on
 * PictureBox swatches pass through the pickers and the model's Choose methods, and changed() then
 * repaints the tab's swatches and preview. Each preview is a painter callback that reads
 * model_.Working() whenever PictureBox::paintEvent runs. Apply and OK hand off to the model, and
 * Cancel only rejects.
 */
#include "frontend/editor/formats/editor_format_form.hpp"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "frontend/drawing/board/painter_target.hpp"
#include "frontend/editor/formats/format_previews.hpp"

namespace feeditor {

namespace {

// Pixel sizes are turned into twips for the painters. For example, 240 px at 96 dpi is 240 × 1440
// / 96 = 3600 twips.
constexpr double kTwipsPerInch = 1440.0;

struct TabText {
  const char* caption;
  const char* key;
  const char* tip;
};
// The order must match FormatTab, because the tab index t is cast to FormatTab.
constexpr std::array<TabText, kFormatTabs> kTabs{{
    {"Outline", "outline", "Set outline properties "},
    {"Center Line", "centerline", "Set center line properties "},
    {"Dimension Line", "dimline", "Set dimension line properties "},
}};

// A fixed-size PictureBox owned by `parent`.
PictureBox* Box(QWidget* parent, int width, int height) {
  auto* box = new PictureBox(parent);
  box->setFixedSize(width, height);
  return box;
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  // Background filling is what makes the Window colour set in changed() show as a swatch's fill.
  setAutoFillBackground(true);
  setCursor(Qt::PointingHandCursor);
}

void PictureBox::setPicture(Painter painter) {
  painter_ = std::move(painter);
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  // Swatches with no painter show only their background fill.
  if (!painter_) return;
  QPainter painter(this);
  const double dpi = logicalDpiX();
  fedrawing::PainterTarget target(painter, fedrawing::TargetKind::Other, dpi);
  fecore::SkippedSteps skipped;
  painter_(target, width() * kTwipsPerInch / dpi, height() * kTwipsPerInch / dpi, skipped);
  if (skipped.empty()) return;
  // A preview that cannot show the setting says so where the sample would be.
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdString(skipped.text()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  // A click counts only when the left button is released inside the box, so dragging off cancels
  // it.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

EditorFormatForm::EditorFormatForm(FormatDialogModel& model, FormatPickers& pickers, QWidget* parent)
    : QDialog(parent), model_(model), pickers_(pickers) {
  setWindowTitle(QString::fromLatin1(kFormatDialogTitle));
  tbsOptions_ = new QTabBar(this);
  stack_ = new QStackedWidget(this);
  // Pages are built in tab order, so page index, stack index and tab index agree.
  for (int t = 0; t < kFormatTabs; ++t) {
    const TabText& text = kTabs[static_cast<std::size_t>(t)];
    tbsOptions_->addTab(QString::fromLatin1(text.caption));
    tbsOptions_->setTabData(t, QString::fromLatin1(text.key));
    tbsOptions_->setTabToolTip(t, QString::fromLatin1(text.tip));
    buildPage(static_cast<FormatTab>(t));
  }
  connect(tbsOptions_, &QTabBar::currentChanged, this, &EditorFormatForm::selectTab);
  auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
  // Ctrl+Tab moves to the next tab, wrapping at the end.
  connect(next, &QShortcut::activated, this, &EditorFormatForm::nextTab);

  cmdApply_ = new QPushButton(QStringLiteral("Apply"), this);
  cmdOk_ = new QPushButton(QStringLiteral("OK"), this);
  cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cmdOk_->setDefault(true);
  // Apply passes the current tab to the model. OK calls model_.Ok before closing, while Cancel
  // closes without any model call.
  connect(cmdApply_, &QPushButton::clicked, this, [this] { model_.Apply(selectedTab()); });
  connect(cmdOk_, &QPushButton::clicked, this, [this] {
    model_.Ok();
    accept();
  });
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdApply_);
  buttons->addWidget(cmdOk_);
  buttons->addWidget(cmdCancel_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tbsOptions_);
  layout->addWidget(stack_);
  layout->addLayout(buttons);
  // Called directly because the currentChanged connection was made after the tabs were added. It
  // enables page 0 and disables the others.
  selectTab(0);
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

FormatTab EditorFormatForm::selectedTab() const { return static_cast<FormatTab>(tbsOptions_->currentIndex()); }

// DimensionLine leaves the switch and takes the return after it, so every tab gets a line.
LineFormat EditorFormatForm::lineOf(FormatTab tab) const {
  const DrawingFormat& f = model_.Working();
  switch (tab) {
    case FormatTab::Outline: return {f.OutlineColor, f.OutlineWidth, f.OutlineStyle};
    case FormatTab::CenterLine: return {f.CenterlineColor, f.CenterlineWidth, f.CenterlineStyle};
    case FormatTab::DimensionLine: break;
  }
  return {f.DimlineColor, f.DimlineWidth, f.DimlineStyle};
}

void EditorFormatForm::buildPage(FormatTab tab) {
  Page& p = pages_[static_cast<std::size_t>(tab)];
  // Created without a parent. The stack_->addWidget at the end of buildPage reparents it.
  p.page = new QWidget;
  // Style and width samples are drawn in the palette's text colour, not in the tab's chosen
  // colour.
  const RgbColour ink = RgbOf(palette().color(QPalette::WindowText));

  auto* style = new QGroupBox(QStringLiteral("Style"), p.page);
  auto* styles = new QVBoxLayout(style);
  auto* width = new QGroupBox(QStringLiteral("Width"), p.page);
  auto* widths = new QVBoxLayout(width);
  // Five samples of each kind. Style sample i draws width 1 with kFormatStyles[i], and width
  // sample i draws style 0 with kFormatWidths[i].
  for (int i = 0; i < 5; ++i) {
    p.styles[static_cast<std::size_t>(i)] = Box(style, 110, 18);
    p.styles[static_cast<std::size_t>(i)]->setPicture(
        [ink, i](fedrawing::DrawTarget& box, double W, double H, fecore::SkippedSteps& skipped) {
          DrawLineSample(box, W, H, ink, 1.0, kFormatStyles[static_cast<std::size_t>(i)], skipped);
        });
    styles->addWidget(p.styles[static_cast<std::size_t>(i)]);
    // Both `tab` and `i` are captured by value, so each box tells the model its own tab and index.
    connect(p.styles[static_cast<std::size_t>(i)], &PictureBox::clicked, this, [this, tab, i] {
      model_.ChooseStyle(tab, i);
      changed(tab);
    });
    p.widths[static_cast<std::size_t>(i)] = Box(width, 110, 18);
    p.widths[static_cast<std::size_t>(i)]->setPicture(
        [ink, i](fedrawing::DrawTarget& box, double W, double H, fecore::SkippedSteps& skipped) {
          DrawLineSample(box, W, H, ink, kFormatWidths[static_cast<std::size_t>(i)], 0, skipped);
        });
    widths->addWidget(p.widths[static_cast<std::size_t>(i)]);
    connect(p.widths[static_cast<std::size_t>(i)], &PictureBox::clicked, this, [this, tab, i] {
      model_.ChooseWidth(tab, i);
      changed(tab);
    });
  }

  auto* colour = new QGroupBox(QStringLiteral("Color"), p.page);
  auto* colours = new QVBoxLayout(colour);
  p.colour = Box(colour, 60, 24);
  colours->addWidget(p.colour);
  connect(p.colour, &PictureBox::clicked, this, [this, tab] {
    // A cancelled picker returns nothing and nothing changes.
    if (const auto picked = pickers_.PickColour(this)) {
      model_.ChooseColour(tab, *picked);
      changed(tab);
    }
  });

  auto* preview = new QGroupBox(QStringLiteral("Preview"), p.page);
  auto* previews = new QVBoxLayout(preview);
  p.preview = Box(preview, 240, 70);
  previews->addWidget(p.preview);

  auto* grid = new QGridLayout(p.page);
  // Style and width span rows 0 to 2 in columns 0 and 1. Colour sits at row 0 in column 2, and the
  // preview runs across row 3. The dimension tab adds text and angle to rows 1 and 2 of column 2.
  grid->addWidget(style, 0, 0, 3, 1);
  grid->addWidget(width, 0, 1, 3, 1);
  grid->addWidget(colour, 0, 2);
  grid->addWidget(preview, 3, 0, 1, 3);
  if (tab == FormatTab::DimensionLine) {
    auto* text = new QGroupBox(QStringLiteral("Text"), p.page);
    auto* texts = new QVBoxLayout(text);
    // Set only while building the dimension tab, which is why changed() tests it for null.
    DLPicFont_ = Box(text, 60, 24);
    texts->addWidget(DLPicFont_);
    connect(DLPicFont_, &PictureBox::clicked, this, [this] {
      if (const auto font = pickers_.PickFont(this)) {
        model_.ChooseFont(font->colour, font->size, font->name);
        changed(FormatTab::DimensionLine);
      }
    });
    auto* angle = new QGroupBox(QStringLiteral("Leadlline Angle"), p.page);
    auto* angles = new QVBoxLayout(angle);
    DLCombo1_ = new QComboBox(angle);
    DLCombo1_->setEditable(true);
    DLCombo1_->setInsertPolicy(QComboBox::NoInsert);
    for (const std::int16_t a : kLeadLineAngles) DLCombo1_->addItem(QString::number(a));
    // With no item selected, the edit text shows the model's angle even when it is not one of the
    // listed values.
    DLCombo1_->setCurrentIndex(-1);
    DLCombo1_->setEditText(QString::number(model_.Working().DimLeadlineAngle));
    angles->addWidget(DLCombo1_);
    // Only a pick from the list sets the angle; typed text changes the preview alone.
    connect(DLCombo1_, &QComboBox::activated, this, [this](int index) {
      // The index maps straight into kLeadLineAngles, because the items were added from it in
      // order.
      model_.ChooseLeadLineAngle(kLeadLineAngles[static_cast<std::size_t>(index)]);
      changed(FormatTab::DimensionLine);
    });
    // pages_[2] is the dimension tab's page. Its preview reads the combo's current text, so a
    // typed angle shows there without reaching the model.
    connect(DLCombo1_, &QComboBox::editTextChanged, this, [this] { pages_[2].preview->update(); });
    grid->addWidget(text, 1, 2);
    grid->addWidget(angle, 2, 2);
    // The dimension preview draws from the whole working format plus the combo's text.
    p.preview->setPicture([this](fedrawing::DrawTarget& box, double W, double H, fecore::SkippedSteps& skipped) {
      DrawDimensionPreview(box, W, H, model_.Working(), DLCombo1_->currentText(), skipped);
    });
  } else {
    p.preview->setPicture(
        [this, tab](fedrawing::DrawTarget& box, double W, double H, fecore::SkippedSteps& skipped) {
          // The line is read at paint time, so the preview follows every change the model takes.
          const LineFormat line = lineOf(tab);
          DrawLineSample(box, W, H, line.colour, line.width, line.style, skipped);
        });
  }
  stack_->addWidget(p.page);
  // On the dimension tab this runs after DLPicFont_ is set, so the font swatch gets its colour
  // too.
  changed(tab);  // the swatches' colours
}

// Shows the tab's values again after a change.
void EditorFormatForm::changed(FormatTab tab) {
  // Refreshes the colour swatch, on the dimension tab also the font swatch, and then the preview.
  Page& p = pages_[static_cast<std::size_t>(tab)];
  const auto fill = [](QWidget* w, RgbColour colour) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, fedrawing::ColourOf(colour));
    w->setPalette(palette);
  };
  fill(p.colour, lineOf(tab).colour);
  if (tab == FormatTab::DimensionLine && DLPicFont_ != nullptr) fill(DLPicFont_, model_.Working().DimFontColor);
  p.preview->update();
}

void EditorFormatForm::selectTab(int index) {
  stack_->setCurrentIndex(index);
  // Only the shown page is enabled.
  for (int t = 0; t < kFormatTabs; ++t) pages_[static_cast<std::size_t>(t)].page->setEnabled(t == index);
}

// Wraps from the last tab to the first, e.g. with three tabs index 2 goes to (2 + 1) % 3 = 0.
void EditorFormatForm::nextTab() { tbsOptions_->setCurrentIndex((tbsOptions_->currentIndex() + 1) % kFormatTabs); }

}  // namespace feeditor

/*
 * A Qt widget that shows one edge list on a canvas child, which a viewport widget clips and two
 * scroll bars move. The canvas paints the list through a PainterTarget. It turns pointer events
 * into twips and hands them to DimInteraction, which in turn drives the board through its
 * BoardView methods: cursor, grey marker bars and the dimension edit box. twips_per_pixel_ comes
 * from the logical DPI and links every twip value to widget pixels. DrgBrdInitialize resets the
 * list, view and dimension editing, and DimensionDwg must run before any handle can be dragged.
 * Printing goes through a PrintBackend that is created on first use when none has been set.
 */
#include "frontend/drawing/board/drawing_board.hpp"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPrinter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "frontend/drawing/board/edge_list_drawing.hpp"
#include "frontend/drawing/board/painter_target.hpp"
#include "frontend/drawing/board/qt_print_backend.hpp"
#include "frontend/drawing/board/view_fit.hpp"
#include "frontend/drawing/dim_text.hpp"
#include "platform/qt/shown_numbers.hpp"

namespace fedrawing {

namespace {

// The grey bars that mark the ends of a dimension during a drag, in twips.
constexpr double kMarkerThin = 0.04 * kTwipsPerCm;
// Thin is the short side and long the other side of each bar; both are turned into at least one
// pixel when the bars are sized.
constexpr double kMarkerLong = 0.2 * kTwipsPerCm;
// Where the bars wait, hidden: the middle of a canvas of the default size.
constexpr double kMarkerRest = 28350.0;
// The edit box's size before it first shows a value.
constexpr double kEditWidth = 0.8 * kTwipsPerCm;
// Only the starting geometry: showEditBox widens the box to fit each value it shows.
constexpr double kEditHeight = 0.4 * kTwipsPerCm;

// The width at which a one-line box shows the whole text, in pixels.
int WholeTextWidth(const QLineEdit& box, const QString& text) {
  // QLineEdit keeps this much room either side of its text, and one pixel
  // for the caret.
  constexpr int kLineEditMargin = 2;
  // The box's own text margins and its contents margins both narrow the room for text, so both are
  // added on.
  const QMargins text_margins = box.textMargins();
  const QMargins margins = box.contentsMargins();
  // Content width = the text's advance rounded up, plus 2 px either side, 1 px for the caret and
  // all margins. A 40.2 px text with no margins gives 41 + 4 + 1 = 46 px.
  const int inside = static_cast<int>(std::ceil(QFontMetricsF(box.font()).horizontalAdvance(text))) +
                     2 * kLineEditMargin + 1 + text_margins.left() + text_margins.right() + margins.left() +
                     margins.right();
  // The style is asked how big a framed line edit around that content is, so the frame width
  // counts as the style draws it.
  QStyleOptionFrame frame;
  frame.initFrom(&box);
  frame.rect = box.rect();
  // A frameless box adds no frame width.
  frame.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &box) : 0;
  frame.midLineWidth = 0;
  frame.state |= QStyle::State_Sunken;
  const QSize outside =
      box.style()->sizeFromContents(QStyle::CT_LineEdit, &frame, QSize(inside, box.fontMetrics().height()), &box);
  // Only the width is used; the caller picks the height itself.
  return outside.width();
}

}  // namespace

// The canvas: paints the list and passes the pointer on to the board.
class DrawingBoardControl::Canvas final : public QWidget {
 public:
  Canvas(DrawingBoardControl& board, QWidget* parent) : QWidget(parent), board_(board) {
    setObjectName(QStringLiteral("picPreview"));
    // Tracking delivers moves with no button held, so hover over handles and texts can change the
    // cursor.
    setMouseTracking(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::Text);
    setCursor(Qt::CrossCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    board_.paintCanvas(painter);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    // Positions arrive in widget pixels and are passed on as canvas twips.
    board_.interaction_.pointerMoved(e->position().x() * board_.twips_per_pixel_,
                                     e->position().y() * board_.twips_per_pixel_);
  }
  void mousePressEvent(QMouseEvent* e) override {
    board_.interaction_.pointerPressed(e->position().x() * board_.twips_per_pixel_,
                                       e->position().y() * board_.twips_per_pixel_);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // The release is always passed on, but it counts as a click only when it lands inside the
    // canvas.
    board_.interaction_.pointerReleased();
    if (rect().contains(e->position().toPoint())) board_.interaction_.clicked();
  }

 private:
  DrawingBoardControl& board_;
};

// Text sizes on the canvas in the board's dimension font.
class DrawingBoardControl::FontMeasure final : public TextMeasure {
 public:
  explicit FontMeasure(DrawingBoardControl& board) : board_(board) {}
  // Pixels times twips per pixel; at 15 twips per pixel, a 40 px text measures 600 twips.
  double width(const QString& text) override { return metrics().horizontalAdvance(text) * board_.twips_per_pixel_; }
  // The height depends only on the font, not on the text.
  double height(const QString&) override { return metrics().height() * board_.twips_per_pixel_; }

 private:
  QFontMetricsF metrics() const {
    // Measured with the current format font on the canvas device, so a font change shows up at the
    // next measure.
    return QFontMetricsF(DimensionFont(board_.format_.FontName, board_.format_.FontSize), board_.picPreview_);
  }
  DrawingBoardControl& board_;
};

// interaction_ is given the board as its BoardView, and measure_ reads format_ and picPreview_
// through the board when it is asked, not when it is built.
DrawingBoardControl::DrawingBoardControl(QWidget* parent)
    : QWidget(parent), interaction_(static_cast<BoardView&>(*this)), measure_(std::make_unique<FontMeasure>(*this)) {
  picWindow_ = new QWidget(this);
  picWindow_->setObjectName(QStringLiteral("picWindow"));
  picWindow_->setAutoFillBackground(true);
  picWindow_->setBackgroundRole(QPalette::Base);
  picPreview_ = new Canvas(*this, picWindow_);
  vertScroll_ = new QScrollBar(Qt::Vertical, this);
  vertScroll_->setObjectName(QStringLiteral("vertScroll"));
  horzScroll_ = new QScrollBar(Qt::Horizontal, this);
  horzScroll_->setObjectName(QStringLiteral("horzScroll"));
  // Child of the canvas, so the edit box and its coordinates move with the canvas.
  txtDim_ = new QLineEdit(picPreview_);
  txtDim_->setObjectName(QStringLiteral("txtDim"));
  // Enter and Esc are taken by eventFilter before the box sees them.
  txtDim_->installEventFilter(this);
  // Every change the user makes, typed or pasted (keys or the box's own
  // menu), and none that the board makes itself.
  connect(txtDim_, &QLineEdit::textEdited, this, [this] { interaction_.textEdited(); });
  // The marker bars are also canvas children and are filled with a fixed mid grey.
  const auto marker = [this](const char* name) {
    auto* bar = new QWidget(picPreview_);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    bar->setPalette(palette);
    return bar;
  };
  PicVertDim_ = marker("PicVertDim");
  PicVertDimFix_ = marker("PicVertDimFix");
  PicHorizDim_ = marker("PicHorizDim");
  PicHorizDimFix_ = marker("PicHorizDimFix");

  // At 96 logical DPI this gives 15 twips per pixel.
  twips_per_pixel_ = 1440.0 / logicalDpiX();
  connect(horzScroll_, &QScrollBar::valueChanged, this, &DrawingBoardControl::horizontalMoved);
  // While the thumb is dragged, the visible range is updated only on release.
  connect(horzScroll_, &QScrollBar::sliderReleased, this, &DrawingBoardControl::updateHorizontalRange);
  connect(vertScroll_, &QScrollBar::valueChanged, this, &DrawingBoardControl::verticalMoved);
  connect(vertScroll_, &QScrollBar::sliderReleased, this, &DrawingBoardControl::updateVerticalRange);
  // Run last, once every child widget it sizes and moves exists.
  DrgBrdInitialize();
}

DrawingBoardControl::~DrawingBoardControl() = default;

int DrawingBoardControl::px(double twips) const { return static_cast<int>(std::lround(twips / twips_per_pixel_)); }

void DrawingBoardControl::DrgBrdInitialize() {
  data_.Initialize();
  view_ = std::make_shared<ViewPreferencesClass>();

  for (QScrollBar* bar : {horzScroll_, vertScroll_}) {
    // Blocked so setValue does not run horizontalMoved before the canvas has its size.
    const QSignalBlocker quiet(bar);
    bar->setRange(0, 100);
    bar->setSingleStep(1);
    bar->setPageStep(5);
    bar->setValue(50);
  }
  picWindow_->move(horzScroll_->x(), vertScroll_->y());

  // Rounded to whole pixels so the twip size matches the widget exactly: 1000 twips at 15 per
  // pixel become 67 px, that is 1005 twips.
  canvas_width_ = px(CanvasWidthTwips(*view_)) * twips_per_pixel_;
  canvas_height_ = px(CanvasHeightTwips(*view_)) * twips_per_pixel_;
  picPreview_->resize(px(canvas_width_), px(canvas_height_));
  placeCanvas();

  const int thin = std::max(1, px(kMarkerThin));
  const int length = std::max(1, px(kMarkerLong));
  // The bars wait hidden at the rest point, vertical bars thin and tall, horizontal bars wide and
  // flat.
  for (QWidget* bar : {PicVertDim_, PicVertDimFix_}) bar->setGeometry(px(kMarkerRest), px(kMarkerRest), thin, length);
  for (QWidget* bar : {PicHorizDim_, PicHorizDimFix_})
    bar->setGeometry(px(kMarkerRest), px(kMarkerRest), length, thin);
  for (QWidget* bar : {PicVertDim_, PicVertDimFix_, PicHorizDim_, PicHorizDimFix_}) bar->hide();

  txtDim_->setGeometry(0, 0, px(kEditWidth), px(kEditHeight));
  txtDim_->hide();

  // A board that starts a new drawing has no dimension editing until the
  // holder lays the new drawing out: the old table would point at the wrong lines.
  interaction_.reset();
  format_.MarkDragPoints = false;
  format_.LeadLineLength = 100.0;
  format_.DragMarkSize = 60.0;
  paper_.PrinterZoom = 1.0;
}

// Not blocked: each value change moves the canvas, repaints it and, with the thumb up, updates the
// visible range.
void DrawingBoardControl::ResetScrollValues() {
  horzScroll_->setValue(50);
  vertScroll_->setValue(50);
}

void DrawingBoardControl::SetViewPreferences(std::shared_ptr<ViewPreferencesClass> view) {
  // A null pointer is ignored and the current settings stay.
  if (view) view_ = std::move(view);
}

std::int16_t DrawingBoardControl::LineTypeOf(const QString& text) {
  // Read in the current locale's number format.
  const std::optional<double> typed = platform::read_typed_number(text, QLocale()).value;
  if (!typed) throw std::invalid_argument("a line type is a number");
  const double value = *typed;
  // Rounded half to even, so 2.5 gives 2 and 3.5 gives 4. The range check comes before the cast so
  // the 16-bit value cannot wrap.
  const double whole = RoundHalfEven(value, 0);
  if (whole < -32768.0 || whole > 32767.0) throw std::invalid_argument("a line type is a 16-bit number");
  return static_cast<std::int16_t>(whole);
}

std::int16_t DrawingBoardControl::WidthOf(double width) {
  // Rounded half to even as well, so a width of 2.5 reads back as 2.
  return static_cast<std::int16_t>(RoundHalfEven(width, 0));
}

CanvasMapping DrawingBoardControl::canvasMapping() const {
  return CanvasMapping::Of(*view_, canvas_width_, canvas_height_);
}

void DrawingBoardControl::ShowWholeDrawing() {
  // FitView gives the scale and both scroll positions that show the whole drawing in the viewport.
  const FittedView fit = FitView(data_, format_, *measure_, *view_, canvas_width_, canvas_height_,
                                 picWindow_->width() * twips_per_pixel_, picWindow_->height() * twips_per_pixel_);
  view_->setScaleFactor(fit.scale);
  for (auto [bar, position] : {std::pair{horzScroll_, fit.h}, std::pair{vertScroll_, fit.v}}) {
    // Both values are set with signals blocked, so the canvas is placed once after both have
    // changed.
    const QSignalBlocker quiet(bar);
    bar->setValue(position);
  }
  placeCanvas();
  (void)updateVisibleRange();
  picPreview_->update();
}

void DrawingBoardControl::DimensionDwg() {
  // The table uses the mapping and font as they are now, with the locale's number format for
  // reading and writing values.
  interaction_.setTable(LayoutDimensions(data_, canvasMapping(), *measure_, DimTextFormat(QLocale())));
  (void)updateVisibleRange();
}

void DrawingBoardControl::RefreshDrawingBoard() { picPreview_->update(); }

void DrawingBoardControl::repaint() { picPreview_->update(); }

void DrawingBoardControl::paintCanvas(QPainter& painter) {
  // The DPI passed in is the logical DPI, from the twips per pixel.
  PainterTarget target(painter, TargetKind::Canvas, 1440.0 / twips_per_pixel_);
  BoardMapping mapping;
  mapping.canvas = canvasMapping();
  mapping.printer.paper = paper_;
  fecore::SkippedSteps skipped;
  DrawEdgeList(data_, target, mapping, format_, skipped);
  // told_ passes on only reasons not told before, so an empty text means nothing new was left out.
  const QString left_out = QString::fromStdString(told_.news(skipped));
  if (!left_out.isEmpty())
    QMetaObject::invokeMethod(this, [this, left_out] { emit DrawingIncomplete(left_out); }, Qt::QueuedConnection);
}

// --- viewport and scrolling -------------------------------------------------------------------

void DrawingBoardControl::resizeEvent(QResizeEvent*) {
  // The viewport takes the board's size less the scroll bars; a board no bigger than a bar keeps
  // the old viewport size in that direction.
  const int bar_width = vertScroll_->sizeHint().width();
  const int bar_height = horzScroll_->sizeHint().height();
  int view_width = picWindow_->width();
  int view_height = picWindow_->height();
  if (width() > bar_width) view_width = width() - bar_width;
  if (height() > bar_height) view_height = height() - picWindow_->y() - bar_height;
  picWindow_->resize(view_width, view_height);
  // The bars sit against the viewport's right edge and bottom edge, each as long as the viewport
  // side next to it.
  vertScroll_->setGeometry(view_width, picWindow_->y(), bar_width, view_height);
  horzScroll_->setGeometry(picWindow_->x(), picWindow_->y() + view_height, view_width, bar_height);
  placeCanvas();
}

void DrawingBoardControl::placeCanvas() {
  // The scroll value sets the canvas offset in twips against the viewport size, turned into pixels
  // for the move.
  const double left = CanvasOffset(canvas_width_, picWindow_->width() * twips_per_pixel_, horzScroll_->value());
  const double top = CanvasOffset(canvas_height_, picWindow_->height() * twips_per_pixel_, vertScroll_->value());
  picPreview_->move(px(left), px(top));
}

void DrawingBoardControl::horizontalMoved(int) {
  placeCanvas();
  picPreview_->update();
  // During a thumb drag, the range is left for the sliderReleased connection.
  if (!horzScroll_->isSliderDown()) updateHorizontalRange();
}

void DrawingBoardControl::verticalMoved(int) {
  placeCanvas();
  picPreview_->update();
  if (!vertScroll_->isSliderDown()) updateVerticalRange();
}

void DrawingBoardControl::updateHorizontalRange() {
  // The scroll bar is as wide as the viewport after resizeEvent, so its width stands for the
  // viewport width.
  const VisibleSpan span = VisibleAlong(canvas_width_, horzScroll_->width() * twips_per_pixel_, horzScroll_->value());
  visible_.Left = span.first;
  visible_.Right = span.last;
}

void DrawingBoardControl::updateVerticalRange() {
  const VisibleSpan span = VisibleAlong(canvas_height_, vertScroll_->height() * twips_per_pixel_, vertScroll_->value());
  visible_.Top = span.first;
  visible_.Bottom = span.last;
}

// Both directions are refreshed, so the returned range matches the current scroll values.
VisibleRange DrawingBoardControl::updateVisibleRange() {
  updateHorizontalRange();
  updateVerticalRange();
  return visible_;
}

// --- what the pointer handling shows ---------------------------------------------------------

void DrawingBoardControl::setPointer(PointerShape shape) {
  switch (shape) {
    case PointerShape::Cross: picPreview_->setCursor(Qt::CrossCursor); break;
    case PointerShape::IBeam: picPreview_->setCursor(Qt::IBeamCursor); break;
    case PointerShape::SizeNS: picPreview_->setCursor(Qt::SizeVerCursor); break;
    case PointerShape::SizeWE: picPreview_->setCursor(Qt::SizeHorCursor); break;
  }
}

void DrawingBoardControl::showMarker(Marker marker, double x, double y) {
  // Starts on a real bar so the pointer is never null, even for a value outside the switch.
  QWidget* bar = PicVertDim_;
  switch (marker) {
    case Marker::VertDim: bar = PicVertDim_; break;
    case Marker::VertDimFix: bar = PicVertDimFix_; break;
    case Marker::HorizDim: bar = PicHorizDim_; break;
    case Marker::HorizDimFix: bar = PicHorizDimFix_; break;
  }
  bar->move(px(x), px(y));
  bar->show();
  // Raised so the bar stays above the edit box and the other bars.
  bar->raise();
}

void DrawingBoardControl::parkMarkers() {
  for (QWidget* bar : {PicVertDim_, PicVertDimFix_}) {
    bar->hide();
    // Vertical bars go to x 0 and horizontal bars to y 0; the other coordinate stays.
    bar->move(0, bar->y());
  }
  for (QWidget* bar : {PicHorizDim_, PicHorizDimFix_}) {
    bar->hide();
    bar->move(bar->x(), 0);
  }
}

void DrawingBoardControl::applyEditFont() {
  txtDim_->setFont(DimensionFont(format_.FontName, format_.FontSize));
  QPalette palette = txtDim_->palette();
  // The text colour is taken from the format, as with the drawn dimension texts.
  palette.setColor(QPalette::Text, ColourOf(format_.FontColor));
  txtDim_->setPalette(palette);
}

void DrawingBoardControl::showEditBox(double x, double y, double width, double height, const QString& text) {
  txtDim_->setText(text);
  // Never narrower than the box needs to show the whole text inside its
  // frame and margins: a value that loses its first digit reads as another.
  const int whole = WholeTextWidth(*txtDim_, text);
  // The width is the largest of 1 px, the requested width and the whole-text width; the height is
  // at least 1 px.
  txtDim_->setGeometry(px(x), px(y), std::max({1, px(width), whole}), std::max(1, px(height)));
  txtDim_->show();
  txtDim_->raise();
}

void DrawingBoardControl::clearEditBox() {
  txtDim_->hide();
  // Moved to the corner and cleared; clear() does not raise textEdited, so the interaction is not
  // told of a user edit.
  txtDim_->move(0, 0);
  txtDim_->clear();
}

void DrawingBoardControl::moveEditBoxAway() { txtDim_->move(0, 0); }

void DrawingBoardControl::selectAllAndFocusEditBox() {
  txtDim_->selectAll();
  txtDim_->setFocus();
}

QString DrawingBoardControl::editBoxText() const { return txtDim_->text(); }

TextMeasure& DrawingBoardControl::measure() { return *measure_; }

bool DrawingBoardControl::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses in the edit box are looked at; all other events take the normal path.
  if (watched == txtDim_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      interaction_.enterPressed();
      // Returning true consumes the key, so the box never handles Enter itself.
      return true;
    }
    // Taken here: Esc closes the box, not the window that holds the board.
    if (key->key() == Qt::Key_Escape) {
      interaction_.escapePressed();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// --- printing ---------------------------------------------------------------------------------

void DrawingBoardControl::SetPrinter(std::unique_ptr<PrintBackend> printer) { printer_ = std::move(printer); }

WorldExtent DrawingBoardControl::PrintedExtent(double zoom) const {
  // Texts are sized as printed, not at screen size, so the extent matches paper.
  PaperTextMeasure measure;
  return fedrawing::PrintedExtent(data_, format_, zoom, measure);
}

fecore::SkippedSteps DrawingBoardControl::PrintDrawing(std::int16_t copies, double x, double y, const QString& line1,
                                                       const QString& line2, const QString& line3,
                                                       const QString& line4) {
  // Created only when no backend has been set. The QPrinter is kept as a member next to the
  // backend built on it.
  if (!printer_) {
    system_printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_ = std::make_unique<QtPrintBackend>(*system_printer_);
  }
  fecore::SkippedSteps skipped;
  // Steps the printer refuses are gathered in skipped rather than stopping the print.
  fedrawing::PrintDrawing(*printer_, data_, format_, paper_, copies, x, y, {line1, line2, line3, line4},
                          platform::system_clock(), skipped);
  return skipped;
}

}  // namespace fedrawing

/*
 * Draws on a QPainter in device pixels by multiplying twips by the device's pixels per twip, and
 * measures text back in twips by dividing by the same factor. PainterTarget keeps pen style,
 * width, font and text position as its own state and applies them to the painter on each stroke or
 * print. PaperTextMeasure begins a painter on a one-pixel image whose resolution is set to the
 * requested dpi, so a PainterTarget over it measures text as a printer page of that resolution
 * would.
 */
#include "frontend/drawing/board/painter_target.hpp"

#include <QFontMetricsF>
#include <numbers>

#include <algorithm>
#include <cmath>

namespace fedrawing {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// Unknown styles, 0 included, draw solid.
Qt::PenStyle QtStyle(int style) {
  switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
  }
}

}  // namespace

QColor ColourOf(RgbColour colour) {
  const auto c = static_cast<std::uint32_t>(colour);
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

QFont DimensionFont(const QString& name, double points) {
  QFont font(name);
  font.setPointSizeF(std::max(1.0, points));
  return font;
}

PaperTextMeasure::PaperTextMeasure(double dpi) : page_(1, 1, QImage::Format_RGB32) {
  // There are 0.0254 metres per inch, so 1200 dpi gives 47244 dots per metre.
  const int dots_per_metre = static_cast<int>(std::lround(dpi / 0.0254));
  page_.setDotsPerMeterX(dots_per_metre);
  page_.setDotsPerMeterY(dots_per_metre);
  painter_.begin(&page_);
  target_ = std::make_unique<PainterTarget>(painter_, TargetKind::Printer, page_.logicalDpiX());
}

PaperTextMeasure::~PaperTextMeasure() { painter_.end(); }

void PaperTextMeasure::useFont(const QString& name, double points) {
  target_->setFontName(name);
  target_->setFontSize(points);
}

PainterTarget::PainterTarget(QPainter& painter, TargetKind kind, double dpi)
    : painter_(painter), kind_(kind), scale_(dpi / 1440.0) {
  painter_.setBrush(Qt::NoBrush);
}

void PainterTarget::setPenStyle(int style) {
  CheckPenStyle(style);
  style_ = style;
}

void PainterTarget::setPenWidth(double width) {
  CheckPenWidth(width);
  width_ = width;
}

void PainterTarget::setFontName(const QString& name) {
  font_.setFamily(name);
  // Where a fixed-pitch face is missing, another fixed-pitch face stands in,
  // so that columns of printed text stay aligned.
  const bool fixed = name.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0 ||
                     name.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0;
  font_.setStyleHint(fixed ? QFont::TypeWriter : QFont::AnyStyle);
  font_.setFixedPitch(fixed);
}

void PainterTarget::setFontSize(double points) {
  font_size_ = points;
  // The font gets at least one point through DimensionFont, while fontSize() still reports the
  // requested value.
  font_.setPointSizeF(DimensionFont(QString(), points).pointSizeF());
}

double PainterTarget::textWidth(const QString& text) {
  return QFontMetricsF(font_, painter_.device()).horizontalAdvance(text) / scale_;
}

// The font's line height, the same for every text.
double PainterTarget::textHeight(const QString&) { return QFontMetricsF(font_, painter_.device()).height() / scale_; }

void PainterTarget::print(const QString& text) {
  const QFontMetricsF metrics(font_, painter_.device());
  painter_.setFont(font_);
  painter_.setPen(ColourOf(text_colour_));
  const QPointF at = px(pos_);
  // pos_ is the text's top-left corner; drawText takes a baseline, hence the ascent.
  painter_.drawText(QPointF(at.x(), at.y() + metrics.ascent()), text);
}

QPen PainterTarget::pen(RgbColour colour) const {
  QPen p(ColourOf(colour));
  p.setStyle(QtStyle(style_));
  p.setWidthF(width_);
  p.setCosmetic(true);  // width in device pixels
  return p;
}

void PainterTarget::line(TwipPoint a, TwipPoint b, RgbColour colour) {
  painter_.setPen(pen(colour));
  painter_.drawLine(px(a), px(b));
}

void PainterTarget::rect(TwipPoint a, TwipPoint b, RgbColour colour) {
  painter_.setPen(pen(colour));
  painter_.setBrush(Qt::NoBrush);
  // Normalised so the two corners may come in any order.
  painter_.drawRect(QRectF(px(a), px(b)).normalized());
}

void PainterTarget::arc(TwipPoint centre, double radius, double start, double end, RgbColour colour) {
  // Checked before the painter is touched, so a refused arc changes no painter state.
  if (!std::isfinite(radius) || !std::isfinite(start) || !std::isfinite(end) || radius < 0)
    throw TargetRejected("arc outside the target's range");
  painter_.setPen(pen(colour));
  painter_.setBrush(Qt::NoBrush);
  const QPointF c = px(centre);
  const double r = radius * scale_;
  const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
  // Qt counts angles in sixteenths of a degree, while start and end arrive in radians.
  const int from = static_cast<int>(std::lround(start * kDegreesPerRadian * 16.0));
  const int span = static_cast<int>(std::lround(ArcSweep(start, end) * kDegreesPerRadian * 16.0));
  painter_.drawArc(box, from, span);
}

}  // namespace fedrawing

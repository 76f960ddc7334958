#pragma once
// A target over a QPainter on a widget, an image or a printer. Twips are
// turned into the device's pixels here, point by point; the painter itself is
// never scaled, so fonts keep their true point size on every device.

#include <QFont>
#include <QImage>
#include <QPainter>

#include <memory>

#include "frontend/drawing/board/dim_layout.hpp"
#include "frontend/drawing/board/draw_target.hpp"

namespace fedrawing {

class PainterTarget final : public DrawTarget {
 public:
  // `painter` is active on its device; dpi is the device's logical resolution.
  PainterTarget(QPainter& painter, TargetKind kind, double dpi);

  [[nodiscard]] TargetKind kind() const override { return kind_; }
  void setPenStyle(int style) override;
  void setPenWidth(double width) override;
  void setTextColour(RgbColour colour) override { text_colour_ = colour; }
  void setFontName(const QString& name) override;
  void setFontSize(double points) override;
  [[nodiscard]] double fontSize() const override { return font_size_; }
  void setEmphasis(bool on) override { font_.setBold(on); }
  [[nodiscard]] double textWidth(const QString& text) override;
  [[nodiscard]] double textHeight(const QString& text) override;
  void setTextPosition(double x, double y) override { pos_ = {x, y}; }
  void print(const QString& text) override;
  void line(TwipPoint a, TwipPoint b, RgbColour colour) override;
  void rect(TwipPoint a, TwipPoint b, RgbColour colour) override;
  void arc(TwipPoint centre, double radius, double start, double end, RgbColour colour) override;

 private:
  [[nodiscard]] QPointF px(TwipPoint p) const { return {p.x * scale_, p.y * scale_}; }
  [[nodiscard]] QPen pen(RgbColour colour) const;

  QPainter& painter_;
  TargetKind kind_;
  double scale_;  // device pixels per twip
  int style_ = 0;
  double width_ = 1.0;
  RgbColour text_colour_ = 0;
  QFont font_;
  double font_size_ = 0.0;
  TwipPoint pos_;
};

// Text sizes on paper, in twips, in the font the drawing last set: measured
// as a printer page of `dpi` dots per inch measures them, without a printer.
class PaperTextMeasure final : public TextMeasure {
 public:
  explicit PaperTextMeasure(double dpi = 1200.0);
  ~PaperTextMeasure() override;
  PaperTextMeasure(const PaperTextMeasure&) = delete;
  PaperTextMeasure& operator=(const PaperTextMeasure&) = delete;

  [[nodiscard]] double width(const QString& text) override { return target_->textWidth(text); }
  [[nodiscard]] double height(const QString& text) override { return target_->textHeight(text); }
  void useFont(const QString& name, double points) override;

 private:
  QImage page_;
  QPainter painter_;
  std::unique_ptr<PainterTarget> target_;
};

// The dimension font: a size below one point is drawn at one point.
[[nodiscard]] QFont DimensionFont(const QString& name, double points);

// A 32-bit RGB value with red in the low byte as a Qt colour.
[[nodiscard]] QColor ColourOf(RgbColour colour);

}  // namespace fedrawing

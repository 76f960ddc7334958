#include "frontend/drawing/board/view_fit.hpp"

#include <algorithm>
#include <cmath>

#include "frontend/drawing/board/edge_list_drawing.hpp"

namespace fedrawing {

namespace {

// Room left between the drawing and the viewport's edges, in twips.
constexpr double kFitMargin = 150.0;

// A target that only notes where things would be drawn.
class ExtentTarget final : public DrawTarget {
 public:
  ExtentTarget(TextMeasure& measure, TargetKind kind) : measure_(measure), kind_(kind) {}

  [[nodiscard]] TargetKind kind() const override { return kind_; }
  void setPenStyle(int) override {}
  void setPenWidth(double) override {}
  void setTextColour(RgbColour) override {}
  void setFontName(const QString& name) override {
    font_name_ = name;
    measure_.useFont(font_name_, font_size_);
  }
  void setFontSize(double points) override {
    font_size_ = points;
    measure_.useFont(font_name_, font_size_);
  }
  [[nodiscard]] double fontSize() const override { return font_size_; }
  void setEmphasis(bool) override {}
  [[nodiscard]] double textWidth(const QString& text) override { return measure_.width(text); }
  [[nodiscard]] double textHeight(const QString& text) override { return measure_.height(text); }
  void setTextPosition(double x, double y) override { text_at_ = {x, y}; }
  void print(const QString& text) override {
    add(text_at_);
    add({text_at_.x + measure_.width(text), text_at_.y + measure_.height(text)});
  }
  void line(TwipPoint a, TwipPoint b, RgbColour) override {
    add(a);
    add(b);
  }
  void rect(TwipPoint a, TwipPoint b, RgbColour) override {
    add(a);
    add(b);
  }
  void arc(TwipPoint centre, double radius, double, double, RgbColour) override {
    add({centre.x - radius, centre.y - radius});
    add({centre.x + radius, centre.y + radius});
  }

  [[nodiscard]] const CanvasExtent& extent() const { return extent_; }

 private:
  void add(TwipPoint p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    if (extent_.empty) {
      extent_ = {p.x, p.y, p.x, p.y, false};
      return;
    }
    extent_.left = std::min(extent_.left, p.x);
    extent_.right = std::max(extent_.right, p.x);
    extent_.top = std::min(extent_.top, p.y);
    extent_.bottom = std::max(extent_.bottom, p.y);
  }

  TextMeasure& measure_;
  TargetKind kind_;
  QString font_name_;
  double font_size_ = 0.0;
  TwipPoint text_at_;
  CanvasExtent extent_;
};

// The scroll position that brings the middle of [first, last] nearest to
// the middle of the viewport.
int PositionFor(double first, double last, double canvas, double viewport) {
  if (canvas <= viewport) return 50;
  const double wanted = ((first + last) / 2.0 - viewport / 2.0) * 100.0 / (canvas - viewport);
  return static_cast<int>(std::clamp(std::lround(wanted), 0L, 100L));
}

// Whether [first, last] lies inside the viewport at that position.
bool Inside(double first, double last, double canvas, double viewport, int position) {
  const VisibleSpan shown = VisibleAlong(canvas, viewport, position);
  return first >= shown.first + kFitMargin && last <= shown.last - kFitMargin;
}

}  // namespace

CanvasExtent DrawnExtent(const EdgeListClass& list, const BoardFormat& format, const CanvasMapping& mapping,
                         TextMeasure& measure) {
  ExtentTarget target(measure, TargetKind::Canvas);
  BoardMapping board;
  board.canvas = mapping;
  // Measuring shows nothing: a step the target refuses is only left out of
  // the extent, and the paint that draws it tells the user.
  fecore::SkippedSteps left_out;
  DrawEdgeList(list, target, board, format, left_out);
  return target.extent();
}

WorldExtent PrintedExtent(const EdgeListClass& list, const BoardFormat& format, double zoom, TextMeasure& measure) {
  if (!(zoom > 0.0) || !std::isfinite(zoom)) return {};
  ExtentTarget target(measure, TargetKind::Printer);
  // A paper without orientation puts the world origin at the page's corner,
  // so the page's twips turn straight back into metres.
  BoardMapping board;
  board.printer.paper.PrinterZoom = zoom;
  fecore::SkippedSteps left_out;
  DrawEdgeList(list, target, board, format, left_out);
  const CanvasExtent& e = target.extent();
  if (e.empty) return {};
  const double metres_per_twip = 1.0 / (kTwipsPerCm * zoom);
  return {e.left * metres_per_twip, -e.bottom * metres_per_twip, e.right * metres_per_twip,
          -e.top * metres_per_twip, false};
}

FittedView FitView(const EdgeListClass& list, const BoardFormat& format, TextMeasure& measure,
                   const ViewPreferencesClass& view, double canvas_width, double canvas_height, double viewport_width,
                   double viewport_height) {
  FittedView fitted;
  ViewPreferencesClass trial;
  view.CopyDataTo(trial);
  for (const double scale : kFitScales) {
    trial.setScaleFactor(scale);
    const CanvasExtent e = DrawnExtent(list, format, CanvasMapping::Of(trial, canvas_width, canvas_height), measure);
    if (e.empty) return FittedView{view.ScaleFactor(), 50, 50, true};
    fitted.scale = scale;
    fitted.h = PositionFor(e.left, e.right, canvas_width, viewport_width);
    fitted.v = PositionFor(e.top, e.bottom, canvas_height, viewport_height);
    fitted.fits = Inside(e.left, e.right, canvas_width, viewport_width, fitted.h) &&
                  Inside(e.top, e.bottom, canvas_height, viewport_height, fitted.v);
    if (fitted.fits) return fitted;
  }
  // A viewport too small for any scale (a board not laid out yet) keeps
  // the first view.
  return FittedView{view.ScaleFactor(), 50, 50, false};
}

}  // namespace fedrawing

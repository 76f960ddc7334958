#pragma once
// A target that draws nothing and keeps every call, with the pen and font
// state it was made under, for tests of what the board draws. Text is
// measured with fixed metrics that scale with the font size.

#include <QString>

#include <string>
#include <vector>

#include "frontend/drawing/board/draw_target.hpp"

namespace fedrawing {

struct RecordedOp {
  std::string what;  // "line", "rect", "arc", "text"
  TwipPoint a;       // line/rect first corner, arc centre, text position
  TwipPoint b;       // line/rect second corner
  double radius = 0.0;
  double start = 0.0;
  double end = 0.0;
  RgbColour colour = 0;
  int style = 0;
  double width = 0.0;
  QString text;
  QString font;
  double font_size = 0.0;
  bool emphasis = false;
};

class RecordingTarget final : public DrawTarget {
 public:
  explicit RecordingTarget(TargetKind kind = TargetKind::Canvas) : kind_(kind) {}

  // Text of n characters at size s points is n * s * kCharWidthPerPoint twips
  // wide and s * kHeightPerPoint twips high.
  static constexpr double kCharWidthPerPoint = 10.0;
  static constexpr double kHeightPerPoint = 24.0;

  [[nodiscard]] TargetKind kind() const override { return kind_; }
  void setPenStyle(int style) override;
  void setPenWidth(double width) override;
  void setTextColour(RgbColour colour) override { text_colour_ = colour; }
  void setFontName(const QString& name) override { font_ = name; }
  void setFontSize(double points) override { font_size_ = points; }
  [[nodiscard]] double fontSize() const override { return font_size_; }
  void setEmphasis(bool on) override { emphasis_ = on; }
  [[nodiscard]] double textWidth(const QString& text) override;
  [[nodiscard]] double textHeight(const QString& text) override;
  void setTextPosition(double x, double y) override { pos_ = {x, y}; }
  void print(const QString& text) override;
  void line(TwipPoint a, TwipPoint b, RgbColour colour) override;
  void rect(TwipPoint a, TwipPoint b, RgbColour colour) override;
  void arc(TwipPoint centre, double radius, double start, double end, RgbColour colour) override;

  [[nodiscard]] const std::vector<RecordedOp>& ops() const { return ops_; }
  // The recorded operations of one kind, in order.
  [[nodiscard]] std::vector<RecordedOp> ops(const std::string& what) const;
  [[nodiscard]] double penWidth() const { return width_; }
  [[nodiscard]] int penStyle() const { return style_; }

 private:
  RecordedOp op(const std::string& what, RgbColour colour) const;

  TargetKind kind_;
  int style_ = 0;
  double width_ = 1.0;
  RgbColour text_colour_ = 0;
  QString font_;
  double font_size_ = 0.0;
  bool emphasis_ = false;
  TwipPoint pos_;
  std::vector<RecordedOp> ops_;
};

}  // namespace fedrawing

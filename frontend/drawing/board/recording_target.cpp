/*
 * Records each drawing call as a RecordedOp, holding the pen, font and emphasis in force when the
 * call was made. Text is measured with fixed metrics scaled by the font size. Pen settings go
 * through CheckPenStyle and CheckPenWidth before they are kept.
 */
#include "frontend/drawing/board/recording_target.hpp"

namespace fedrawing {

void RecordingTarget::setPenStyle(int style) {
  CheckPenStyle(style);
  style_ = style;
}

void RecordingTarget::setPenWidth(double width) {
  CheckPenWidth(width);
  width_ = width;
}

double RecordingTarget::textWidth(const QString& text) {
  // size() counts UTF-16 units. Five characters at 8 points give 5 × 8 × 10 = 400 twips.
  return static_cast<double>(text.size()) * font_size_ * kCharWidthPerPoint;
}

// The text is ignored: any text at 8 points is 8 × 24 = 192 twips high.
double RecordingTarget::textHeight(const QString&) { return font_size_ * kHeightPerPoint; }

RecordedOp RecordingTarget::op(const std::string& what, RgbColour colour) const {
  RecordedOp o;
  o.what = what;
  o.colour = colour;
  o.style = style_;
  o.width = width_;
  o.font = font_;
  o.font_size = font_size_;
  o.emphasis = emphasis_;
  return o;
}

void RecordingTarget::print(const QString& text) {
  // Text takes the text colour, not a passed one, and its position from the last setTextPosition.
  RecordedOp o = op("text", text_colour_);
  o.a = pos_;
  o.text = text;
  ops_.push_back(o);
}

void RecordingTarget::line(TwipPoint a, TwipPoint b, RgbColour colour) {
  RecordedOp o = op("line", colour);
  o.a = a;
  o.b = b;
  ops_.push_back(o);
}

void RecordingTarget::rect(TwipPoint a, TwipPoint b, RgbColour colour) {
  RecordedOp o = op("rect", colour);
  o.a = a;
  o.b = b;
  ops_.push_back(o);
}

void RecordingTarget::arc(TwipPoint centre, double radius, double start, double end, RgbColour colour) {
  RecordedOp o = op("arc", colour);
  o.a = centre;
  o.radius = radius;
  o.start = start;
  o.end = end;
  ops_.push_back(o);
}

// Returns a filtered copy in recorded order; a kind never recorded gives an empty vector.
std::vector<RecordedOp> RecordingTarget::ops(const std::string& what) const {
  std::vector<RecordedOp> out;
  for (const RecordedOp& o : ops_)
    if (o.what == what) out.push_back(o);
  return out;
}

}  // namespace fedrawing

/*
 * Draws the dialog's pictures on any DrawTarget in twips. The pen settings and lines run inside
 * skipped.run for TargetRejected, so a setting the target refuses drops that block and records it.
 * The dimension text is drawn outside that block.
 */
#include "frontend/editor/formats/format_previews.hpp"

#include <cmath>
#include <numbers>

namespace feeditor {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

}  // namespace

// The width is rounded in the default mode, halves to even. With W 1500 and H 300, the line runs
// from (100,150) to (1400,150).
void DrawLineSample(fedrawing::DrawTarget& box, double W, double H, RgbColour colour, double width, int style,
                    fecore::SkippedSteps& skipped) {
  skipped.run<fedrawing::TargetRejected>([&] {
    box.setPenStyle(style);
    box.setPenWidth(std::nearbyint(width));
    box.line({100.0, H / 2.0}, {W - 100.0, H / 2.0}, colour);
  });
}

void DrawDimensionPreview(fedrawing::DrawTarget& box, double W, double H, const DrawingFormat& f,
                          const QString& angle_text, fecore::SkippedSteps& skipped) {
  // At 90 degrees dx is about 0 and dy is 50, so each tick is a vertical stroke 100 twips long
  // centred on a line end; at 45 degrees dx and dy are both about 35.4. An angle that is not a
  // number or not finite becomes 90.
  const double y = 0.65 * H;
  bool is_number = false;
  double angle = angle_text.trimmed().toDouble(&is_number);
  if (!is_number || !std::isfinite(angle)) angle = 90.0;
  const double dx = 50.0 * std::cos(angle * kRadiansPerDegree);
  const double dy = 50.0 * std::sin(angle * kRadiansPerDegree);
  skipped.run<fedrawing::TargetRejected>([&] {
    box.setPenStyle(f.DimlineStyle);
    box.setPenWidth(std::nearbyint(f.DimlineWidth));
    box.line({200.0, y}, {W - 200.0, y}, f.DimlineColor);
    // The ticks are solid whatever the dimension-line style.
    box.setPenStyle(0);
    for (const double x : {200.0, W - 200.0}) box.line({x + dx, y - dy}, {x - dx, y + dy}, f.DimlineColor);
  });
  const QString sample = QString::fromLatin1(kDimensionSampleText);
  box.setFontName(f.DimFontName);
  box.setFontSize(f.DimFontSize);
  box.setTextColour(f.DimFontColor);
  // The text's left edge is (W-400)/2 less half its width, so W 2000 puts its centre at 800; its
  // top is one text height above the line.
  box.setTextPosition((W - 400.0) / 2.0 - box.textWidth(sample) / 2.0, y - box.textHeight(sample));
  box.print(sample);
}

}  // namespace feeditor

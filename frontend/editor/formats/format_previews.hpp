#pragma once
// The pictures of the line-format dialog, drawn on any target in twips of a
// box W wide and H high: the samples in the style and width boxes and the
// preview of each tab.

#include <QString>

#include "frontend/core/application/skipped_steps.hpp"
#include "frontend/drawing/board/draw_target.hpp"
#include "frontend/editor/formats/drawing_format.hpp"

namespace feeditor {

// The sample text of the dimension-line preview.
inline constexpr const char* kDimensionSampleText = "38.15";

// A horizontal line across the middle, 100 twips in from either side.
// The width is rounded to whole pixels (halves to even). A setting the box
// cannot take leaves the sample out and is kept in `skipped`.
void DrawLineSample(fedrawing::DrawTarget& box, double W, double H, RgbColour colour, double width, int style,
                    fecore::SkippedSteps& skipped);

// The dimension line at 0.65 of the height, 200 twips in from either side,
// a solid tick at each end turned by the lead-line angle, and the sample
// text above it. `angle_text` is what the angle box shows: 90 degrees when it
// is no number. A setting the box cannot take leaves the line and its ticks
// out and is kept in `skipped`; the text is drawn all the same.
void DrawDimensionPreview(fedrawing::DrawTarget& box, double W, double H, const DrawingFormat& format,
                          const QString& angle_text, fecore::SkippedSteps& skipped);

}  // namespace feeditor

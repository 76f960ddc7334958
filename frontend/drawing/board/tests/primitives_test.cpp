/*
 * Checks the drawing primitives against a recording target: where a lead tick, a line, an arc and
 * a dimension text land in twips, and what happens when the target refuses a pen setting. DrawLine
 * draws anyway in the pen it had and notes the refusal in SkippedSteps. DrawLeadTick throws
 * TargetRejected before drawing. On a printer the text size follows the zoom and is restored after
 * the text is drawn.
 */
#include "frontend/drawing/board/primitives.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "frontend/drawing/board/recording_target.hpp"

namespace fedrawing {
namespace {

// The canvas part of the mapping keeps its defaults (origin 28350, 567 twips a metre). The paper
// settings matter only when the target is a printer.
BoardMapping DefaultMapping() {
  BoardMapping m;
  m.printer.paper.PaperWidth = 21.0;
  m.printer.paper.PaperHeight = 29.7;
  m.printer.paper.PaperOrientation = 1;
  return m;
}

TEST(DrawLeadTick, IsAStrokeOfItsLengthCentredOnThePointAtItsAngle) {
  RecordingTarget target;
  const BoardMapping m = DefaultMapping();
  // The 100-twip length is split 50 each side of the point.
  DrawLeadTick(target, m, {0, 0}, 90, 100, 0, 1, 0);
  DrawLeadTick(target, m, {0, 0}, 45, 100, 0, 1, 0);
  const auto lines = target.ops("line");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0].a.x, 28350.0, 1e-9);
  EXPECT_NEAR(lines[0].a.y, 28300.0, 1e-9);  // 50 twips above
  EXPECT_NEAR(lines[0].b.x, 28350.0, 1e-9);
  EXPECT_NEAR(lines[0].b.y, 28400.0, 1e-9);
  // At 45 degrees it rises to the right: the first end is right of and above the point.
  EXPECT_NEAR(lines[1].a.x - 28350.0, 50.0 / std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(28350.0 - lines[1].a.y, 50.0 / std::sqrt(2.0), 1e-9);
}

TEST(DrawArc, TakesThePenWidthTheLineBeforeItLeft) {
  RecordingTarget target;
  const BoardMapping m = DefaultMapping();
  fecore::SkippedSteps skipped;
  // The line leaves width 3 on the target. The arc is given width 0 and keeps that 3, and its 2
  // metre radius maps to 2 × 567 = 1134 twips.
  DrawLine(target, m, {0, 0}, {1, 0}, 0, 3, 0, skipped);
  DrawArc(target, m, {0, 0}, 2.0, 6.28318530717958, 0, 0, 0, skipped);
  EXPECT_TRUE(skipped.empty()) << skipped.text();
  const auto arcs = target.ops("arc");
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_EQ(arcs[0].width, 3.0);
  EXPECT_DOUBLE_EQ(arcs[0].radius, 1134.0);
}

TEST(DrawLine, ARefusedWidthLeavesTheWidthBeforeAndStillDrawsAndTheRefusalIsKept) {
  RecordingTarget target;
  const BoardMapping m = DefaultMapping();
  fecore::SkippedSteps skipped;
  DrawLine(target, m, {0, 0}, {1, 0}, 0, 2, 0, skipped);
  // Width 0 and style 9 are both refused, yet the line is drawn in width 2 and style 0 from the
  // call before. Each refusal adds one entry, style first, joined by CRLF.
  DrawLine(target, m, {0, 0}, {1, 1}, 0, 0, 9, skipped);
  const auto lines = target.ops("line");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].width, 2.0);
  EXPECT_EQ(lines[1].style, 0);
  EXPECT_EQ(skipped.text(), "pen style out of range\r\npen width out of range");
}

TEST(DrawLeadTickAndDragMark, ARefusedSettingReachesTheCaller) {
  RecordingTarget target;
  const BoardMapping m = DefaultMapping();
  // A refusal throws before anything is drawn, so the recording stays empty.
  EXPECT_THROW(DrawLeadTick(target, m, {0, 0}, 0, 100, 0, 0, 0), TargetRejected);
  EXPECT_THROW(DrawLeadTick(target, m, {0, 0}, 0, 100, 0, 1, 7), TargetRejected);
  EXPECT_TRUE(target.ops().empty());
}

TEST(DrawDimText, AlignmentPlacesTheTextAroundItsPoint) {
  struct Case {
    int align;
    double dx, dy;  // top-left relative to the point, in text widths and heights
    bool at_origin;
  };
  // Align 1 puts the text centred above its point, 2 below, 3 to the left and 4 to the right. Any
  // other value puts its top-left at the target origin. The point (1, 1) maps to (28917, 27783).
  const Case cases[] = {{1, -0.5, -1, false}, {2, -0.5, 1, false}, {3, -1, -0.5, false},
                        {4, 0, -0.5, false},  {0, 0, 0, true},     {5, 0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    RecordingTarget target;
    DrawDimText(target, DefaultMapping(), {1, 1}, "1.250", c.align, 0xFF, 10, "Sans");
    const auto texts = target.ops("text");
    ASSERT_EQ(texts.size(), 1u);
    // The text is 5 characters at size 10, so its width is 5 × 10 × the recorder's width per
    // point.
    const double tw = 5 * 10 * RecordingTarget::kCharWidthPerPoint;
    const double th = 10 * RecordingTarget::kHeightPerPoint;
    const double px = c.at_origin ? 0 : 28917.0;
    const double py = c.at_origin ? 0 : 27783.0;
    EXPECT_DOUBLE_EQ(texts[0].a.x, px + c.dx * tw);
    EXPECT_DOUBLE_EQ(texts[0].a.y, py + c.dy * th);
    EXPECT_EQ(texts[0].colour, 0xFF);
    EXPECT_EQ(texts[0].font, "Sans");
  }
}

TEST(DrawDimText, OnThePrinterTheSizeIsScaledByTheZoomAndSetBackAfter) {
  struct Case {
    double zoom;
    int size;
    double printed;
  };
  // 12.5 is a tie and goes to the even 12.
  for (const Case& c : {Case{2.0, 9, 18.0}, Case{1.25, 10, 12.0}, Case{1.0, 9, 9.0}}) {
    SCOPED_TRACE(c.zoom);
    RecordingTarget printer(TargetKind::Printer);
    BoardMapping m = DefaultMapping();
    m.printer.paper.PrinterZoom = c.zoom;
    DrawDimText(printer, m, {0, 0}, "5.000", 1, 0, c.size, "Sans");
    EXPECT_EQ(printer.ops("text").at(0).font_size, c.printed);
    EXPECT_EQ(printer.fontSize(), c.size);
  }
  RecordingTarget canvas;
  BoardMapping m = DefaultMapping();
  m.printer.paper.PrinterZoom = 2.0;
  DrawDimText(canvas, m, {0, 0}, "5.000", 1, 0, 9, "Sans");
  // A canvas target ignores the printer zoom and draws at the given size.
  EXPECT_EQ(canvas.ops("text").at(0).font_size, 9.0);
}

TEST(BoardMapping, ATargetThatIsNeitherCanvasNorPrinterGetsTheOrigin) {
  // For a target of kind Other the mapping sends every point to 0, 0.
  RecordingTarget other(TargetKind::Other);
  fecore::SkippedSteps skipped;
  DrawLine(other, DefaultMapping(), {3, 4}, {5, 6}, 0, 1, 0, skipped);
  const auto line = other.ops("line").at(0);
  EXPECT_EQ(line.a.x, 0.0);
  EXPECT_EQ(line.b.y, 0.0);
}

}  // namespace
}  // namespace fedrawing

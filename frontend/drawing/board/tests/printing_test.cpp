/*
 * Checks PrintDrawing against a recording printer. It covers the calls made for page setup and for
 * each copy, the five-line text block stamped with a fixed clock, where and how large the drawing
 * lands on an A4 page, and how refusals repeated over copies are reported.
 */
#include "frontend/drawing/board/printing.hpp"

#include <gtest/gtest.h>

#include <QLocale>

#include <memory>
#include <vector>

#include "frontend/drawing/board/recording_printer.hpp"
#include "frontend/drawing/board/recording_target.hpp"
#include "frontend/drawing/board/tests/list_fixtures.hpp"

namespace fedrawing {
namespace {

using testing::AddArc;
using testing::AddLine;

// A fixed clock makes the printed time always read 15:04:05.
const platform::FixedClock kClock({2026, 12, 14, 15, 4, 5, 0});
const std::array<QString, 4> kLines{"Vehicle: Semi 12.5", "line two", "line three", "line four"};

// A4 in centimetres, holding a 10 metre object whose reference point is 2 metres from its left
// end, at zoom 1.
PaperSettings A4(std::int16_t orientation) {
  PaperSettings p;
  p.PaperWidth = 21.0;
  p.PaperHeight = 29.7;
  p.PaperOrientation = orientation;
  p.ObjectLen = 10.0;
  p.ObjectRef = 2;
  p.PrinterZoom = 1.0;
  return p;
}

// A board's format as the editor sets it from its line formats: every line
// one pixel wide.
BoardFormat OnePixelLines() {
  BoardFormat format;
  format.OutlineWidth = 1;
  format.CenterlineWidth = 1;
  format.DimlineWidth = 1;
  return format;
}

TEST(PrintDrawing, EveryCopyIsADocumentOfItsOwnOnAPageSizedByTheOrientation) {
  struct Case {
    std::int16_t orientation;
    int copies;
    std::vector<std::string> calls;
  };
  // Width 21 cm is 11907 twips and 29.7 cm is 16840; orientation 2 swaps them and orientation 0
  // sends no size. The printer is always told one copy, and each copy gets its own begin and end;
  // zero copies stop after setup.
  const Case cases[] = {
      {1, 1, {"orientation 1", "copies 1", "size 11907 16840", "begin", "end"}},
      {2, 3, {"orientation 2", "copies 1", "size 16840 11907", "begin", "end", "begin", "end", "begin", "end"}},
      {2, 0, {"orientation 2", "copies 1", "size 16840 11907"}},
      {0, 1, {"orientation 0", "copies 1", "begin", "end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation * 10 + c.copies);
    RecordingPrinter printer;
    fecore::SkippedSteps skipped;
    // The two numbers after the copy count place the text block in centimetres: 1.0 and 2.0 below
    // put its left at 567 and its top at 1134 twips.
    PrintDrawing(printer, EdgeListClass{}, BoardFormat{}, A4(c.orientation), c.copies, 1, 1, kLines, kClock, skipped);
    EXPECT_EQ(printer.calls, c.calls);
  }
}

TEST(PrintDrawing, TheTextBlockStandsInFiveLinesWithAGapAfterTheDate) {
  // The C locale fixes how the date line is formatted.
  QLocale::setDefault(QLocale::c());
  RecordingPrinter printer;
  fecore::SkippedSteps skipped;
  PrintDrawing(printer, EdgeListClass{}, BoardFormat{}, A4(1), 2, 1.0, 2.0, kLines, kClock, skipped);
  ASSERT_EQ(printer.documents.size(), 2u);
  const auto texts = printer.documents[1]->ops("text");
  ASSERT_EQ(texts.size(), 5u);
  const double h = 8 * RecordingTarget::kHeightPerPoint;  // the height of "W"
  const double top = 2.0 * 567.0;
  // The half-line gap after the date puts the third line at 2.5 heights, not 2.
  const double expected_y[] = {top, top + h, top + 2.5 * h, top + 3.5 * h, top + 4.5 * h};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(texts[i].a.x, 567.0);
    EXPECT_DOUBLE_EQ(texts[i].a.y, expected_y[i]);
    EXPECT_EQ(texts[i].font, "Courier New");
    EXPECT_EQ(texts[i].font_size, 8.0);
    // Only the first line is emphasised.
    EXPECT_EQ(texts[i].emphasis, i == 0);
  }
  EXPECT_EQ(texts[0].text, kLines[0]);
  EXPECT_TRUE(texts[1].text.contains("15:04:05")) << texts[1].text.toStdString();
  EXPECT_EQ(texts[2].text, kLines[1]);
  EXPECT_EQ(texts[4].text, kLines[3]);
}

TEST(PrintDrawing, TheDrawingIsCentredAndScaledOnThePage) {
  EdgeListClass list;
  AddLine(list, -2, 0, 8, 0);  // the object's length, from its left end
  AddArc(list, 0, 0, 1, 6.28318530717958, 0);
  PaperSettings paper = A4(1);
  const BoardFormat format = OnePixelLines();
  RecordingPrinter printer;
  fecore::SkippedSteps skipped;
  // A zero text-block position keeps the block at the page corner, away from the drawing.
  PrintDrawing(printer, list, format, paper, 1, 0, 0, kLines, kClock, skipped);
  const auto line = printer.documents[0]->ops("line").at(0);
  // The line runs from -2 to 8 metres, the object's whole length, so at reference 2 it lands on
  // 5.5 to 15.5 cm, at y 14.85, the middle of the page height.
  EXPECT_NEAR(line.a.x, 5.5 * 567.0, 1e-9);
  EXPECT_NEAR(line.b.x, 15.5 * 567.0, 1e-9);
  EXPECT_NEAR(line.a.y, 14.85 * 567.0, 1e-9);

  paper.PrinterZoom = 2.0;
  RecordingPrinter zoomed;
  PrintDrawing(zoomed, list, format, paper, 1, 0, 0, kLines, kClock, skipped);
  // At zoom 2 the 1 metre arc radius becomes 1134 twips.
  EXPECT_DOUBLE_EQ(zoomed.documents[0]->ops("arc").at(0).radius, 1134.0);
  EXPECT_TRUE(skipped.empty()) << skipped.text();
}

TEST(PrintDrawing, WhatThePageRefusesIsLeftOutOfEveryCopyAndToldOnce) {
  EdgeListClass list;
  AddLine(list, 0, 0, 1, 0);
  AddLine(list, 0, 1, 1, 1);
  BoardFormat format = OnePixelLines();
  format.OutLineType = 7;  // no pen style of the printer
  RecordingPrinter printer;
  fecore::SkippedSteps skipped;
  // Each of the two lines is refused style 7 in all three copies, yet the count reads 2, the
  // refusals of one copy, not 6.
  PrintDrawing(printer, list, format, A4(1), 3, 0, 0, kLines, kClock, skipped);
  ASSERT_EQ(printer.documents.size(), 3u);
  for (const auto& page : printer.documents) EXPECT_EQ(page->ops("line").size(), 2u);  // in the style before
  EXPECT_EQ(skipped.text(), "pen style out of range (2 times)");
}

}  // namespace
}  // namespace fedrawing

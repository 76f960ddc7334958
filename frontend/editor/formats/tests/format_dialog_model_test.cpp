// The line-format dialog's rules: the working copy, the changed flags, what
// Apply, OK and Cancel write, and the pictures of its boxes.

#include "frontend/editor/formats/format_dialog_model.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frontend/drawing/board/recording_target.hpp"
#include "frontend/editor/formats/format_previews.hpp"

namespace feeditor {
namespace {

// Tests FormatDialogModel directly on a DrawingFormat, with no widgets, and tests the preview
// functions through a RecordingTarget that records each line and text drawn so their coordinates
// can be compared. Open builds a model over the fixture's properties, with an update callback that
// records each key it is called with. The model keeps a working copy and a changed flag for each
// tab, and it writes properties only on Apply or OK. Seeded gives each line its own colour, so a
// field that was wrongly written can be told apart from one that was left alone.
DrawingFormat Seeded() {
  DrawingFormat f;
  f.OutlineColor = 0x0000FF;
  f.CenterlineColor = 0x00FF00;
  f.DimlineColor = 0xFF0000;
  f.DimFontName = "Liberation Sans";
  return f;
}

class FormatDialogTest : public ::testing::Test {
 protected:
  FormatDialogModel Open() {
    return FormatDialogModel(properties, kUnitViewKey, [this](const QString& key) { updates.push_back(key); });
  }
  // The model's target: it stays as Seeded until Apply or OK writes a tab into it.
  DrawingFormat properties = Seeded();
  std::vector<QString> updates;
};

TEST_F(FormatDialogTest, OkAfterChangingOnlyTheOutlineWritesOnlyTheOutline) {
  FormatDialogModel dialog = Open();
  // Style 4 and width box 3 become OutlineStyle 4 and OutlineWidth 1.5 once OK is pressed.
  dialog.ChooseStyle(FormatTab::Outline, 4);
  dialog.ChooseWidth(FormatTab::Outline, 3);
  dialog.ChooseColour(FormatTab::Outline, 0xFF0000);
  EXPECT_TRUE(dialog.Changed(FormatTab::Outline));
  EXPECT_FALSE(dialog.Changed(FormatTab::CenterLine));
  EXPECT_EQ(properties, Seeded());  // nothing written before OK

  dialog.Ok();
  DrawingFormat expected = Seeded();
  expected.OutlineStyle = 4;
  expected.OutlineWidth = 1.5;
  expected.OutlineColor = 0xFF0000;
  EXPECT_EQ(properties, expected);
  EXPECT_EQ(updates, std::vector<QString>{kUnitViewKey});
}

TEST_F(FormatDialogTest, CancelOrOkWithNothingChangedWritesNothingAndDoesNotRepaint) {
  {
    FormatDialogModel dialog = Open();
    FormatDialogModel cancelled = Open();  // closed by Cancel: never asked to write
    dialog.Ok();
  }
  EXPECT_EQ(properties, Seeded());
  EXPECT_TRUE(updates.empty());
}

TEST_F(FormatDialogTest, ApplyWritesTheSelectedTabAndOkRewritesItOnlyWhenChangedAgain) {
  FormatDialogModel dialog = Open();
  dialog.ChooseColour(FormatTab::CenterLine, 0x123456);
  dialog.ChooseColour(FormatTab::Outline, 0x111111);
  dialog.Apply(FormatTab::CenterLine);
  EXPECT_EQ(properties.CenterlineColor, 0x123456);
  EXPECT_EQ(properties.OutlineColor, Seeded().OutlineColor);  // another tab waits for OK
  // Apply clears the flag of the tab it wrote; the outline stays changed and waits for OK.
  EXPECT_FALSE(dialog.Changed(FormatTab::CenterLine));
  EXPECT_TRUE(dialog.Changed(FormatTab::Outline));
  EXPECT_EQ(updates.size(), 1U);

  // Apply writes the tab even when nothing on it changed.
  properties.DimlineColor = 0x777777;
  dialog.Apply(FormatTab::DimensionLine);
  EXPECT_EQ(properties.DimlineColor, Seeded().DimlineColor);
  EXPECT_EQ(updates.size(), 2U);

  // The centre line is set from elsewhere after its Apply: OK leaves it, as it was not changed again.
  properties.CenterlineColor = 0x654321;
  dialog.Ok();
  EXPECT_EQ(properties.CenterlineColor, 0x654321);
  // OK writes the outline, which was changed but never applied, and calls update a third time.
  EXPECT_EQ(properties.OutlineColor, 0x111111);
  EXPECT_EQ(updates.size(), 3U);
}

TEST_F(FormatDialogTest, TheDimensionTabCarriesTheTextFormatAndTheLeadLineAngle) {
  FormatDialogModel dialog = Open();
  dialog.ChooseFont(0x00FFFF, 9.5, QString());  // an empty name keeps the font
  // A size of 9.5 rounds to 10 here, while 8.5 below rounds to 8: halves go to the even size.
  EXPECT_EQ(dialog.Working().DimFontSize, 10);
  EXPECT_EQ(dialog.Working().DimFontName, "Liberation Sans");
  dialog.ChooseFont(0x00FFFF, 8.5, "My_Font");
  dialog.ChooseLeadLineAngle(kLeadLineAngles[1]);
  // Box 7 does not exist, so the choice is ignored and DimlineStyle stays 0.
  dialog.ChooseStyle(FormatTab::DimensionLine, 7);  // no such box
  dialog.Apply(FormatTab::DimensionLine);
  EXPECT_EQ(properties.DimFontColor, 0x00FFFF);
  EXPECT_EQ(properties.DimFontSize, 8);
  EXPECT_EQ(properties.DimFontName, "My_Font");
  EXPECT_EQ(properties.DimLeadlineAngle, 45);
  EXPECT_EQ(properties.DimlineStyle, 0);
}

TEST(FormatPreviews, TheDimensionPreviewTicksItsEndsAtTheLeadLineAngleAndTitlesItWithTheSample) {
  struct Case {
    const char* angle_text;
    double dx, dy;
  };
  // At 45 degrees a tick of half-length 50 reaches 50 times the square root of 0.5 along each
  // axis; angle text that can't be read, or is empty, gives the vertical tick of 90 degrees, 0
  // across and 50 up and down.
  const double s45 = 50.0 * std::sqrt(0.5);
  for (const Case& c : {Case{"45", s45, s45}, Case{"abc", 0.0, 50.0}, Case{"", 0.0, 50.0}}) {
    SCOPED_TRACE(c.angle_text);
    fedrawing::RecordingTarget box;
    DrawingFormat f;
    f.DimlineColor = 0xFF;
    f.DimlineStyle = 2;
    f.DimlineWidth = 1.75;
    f.DimFontSize = 10;
    fecore::SkippedSteps skipped;
    DrawDimensionPreview(box, 3000.0, 1000.0, f, c.angle_text, skipped);
    EXPECT_TRUE(skipped.empty()) << skipped.text();
    const auto lines = box.ops("line");
    ASSERT_EQ(lines.size(), 3U);
    // In a 3000 by 1000 box the dimension line runs from 200 to 2800 at height 650, and the width
    // of 1.75 is drawn as 2.
    EXPECT_DOUBLE_EQ(lines[0].a.x, 200.0);
    EXPECT_DOUBLE_EQ(lines[0].b.x, 2800.0);
    EXPECT_DOUBLE_EQ(lines[0].a.y, 650.0);
    EXPECT_EQ(lines[0].style, 2);
    EXPECT_EQ(lines[0].width, 2.0);
    for (std::size_t i = 1; i <= 2; ++i) {
      const double x = i == 1 ? 200.0 : 2800.0;
      EXPECT_EQ(lines[i].style, 0);  // ticks are solid
      EXPECT_NEAR(lines[i].a.x, x + c.dx, 1e-9);
      EXPECT_NEAR(lines[i].a.y, 650.0 - c.dy, 1e-9);
      EXPECT_NEAR(lines[i].b.x, x - c.dx, 1e-9);
      EXPECT_NEAR(lines[i].b.y, 650.0 + c.dy, 1e-9);
    }
    const auto texts = box.ops("text");
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0].text, "38.15");
    // Five characters of 10 points: 500 twips wide, 240 high.
    EXPECT_DOUBLE_EQ(texts[0].a.x, (3000.0 - 400.0) / 2.0 - 250.0);
    EXPECT_DOUBLE_EQ(texts[0].a.y, 650.0 - 240.0);
  }
}

// In a 1500 by 400 box each sample runs from 100 to 1400 at mid-height 200.
TEST(FormatPreviews, LineSamplesSpanTheBoxWithWholePixelWidths) {
  std::vector<double> widths;
  for (const double w : kFormatWidths) {
    fedrawing::RecordingTarget box;
    fecore::SkippedSteps skipped;
    DrawLineSample(box, 1500.0, 400.0, 0, w, 0, skipped);
    const auto lines = box.ops("line");
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_DOUBLE_EQ(lines[0].a.x, 100.0);
    EXPECT_DOUBLE_EQ(lines[0].b.x, 1400.0);
    EXPECT_DOUBLE_EQ(lines[0].a.y, 200.0);
    widths.push_back(lines[0].width);
  }
  // The five widths draw as 1, 1, 1, 2 and 2 pixels.
  EXPECT_EQ(widths, (std::vector<double>{1, 1, 1, 2, 2}));
}

// A stored format the screen cannot draw leaves the sample out and says why,
// so that an empty preview is not taken for the setting itself.
TEST(FormatPreviews, ASettingTheBoxRefusesLeavesTheSampleOutAndIsKept) {
  fedrawing::RecordingTarget box;
  fecore::SkippedSteps skipped;
  // Pen style 9 is refused: no line is drawn, and the reason is recorded.
  DrawLineSample(box, 1500.0, 400.0, 0, 1.0, 9, skipped);
  EXPECT_TRUE(box.ops("line").empty());
  EXPECT_EQ(skipped.text(), "pen style out of range");

  fedrawing::RecordingTarget preview;
  DrawingFormat f;
  // A dimension width of 0 is refused for the lines, but the sample text is still drawn.
  f.DimlineWidth = 0.0;
  fecore::SkippedSteps left_out;
  DrawDimensionPreview(preview, 3000.0, 1000.0, f, "45", left_out);
  EXPECT_TRUE(preview.ops("line").empty());
  EXPECT_EQ(preview.ops("text").size(), 1U) << "the sample text is shown all the same";
  EXPECT_EQ(left_out.text(), "pen width out of range");
}

}  // namespace
}  // namespace feeditor

/*
 * Tests of the text state routines on a fresh "GKS" plot fixture per case: hptxen sets the text
 * size, slant and fonts, hptxst places a string, and hptxln switches text along lines on and off.
 * Hardware text is read back from the fixture's "prtext" call lines. Stroke text is read back as
 * pen moves, which moves() parses out of the "hpgplt" lines.
 */
#include "plotlib/text/text_state.hpp"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "plotlib/tests/plot_fixture.hpp"
#include "plotlib/tests/text_trace.hpp"

using plotlib_testing::moves;
using plotlib_testing::Plot;

TEST(TextDefaults, SizeWidthSlantAndFonts) {
  const struct {
    double height, denominator, numerator, slant;
    float width, slant_radians;
  } cases[] = {
      {3, 1, 1, 0, 3, 0},
      {2.5, 4, 3, 10, 1.875F, static_cast<float>(10 * std::numbers::pi / 180)},
      {4, 0, 1, -5, 4, static_cast<float>(-5 * std::numbers::pi / 180)},  // no denominator: as wide as high
  };
  for (const auto& c : cases) {
    Plot p("GKS");
    // The case shift is set to lower first, so the last check shows that hptxen puts it back to
    // upper.
    p.ctx.hplccm.case_shift = 'L';
    plotlib::hptxen(p.ctx, c.height, 3, c.denominator, c.numerator, c.slant, 4);
    EXPECT_EQ(p.ctx.store.text_height, c.height);
    EXPECT_EQ(p.ctx.store.char_height, static_cast<float>(c.height));
    EXPECT_FLOAT_EQ(p.ctx.store.char_width, c.width);
    EXPECT_FLOAT_EQ(p.ctx.store.slant, c.slant_radians);
    EXPECT_EQ(p.ctx.txtinf.font, 3);
    EXPECT_EQ(p.ctx.txtinf.second_font, 4);
    EXPECT_EQ(p.ctx.hplccm.case_shift, 'U');
  }
}

// In the second case the baseline runs straight up (angle pi/2). The 2 mm along therefore go into
// Y, and the 1 mm across, to its left, go into minus X: (10 - 1, 20 + 2) = (9, 22).
TEST(TextString, BaselineAndOffsetsPlaceTheText) {
  const struct {
    double x2, y2, along, across;
    const char* line;
  } cases[] = {
      {10, 20, 0, 0, "prtext 10 20 3 0 \"AB\""},          // coincident points: along X
      {10, 30, 2, 1, "prtext 9 22 3 1.570796 \"AB\""},    // up the sheet, 2 mm along and 1 mm across
  };
  for (const auto& c : cases) {
    Plot p("GKS");
    p.area(1000);
    // With softch 0 the text arrives as one "prtext" line rather than as pen moves.
    p.ctx.softch = 0;
    plotlib::hptxen(p.ctx, 3, 1, 1, 1, 0, 2);
    plotlib::hptxst(p.ctx, 10, 20, c.x2, c.y2, 1, c.along, c.across, 2, "AB");
    ASSERT_EQ(p.calls("prtext").size(), 1u);
    EXPECT_EQ(p.calls("prtext")[0], c.line);
  }
}

// A baseline pointing down the sheet, type 0: hardware text stacks upright
// characters 1.3 heights apart below the start; the "&" is handed on where
// it stands. Stroke text writes one line down the sheet.
TEST(TextString, TypeZeroStacksHardwareTextButNotStrokeText) {
  Plot p("GKS");
  p.area(1000);
  p.ctx.softch = 0;
  plotlib::hptxen(p.ctx, 3, 1, 1, 1, 0, 2);
  plotlib::hptxst(p.ctx, 10, 20, 10, 0, 0, 0, 0, 3, "A&B");
  const auto texts = p.calls("prtext");
  ASSERT_EQ(texts.size(), 2u);  // the screen gets no text for a lone "&"
  // Each stacked character sits 1.3 * 3 = 3.9 below the one before, and the first is already one
  // step below the start: 20 - 3.9 = 16.1, then 12.2.
  EXPECT_EQ(texts[0], "prtext 10 16.1 3 6.283185 \"A\"");
  EXPECT_EQ(texts[1], "prtext 10 12.2 3 6.283185 \"B\"");

  Plot s("GKS");
  s.area(1000);
  plotlib::hptxen(s.ctx, 3, 1, 1, 1, 0, 2);
  plotlib::hptxst(s.ctx, 10, 20, 10, 0, 0, 0, 0, 2, "AA");
  const auto m = moves(s);
  ASSERT_FALSE(m.empty());
  EXPECT_NEAR(m.front().x, 10, 1e-6);  // A starts at the start point ...
  EXPECT_NEAR(m.front().y, 20, 1e-6);
  EXPECT_NEAR(m[5].y, 20 - (2000.0 / 3000 + 0.3) * 3, 1e-5);  // ... the second one an advance below
}

// Hardware text moves the last point to the start even when nothing is written, so last_x becomes
// 10. With stroke text it stays at 1.
TEST(TextString, CountZeroMovesTheLastPointOnlyWithHardwareText) {
  for (int softch : {0, 1}) {
    Plot p("GKS");
    p.area(1000);
    p.ctx.softch = softch;
    p.ctx.worka1.last_x = 1;
    p.ctx.worka1.last_y = 2;
    plotlib::hptxst(p.ctx, 10, 20, 30, 20, 1, 0, 0, 0, "");
    EXPECT_TRUE(p.calls("prtext").empty());
    EXPECT_TRUE(moves(p).empty());
    EXPECT_EQ(p.ctx.worka1.last_x, softch == 0 ? 10 : 1) << softch;
  }
}

// 99 characters are asked for, but only the first 80 reach the line.
TEST(TextString, AtMostEightyCharactersAreDrawn) {
  Plot p("GKS");
  p.area(1000);
  p.ctx.softch = 0;
  plotlib::hptxen(p.ctx, 3, 1, 1, 1, 0, 2);
  plotlib::hptxst(p.ctx, 0, 0, 1, 0, 1, 0, 0, 99, std::string(99, 'X'));
  ASSERT_EQ(p.calls("prtext").size(), 1u);
  EXPECT_EQ(p.calls("prtext")[0], "prtext 0 0 3 0 \"" + std::string(80, 'X') + "\"");
}

// Switching on replaces the text settings by the line's height, square characters, no slant and
// fonts 1 and 2. The spacing is set to the distance.
TEST(TextAlongLines, SwitchingOnSavesTheTextSettingsAndOffRestoresThem) {
  Plot p("GKS");
  p.area(500);
  p.ctx.store.scale_y = 1500;  // mean scale 1000
  plotlib::hptxen(p.ctx, 3, 3, 2, 1, 10, 4);
  plotlib::hptxln(p.ctx, 2.5, 20, 3, "ABC");
  EXPECT_EQ(p.ctx.store.annotated_line, 1);
  EXPECT_DOUBLE_EQ(p.ctx.store.text_line.height, 2.5);
  EXPECT_DOUBLE_EQ(p.ctx.store.text_line.distance, 20);
  EXPECT_DOUBLE_EQ(p.ctx.store.text_line.spacing, 20);
  EXPECT_EQ(p.ctx.store.text_line.count, 3);
  EXPECT_EQ(p.ctx.store.char_height, 2.5F);
  EXPECT_EQ(p.ctx.store.char_width, 2.5F);
  EXPECT_EQ(p.ctx.store.slant, 0.0F);
  EXPECT_EQ(p.ctx.txtinf.font, 1);
  EXPECT_EQ(p.ctx.txtinf.second_font, 2);

  // A second switch-on saves the first one's settings.
  plotlib::hptxln(p.ctx, 4, 20, 3, "ABC");
  // The switch-off restores what the second switch-on saved, which is the first switch-on's height
  // 2.5 and font 1, not hptxen's 3 and font 3.
  plotlib::hptxln(p.ctx, 0, 0, 0, "");
  EXPECT_EQ(p.ctx.store.annotated_line, 0);
  EXPECT_EQ(p.ctx.store.char_height, 2.5F);
  EXPECT_EQ(p.ctx.txtinf.font, 1);

  Plot q("GKS");
  q.area(1000);
  plotlib::hptxen(q.ctx, 3, 3, 2, 1, 10, 4);
  plotlib::hptxln(q.ctx, 2.5, 20, 3, "ABC");
  plotlib::hptxln(q.ctx, 0, 0, 0, "");
  EXPECT_EQ(q.ctx.store.text_height, 3);
  // Width 1.5 is height 3 times numerator 1 over denominator 2, brought back as hptxen set it.
  EXPECT_EQ(q.ctx.store.char_width, 1.5F);
  EXPECT_FLOAT_EQ(q.ctx.store.slant, static_cast<float>(10 * std::numbers::pi / 180));
  EXPECT_EQ(q.ctx.txtinf.font, 3);
  EXPECT_EQ(q.ctx.txtinf.second_font, 4);
}

// Nothing was saved, so the switch-off lays zeros over the settings hptxen made.
TEST(TextAlongLines, SwitchingOffWithoutSwitchingOnRestoresZeros) {
  Plot p("GKS");
  plotlib::hptxen(p.ctx, 3, 1, 1, 1, 0, 2);
  plotlib::hptxln(p.ctx, 0, 0, 0, "");
  EXPECT_EQ(p.ctx.store.text_height, 0);
  EXPECT_EQ(p.ctx.store.char_height, 0);
  EXPECT_EQ(p.ctx.txtinf.font, 0);
}

// 15 characters are asked for, and both count and text are cut to 12.
TEST(TextAlongLines, AtMostTwelveCharacters) {
  Plot p("GKS");
  p.area(1000);
  plotlib::hptxln(p.ctx, 2.5, 20, 15, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(p.ctx.store.text_line.count, 12);
  EXPECT_EQ(p.ctx.store.text_line.text, "ABCDEFGHIJKL");
}

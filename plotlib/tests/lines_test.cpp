#include "plotlib/drawing/lines.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "plotlib/core/device_switch.hpp"
#include "plotlib/tests/plot_fixture.hpp"

using plotlib_testing::Plot;
using Lines = std::vector<std::string>;

namespace {

// A polyline at 1:1000 (one world unit is one mm on paper) with a line type
// and length factor on the screen family; the prline calls it made.
Lines drawn(int line_type, std::vector<double> points, double length_factor = 1.0, const char* family = "GKS") {
  Plot p(family);
  p.area(1000, -100, 100, -100, 100);
  p.ctx.store.line_type = line_type;
  p.ctx.store.length_factor = length_factor;
  plotlib::hpline(p.ctx, points);
  return p.calls("prline");
}

}  // namespace

TEST(LineTypes, EffectiveTypeOfEveryLineTypeNumber) {
  const struct {
    int type, effective, stored;
  } cases[] = {
      {1, 1, 1},   {4, 4, 4},   {13, 13, 13}, {14, 1, 1},  {0, 1, 1},   {-3, 1, 1},  {51, 15, 51}, {53, 17, 53},
      {61, 18, 61}, {63, 20, 63}, {71, 21, 71}, {72, 22, 72}, {81, 23, 81}, {82, 24, 82}, {91, 25, 91}, {92, 26, 92},
      {27, 27, 27}, {28, 28, 28}, {31, 31, 31}, {37, 37, 37}, {38, 38, 38}, {39, 39, 39}, {21, 1, 1},  {25, 1, 1},
      {54, 1, 1},  {99, 1, 1},
  };
  for (const auto& c : cases) {
    plotlib::Store s;
    s.line_type = c.type;
    EXPECT_EQ(plotlib::effective_line_type(s), c.effective) << c.type;
    EXPECT_EQ(s.line_type, c.stored) << c.type;
  }
}

TEST(LineTypes, DashRunsOnAcrossTheJointOfTwoSegments) {
  // Type 4: dash 8 mm, gap 2 mm; two 5 mm segments make one 8 mm dash. The
  // next dash begins where the line ends: a dot there, as a plotter's pen
  // puts down.
  EXPECT_EQ(drawn(4, {0, 0, 5, 0, 10, 0}), (Lines{"prline 0 0 5 0", "prline 5 0 8 0", "prline 10 0 10 0"}));
  // A corner does not break the pattern either.
  EXPECT_EQ(drawn(4, {0, 0, 5, 0, 5, 5}), (Lines{"prline 0 0 5 0", "prline 5 0 5 3", "prline 5 5 5 5"}));
}

TEST(LineTypes, SegmentStartingAwayFromTheLastOneStartsThePatternAfresh) {
  Plot p("GKS");
  p.area(1000);
  p.ctx.store.line_type = 4;
  plotlib::hpdlin(p.ctx, 0, 0, 5, 0);
  plotlib::hpdlin(p.ctx, 5.01, 0, 10, 0);
  EXPECT_EQ(p.log.lines, (Lines{"hpgplt 0 0 3", "hpgplt 5 0 2", "prline 0 0 5 0", "hpgplt 5.01 0 3",
                                "hpgplt 10 0 2", "prline 5.01 0 10 0"}));
  // Within 0.003 the pattern runs on, drawn from where the pen is.
  Plot q("GKS");
  q.area(1000);
  q.ctx.store.line_type = 4;
  plotlib::hpdlin(q.ctx, 0, 0, 5, 0);
  plotlib::hpdlin(q.ctx, 5.002, 0, 10, 0);
  EXPECT_EQ(q.calls("prline"), (Lines{"prline 0 0 5 0", "prline 5 0 8.002 0"}));
}

TEST(LineTypes, AChangedLineTypeStartsThePatternAfresh) {
  Plot p("GKS");
  p.area(1000);
  p.ctx.store.line_type = 4;
  plotlib::hpdlin(p.ctx, 0, 0, 5, 0);
  p.ctx.store.line_type = 6;  // dash 3, gap 2
  plotlib::hpdlin(p.ctx, 5, 0, 10, 0);
  EXPECT_EQ(p.calls("prline"), (Lines{"prline 0 0 5 0", "prline 5 0 8 0", "prline 10 0 10 0"}));
}

TEST(LineTypes, UnknownTypesDrawSolidAndLeaveTypeOne) {
  for (const int type : {14, 99, 0}) {
    Plot p("GKS");
    p.area(1000);
    p.ctx.store.line_type = type;
    plotlib::hpdlin(p.ctx, 0, 0, 20, 0);
    plotlib::hpdlin(p.ctx, 20, 0, 20, 30);
    EXPECT_EQ(p.calls("prline"), (Lines{"prline 0 0 20 0", "prline 20 0 20 30"})) << type;
    EXPECT_EQ(p.ctx.store.line_type, 1) << type;
  }
}

TEST(LineTypes, LengthFactorScalesThePatternAndABadOneCountsAsOne) {
  const Lines at_one = {"prline 0 0 8 0", "prline 10 0 18 0", "prline 20 0 20 0"};
  EXPECT_EQ(drawn(4, {0, 0, 20, 0}, 1.0), at_one);
  EXPECT_EQ(drawn(4, {0, 0, 20, 0}, 2.0), (Lines{"prline 0 0 16 0", "prline 20 0 20 0"}));
  EXPECT_EQ(drawn(4, {0, 0, 20, 0}, 0.5), (Lines{"prline 0 0 4 0", "prline 5 0 9 0", "prline 10 0 14 0",
                                                  "prline 15 0 19 0", "prline 20 0 20 0"}));
  for (const double bad : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
    EXPECT_EQ(drawn(4, {0, 0, 20, 0}, bad), at_one) << bad;
    EXPECT_EQ(drawn(8, {0, 0, 12, 0}, bad).front(), "prline 0 0 7 0") << bad;
    EXPECT_EQ(drawn(91, {0, 0, 20, 0}, bad).front(), "prline 0 0 12 0") << bad;
    EXPECT_EQ(drawn(31, {0, 0, 20, 0}, bad).front(), "prline 0 0 5 0") << bad;
    EXPECT_EQ(drawn(27, {0, 0, 20, 0}, bad).front(), "prline 0 0 10 0") << bad;
  }
}

TEST(LineTypes, DashWithASlashEveryTenMillimetres) {
  const Lines first = drawn(8, {0, 0, 25, 0, 30, 0});
  EXPECT_EQ(first, (Lines{
                       "prline 0 0 7 0",
                       "prline 8.125 -0.65 8.875 0.65",
                       "prline 10 0 17 0",
                       "prline 18.125 -0.65 18.875 0.65",
                       "prline 20 0 25 0",  // ends in the dash ...
                       "prline 25 0 27 0",  // ... and goes on in the next segment
                       "prline 28.125 -0.65 28.875 0.65",
                   }));
}

TEST(LineTypes, TeethEveryTwelveMillimetres) {
  EXPECT_EQ(drawn(91, {0, 0, 30, 0}), (Lines{
                                           "prline 0 0 12 0",
                                           "prline 12 0 12.5 -0.8661",
                                           "prline 12.5 -0.8661 13.5 0.8661",
                                           "prline 13.5 0.8661 14 0",
                                           "prline 14 0 26 0",
                                           "prline 26 0 26.5 -0.8661",
                                           "prline 26.5 -0.8661 27.5 0.8661",
                                           "prline 27.5 0.8661 28 0",
                                           "prline 28 0 30 0",
                                       }));
  // Type 92 every 20 mm; a segment ending inside a tooth goes on with the
  // next tooth 1 mm into the next segment.
  const Lines joined = drawn(92, {0, 0, 21, 0, 40, 0});
  EXPECT_EQ(joined.front(), "prline 0 0 21 0");
  EXPECT_EQ(joined[1], "prline 21 0 22 0");
  EXPECT_EQ(joined[2], "prline 22 0 22.5 -0.8661");
}

TEST(LineTypes, FigureTypesPlaceTheirFiguresAlongTheLine) {
  // Type 27 on a 20 mm segment: the bracket at the middle.
  EXPECT_EQ(drawn(27, {0, 0, 20, 0}), (Lines{
                                           "prline 0 0 10 0",
                                           "prline 11.5 -1 10.5 -1",
                                           "prline 10.5 -1 10.5 1",
                                           "prline 10.5 1 11.5 1",
                                           "prline 10.5 0 11.25 0",
                                           "prline 12 0 20 0",
                                       }));
  // Shorter than 7 mm: plain.
  EXPECT_EQ(drawn(27, {0, 0, 6, 0}), (Lines{"prline 0 0 6 0"}));
  EXPECT_EQ(drawn(28, {0, 0, 6, 0}), (Lines{"prline 0 0 6 0"}));
  EXPECT_EQ(drawn(28, {0, 0, 20, 0}), (Lines{
                                           "prline 0 0 10 0",
                                           "prline 11 -1 11 1",
                                           "prline 11 1 10.5 1",
                                           "prline 10.5 1 11.5 1",
                                           "prline 12 0 20 0",
                                       }));
  // Type 39: up to the left edge of the 2 mm band, across to the right
  // edge at the end, along the end, back across to the right edge at the
  // start and down to the start; the line itself is not drawn.
  EXPECT_EQ(drawn(39, {0, 0, 10, 0}), (Lines{
                                           "prline 0 0 0 1",
                                           "prline 0 1 10 -1",
                                           "prline 10 -1 10 1",
                                           "prline 10 1 0 -1",
                                           "prline 0 -1 0 0",
                                       }));
}

TEST(LineTypes, BarsAndBarbsKeepTheirSpacingAcrossSegments) {
  // Type 31: a bar every 5 mm, the second one 3 mm into the second segment.
  EXPECT_EQ(drawn(31, {0, 0, 7, 0, 7, 6}), (Lines{
                                                 "prline 0 0 5 0",
                                                 "prline 5 0 5 -0.5",
                                                 "prline 5 -0.5 5 0.5",
                                                 "prline 5 0.5 5 0",
                                                 "prline 5 0 7 0",
                                                 "prline 7 0 7 3",
                                                 "prline 7 3 7.5 3",
                                                 "prline 7.5 3 6.5 3",
                                                 "prline 6.5 3 7 3",
                                                 "prline 7 3 7 6",
                                             }));
  // Types 37 and 38: barbs every 4 mm, back along the line to the left or right.
  EXPECT_EQ(drawn(37, {0, 0, 5, 0}), (Lines{"prline 0 0 4 0", "prline 4 0 2.586 1.414", "prline 2.586 1.414 4 0",
                                            "prline 4 0 5 0"}));
  EXPECT_EQ(drawn(38, {0, 0, 5, 0}), (Lines{"prline 0 0 4 0", "prline 4 0 2.586 -1.414",
                                            "prline 2.586 -1.414 4 0", "prline 4 0 5 0"}));
}

TEST(LineTypes, LengthsAreMillimetresOnPaperWhateverTheScales) {
  // At 1:500 along X and 1:2000 along Y, 8 mm is 4 world units along X and
  // 16 along Y.
  Plot p("GKS");
  plotlib::start_area(p.ctx, {1, 0, 500, 2000, 0, 0, -100, 100, -100, 100});
  p.ctx.store.line_type = 4;
  plotlib::hpdlin(p.ctx, 0, 0, 10, 0);
  plotlib::hpdlin(p.ctx, 0, 10, 0, 50);
  EXPECT_EQ(p.calls("prline"), (Lines{"prline 0 0 4 0", "prline 5 0 9 0", "prline 10 0 10 0", "prline 0 10 0 26",
                                      "prline 0 30 0 46", "prline 0 50 0 50"}));
}

TEST(LineClipping, SolidLineIsCutOnTheScreenButSentWholeToAnHpPlotter) {
  EXPECT_EQ(drawn(1, {-150, 50, 50, 50}), (Lines{"prline -100 50 50 50"}));
  EXPECT_EQ(drawn(1, {-150, 150, 50, 150}), (Lines{}));
  EXPECT_EQ(drawn(4, {-150, 50, -80, 50}),
            (Lines{"prline -100 50 -92 50", "prline -90 50 -82 50", "prline -80 50 -80 50"}));

  const struct {
    const char* family;
    const char* file;
  } cases[] = {
      {"HP", " PU   -6000,    6000;\n PD    2000,    6000;\n"},
      {"T4663", " !AE!AX   -6000,    6000!AF;\n !AE!AY    2000,    6000!AF;\n"},
      {"ALPHA", " PU       0,    6000;\n PD    2000,    6000;\n"},
      {"HI", " U       0,    6000, \n D    2000,    6000, \n"},
  };
  for (const auto& c : cases) {
    Plot p(c.family);
    p.area(1000, -100, 100, -100, 100);
    plotlib::hpplin(p.ctx, -250, 50, -50, 50);
    EXPECT_EQ(p.out.str(), c.file) << c.family;
  }
}

TEST(LineClipping, SegmentShorterThanFourThousandthsOfAMillimetreDrawsNothing) {
  Plot p("PSCRI");
  p.area(1000);
  plotlib::hpplin(p.ctx, 0, 0, 0.0039, 0);
  EXPECT_TRUE(p.calls("hpgplt").empty());
  plotlib::hpplin(p.ctx, 0, 0, 0.0041, 0);
  EXPECT_EQ(p.calls("hpgplt"), (Lines{"hpgplt 0 0 3", "hpgplt 0.0041 0 2"}));
  // A scale of 0 gives no length on paper at all.
  Plot q("PSCRI");
  q.area(0);
  plotlib::hpplin(q.ctx, 0, 0, 10, 0);
  EXPECT_TRUE(q.calls("hpgplt").empty());
}

TEST(LineHelpers, NearerEndFirstAndPenPath) {
  Plot p("GKS");
  p.area(1000);
  plotlib::hpgplt(p.ctx, 10, 0, plotlib::kPenUp);
  p.ctx.worka1.x1 = 0;
  p.ctx.worka1.y1 = 0;
  p.ctx.worka1.x2 = 10;
  p.ctx.worka1.y2 = 0;
  plotlib::hpnear(p.ctx);
  plotlib::hpptgn(p.ctx, 0, 5, plotlib::kPenUp);
  plotlib::hpptgn(p.ctx, 3, 5, plotlib::kPenDown);
  plotlib::hpptgn(p.ctx, 3, 9, plotlib::kPenDown);
  EXPECT_EQ(p.calls("prline"), (Lines{"prline 10 0 0 0", "prline 0 5 3 5", "prline 3 5 3 9"}));
  EXPECT_EQ(p.ctx.worka1.last_x, 3);
}

namespace {

// The screen lines of a row of crosses of size 1 (arms of 3.125 mm) at 1:1000
// over the window 0..extent, along the segment from (x1, 50) to (x2, 50), on
// the grid through the origin.
Lines cross_row(double extent, double spacing, double x1, double x2) {
  Plot p("GKS");
  p.area(1000, 0, extent, 0, extent);
  p.ctx.worka2.values[4] = 1;
  p.ctx.worka2.values[5] = spacing;
  p.ctx.worka1.x1 = x1;
  p.ctx.worka1.y1 = 50;
  p.ctx.worka1.x2 = x2;
  p.ctx.worka1.y2 = 50;
  plotlib::hpcrss(p.ctx, 0, 0);
  return p.calls("prline");
}

}  // namespace

TEST(LineHelpers, CrossesRunFromTheSegmentStartToTheWindowEdge) {
  const Lines lines = cross_row(100, 20, 5, 50);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "prline 20 46.875 20 53.125");
  EXPECT_EQ(lines[1], "prline 16.875 50 23.125 50");
  EXPECT_EQ(lines[8], "prline 100 46.875 100 53.125");
  EXPECT_EQ(lines[9], "prline 96.875 50 100 50");

  EXPECT_TRUE(cross_row(100, 0, 5, 50).empty());  // no spacing: no row
}

TEST(LineHelpers, ARowEndsAfterAThousandCrosses) {
  // A damaged grid record: a cross every 0.01 m over a window of 100 km
  // would make ten million crosses.
  const Lines lines = cross_row(1e5, 0.01, 0, 10);
  ASSERT_EQ(lines.size(), 2000u);
  EXPECT_EQ(lines[1998], "prline 9.99 46.875 9.99 53.125");
}

TEST(LineTypes, ASegmentOfMoreThanAHundredMetresOfPatternIsDrawnSolid) {
  // Only a damaged record makes one: thousands of kilometres at 1:1, or a
  // length factor near 0. The pattern walk would not end.
  Plot p("HP");
  p.area(1, -1e8, 1e8, -1e8, 1e8);
  p.ctx.store.line_type = 82;  // type 24: dash 0.5 mm, gap 1.5 mm
  plotlib::hpplin(p.ctx, 0, 0, 100.001, 0);
  EXPECT_EQ(p.calls("hpgplt"), (Lines{"hpgplt 0 0 3", "hpgplt 100.001 0 2"}));
  EXPECT_EQ(drawn(4, {0, 0, 20, 0}, 1e-300), (Lines{"prline 0 0 20 0"}));
  // Up to that length the pattern is walked.
  EXPECT_EQ(drawn(4, {0, 0, 0.02, 0}, 0.001),
            (Lines{"prline 0 0 0.008 0", "prline 0.01 0 0.018 0", "prline 0.02 0 0.02 0"}));
}

TEST(LineTypeSheet, EveryLineTypeRendered) {
  if (!std::filesystem::exists("/usr/bin/gs")) {
    if (std::getenv("CI") != nullptr) FAIL() << "ghostscript is needed";
    GTEST_SKIP() << "ghostscript is not installed";
  }
  // One row per line type on an A4 page at 1:1000 (world units are mm of
  // paper): a 120 mm straight line, then a polyline with a corner, so that
  // the pattern is seen running on across the joint.
  Plot p("GKS");
  p.area(1000, 0, 210, 0, 297);
  const int types[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 51, 52, 53,
                       61, 62, 63, 71, 72, 81, 82, 91, 92, 27, 28, 31, 37, 38, 39};
  double y = 285;
  for (const int type : types) {
    plotlib::set_line_type(p.ctx, type, 1.0, 1.0);
    plotlib::hpline(p.ctx, std::vector<double>{10, y, 130, y});
    plotlib::hpline(p.ctx, std::vector<double>{140, y - 3, 165, y + 2, 200, y - 3});
    y -= 9;
  }
  EXPECT_TRUE(plotlib_testing::render_strokes(p, "line_types", 210, 297));
}

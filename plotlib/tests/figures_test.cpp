/*
 * Tests the figure routines (symbols, symbol lines, grids, hatching, borders, spirals, parabolas,
 * general and best-fit curves) against the Plot fixture, which records strokes, device calls and
 * message lines. Each test builds a Plot for one device, gives it an area through area(), calls
 * one routine on p.ctx and checks what was recorded. A new Plot per case keeps logs and messages
 * from mixing. The last test draws every figure on one sheet and renders it with ghostscript. It
 * skips when ghostscript is missing, except under CI, where it fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "plotlib/drawing/arcs.hpp"
#include "plotlib/drawing/curves.hpp"
#include "plotlib/core/drawing_steps.hpp"
#include "plotlib/drawing/hatching.hpp"
#include "plotlib/drawing/lines.hpp"
#include "plotlib/core/messages.hpp"
#include "plotlib/drawing/symbols.hpp"
#include "plotlib/tests/plot_fixture.hpp"

namespace {

using plotlib_testing::Plot;
using plotlib_testing::Stroke;
using plotlib_testing::strokes;

// hpsymb reads its position and code from the context's symwk record rather than from arguments,
// so the record must be filled before every call.
void place(Plot& p, int code, double x, double y) {
  p.ctx.symwk = {0.0, 1.0, x, y, code};
  plotlib::hpsymb(p.ctx);
}

// Each code gets its own Plot, so an empty log shows that that code alone drew nothing.
TEST(Symbols, CodesWithoutAFigureDrawNothing) {
  for (int code : {0, 150, 9999, -4}) {
    Plot p("GKS");
    p.area(1000, 0, 100, 0, 100);
    place(p, code, 50, 50);
    EXPECT_TRUE(p.log.lines.empty()) << code;
  }
}

TEST(Symbols, DrawnSolidWhateverTheLineType) {
  Plot p("GKS");
  p.area(1000, 0, 100, 0, 100);
  plotlib::set_line_type(p.ctx, 4, 1, 2);
  place(p, 13, 50, 50);  // a ring of radius 0.75 and a square of side 1.5 at factor 2
  // The symbol is drawn solid, yet the line type set before it is still in place afterwards.
  EXPECT_EQ(p.ctx.store.line_type, 4);
  double xmax = 0;
  int sides = 0;  // each side of the square one unbroken stroke of 3 mm
  for (const Stroke& s : strokes(p)) {
    xmax = std::max({xmax, s.x1, s.x2});
    // A side only counts if it is a single stroke exactly 3 long; a dashed side would come out as
    // shorter pieces and leave the count below 4.
    sides += std::fabs(std::hypot(s.x2 - s.x1, s.y2 - s.y1) - 3.0) < 1e-9;
  }
  EXPECT_NEAR(xmax, 50 + 2 * 2.25, 1e-9);
  EXPECT_EQ(sides, 4);
}

TEST(Symbols, Symbol99DrawsItsRingOfTicksAndCircle) {
  Plot p("GKS");
  // The window reaches 200 each way around the symbol, so clipping cannot drop any of its strokes.
  p.area(1000, -200, 200, -200, 200);
  place(p, 99, 0, 0);
  // Two strokes of the cross and 720 ticks, then the circle of radius 3.
  EXPECT_GT(strokes(p).size(), 722u);
}

TEST(Symbols, OnDogsOnlySymbolsWithoutAMacroNameAreStroked) {
  Plot p("DOGS");
  p.area(1000, 0, 100, 0, 100);
  place(p, 5, 50, 50);  // the macro "CS"
  // Symbol 5 goes out as a macro, with no hpgplt pen moves, and last_x is left at -999999.0.
  EXPECT_TRUE(p.calls("hpgplt").empty());
  EXPECT_EQ(p.ctx.worka1.last_x, -999999.0);
  place(p, 9, 50, 50);  // no macro: strokes
  EXPECT_FALSE(p.calls("hpgplt").empty());
}

TEST(SymbolLines, LineStopsShortOfTheSymbol) {
  Plot p("GKS");
  p.area(1000, -50, 50, -50, 50);
  plotlib::set_line_type(p.ctx, 1, 1, 1.5);
  // Each triple is x, y, symbol code: code 5 sits at 10, 0 between two points with code 0.
  const std::vector<double> triples{0, 0, 0, 10, 0, 5, 20, 0, 0};
  plotlib::hplsym(p.ctx, 3, triples);
  const auto s = strokes(p);
  ASSERT_GE(s.size(), 3u);
  EXPECT_EQ(s.front().x1, 0);
  // The line stops 3 before the symbol at x = 10 and starts again 3 after it, so its first stroke
  // ends at 7 and its last starts at 13.
  EXPECT_NEAR(s.front().x2, 10 - 3, 1e-9);
  EXPECT_NEAR(s.back().x1, 10 + 3, 1e-9);
  EXPECT_NEAR(s.back().x2, 20, 1e-9);
}

TEST(Grid, KindTwoDrawsFifteenLinesStoppingAtTheWindow) {
  Plot p("GKS");
  p.area(1000, 0, 1000, 0, 700);
  plotlib::hpgrid(p.ctx, {100, 100, 2, 1.0});
  const auto s = strokes(p);
  // With a 1000 by 700 window and intervals of 100, the grid has 6 horizontal lines and 9 vertical
  // ones, each at a multiple of 100.
  ASSERT_EQ(s.size(), 15u);
  int across = 0;
  for (const Stroke& l : s) {
    const bool horizontal = std::fabs(l.y1 - l.y2) < 0.01;
    across += horizontal;
    if (horizontal) {
      EXPECT_NEAR(std::fabs(l.x2 - l.x1), 1000, 0.01);
      // Adding 0.5 before fmod keeps a coordinate a little under a multiple from wrapping: (99.999
      // + 0.5) mod 100 = 0.499, near the expected 0.5.
      EXPECT_NEAR(std::fmod(l.y1 + 0.5, 100), 0.5, 0.01);
    } else {
      EXPECT_NEAR(std::fabs(l.y2 - l.y1), 700, 0.01);
      EXPECT_NEAR(std::fmod(l.x1 + 0.5, 100), 0.5, 0.01);
    }
  }
  EXPECT_EQ(across, 6);
  EXPECT_TRUE(p.messages.lines.empty());
}

TEST(Grid, RefusedOrCrowdedGridsDrawNothingAndSaySo) {
  const struct {
    const char* what;
    plotlib::geometry::GridRecord record;
    std::vector<int> errors;
  } cases[] = {
      {"a thousand lines each way", {0.5, 0.5, 2, 1.0}, {30, 30}},
      {"size 0.05", {100, 100, 2, 0.05}, {10}},
      {"interval 0", {0, 100, 1, 1.0}, {10}},
      {"kind 7", {100, 100, 7, 1.0}, {10}},
  };
  for (const auto& c : cases) {
    Plot p("GKS");
    p.area(1000, 0, 1000, 0, 700);
    plotlib::hpgrid(p.ctx, c.record);
    EXPECT_TRUE(p.calls("prline").empty()) << c.what;
    std::vector<std::string> expected;
    // error_line gives the text expected for each number; the crowded grid reports 30 twice.
    for (int e : c.errors) expected.push_back(plotlib::error_line(e));
    EXPECT_EQ(p.messages.lines, expected) << c.what;
  }
}

TEST(Hatching, ArrowheadLinesRunBackAndForth) {
  Plot p("GKS");
  p.area(1000, 0, 100, 0, 100);
  const std::vector<plotlib::geometry::Point> head{{10, 10}, {20, 15}, {10, 20}};
  plotlib::hparah(p.ctx, 2, 0, {0.0, 0.5, {10, 10}, head});
  const auto s = strokes(p);
  ASSERT_GE(s.size(), 10u);
  for (std::size_t i = 1; i < s.size(); ++i) {
    // Each line starts at the end nearer to where the last one ended.
    EXPECT_LT(std::fabs(s[i].y1 - s[i - 1].y2), std::fabs(s[i].y2 - s[i - 1].y2)) << i;
  }
}

TEST(Hatching, CircleHatchErrorsAreReported) {
  Plot p("GKS");
  p.area(1000, -50, 50, -50, 50);
  plotlib::geometry::CircleHatchRecord r;
  r.spacing = 0;
  r.arc_start = {10, 0};
  r.arc_end = {-10, 0};
  r.radius = 10;
  r.mode = 1;
  plotlib::hpcirh(p.ctx, r);
  // r keeps its other fields between calls, so only spacing and mode change from one call to the
  // next.
  r.spacing = 1;
  r.mode = 2;
  plotlib::hpcirh(p.ctx, r);
  EXPECT_TRUE(p.calls("prline").empty());
  EXPECT_EQ(p.messages.lines, (std::vector<std::string>{plotlib::error_line(30), plotlib::error_line(31)}));
  r.mode = 1;
  plotlib::hpcirh(p.ctx, r);
  // The third call repeats the first with spacing 1 and hatches the half circle with 19 lines.
  EXPECT_EQ(strokes(p).size(), 19u);
}

TEST(Border, EightCornerMarksInMillimetres) {
  Plot p("GKS");
  p.area(500, 100, 900, 100, 900);
  plotlib::hpbord(p.ctx, "", 420, 297, 0);
  const auto s = strokes(p);
  ASSERT_EQ(s.size(), 8u);
  for (const Stroke& l : s) EXPECT_NEAR(std::hypot(l.x2 - l.x1, l.y2 - l.y1), 3.0, 1e-12);
  // After hpbord, scale and window are 1000 and 0, not the area's 500 and 100.
  EXPECT_EQ(p.ctx.store.scale_x, 1000);
  EXPECT_EQ(p.ctx.store.window_xmin, 0);
}

TEST(Curves, SpiralEndsWhereTheClothoidDoes) {
  Plot p("GKS");
  p.area(1000, -100, 100, -100, 100);
  plotlib::geometry::SpiralRecord r;
  r.radius = 100;
  r.length = 50;
  plotlib::hpspir(p.ctx, r);
  const auto s = strokes(p);
  ASSERT_FALSE(s.empty());
  // Series for the clothoid end: L − L³/(40R²) = 50 − 0.3125 = 49.69 along y, and L²/(6R) −
  // L⁴/(336R³) = 4.167 − 0.019 = 4.15 to the side, here toward negative x.
  EXPECT_NEAR(s.back().x2, -4.15, 0.01);
  EXPECT_NEAR(s.back().y2, 49.69, 0.01);
  r.turn = -1;
  Plot q("GKS");
  q.area(1000, -100, 100, -100, 100);
  plotlib::hpspir(q.ctx, r);
  // turn = -1 mirrors the spiral, giving the same end on the positive-x side.
  EXPECT_NEAR(strokes(q).back().x2, 4.15, 0.01);
}

TEST(Curves, BestFitThroughCollinearPointsStaysOnTheLine) {
  Plot p("GKS");
  p.area(1000, -100, 100, -100, 100);
  std::vector<plotlib::geometry::Point> pts{{0, 0}, {10, 5}, {10.2, 5.1}, {30, 15}};
  int dogs_fit = 0;
  plotlib::hpbest(p.ctx, std::atan2(2, 1) * 180 / M_PI, std::atan2(2, 1) * 180 / M_PI, 1, pts, dogs_fit);
  // hpbest rewrites pts in place: 10.2, 5.1 comes back as 10, 5, and the curve ends at the last
  // point.
  EXPECT_EQ(pts[2], (plotlib::geometry::Point{10, 5}));
  const auto s = strokes(p);
  ASSERT_FALSE(s.empty());
  for (const Stroke& l : s) {
    EXPECT_NEAR(l.y1, l.x1 / 2, 1e-6);
    EXPECT_NEAR(l.y2, l.x2 / 2, 1e-6);
  }
  EXPECT_NEAR(s.back().x2, 30, 1e-9);
}

TEST(Curves, TwoPointBestFitOnDogsIsAStraightLine) {
  Plot p("DOGS");
  p.area(1000, 0, 100, 0, 100);
  std::vector<plotlib::geometry::Point> pts{{10, 10}, {60, 30}};
  int dogs_fit = 1;
  plotlib::hpbest(p.ctx, 0, 90, 1, pts, dogs_fit);
  // dogs_fit goes in as 1 and comes back as 0; the two points become one hpgplt with 3, then one
  // with 2.
  EXPECT_EQ(dogs_fit, 0);
  EXPECT_EQ(p.calls("hpgplt"), (std::vector<std::string>{"hpgplt 10 10 3", "hpgplt 60 30 2"}));
}

TEST(Curves, DegenerateValuesEndWithoutDrawing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Plot p("GKS");
  p.area(1000, -100, 100, -100, 100);
  plotlib::geometry::SpiralRecord r;
  r.radius = 100;
  r.length = 0;
  plotlib::hpspir(p.ctx, r);
  r.length = 50;
  r.turn = 0;
  plotlib::hpspir(p.ctx, r);
  r.turn = 1;
  r.radius = nan;
  plotlib::hpspir(p.ctx, r);
  plotlib::hpparb(p.ctx, nan, 0, 10, 0, 5, 5);
  plotlib::hpgncv(p.ctx, 0, 0, nan, 10, 0, 10, 20);
  std::vector<plotlib::geometry::Point> pts{{0, 0}, {nan, 1}};
  int dogs_fit = 0;
  plotlib::hpbest(p.ctx, 0, 0, 1, pts, dogs_fit);
  // Zero length, zero turn and NaN in a radius, coordinate or fit point each end the routine with
  // no prline.
  EXPECT_TRUE(p.calls("prline").empty());
}

// A sheet of every figure as the screen gets it, through PostScript and
// ghostscript into a picture for review.
TEST(FigureSheet, EveryFigureOnTheScreenRendered) {
  const bool have_gs = std::system("gs --version >/dev/null 2>&1") == 0;
  if (!have_gs) {
    // Under CI a missing ghostscript is a failure, so the sheet cannot silently go unrendered.
    if (std::getenv("CI") != nullptr) FAIL() << "ghostscript is needed";
    GTEST_SKIP() << "ghostscript is not installed";
  }
  Plot p("GKS");
  p.area(1000, 10, 200, 10, 280);  // world units are millimetres of paper
  plotlib::hpgrid(p.ctx, {50, 50, 1, 2.0});
  plotlib::set_line_type(p.ctx, 2, 0.5, 1.5);
  int anticlockwise = 1;
  plotlib::hpdarc(p.ctx, 180, 240, 150, 240, 150, 270, anticlockwise);  // leaves the window at the right
  plotlib::set_line_type(p.ctx, 8, 0.5, 1.5);
  int full = 2;
  plotlib::hpdarc(p.ctx, 30, 240, 50, 240, 30, 240, full);
  plotlib::set_line_type(p.ctx, 1, 1, 1.5);
  plotlib::geometry::CircleHatchRecord segment{0, 1.5, {0, 0}, {120, 190}, {80, 190}, {100, 190}, 20, 1, 1};
  plotlib::hpcirh(p.ctx, segment);
  int quarter = 1;
  // The arc is drawn through the same three points as the segment hatched just before it,
  // outlining it.
  plotlib::hpdarc(p.ctx, 120, 190, 100, 190, 80, 190, quarter);
  plotlib::geometry::CircleHatchRecord corner{90, 1.0, {0, 0}, {180, 170}, {160, 190}, {160, 170}, 20, 1, 2};
  plotlib::hpcirh(p.ctx, corner);
  const std::vector<plotlib::geometry::Point> head{{30, 150}, {60, 160}, {30, 170}, {38, 160}};
  plotlib::hparah(p.ctx, 2, 0, {90, 0.8, {30, 150}, head});
  // The arrowhead outline, closed by returning to 30, 150.
  plotlib::hpline(p.ctx, std::vector<double>{30, 150, 60, 160, 30, 170, 38, 160, 30, 150});
  plotlib::geometry::SpiralRecord spiral{0, 0, {100, 100}, {0, 0}, 40, 60, -1, 1};
  plotlib::hpspir(p.ctx, spiral);
  plotlib::hpparb(p.ctx, 130, 100, 190, 100, 160, 150);
  plotlib::hpgncv(p.ctx, 20, 60, 60, 100, 20, 100, 5);
  plotlib::hpgncv(p.ctx, 20, 60, 60, 100, 20, 100, 30);
  std::vector<plotlib::geometry::Point> fit{{80, 40}, {110, 60}, {140, 45}, {180, 70}};
  int dogs_fit = 0;
  plotlib::hpbest(p.ctx, 45, 90, 1, fit, dogs_fit);
  // Five x, y, code triples: the line passes five different symbols.
  const std::vector<double> symline{20, 20, 5, 60, 30, 13, 100, 20, 34, 140, 30, 23, 185, 20, 36};
  plotlib::hplsym(p.ctx, 5, symline);
  plotlib::hpbord(p.ctx, "", 210, 297, 0);

  // The sheet is rendered at 210 by 297, the border's size.
  EXPECT_TRUE(plotlib_testing::render_strokes(p, "figures", 210, 297));
  // None of the figures may report an error.
  EXPECT_TRUE(p.messages.lines.empty());
}

}  // namespace

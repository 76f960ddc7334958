#include "frontend/drawing/board/view_fit.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/drawing/board/tests/fixed_measure.hpp"
#include "frontend/drawing/board/tests/list_fixtures.hpp"

namespace fedrawing {
namespace {

using testing::AddDim;
using testing::AddLine;
using testing::FixedMeasure;

constexpr double kDefaultCanvas = 56700.0;  // the canvas of the default view settings

// A vehicle-like drawing from x0 to x1 metres long, 3 m high, with a
// dimension text above it at y 4.
EdgeListClass VehicleLike(double x0, double x1) {
  EdgeListClass list;
  AddLine(list, x0, 0, x1, 0);
  AddLine(list, x1, 0, x1, 3);
  AddDim(list, {"LA", "23.000", x0, 4, x1, 4, (x0 + x1) / 2, 4, 1, 0, 0});
  return list;
}

// Whether the extent at the fitted view lies inside the viewport.
bool InView(const EdgeListClass& list, const FittedView& fit, double vw, double vh) {
  ViewPreferencesClass view;
  view.setScaleFactor(fit.scale);
  FixedMeasure measure;
  const CanvasExtent e = DrawnExtent(list, BoardFormat{}, CanvasMapping::Of(view, kDefaultCanvas, kDefaultCanvas), measure);
  const VisibleSpan across = VisibleAlong(kDefaultCanvas, vw, fit.h);
  const VisibleSpan down = VisibleAlong(kDefaultCanvas, vh, fit.v);
  return e.left >= across.first && e.right <= across.last && e.top >= down.first && e.bottom <= down.last;
}

TEST(FitView, ADrawingTooLongAtTheFirstScaleIsShownWholeAtARounderSmallerOne) {
  struct Case {
    double x0, x1;          // metres
    double vw, vh;          // viewport, twips
    double scale;           // expected
  };
  // 1 m is 56700 / scale twips: 23 m take 13041 twips at 1:100, 10433 at
  // 1:125, 8694 at 1:150 and 6521 at 1:200; 66 m take 9356 at 1:400 and
  // 7484 at 1:500.
  const Case cases[] = {
      {-6.0, 17.0, 12000.0, 5000.0, 125.0},
      {-6.0, 17.0, 8000.0, 5000.0, 200.0},
      {-2.0, 2.0, 9000.0, 5000.0, 100.0},  // fits at the first scale
      {-6.0, 60.0, 9000.0, 5000.0, 500.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x1 - c.x0) + " m in " + std::to_string(c.vw) + " twips");
    const EdgeListClass list = VehicleLike(c.x0, c.x1);
    FixedMeasure measure;
    const FittedView fit = FitView(list, BoardFormat{}, measure, ViewPreferencesClass{}, kDefaultCanvas, kDefaultCanvas, c.vw, c.vh);
    EXPECT_TRUE(fit.fits);
    EXPECT_EQ(fit.scale, c.scale);
    EXPECT_TRUE(InView(list, fit, c.vw, c.vh));
  }
}

TEST(FitView, ADrawingAwayFromTheOriginIsScrolledIntoView) {
  // At 1:100 the canvas middle shows -4.5 .. 4.5 m; this drawing lies right of it.
  const EdgeListClass list = VehicleLike(6.0, 12.0);
  FixedMeasure measure;
  const FittedView fit = FitView(list, BoardFormat{}, measure, ViewPreferencesClass{}, kDefaultCanvas, kDefaultCanvas, 9000, 5000);
  EXPECT_EQ(fit.scale, 100.0);
  EXPECT_GT(fit.h, 50);
  EXPECT_LT(fit.v, 50);  // the drawing stands above the origin
  EXPECT_TRUE(InView(list, fit, 9000, 5000));
}

// On paper a text keeps its size while the lines shrink with the zoom: the
// dimension text "23.000" (540 by 195 twips) centred above x 0.5 at y 4
// reaches 270 / (567 z) metres either side of it and 195 / (567 z) above:
// at 1 cm a metre inside the 1 m line under it, at 0.25 beyond its ends.
TEST(PrintedExtent, TextsKeepTheirSizeOnPaperWhileLinesShrinkWithTheZoom) {
  const EdgeListClass list = VehicleLike(0.0, 1.0);
  FixedMeasure measure;
  for (const double zoom : {1.0, 0.25}) {
    SCOPED_TRACE(zoom);
    const WorldExtent e = PrintedExtent(list, BoardFormat{}, zoom, measure);
    ASSERT_FALSE(e.empty);
    const double twip = 1.0 / (567.0 * zoom);  // metres
    EXPECT_NEAR(e.left, std::min(0.0, 0.5 - 270.0 * twip), 1e-9);
    EXPECT_NEAR(e.right, std::max(1.0, 0.5 + 270.0 * twip), 1e-9);
    EXPECT_NEAR(e.top, 4.0 + 195.0 * twip, 1e-9);
    EXPECT_NEAR(e.bottom, 0.0, 1e-9);
  }
  EXPECT_TRUE(PrintedExtent(EdgeListClass{}, BoardFormat{}, 1.0, measure).empty);
}

TEST(FitView, AnEmptyDrawingKeepsTheFirstView) {
  FixedMeasure measure;
  const FittedView fit =
      FitView(EdgeListClass{}, BoardFormat{}, measure, ViewPreferencesClass{}, kDefaultCanvas, kDefaultCanvas, 9000, 5000);
  EXPECT_EQ(fit.scale, 100.0);
  EXPECT_EQ(fit.h, 50);
  EXPECT_EQ(fit.v, 50);
}

TEST(FitView, AViewportTooSmallForAnyScaleKeepsTheFirstView) {
  const EdgeListClass list = VehicleLike(-6.0, 17.0);
  FixedMeasure measure;
  const FittedView fit = FitView(list, BoardFormat{}, measure, ViewPreferencesClass{}, kDefaultCanvas, kDefaultCanvas, 200, 200);
  EXPECT_FALSE(fit.fits);
  EXPECT_EQ(fit.scale, 100.0);
  EXPECT_EQ(fit.h, 50);
  EXPECT_EQ(fit.v, 50);
}

}  // namespace
}  // namespace fedrawing

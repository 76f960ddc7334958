/*
 * Checks the view settings, the world-to-twip mappings for the canvas, the scrolled viewport and
 * the printed page, and half-even rounding. The expected numbers follow from the defaults: scale
 * 1:100 on a 56700-twip canvas, which is 567 twips a metre with the world origin at 28350.
 */
#include "frontend/drawing/board/mapping.hpp"

#include <gtest/gtest.h>

namespace fedrawing {
namespace {

// Whichever of the two setters is called last decides the shared value, while VertScale is moved
// by neither and reads 100 here.
TEST(ViewPreferences, HorzScaleAndScaleFactorAreOneValue) {
  ViewPreferencesClass v;
  v.setHorzScale(250.0);
  EXPECT_EQ(v.ScaleFactor(), 250.0);
  v.setScaleFactor(50.0);
  EXPECT_EQ(v.HorzScale(), 50.0);
  EXPECT_EQ(v.VertScale(), 100.0);
}

TEST(ViewPreferences, CopyCarriesEverySettingAndSelfCopyKeepsThem) {
  ViewPreferencesClass a;
  a.setWindowWidth(2.0);
  a.setWindowHeight(3.0);
  a.setScaleFactor(40.0);
  a.setVertScale(7.0);
  a.setGridSizeX(0.5);
  a.setGridSizeY(0.25);
  a.setSnapOn(true);
  a.setGridOn(true);
  ViewPreferencesClass b;
  a.CopyDataTo(b);
  // Copying onto itself must leave every setting as it was.
  a.CopyDataTo(a);
  for (const ViewPreferencesClass* v : {&a, &b}) {
    EXPECT_EQ(v->WindowWidth(), 2.0);
    EXPECT_EQ(v->WindowHeight(), 3.0);
    EXPECT_EQ(v->ScaleFactor(), 40.0);
    EXPECT_EQ(v->VertScale(), 7.0);
    EXPECT_EQ(v->GridSizeX(), 0.5);
    EXPECT_EQ(v->GridSizeY(), 0.25);
    EXPECT_TRUE(v->SnapOn());
    EXPECT_TRUE(v->GridOn());
  }
  // Initialize puts b back to the defaults (window width 1, scale 100, grid off), whatever was
  // copied into it.
  b.Initialize();
  EXPECT_EQ(b.WindowWidth(), 1.0);
  EXPECT_EQ(b.ScaleFactor(), 100.0);
  EXPECT_FALSE(b.GridOn());
}

TEST(CanvasMapping, DefaultsPutTheWorldOriginInTheMiddleAtOneCentimetrePerMetre) {
  const ViewPreferencesClass view;
  const CanvasMapping m = CanvasMapping::Of(view, CanvasWidthTwips(view), CanvasHeightTwips(view));
  EXPECT_DOUBLE_EQ(CanvasWidthTwips(view), 56700.0);
  const TwipPoint o = m.WorldToTarget(0, 0);
  EXPECT_DOUBLE_EQ(o.x, 28350.0);
  EXPECT_DOUBLE_EQ(o.y, 28350.0);
  // World y points up and target y points down, so (1, 1) lands 567 twips right of the middle and
  // 567 above it.
  const TwipPoint p = m.WorldToTarget(1, 1);
  EXPECT_DOUBLE_EQ(p.x, 28350.0 + 567.0);
  EXPECT_DOUBLE_EQ(p.y, 28350.0 - 567.0);
  EXPECT_DOUBLE_EQ(m.LengthToTarget(2.0), 1134.0);
  // 50 metres at 567 twips a metre is 28350, half the canvas, so this point is the top-left
  // corner.
  const TwipPoint corner = m.WorldToTarget(-50, 50);
  EXPECT_DOUBLE_EQ(corner.x, 0.0);
  EXPECT_DOUBLE_EQ(corner.y, 0.0);
}

TEST(CanvasMapping, FollowsTheCanvasSizeAndScaleItIsGiven) {
  ViewPreferencesClass view;
  view.setScaleFactor(200.0);
  // A canvas half the default size shows the same world at half the twips.
  const CanvasMapping half = CanvasMapping::Of(view, 28350.0, 28350.0);
  EXPECT_DOUBLE_EQ(half.WorldToTarget(0, 0).x, 14175.0);
  // A metre is canvas width over scale, 28350 / 200 = 141.75 twips, and the origin sits at half
  // the width, 14175.
  EXPECT_DOUBLE_EQ(half.WorldToTarget(2, 0).x, 14175.0 + 2 * 28350.0 / 200.0);
  EXPECT_DOUBLE_EQ(half.LengthToTarget(1.0), 28350.0 / 200.0);
  EXPECT_DOUBLE_EQ(half.MetresPerTwipX(), 200.0 / 28350.0);
}

TEST(Viewport, PlacementAndVisibleRangeFollowTheScrollPosition) {
  struct Case {
    int position;
    double offset;
    double first;
    double last;
  };
  // A 7000-twip viewport over the default 56700-twip canvas.
  const Case cases[] = {{0, 0.0, 0.0, 7000.0}, {50, -24850.0, 24850.0, 31850.0}, {100, -49700.0, 49700.0, 56700.0}};
  // The offset is minus the scrolled distance, position percent of (56700 - 7000 = 49700): at 50
  // that is 24850, and the visible span runs one viewport width on from there.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_DOUBLE_EQ(CanvasOffset(56700.0, 7000.0, c.position), c.offset);
    const VisibleSpan span = VisibleAlong(56700.0, 7000.0, c.position);
    EXPECT_DOUBLE_EQ(span.first, c.first);
    EXPECT_DOUBLE_EQ(span.last, c.last);
  }
}

TEST(PrinterMapping, CentresTheObjectAlongThePage) {
  PaperSettings paper;
  paper.PaperWidth = 21.0;
  paper.PaperHeight = 29.7;
  paper.ObjectLen = 10.0;
  paper.ObjectRef = 2;
  paper.PrinterZoom = 1.0;
  struct Case {
    std::int16_t orientation;
    double ox, oy;
  };
  // Portrait centres the object along the width and shifts by ObjectRef: (21 - 10) / 2 + 2 = 7.5,
  // with y at 29.7 / 2 = 14.85. Landscape uses (29.7 - 10) / 2 + 2 = 11.85 and 21 / 2 = 10.5.
  // Orientations 0 and 3 give 0, 0.
  for (const Case& c : {Case{1, 7.5, 14.85}, Case{2, 11.85, 10.5}, Case{0, 0.0, 0.0}, Case{3, 0.0, 0.0}}) {
    SCOPED_TRACE(c.orientation);
    paper.PaperOrientation = c.orientation;
    EXPECT_NEAR(PrinterOrigin(paper).ox, c.ox, 1e-12);
    EXPECT_NEAR(PrinterOrigin(paper).oy, c.oy, 1e-12);
  }
  paper.PaperOrientation = 1;
  const PrinterMapping m{paper};
  // World x -2 is the object's left end: 7.5 - 2 = 5.5 centimetres of paper, at 567 twips a
  // centimetre.
  EXPECT_NEAR(m.WorldToTarget(-2, 0).x, 5.5 * 567.0, 1e-9);
  EXPECT_NEAR(m.WorldToTarget(8, 0).x, 15.5 * 567.0, 1e-9);
  EXPECT_NEAR(m.WorldToTarget(0, 1).y, (14.85 - 1.0) * 567.0, 1e-9);
  paper.PrinterZoom = 2.0;
  // A zoom of 2 doubles every length: 1 metre becomes 2 × 567 twips.
  EXPECT_DOUBLE_EQ(PrinterMapping{paper}.LengthToTarget(1.0), 1134.0);
}

// The second argument is the number of decimals. 0.125 and 0.375 are exact binary ties, so they go
// to the even digit, 0.12 and 0.38. 1.23456 is no tie and rounds up.
TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfEven(2.5, 0), 2.0);
  EXPECT_EQ(RoundHalfEven(3.5, 0), 4.0);
  EXPECT_EQ(RoundHalfEven(-2.5, 0), -2.0);
  EXPECT_EQ(RoundHalfEven(0.125, 2), 0.12);
  EXPECT_EQ(RoundHalfEven(0.375, 2), 0.38);
  EXPECT_EQ(RoundHalfEven(1.23456, 4), 1.2346);
}

}  // namespace
}  // namespace fedrawing

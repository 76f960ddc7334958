/*
 * Tests grid planning, polygon and circle hatching, hatch label values and sheet border strokes.
 * grid_plan turns a grid record, reference point and rotation into line families, and each family
 * is then laid by polygon_hatch over the window as a polygon. circle_hatch covers regions bounded
 * by an arc and either its chord or its end tangents. Results carry an error code that is 0 on
 * success, and the refused cases checked here return that code with no lines. The local HatchFrame
 * maps points between world axes and a frame along and across the hatch lines, so the
 * tangent-region test holds for any bearing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "plotlib/geometry/grid_layout.hpp"
#include "plotlib/geometry/hatching.hpp"

namespace plotlib::geometry {
namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// Intervals of 100 over a 1000 x 700 window. Lines are expected at each interior multiple, none on
// the window edges, and each must span the full window.
TEST(Grid, KindTwoPutsLinesOnTheMultiplesInsideTheWindow) {
  const Window window{0, 1000, 0, 700};
  // Record order, as the refusal cases below label it: X interval, Y interval, kind, size.
  const GridPlan plan = grid_plan({100, 100, 2, 1.0}, {window.xmin, window.ymin}, 0.0);
  ASSERT_EQ(plan.error, 0);
  ASSERT_EQ(plan.families.size(), 2u);
  std::vector<double> ys;
  std::vector<double> xs;
  for (const GridFamily& family : plan.families) {
    const HatchLayout layout =
        polygon_hatch(family.angle, family.spacing, plan.origin, window_polygon(window));
    ASSERT_EQ(layout.error, 0);
    for (const HatchLine& line : layout.lines) {
      ASSERT_EQ(line.segments.size(), 1u);
      const Segment& s = line.segments.front();
      // Axis 0 families give lines of constant y; the other family gives lines of constant x.
      if (family.axis == 0) {
        EXPECT_NEAR(s.from.y, s.to.y, 1e-3);
        EXPECT_NEAR(std::min(s.from.x, s.to.x), 0.0, 1e-3);
        EXPECT_NEAR(std::max(s.from.x, s.to.x), 1000.0, 1e-3);
        // Rounding to a tenth lets the collected positions be compared exactly with the expected
        // lists.
        ys.push_back(std::round(s.from.y * 10.0) / 10.0);
      } else {
        EXPECT_NEAR(s.from.x, s.to.x, 1e-3);
        EXPECT_NEAR(std::min(s.from.y, s.to.y), 0.0, 1e-3);
        EXPECT_NEAR(std::max(s.from.y, s.to.y), 700.0, 1e-3);
        xs.push_back(std::round(s.from.x * 10.0) / 10.0);
      }
    }
  }
  // Lines come out from the top down. 0 and 700 on the window edge are left out.
  EXPECT_EQ(ys, (std::vector<double>{600, 500, 400, 300, 200, 100}));
  EXPECT_EQ(xs, (std::vector<double>{900, 800, 700, 600, 500, 400, 300, 200, 100}));
}

TEST(Grid, OriginAndRotationComeFromTheReferencePoint) {
  // Rotation 90, reference (250, 130), intervals 100 by 50. Kind 4 turns labels on.
  const GridPlan plan = grid_plan({100, 50, 4, 2.0}, {250, 130}, 90.0);
  ASSERT_EQ(plan.error, 0);
  // Grid point (200, 100) is (-50, -30) from the reference; turned 90 degrees
  // anticlockwise that is (30, -50).
  EXPECT_NEAR(plan.origin.x, 280.0, 1e-9);
  EXPECT_NEAR(plan.origin.y, 80.0, 1e-9);
  EXPECT_TRUE(plan.labelled);
  ASSERT_EQ(plan.families.size(), 2u);
  EXPECT_EQ(plan.families[0].angle, 0.0);
  // Each family carries the grid value of its line through the origin: y = 100 for the horizontal
  // family and x = 200 for the vertical one.
  EXPECT_EQ(plan.families[0].origin_value, 100.0);
  EXPECT_EQ(plan.families[1].angle, 90.0);
  EXPECT_EQ(plan.families[1].origin_value, 200.0);
  // The label step of the horizontal family is the Y interval, 50.
  EXPECT_NEAR(plan.families[0].label_step, 50.0, 1e-9);
  // Kind 1 plans a single family.
  EXPECT_EQ(grid_plan({100, 50, 1, 2.0}, {0, 0}, 0.0).families.size(), 1u);
}

// Sizes and intervals below a minimum, kinds 0 and 5, and NaN all give kGridError with no
// families. Kinds 1, 2 and 4 pass in the tests above.
TEST(Grid, RefusedRecordsDrawNothing) {
  const struct {
    const char* what;
    GridRecord record;
  } cases[] = {
      {"size 0.05", {100, 100, 2, 0.05}},
      {"X interval 0.01", {0.01, 100, 2, 1.0}},
      {"Y interval 0", {100, 0, 2, 1.0}},
      {"kind 0", {100, 100, 0, 1.0}},
      {"kind 5", {100, 100, 5, 1.0}},
      {"interval NaN", {kNotANumber, 100, 2, 1.0}},
      {"size NaN", {100, 100, 2, kNotANumber}},
  };
  for (const auto& c : cases) {
    const GridPlan plan = grid_plan(c.record, {0, 0}, 0.0);
    EXPECT_EQ(plan.error, kGridError) << c.what;
    EXPECT_TRUE(plan.families.empty()) << c.what;
  }
}

// A 100-unit square at spacing 0.09 would need more than a thousand lines and is refused with
// kHatchNoLines.
TEST(PolygonHatch, SpacingThatNeedsAThousandLinesDrawsNothing) {
  const std::vector<Point> square{{0, 0}, {0, 100}, {100, 100}, {100, 0}};
  const HatchLayout many = polygon_hatch(90.0, 0.09, {0, 0}, square);
  EXPECT_EQ(many.error, kHatchNoLines);
  EXPECT_TRUE(many.lines.empty());
  // At 0.11 the square holds floor(100 / 0.11) = 909 interior lines.
  EXPECT_EQ(polygon_hatch(90.0, 0.11, {0, 0}, square).lines.size(), 909u);
  // These spacings are rejected before any line count, with a separate error code.
  for (double spacing : {0.001, 0.0, -5.0, kNotANumber}) {
    const HatchLayout refused = polygon_hatch(90.0, spacing, {0, 0}, square);
    EXPECT_EQ(refused.error, kHatchSpacingTooSmall) << spacing;
    EXPECT_TRUE(refused.lines.empty());
  }
  // A NaN origin and an empty polygon both yield kHatchNoLines.
  EXPECT_EQ(polygon_hatch(90.0, 10.0, {kNotANumber, 0}, square).error, kHatchNoLines);
  EXPECT_EQ(polygon_hatch(90.0, 10.0, {0, 0}, {}).error, kHatchNoLines);
}

// Bearing 90 gives horizontal lines. Spacing 5 over y from -10 to 10 gives lines at 5, 0 and -5.
// The middle line meets the notch only at its tip, so the inside there runs from x = 0 to x = 10
// in a single segment.
TEST(PolygonHatch, LineThroughAVertexCountsItOnce) {
  // A square with a notch whose tip (0, 0) lies on the middle hatch line,
  // listed from two starting points: the tip in the middle of the list and
  // the tip first (its closing edge crosses the line there again).
  const std::vector<std::vector<Point>> notched{
      {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}, {0, 0}},
      {{0, 0}, {-10, -10}, {10, -10}, {10, 10}, {-10, 10}},
  };
  for (const auto& polygon : notched) {
    const HatchLayout layout = polygon_hatch(90.0, 5.0, {0, 0}, polygon);
    ASSERT_EQ(layout.error, 0);
    ASSERT_EQ(layout.lines.size(), 3u);
    const HatchLine& middle = layout.lines[1];
    ASSERT_EQ(middle.segments.size(), 1u);
    const Segment& s = middle.segments[0];
    EXPECT_NEAR(std::min(s.from.x, s.to.x), 0.0, 1e-6);
    EXPECT_NEAR(std::max(s.from.x, s.to.x), 10.0, 1e-3);
  }
}

// Lines at y = 15, 20 and 25 cross both arms of the U and split in two. Odd-numbered lines run
// right to left and even-numbered lines left to right, so the pen never returns across the gap.
TEST(PolygonHatch, PenRunsBackAndForthAcrossAConcavePolygon) {
  // A U shape: every line crosses both arms. Its closing edge ends in the
  // first point at the same along-line position as the crossings of that
  // edge, which must not be taken for a line through the first point.
  const std::vector<Point> u{{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
  const HatchLayout layout = polygon_hatch(90.0, 5.0, {0, 0}, u);
  ASSERT_EQ(layout.error, 0);
  int two_piece_lines = 0;
  for (const HatchLine& line : layout.lines) {
    if (line.segments.size() != 2) continue;
    ++two_piece_lines;
    const double first = line.segments[0].from.x;
    const double last = line.segments[1].to.x;
    if (line.number % 2 == 1) {
      EXPECT_GT(first, last) << line.number;
    } else {
      EXPECT_LT(first, last) << line.number;
    }
  }
  EXPECT_GE(two_piece_lines, 3);
}

// Each tooth contributes one rising and one falling edge. The line at y = 18, just below the tips
// at 20, therefore crosses 12 edges, which is over the limit of ten. The whole hatch is refused.
TEST(PolygonHatch, MoreThanTenCrossingsStops) {
  std::vector<Point> comb{{0, 0}};
  for (int tooth = 0; tooth < 6; ++tooth) {
    comb.push_back({tooth * 10.0 + 2, 20});
    comb.push_back({tooth * 10.0 + 4, 20});
    comb.push_back({tooth * 10.0 + 6, 5});
  }
  comb.push_back({60, 0});
  const HatchLayout layout = polygon_hatch(90.0, 3.0, {0, 0}, comb);
  EXPECT_EQ(layout.error, kHatchNonConvex);
  EXPECT_TRUE(layout.lines.empty());  // the first line, near the tips, already crosses 12 edges
}

// hatch_label_value adds the signed distance from the reference line to the reference value. With
// the reference at y = 0, the line at 80 is worth 1080. With it at y = 100, the same line is 20
// below and worth 980.
TEST(PolygonHatch, LabelValuesCountDownFromTheReferenceLine) {
  const std::vector<Point> square{{0, 0}, {0, 100}, {100, 100}, {100, 0}};
  // Reference line at 0 with the value 1000: lines at 80, 60, 40 and 20.
  const HatchLayout below = polygon_hatch(90.0, 20.0, {0, 0}, square);
  ASSERT_EQ(below.lines.size(), 4u);
  EXPECT_NEAR(below.lines[0].segments[0].from.y, 80.0, 1e-3);
  EXPECT_FALSE(below.moved_down);
  EXPECT_NEAR(hatch_label_value(below, 1, 1000.0, 20.0), 1080.0, 1e-9);
  EXPECT_NEAR(hatch_label_value(below, 3, 1000.0, 20.0), 1040.0, 1e-9);
  // Reference line on the top edge: the first line is one spacing lower.
  const HatchLayout top = polygon_hatch(90.0, 20.0, {0, 100}, square);
  ASSERT_EQ(top.lines.size(), 4u);
  EXPECT_NEAR(top.lines[0].segments[0].from.y, 80.0, 1e-3);
  EXPECT_TRUE(top.moved_down);
  EXPECT_NEAR(hatch_label_value(top, 1, 1000.0, 20.0), 980.0, 1e-9);
}

// The arc runs anticlockwise from (10, 0) to (-10, 0), through the upper half. Vertical lines at
// spacing 2 run from the chord up to the arc.
TEST(CircleHatch, HalfCircleLinesRunFromTheChordToTheArc) {
  CircleHatchRecord r;
  r.bearing = 0.0;  // lines along +Y
  r.spacing = 2.0;
  r.arc_start = {10, 0};
  r.arc_end = {-10, 0};
  r.radius = 10.0;
  r.direction = 1;
  r.mode = 1;
  const HatchLayout layout = circle_hatch(r, 1000.0);
  ASSERT_EQ(layout.error, 0);
  ASSERT_GE(layout.lines.size(), 9u);
  for (const HatchLine& line : layout.lines) {
    ASSERT_EQ(line.segments.size(), 1u);
    const Segment& s = line.segments[0];
    EXPECT_NEAR(s.from.x, s.to.x, 1e-6);
    EXPECT_NEAR(s.from.y, 0.0, 1e-6) << "starts on the chord";
    EXPECT_NEAR(length(s.to), 10.0, 1e-6) << "ends on the arc";
    EXPECT_GT(s.to.y, 0.0);
  }
}

// Lines parallel to the chord at 9, 6 and 3 cut the arc twice, symmetrically about x = 0. One
// further line lies along the chord.
TEST(CircleHatch, LinesParallelToTheChordRunFromArcToArc) {
  CircleHatchRecord r;
  r.bearing = 90.0;  // lines along +X, parallel to the chord
  r.spacing = 3.0;
  r.arc_start = {10, 0};
  r.arc_end = {-10, 0};
  r.radius = 10.0;
  r.mode = 1;
  const HatchLayout layout = circle_hatch(r, 1000.0);
  ASSERT_EQ(layout.error, 0);
  int above = 0;
  for (const HatchLine& line : layout.lines) {
    const Segment& s = line.segments.at(0);
    if (s.from.y < 1.0) continue;  // the line along the chord itself
    ++above;
    EXPECT_NEAR(s.from.x, -s.to.x, 1e-4);
    EXPECT_NEAR(length(s.from), 10.0, 1e-6);
    EXPECT_NEAR(length(s.to), 10.0, 1e-6);
  }
  EXPECT_EQ(above, 3);  // at 9, 6 and 3
}

// The reference line at 13 puts lines at 11, 9, 7 and so on. 11 misses the circle, so numbering
// starts at 1 with the line at 9.
TEST(CircleHatch, FirstLineLiesBelowTheTop) {
  CircleHatchRecord r;
  r.bearing = 90.0;
  r.spacing = 2.0;
  r.reference = {0, 13};  // its line falls at 11, above the circle
  r.arc_start = {0, -10};
  r.arc_end = {0, 10};
  r.radius = 10.0;
  // Only the left half is hatched, so no segment may reach x > 0.
  r.direction = -1;  // clockwise from the bottom to the top: the left half
  r.mode = 1;
  const HatchLayout layout = circle_hatch(r, 1000.0);
  ASSERT_EQ(layout.error, 0);
  ASSERT_FALSE(layout.lines.empty());
  EXPECT_EQ(layout.lines[0].number, 1);
  EXPECT_NEAR(layout.lines[0].segments.at(0).from.y, 9.0, 1e-4);
  for (const HatchLine& line : layout.lines) {
    for (const Segment& s : line.segments) EXPECT_LE(std::max(s.from.x, s.to.x), 1e-4);
  }
}

// The frame the hatch lines are laid in: along and across the lines.
struct HatchFrame {
  // Cosine and sine of the frame angle. The first frame axis (u) runs along the hatch lines, the
  // second (v) across them.
  double c;
  double s;
  explicit HatchFrame(double bearing) {
    // Bearings are clockwise from +Y in degrees, while theta is anticlockwise from +X in radians:
    // theta = pi/2 - bearing. Bearing 90 gives theta 0, so the frame matches the world axes.
    const double theta = 1.5707963 - bearing * 0.0174533;
    c = std::cos(theta);
    s = std::sin(theta);
  }
  // world rotates frame coordinates by theta into world coordinates. frame applies the inverse
  // rotation.
  [[nodiscard]] Point world(double u, double v) const { return {c * u - s * v, s * u + c * v}; }
  [[nodiscard]] Point frame(Point p) const { return {c * p.x + s * p.y, -s * p.x + c * p.y}; }
};

// In the frame, the quarter arc runs from (10, 0) to (0, 10) about the centre, and its tangents
// meet at (10, 10). The lines at v = 1 to 9 should each run from the arc, at u = sqrt(100 - v^2),
// out to the tangent at u = 10.
TEST(CircleHatch, TangentRegionIsTheCornerBetweenArcAndTangents) {
  for (double bearing : {90.0, 30.0}) {
    // A quarter arc whose end radius is square to the hatch lines, so that
    // the tangent there is itself a hatch line.
    const HatchFrame f(bearing);
    CircleHatchRecord r;
    r.bearing = bearing;
    r.spacing = 1.0;
    r.centre = f.world(0, 0);
    r.arc_start = f.world(10, 0);
    r.arc_end = f.world(0, 10);
    r.radius = 10.0;
    r.mode = 2;
    const HatchLayout layout = circle_hatch(r, 1000.0);
    ASSERT_EQ(layout.error, 0);
    // Lines at 9 down to 1; the one at 0 meets the region only in the arc's start.
    ASSERT_EQ(layout.lines.size(), 9u) << bearing;
    for (const HatchLine& line : layout.lines) {
      ASSERT_EQ(line.segments.size(), 1u);
      const Point a = f.frame(line.segments[0].from);
      const Point b = f.frame(line.segments[0].to);
      EXPECT_NEAR(a.y, b.y, 1e-9);
      EXPECT_NEAR(std::min(a.x, b.x), std::sqrt(100.0 - a.y * a.y), 1e-6) << bearing << ' ' << a.y;
      EXPECT_NEAR(std::max(a.x, b.x), 10.0, 1e-6);
    }
  }
}

// The arc goes from -45 to 45 degrees, through angle 0. Its tangents meet at about (14.14, 0).
// Vertical lines with x between about 7.07 and 10 cut the region above and below the arc. Beyond
// 10 they cut it once, between the tangents.
TEST(CircleHatch, ArcAcrossTheWrapOfTheAnglesStillFindsItsPoints) {
  CircleHatchRecord r;
  r.bearing = 0.0;  // lines along +Y
  r.spacing = 1.0;
  r.arc_start = {7.0710678, -7.0710678};
  r.arc_end = {7.0710678, 7.0710678};
  r.radius = 10.0;
  r.mode = 2;
  const HatchLayout layout = circle_hatch(r, 1000.0);
  ASSERT_EQ(layout.error, 0);
  int between_arc_and_tangents = 0;
  for (const HatchLine& line : layout.lines) {
    const double x = line.segments.at(0).from.x;
    if (x < 9.9) {
      ASSERT_EQ(line.segments.size(), 2u) << x;  // above and below the arc
      ++between_arc_and_tangents;
    } else if (x > 10.1) {
      ASSERT_EQ(line.segments.size(), 1u) << x;
    }
  }
  EXPECT_GE(between_arc_and_tangents, 2);
}

// A half circle's end tangents are parallel and never meet, so mode 2 is refused. Spacings of 0,
// negative, NaN and 0.001, and a NaN centre, all give kHatchNoLines here.
TEST(CircleHatch, RefusedRegionsDrawNothing) {
  CircleHatchRecord r;
  r.spacing = 1.0;
  r.arc_start = {10, 0};
  r.arc_end = {-10, 0};
  r.radius = 10.0;
  r.mode = 2;
  EXPECT_EQ(circle_hatch(r, 1000.0).error, kHatchNonConvex);  // half circle
  r.mode = 1;
  for (double spacing : {0.0, -1.0, kNotANumber, 0.001}) {
    r.spacing = spacing;
    const HatchLayout layout = circle_hatch(r, 1000.0);
    EXPECT_EQ(layout.error, kHatchNoLines) << spacing;
    EXPECT_TRUE(layout.lines.empty());
  }
  r.spacing = 1.0;
  r.centre = {kNotANumber, 0};
  EXPECT_EQ(circle_hatch(r, 1000.0).error, kHatchNoLines);
}

// On an A3-sized 420 x 297 sheet, every stroke is 3 long and starts on one of the four edges.
TEST(Border, EightCornerStrokesOfThreeMillimetres) {
  const auto strokes = border_strokes(420.0, 297.0);
  for (const Segment& s : strokes) {
    EXPECT_NEAR(length(s.to - s.from), 3.0, 1e-12);
    const bool x_edge = s.from.x == 0.0 || s.from.x == 420.0;
    const bool y_edge = s.from.y == 0.0 || s.from.y == 297.0;
    EXPECT_TRUE(x_edge || y_edge);
  }
  // Stroke 3 starts 3 in from the right end of the top edge. Stroke 7 ends at the origin corner.
  EXPECT_EQ(strokes[3].from, (Point{417.0, 297.0}));
  EXPECT_EQ(strokes[7].to, (Point{0.0, 0.0}));
}

}  // namespace
}  // namespace plotlib::geometry

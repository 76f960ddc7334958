/*
 * Tests the curve generators: clothoid spirals, parabolas through two ends with a corner, best-fit
 * curves through point lists, the CurveFitter that builds them from point codes, and the general
 * curve with its step functions. Two local helpers give independent references. clothoid
 * integrates the spiral by Simpson's rule, and parabola_defect checks a point against a parabola
 * using barycentric weights in its tangent triangle. A spiral with bearing 0 starts north along +Y
 * and turns left toward -X, so its tests compare y with the clothoid's along-tangent distance and
 * -x with its leftward distance. Every generator gets kMetre, so millimetre limits such as the 5
 * mm step read directly as world units.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "plotlib/geometry/best_fit.hpp"
#include "plotlib/geometry/general_curve.hpp"
#include "plotlib/geometry/parabola.hpp"
#include "plotlib/geometry/spiral.hpp"

namespace plotlib::geometry {
namespace {

// Fed into points, bearings and radii to check that each generator returns an empty result instead
// of propagating NaN.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The 5 mm chord and 0.5 mm floor checked below are therefore 5 and 0.5 world units.
constexpr Scales kMetre{1000.0, 1000.0};  // 1:1000, one world unit per mm of paper

// Clothoid end point by Simpson's rule: distance along the start tangent and
// to its left after length s of a spiral with R x L = rl.
Point clothoid(double s, double rl) {
  // Simpson's rule needs an even number of intervals. With s = 50 each interval is 0.025 long.
  const int n = 2000;
  const double h = s / n;
  double along = 0.0;
  double left = 0.0;
  for (int i = 0; i <= n; ++i) {
    const double t = i * h;
    // Simpson weights 1, 4, 2, 4, ..., 2, 4, 1: the end nodes get 1, odd interior nodes 4 and even
    // interior nodes 2.
    const double w = (i == 0 || i == n) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
    // Curvature grows linearly as t / rl, so the tangent angle after arc length t is t^2 / (2 rl).
    // At t = 50 and rl = 5000 this is 0.25 rad.
    const double phi = t * t / (2.0 * rl);
    along += w * std::cos(phi);
    left += w * std::sin(phi);
  }
  // The weighted sums times h / 3 give the two integrals of cos and sin of the tangent angle. For
  // s = 50 and rl = 5000 this is about (49.69, 4.15).
  return {along * h / 3.0, left * h / 3.0};
}

// Barycentric test for the parabola with ends a, c touching the lines to
// corner b: a point with weights l1, l2, l3 lies on it when l2^2 = 4 l1 l3.
double parabola_defect(Point a, Point b, Point c, Point p) {
  // Twice the signed area of triangle a, b, c. It normalises the two cross products into weights.
  const double det = cross(b - a, c - a);
  // Weight of b. From p - a = l2 (b - a) + l3 (c - a), crossing both sides with c - a leaves l2
  // times det.
  const double l2 = cross(p - a, c - a) / det;
  // Weight of c, found the same way by crossing with b - a.
  const double l3 = cross(b - a, p - a) / det;
  const double l1 = 1.0 - l2 - l3;
  // A quadratic Bézier with control point b has weights (1-t)^2, 2t(1-t) and t^2, so l2^2 = 4 l1
  // l3 everywhere on it. At t = 0.5 the weights 0.25, 0.5, 0.25 give 0.25 - 0.25 = 0.
  return l2 * l2 - 4.0 * l1 * l3;
}

// Radius 100 and length 50, so R x L = 5000. All other fields keep their defaults, which these
// tests treat as starting at (0, 0), heading north and turning left.
SpiralRecord standard_spiral() {
  SpiralRecord r;
  r.radius = 100.0;
  r.length = 50.0;
  return r;
}

// The end values (-4.15, 49.69) come from clothoid(50, 5000) with its axes swapped: 49.69 along
// the north tangent and 4.15 to its left, toward -X.
TEST(Spiral, EndsWhereTheClothoidDoes) {
  const Polyline pts = spiral_points(standard_spiral(), kMetre);
  ASSERT_GE(pts.size(), 3u);
  EXPECT_NEAR(pts.front().x, 0.0, 1e-12);
  EXPECT_NEAR(pts.front().y, 0.0, 1e-12);
  EXPECT_NEAR(pts.back().x, -4.15, 0.01);
  EXPECT_NEAR(pts.back().y, 49.69, 0.01);
  const Point exact = clothoid(50.0, 100.0 * 50.0);
  EXPECT_NEAR(pts.back().y, exact.x, 1e-4);
  EXPECT_NEAR(pts.back().x, -exact.y, 1e-4);
  // Every point on the way lies on the clothoid too, at even arc lengths.
  const double ds = 50.0 / static_cast<double>(pts.size() - 1);
  // Each point i is checked against the clothoid at arc length i x ds. This only holds if the
  // generator spaces its points evenly by arc length.
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const Point on = clothoid(static_cast<double>(i) * ds, 5000.0);
    EXPECT_NEAR(pts[i].y, on.x, 1e-4);
    EXPECT_NEAR(pts[i].x, -on.y, 1e-4);
  }
}

// Only turn changes, so each point should be the left-turning point reflected in the Y axis, with
// the same number of points.
TEST(Spiral, TurnRightMirrorsTurnLeft) {
  SpiralRecord right = standard_spiral();
  right.turn = -1;
  const Polyline left = spiral_points(standard_spiral(), kMetre);
  const Polyline mirrored = spiral_points(right, kMetre);
  ASSERT_EQ(left.size(), mirrored.size());
  for (std::size_t i = 0; i < left.size(); ++i) {
    EXPECT_NEAR(mirrored[i].x, -left[i].x, 1e-9);
    EXPECT_NEAR(mirrored[i].y, left[i].y, 1e-9);
  }
}

// Bearing 90 turns everything 90 degrees clockwise. The north tangent becomes +X, and left (-X)
// becomes +Y, so the 49.69 / 4.15 offsets swap axes about point1.
TEST(Spiral, BearingTurnsTheSpiralClockwise) {
  SpiralRecord east = standard_spiral();
  east.bearing1 = 90.0;
  east.point1 = {100.0, 200.0};
  const Polyline pts = spiral_points(east, kMetre);
  ASSERT_FALSE(pts.empty());
  EXPECT_NEAR(pts.back().x, 100.0 + 49.69, 0.01);
  EXPECT_NEAR(pts.back().y, 200.0 + 4.15, 0.01);
}

// Starts the same curve at its far end. The output should be the forward polyline in reverse
// order, point for point.
TEST(Spiral, DescribedFromTheCurvedEndIsTheSameCurve) {
  const Polyline forward = spiral_points(standard_spiral(), kMetre);
  SpiralRecord back;
  back.point1 = forward.back();
  back.point2 = {0.0, 0.0};
  // The forward tangent at s = 50 is L / (2R) = 50 / 200 = 0.25 rad left of north. Converted to
  // degrees and negated, that is a bearing of about -14.3.
  back.bearing1 = -0.25 * 57.295779513;  // tangent at the curved end
  back.bearing2 = 180.0;                  // away from the spiral at its zero-curvature end
  back.radius = 100.0;
  back.length = 50.0;
  // Walked back from the curved end, the path bends the other way.
  back.turn = -1;
  back.origin = 2;
  const Polyline pts = spiral_points(back, kMetre);
  ASSERT_EQ(pts.size(), forward.size());
  for (std::size_t i = 0; i < pts.size(); ++i) {
    EXPECT_NEAR(pts[i].x, forward[forward.size() - 1 - i].x, 1e-9);
    EXPECT_NEAR(pts[i].y, forward[forward.size() - 1 - i].y, 1e-9);
  }
}

// Bearing2 999 makes point2 an arc-length range along the spiral, here from 10 to 30. The end
// points must match the clothoid at those lengths.
TEST(Spiral, PartRangeDrawsOnlyThatStretch) {
  SpiralRecord r = standard_spiral();
  r.bearing2 = 999.0;
  r.point2 = {10.0, 30.0};
  const Polyline pts = spiral_points(r, kMetre);
  ASSERT_GE(pts.size(), 3u);
  const Point start = clothoid(10.0, 5000.0);
  const Point end = clothoid(30.0, 5000.0);
  EXPECT_NEAR(pts.front().y, start.x, 1e-6);
  EXPECT_NEAR(pts.front().x, -start.y, 1e-6);
  EXPECT_NEAR(pts.back().y, end.x, 1e-6);
  EXPECT_NEAR(pts.back().x, -end.y, 1e-6);
}

// Radius 10 gives 0.07 x 10 = 0.7, which is less than 5 mm, so the chord is 0.7. A length of 7
// then needs 10 chords and 11 points.
TEST(Spiral, ChordIsTheSmallerOfFiveMillimetresAndSevenHundredthsOfTheRadius) {
  SpiralRecord r;
  r.radius = 10.0;
  r.length = 7.0;
  const Polyline pts = spiral_points(r, kMetre);  // 5 mm on paper would be 5 units
  ASSERT_EQ(pts.size(), 11u);                     // 7 / 0.7 chords
  EXPECT_NEAR(std::hypot(pts[1].x - pts[0].x, pts[1].y - pts[0].y), 0.7, 1e-3);
  r.length = 0.01;  // far below one chord: still two
  // 0.01 is far shorter than one chord, yet two chords (three points) are produced.
  EXPECT_EQ(spiral_points(r, kMetre).size(), 3u);
}

// Each case breaks one field of a record that otherwise draws. The last two show that a part range
// of zero length, or one given with origin 2, draws nothing.
TEST(Spiral, DegenerateValuesDrawNothing) {
  struct Case {
    const char* what;
    void (*change)(SpiralRecord&);
  };
  const Case cases[] = {
      {"length 0", [](SpiralRecord& r) { r.length = 0.0; }},
      {"length below 0", [](SpiralRecord& r) { r.length = -50.0; }},
      {"radius 0", [](SpiralRecord& r) { r.radius = 0.0; }},
      {"turn 0", [](SpiralRecord& r) { r.turn = 0; }},
      {"radius NaN", [](SpiralRecord& r) { r.radius = kNaN; }},
      {"point NaN", [](SpiralRecord& r) { r.point1.x = kNaN; }},
      {"length infinite", [](SpiralRecord& r) { r.length = std::numeric_limits<double>::infinity(); }},
      {"empty part range", [](SpiralRecord& r) { r.bearing2 = 999.0; r.point2 = {20.0, 20.0}; }},
      {"part range from the curved end", [](SpiralRecord& r) { r.bearing2 = 999.0; r.point2 = {10.0, 30.0}; r.origin = 2; }},
  };
  // Each case starts from a fresh standard record, so one case's change cannot leak into the next.
  for (const Case& c : cases) {
    SpiralRecord r = standard_spiral();
    c.change(r);
    EXPECT_TRUE(spiral_points(r, kMetre).empty()) << c.what;
  }
  // A zero X scale alone is enough to refuse the drawing.
  EXPECT_TRUE(spiral_points(standard_spiral(), Scales{0.0, 1000.0}).empty());
}

// A turn of 7 gives the same end x as turn 1, so only the sign of turn is used.
TEST(Spiral, TurnCountsByItsSign) {
  SpiralRecord r = standard_spiral();
  r.turn = 7;
  const Polyline pts = spiral_points(r, kMetre);
  ASSERT_FALSE(pts.empty());
  EXPECT_NEAR(pts.back().x, -4.15, 0.01);
}

// With ends (-10, 0), (10, 0) and corner (0, -10), the curve is y = -(100 - x^2) / 20. Its vertex,
// (0, -5), lies halfway between the corner at -10 and the chord at 0.
TEST(Parabola, SymmetricParabolaPassesHalfwayBetweenCornerAndChord) {
  const Point p1{-10, 0};
  const Point p3{10, 0};
  const Point m{0, -10};
  const Polyline pts = parabola_points(p1, p3, m, kMetre);
  ASSERT_GE(pts.size(), 5u);
  EXPECT_EQ(pts.front(), p1);
  EXPECT_EQ(pts.back(), p3);
  bool middle = false;
  for (const Point& p : pts) {
    EXPECT_NEAR(p.y, -(100.0 - p.x * p.x) / 20.0, 1e-9);
    // Only set when a sample lands exactly on x = 0, so the test also requires the vertex to be
    // one of the points.
    if (std::fabs(p.x) < 1e-9) middle = std::fabs(p.y + 5.0) < 1e-9;
  }
  EXPECT_TRUE(middle);
}

// The ends and corner are placed so their tangents lie in different angular quarters, exercising
// each branch of the frame set-up.
TEST(Parabola, TurnedFramesStillGiveTheParabola) {
  struct Case {
    const char* what;
    Point p1, p3, m;
  };
  const Case cases[] = {
      {"both tangents in one quarter", {1, 10}, {10, 1}, {0, 0}},
      {"quarters 1 and 4", {10, 1}, {10, -1}, {0, 0}},
      {"quarters 2 and 3", {-10, 3}, {-10, -3}, {0, 0}},
      {"quarters 1 and 2", {8, 8}, {-8, 8}, {0, 0}},
  };
  for (const Case& c : cases) {
    const Polyline pts = parabola_points(c.p1, c.p3, c.m, kMetre);
    ASSERT_GE(pts.size(), 4u) << c.what;
    // The corner goes in the middle slot of parabola_defect, since it is the shared point of both
    // tangents.
    for (const Point& p : pts) EXPECT_NEAR(parabola_defect(c.p1, c.m, c.p3, p), 0.0, 1e-9) << c.what;
  }
}

// With the corner midway on the chord the parabola degenerates to the line y = x. Steps then take
// the full 5 mm, and the first one is exactly 5.
TEST(Parabola, StepsStayBetweenHalfAndFiveMillimetres) {
  const Polyline straight = parabola_points({0, 0}, {40, 40}, {20, 20}, kMetre);
  ASSERT_GE(straight.size(), 10u);
  for (std::size_t i = 1; i < straight.size(); ++i) {
    EXPECT_NEAR(straight[i].x, straight[i].y, 1e-9);
    EXPECT_LE(length(straight[i] - straight[i - 1]), 5.0 + 1e-9);
  }
  EXPECT_NEAR(length(straight[1] - straight[0]), 5.0, 1e-9);
  // A sharp bend takes shorter steps, but none below half a millimetre.
  const Polyline sharp = parabola_points({-10, 0}, {10, 0}, {0, -400}, kMetre);
  ASSERT_GE(sharp.size(), 400u);
  for (std::size_t i = 1; i <= 100; ++i) {
    EXPECT_NEAR(std::fabs(sharp[i].x - sharp[i - 1].x), 0.5 * 10.0 / std::hypot(10.0, 200.0), 1e-6);
  }
  // One NaN coordinate in an end point is enough to return an empty polyline.
  EXPECT_TRUE(parabola_points({kNaN, 0}, {1, 0}, {0, 1}, kMetre).empty());
}

// Bearings of 45 run along the points' own line, so the fit must not bow off y = x. The ends must
// be reproduced exactly.
TEST(BestFit, CollinearPointsStayOnTheirLine) {
  std::vector<Point> pts{{0, 0}, {10, 10}, {20, 20}, {35, 35}, {50, 50}};
  const auto lines = best_fit_curve(45.0, 45.0, pts, kMetre);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().front(), (Point{0, 0}));
  EXPECT_EQ(lines.back().back(), (Point{50, 50}));
  for (const Polyline& line : lines) {
    for (const Point& p : line) EXPECT_NEAR(p.x, p.y, 1e-6);
  }
}

// A single point gives nothing. With two points and both bearings north (0), the curve's first
// interior point lies north of the chord. With both bearings south (180), it lies south.
TEST(BestFit, OnePointDrawsNothingAndTwoPointsLeanTowardTheBearings) {
  std::vector<Point> one{{5, 5}};
  EXPECT_TRUE(best_fit_curve(0.0, 0.0, one, kMetre).empty());

  for (double bearing : {0.0, 180.0}) {
    std::vector<Point> two{{0, 0}, {100, 0}};
    const auto lines = best_fit_curve(bearing, bearing, two, kMetre);
    ASSERT_EQ(lines.size(), 1u);
    const Polyline& curve = lines.front();
    EXPECT_EQ(curve.front(), (Point{0, 0}));
    EXPECT_EQ(curve.back(), (Point{100, 0}));
    const double side = bearing == 0.0 ? 1.0 : -1.0;  // north of the chord, or south
    EXPECT_GT(side * curve[1].y, 0.0);
  }
}

// (10.3, 0) is 0.3 mm from (10, 0), below half a millimetre. The function overwrites that entry in
// the caller's vector with its predecessor, and the output equals the fit without the point.
TEST(BestFit, PointCloserThanHalfAMillimetreIsDropped) {
  std::vector<Point> pts{{0, 0}, {10, 0}, {10.3, 0}, {20, 0}};
  std::vector<Point> without{{0, 0}, {10, 0}, {20, 0}};
  // Bearing 90 points east, along the points' line.
  const auto lines = best_fit_curve(90.0, 90.0, pts, kMetre);
  EXPECT_EQ(pts[2], (Point{10, 0}));  // the list holds the predecessor in its place
  const auto expected = best_fit_curve(90.0, 90.0, without, kMetre);
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]);
}

// The middle point is astronomically far away. The test bounds the total output below 60 000
// points and checks that the first and last input points are still the curve's ends.
TEST(BestFit, PointsFarBeyondAnySheetStillEndTheCurve) {
  // A damaged record: a point 1e108 m away. Sampled as usual, its pieces
  // would need billions of points; the curve gets some 50 000 and then runs
  // straight on to its points.
  std::vector<Point> pts{{0, 0}, {4.46e43, 4.7e108}, {4.46e43, 4.46e43}};
  const auto lines = best_fit_curve(0.0, 0.0, pts, kMetre);
  ASSERT_FALSE(lines.empty());
  std::size_t points = 0;
  for (const Polyline& line : lines) points += line.size();
  EXPECT_LT(points, 60000u) << points;
  EXPECT_EQ(lines.front().front(), pts.front());
  EXPECT_EQ(lines.back().back(), pts.back());
}

// Every input point must appear among the curve points, to within 1e-9. No step may exceed 5 mm.
TEST(BestFit, CurvePassesThroughEveryPoint) {
  std::vector<Point> pts{{0, 0}, {30, 20}, {60, 10}, {90, 40}};
  const auto lines = best_fit_curve(60.0, 30.0, pts, kMetre);
  ASSERT_EQ(lines.size(), 1u);
  for (const Point& p : pts) {
    double nearest = 1e9;
    for (const Point& q : lines.front()) nearest = std::min(nearest, length(q - p));
    EXPECT_LT(nearest, 1e-9);
  }
  for (std::size_t i = 1; i < lines.front().size(); ++i) {
    EXPECT_LT(length(lines.front()[i] - lines.front()[i - 1]), 5.0 + 1e-9);
  }
}

// A NaN in either a point or a bearing gives an empty result.
TEST(BestFit, NonFiniteValuesDrawNothing) {
  std::vector<Point> pts{{0, 0}, {kNaN, 1}, {2, 2}};
  EXPECT_TRUE(best_fit_curve(0.0, 0.0, pts, kMetre).empty());
  std::vector<Point> good{{0, 0}, {10, 1}};
  EXPECT_TRUE(best_fit_curve(kNaN, 0.0, good, kMetre).empty());
}

// The fitter collects an error for each misused code, in the order they occur, and keeps accepting
// later curves.
TEST(CurveFitter, ReportsCodesThatDoNotFit) {
  CurveFitter fitter(kMetre);
  fitter.feed({0, 0}, kFitDraw);  // not a first-point code: ignored
  fitter.feed({0, 0}, kFitOpen);
  fitter.feed({1, 0}, 5);  // not a later-point code: ignored
  fitter.feed({2, 0}, kFitEnd);  // end on the second point
  fitter.feed({0, 0}, kFitClosed);
  fitter.feed({10, 0}, kFitDraw);
  fitter.feed({10, 10}, kFitDraw);
  fitter.feed({0, 10}, kFitDraw);
  fitter.feed({0, 1}, kFitEnd);  // last point is not the first
  EXPECT_EQ(fitter.errors(), (std::vector<int>{kFitBadCode, kFitBadCode, kFitEndTooSoon, kFitNotClosed}));
  // Empty again: a new curve starts cleanly.
  fitter.feed({0, 0}, kFitStraight);
  // After the error sequence the fitter is empty, so this straight curve starts a new curve
  // cleanly.
  fitter.feed({5, 0}, kFitDraw);
  fitter.feed({5, 0}, kFitEnd);
  // A valid curve adds no error, so the count stays at the four from above.
  EXPECT_EQ(fitter.errors().size(), 4u);
  ASSERT_FALSE(fitter.polylines().empty());
  // Three points were fed, but the straight curve yields just its two distinct points with no
  // fitting between them.
  EXPECT_EQ(fitter.polylines().back(), (Polyline{{0, 0}, {5, 0}}));
}

// Closed square. kFitClosed opens it, and kFitEnd feeds the first point again.
TEST(CurveFitter, ClosedCurveRunsOnAcrossItsClosure) {
  CurveFitter fitter(kMetre);
  const Point square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  fitter.feed(square[0], kFitClosed);
  for (int i = 1; i < 5; ++i) fitter.feed(square[i], kFitDraw);
  fitter.feed(square[0], kFitEnd);
  EXPECT_TRUE(fitter.errors().empty());
  // Four segments drawn, the first one last; together one loop through
  // every corner, smooth at (0, 0) as well.
  double covered = 0.0;
  int corners = 0;
  for (const Polyline& line : fitter.polylines()) {
    for (std::size_t i = 1; i < line.size(); ++i) covered += length(line[i] - line[i - 1]);
    for (const Point& c : square) {
      for (const Point& p : line) corners += (p == c);
    }
  }
  // The smooth loop must be longer than the square's 40 mm perimeter, but less than 1.6 times it.
  EXPECT_GT(covered, 40.0);
  EXPECT_LT(covered, 40.0 * 1.6);
  EXPECT_GE(corners, 8);  // each segment starts and ends at a corner
}

// Shapes 10 and 15 both map to 1.5. Any shape outside the listed ones, including 0, 40 and NaN,
// falls back to 0.5.
TEST(GeneralCurve, ExponentFromShapeNumber) {
  const struct {
    double shape;
    double exponent;
  } cases[] = {{5, 0.5}, {10, 1.5}, {15, 1.5}, {20, 2.0}, {30, 3.0}, {40, 0.5}, {0, 0.5}, {kNaN, 0.5}};
  for (const auto& c : cases) EXPECT_EQ(general_curve_exponent(c.shape), c.exponent) << c.shape;
}

// The same three points give a circle of radius 50 about c for shape 5, and a parabola with c as
// the corner for shape 20.
TEST(GeneralCurve, ShapeFiveIsTheQuarterCircleAndTwentyTheParabola) {
  const Window window{-100, 100, -100, 100};
  const Point p1{100, 50};
  const Point p2{50, 100};
  const Point c{50, 50};
  const Polyline circle = general_curve_points(p1, p2, c, 5.0, window);
  ASSERT_GE(circle.size(), 5u);
  EXPECT_EQ(circle.front(), p1);
  EXPECT_EQ(circle.back(), p2);
  for (const Point& p : circle) EXPECT_NEAR(length(p - c), 50.0, 0.1);
  // The chords keep near the arc: about 0.08 units where the step follows
  // the bending, and under 0.35 near the ends, where the step is fixed.
  for (std::size_t i = 1; i < circle.size(); ++i) {
    const Point mid = 0.5 * (circle[i] + circle[i - 1]);
    EXPECT_GT(length(mid - c), 50.0 - 0.35) << i;
  }
  // parabola_defect takes c as its corner, matching the role of c in the parabola case.
  const Polyline parabola = general_curve_points(p1, p2, c, 20.0, window);
  ASSERT_GE(parabola.size(), 5u);
  for (const Point& p : parabola) EXPECT_NEAR(parabola_defect(p1, c, p2, p), 0.0, 1e-9);
}

// The window is 0 to 100 in both axes. With the first point inside and the second outside, nothing
// is drawn. Swapping them draws something. A corner on the chord gives just the chord, and NaN
// gives nothing.
TEST(GeneralCurve, WindowAndStraightCases) {
  const Window window{0, 100, 0, 100};
  EXPECT_TRUE(general_curve_points({50, 50}, {150, 50}, {150, 150}, 20.0, window).empty());
  EXPECT_FALSE(general_curve_points({150, 50}, {50, 50}, {150, 150}, 20.0, window).empty());
  EXPECT_EQ(general_curve_points({10, 10}, {30, 30}, {20, 20}, 20.0, window),
            (Polyline{{10, 10}, {30, 30}}));
  EXPECT_TRUE(general_curve_points({kNaN, 10}, {30, 30}, {20, 20}, 20.0, window).empty());
}

// The floor is 0.01f widened to double. Exact equality therefore needs the same float-to-double
// conversion as the functions use.
TEST(GeneralCurve, StepsThatAreNotNumbersTakeTheSmallestStep) {
  // A radicand below zero, as rounding can give near the ends.
  EXPECT_EQ(hp5(-1.0, 10.0, -1.0, 1.0, 0.5), static_cast<double>(0.01f));
  EXPECT_EQ(h2(-1.0, 10.0, -1.0, 1.0, 0.5), static_cast<double>(0.01f));
  EXPECT_EQ(h3(-1.0, 10.0, -1.0, 1.0, 0.5), static_cast<double>(0.01f));
  EXPECT_EQ(h1p5(kNaN, 0.0, 1.0, 1.0, 0.5), static_cast<double>(0.01f));
  // For normal inputs and weights across 0 to 1, every step function stays between 0.01 and 0.3.
  for (double w : {0.0, 0.01, 0.5, 0.99, 1.0}) {
    for (auto f : {hp5, h1p5, h2, h3}) {
      const double step = f(1.0, 0.0, 1.0, 1.0, w);
      EXPECT_GE(step, 0.0099);
      EXPECT_LE(step, 0.3001);
    }
  }
}

}  // namespace
}  // namespace plotlib::geometry

/*
 * Checks the geometry helpers that turn a polyline, made of vertices with bulges, or a single line
 * into steering segments. The cases cover angle normalising, the tangency test, converting a
 * bulged segment into an arc record, path validation and its refusal messages, choosing a
 * direction from a pick point, and orienting a template line. FakeEntity fixes the vertices and
 * bulges directly.
 */
#include "frontend/main/cad/polyline_path.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/main/cad/tests/fake_entity.hpp"

namespace fecad {
namespace {

using testing::FakeEntity;
using testing::straight_arc_straight;

TEST(PolylinePath, NormalizeAngleSnapsNearZeroAndFullTurn) {
  struct Case {
    double in;
    double out;
  };
  // Angles within 0.001 above 0, and those of 6.283 or more, snap to 0. Larger angles lose 2π: 7
  // gives about 0.717. Negative angles gain turns until they are not negative: -20 plus 8π gives
  // about 5.133.
  const Case cases[] = {
      {0.0005, 0.0},                    // within a thousandth above 0
      {6.2835, 0.0},                    // 6.283 and more is a full turn
      {7.0, 7.0 - 2.0 * 3.14159265358979},
      {-0.0005, -0.0005 + 2.0 * 3.14159265358979},
      {-kHalfPi, 3.0 * kHalfPi},
      {-20.0, -20.0 + 8.0 * 3.14159265358979},
  };
  for (const Case& c : cases) EXPECT_NEAR(NormalizeAngle(c.in), c.out, 1e-12) << c.in;
}

TEST(PolylinePath, TangencyIsJudgedInTenthsOfARadianEitherWayRound) {
  struct Case {
    double a;
    double b;
    bool tangent;
  };
  // Angles in the same tenth are tangent and neighbouring tenths are not. Yet a pair 0.001 apart
  // across 0.1 is not tangent, while a pair 2e-12 apart across 0.3 is, and angles π apart are
  // tangent too.
  const Case cases[] = {
      {0.10, 0.19, true},   {0.19, 0.20, false}, {0.0995, 0.1005, false}, {0.1005, 0.1995, true},
      {1.0, 1.0 + 3.14159265358979, true},  // opposite directions (a cusp)
      {0.3 - 1e-12, 0.3 + 1e-12, true},     // the same direction on both sides of a bin boundary
      {0.0, 1.0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsTangent(c.a, c.b), c.tangent) << c.a << " " << c.b;
}

TEST(PolylinePath, AQuarterBulgeIsAQuarterArcWithItsCentreAndTangents) {
  // A bulge of 0.414214 is tan(22.5°), a quarter turn. From 10,0 to 30,20 that gives centre 10,20,
  // radius 20, and tangents of 0 (east) and π/2. Segment 1 is the segment from vertex 0, and
  // ConvertLineSegment refuses it because it is an arc.
  const FakeEntity e = FakeEntity::polyline({{10, 0, 0.414214}, {30, 20}});
  SegmentRecord r;
  ASSERT_TRUE(ConvertArcSegment(e, 1, PathDirection::Forward, r));
  EXPECT_NEAR(r.Angle, kHalfPi, 1e-5);
  EXPECT_NEAR(r.Radius, 20.0, 1e-4);
  EXPECT_NEAR(r.Centre.x, 10.0, 1e-4);
  EXPECT_NEAR(r.Centre.y, 20.0, 1e-4);
  EXPECT_NEAR(r.StartTangent, 0.0, 1e-5);
  EXPECT_NEAR(r.EndTangent, kHalfPi, 1e-5);
  EXPECT_FALSE(ConvertLineSegment(e, 1, PathDirection::Forward, r));

  SegmentRecord back;
  // Reversed, the arc keeps its centre, negates its angle, starts at 30,20 and heads south.
  ASSERT_TRUE(ConvertArcSegment(e, 1, PathDirection::Reversed, back));
  EXPECT_NEAR(back.Angle, -r.Angle, 1e-12);
  EXPECT_NEAR(back.StartPoint.x, 30.0, 1e-12);
  EXPECT_NEAR(back.Centre.x, 10.0, 1e-4);
  EXPECT_NEAR(back.Centre.y, 20.0, 1e-4);
  EXPECT_NEAR(back.StartTangent, 3.0 * kHalfPi, 1e-5);  // heading south
}

TEST(PolylinePath, ATangentStraightArcStraightIsValidBothWays) {
  const FakeEntity e = straight_arc_straight();
  fecore::ScriptedMessageUi ui;
  EXPECT_TRUE(IsValidSteeringPath(e, PathDirection::Forward, ui));
  EXPECT_TRUE(IsValidSteeringPath(e, PathDirection::Reversed, ui));
  EXPECT_TRUE(ui.shown.empty());
  // A pick near the first vertex gives Forward, and one near the last vertex, 30,35, gives
  // Reversed.
  EXPECT_EQ(ChooseDirection(e, {1, 1}), PathDirection::Forward);
  EXPECT_EQ(ChooseDirection(e, {30, 34}), PathDirection::Reversed);
  EXPECT_EQ(NoOfSegments(e), 3);
  // Segments are numbered 1 to 3, so indices 0 and 4 lie outside that range and give 0.
  EXPECT_EQ(SegmentKind(e, 0, PathDirection::Forward), 0);
  EXPECT_EQ(SegmentKind(e, 4, PathDirection::Forward), 0);
  EXPECT_EQ(SegmentKind(e, 3, PathDirection::Reversed), 1);
}

TEST(PolylinePath, RefusalsNameTheSegmentsAndTheDirections) {
  struct Case {
    FakeEntity e;
    std::string text;
  };
  // Segment numbers in the messages start at 1, the parts are joined with a CR, and headings are
  // given in degrees with three decimals: 45 for north-east and 0 for east.
  const Case cases[] = {
      {FakeEntity::polyline({{0, 0}, {10, 0}, {20, 0}}),
       "Selected steering path is not valid. Steering path contains two straight line segments joined together.\r"
       " at segment : 1  and  2"},
      // A straight heading north-east into an arc that leaves heading east.
      {FakeEntity::polyline({{-10, -10}, {0, 0, 0.414213562373095}, {20, 20}}),
       "Selected steering path is not valid. Steering path contains a straight line and an arc NOT joined together "
       "tangentialy.\r at segment : 1 with 45.000 degrees and  2 with 0.000 degrees."},
  };
  for (const Case& c : cases) {
    fecore::ScriptedMessageUi ui;
    EXPECT_FALSE(IsValidSteeringPath(c.e, PathDirection::Forward, ui));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, c.text);
    EXPECT_EQ(ui.shown[0].title, "Invalid Steering Path");
  }
  fecore::ScriptedMessageUi ui;
  // A line entity is refused as a steering path without a message, and a single straight polyline
  // is accepted.
  EXPECT_FALSE(IsValidSteeringPath(FakeEntity::line({0, 0, 0}, {1, 0, 0}), PathDirection::Forward, ui));
  EXPECT_TRUE(IsValidSteeringPath(FakeEntity::polyline({{0, 0}, {10, 0}}), PathDirection::Forward, ui));
  EXPECT_TRUE(ui.shown.empty());
}

TEST(PolylinePath, ATemplateLineStartsAtTheEndNearerThePick) {
  FakeEntity line = FakeEntity::line({0, 0, 1}, {10, 0, 2});
  // A pick at x=1 is nearer the start, so the line is left as it is. A pick at x=9 swaps the ends,
  // and each z stays with its point. The record then runs 10 long from 10,0 to 0,0, at an angle of
  // π.
  OrientTemplateLine({1, 0}, line);
  EXPECT_EQ(line.start_point().x, 0.0);
  OrientTemplateLine({9, 0}, line);
  EXPECT_EQ(line.start_point().x, 10.0);
  EXPECT_EQ(line.start_point().z, 2.0);
  EXPECT_EQ(line.end_point().x, 0.0);
  const SegmentRecord r = TemplateLineRecord(line);
  EXPECT_DOUBLE_EQ(r.Length, 10.0);
  EXPECT_NEAR(r.Angle, 3.14159265358979, 1e-12);
}

}  // namespace
}  // namespace fecad

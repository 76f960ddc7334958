// Checks, messages and order rules of the path definition commands.

#include "engine/commands/steering_commands.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <string_view>
#include <vector>

namespace engine {
namespace {

using Errors = std::vector<std::string_view>;

// Command numbers as the command table gives them.
constexpr int kSP = 30, kSS = 31, kSteeringPath = 14, kSteeringSegment = 15, kInterval = 16,
              kTemplate = 17;
// These are passed as the mode flag of STEERING_SEGMENT, which refuses segments differently in
// each mode, as the tests below show.
constexpr bool kFileMode = false, kCommandMode = true;

// Opens a right-hand path with friction 0.6 and the given segment count, and fails the test if the
// header is refused; later tests rely on FRICT being 0.6.
SteeringPath open_path(int segments) {
  SteeringPath p;
  // The segment count is taken as a float, so fractional counts such as 0.5 and 20.49 are rounded
  // by the command itself.
  EXPECT_TRUE(STEERING_PATH(p, static_cast<float>(segments), "R", 0.6f).errors.empty());
  return p;
}

TEST(SteeringPathCommand, HeaderChecksAndSide) {
  const struct {
    float segments;
    const char* side;
    float friction;
    Errors errors;
    int nseg, sign;
  } cases[] = {
      {3, "R", 0.6f, {}, 3, 1},
      {0.5f, "LEFT", 0.6f, {}, 1, -1},
      {20.49f, "l", 0.6f, {}, 20, -1},
      {2, "-1", 0.6f, {}, 2, -1},
      {2, "right", 0.6f, {}, 2, 1},
      {2, "+1", 0.6f, {}, 2, 1},
      // A side that is neither, once taken for the right side, is refused.
      {2, "-1.0", 0.6f, {kSideNeitherLNorR}, 2, 1},
      {2, "X", 0.6f, {kSideNeitherLNorR}, 2, 1},
      {0.49f, "R", 0.6f, {kInvalidNumberOfSegments}, 0, 1},
      {20.5f, "R", 0.6f, {kInvalidNumberOfSegments}, 0, 1},
      {-3, "R", 0.6f, {kInvalidNumberOfSegments}, 0, 1},
      {2, "R", 0.01f, {kFrictionNotPositive}, 2, 1},
      {25, "R", 0, {kInvalidNumberOfSegments, kFrictionNotPositive}, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.segments << " " << c.side << " " << c.friction);
    SteeringPath p;
    // Both flags are preset to show that the header clears them whether it is accepted or refused.
    p.PATHOK = p.TMPL = true;
    const auto r = STEERING_PATH(p, c.segments, c.side, c.friction);
    EXPECT_EQ(r.errors, c.errors);
    EXPECT_EQ(p.NSEG, c.nseg);
    EXPECT_EQ(p.SIDE, c.sign);
    EXPECT_EQ(p.SPOK, c.errors.empty());
    EXPECT_FALSE(p.PATHOK);
    EXPECT_FALSE(p.TMPL);
  }
}

// A refused header resets the segment counters (SEGNO 0, NXTSEG 1) and closes the definition, so a
// segment after it is out of order in either mode.
TEST(SteeringPathCommand, RefusedHeaderResetsCountersAndItsSegmentsAreOutOfOrder) {
  SteeringPath p = open_path(2);
  ASSERT_TRUE(STEERING_SEGMENT(p, kSP, kFileMode, 20, 90, 10).errors.empty());
  EXPECT_EQ(STEERING_PATH(p, 2, "R", 0.005f).errors, Errors{kFrictionNotPositive});
  EXPECT_EQ(p.SEGNO, 0);
  EXPECT_EQ(p.NXTSEG, 1);
  EXPECT_FALSE(p.SPOK);
  for (const bool mode : {kFileMode, kCommandMode})
    EXPECT_EQ(STEERING_SEGMENT(p, kSP, mode, 20, 90, 10).errors, Errors{kCommandOutOfOrder});
  EXPECT_EQ(p.SEGNO, 0);
}

// Only lower bounds are checked: |radius| must be at least 1, with −0 and infinity refused; the
// angle runs from 0 (−0 included) to 360.01 degrees, so 360.02 and −0.001 fail; the tangent may be
// as low as −0.01, so −0.011 fails. Every failure is listed, in the order radius, angle, tangent.
TEST(SteeringSegmentCommand, EachBoundIsCheckedAndEveryFailureReported) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float radius, degrees, tangent;
    Errors errors;
  } cases[] = {
      {1.0f, 90, 10, {}},
      {-1.0f, 90, 10, {}},
      {0.99f, 90, 10, {kInvalidRadius}},
      {-0.99f, 90, 10, {kInvalidRadius}},
      {kNegativeZero, 90, 10, {kInvalidRadius}},
      {inf, 90, 10, {kInvalidRadius}},
      {20, 360.01f, 0, {}},
      {20, 360.02f, 0, {kAngleOutOfRange}},
      {20, 0, 0, {}},
      {20, kNegativeZero, 0, {}},
      {20, -0.001f, 0, {kAngleOutOfRange}},
      {20, 90, -0.01f, {}},
      {20, 90, -0.011f, {kExitTangentNegative}},
      // A tangent past single precision is not below zero: its length is
      // refused where it would be computed, with the reason.
      {20, 90, inf, {}},
      {0.5f, 400, -1, {kInvalidRadius, kAngleOutOfRange, kExitTangentNegative}},
      // Only lower bounds: a radius or tangent of any finite size is a segment
      // (what it would take to compute is bounded where it is computed).
      {10000, 360, 10000, {}},
      {-1.0e8f, 90, 10, {}},
      {1.0e22f, 90, 10, {}},
      {20, 90, 1.0e7f, {}},
      {1.0e6f, 400, 1.0e6f, {kAngleOutOfRange}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.radius << " " << c.degrees << " " << c.tangent);
    // A two-segment path is used so that one accepted segment raises SEGNO to 1 without completing
    // the path.
    SteeringPath p = open_path(2);
    const auto r = STEERING_SEGMENT(p, kSS, kCommandMode, c.radius, c.degrees, c.tangent);
    EXPECT_EQ(r.errors, c.errors);
    EXPECT_EQ(p.SEGNO, c.errors.empty() ? 1 : 0);
  }
}

// Arrays are indexed from 1. The angle is stored in radians (90 degrees is pi/2), the tangent
// interval defaults to 1, and TURN follows the sign of the radius: 20 gives 1 and −30 gives −1.
TEST(SteeringSegmentCommand, AcceptedSegmentStoresItsValues) {
  SteeringPath p = open_path(2);
  ASSERT_TRUE(STEERING_SEGMENT(p, kSP, kFileMode, 20, 90, -0.01f).errors.empty());
  EXPECT_EQ(p.RAD[1], 20.0f);
  EXPECT_NEAR(p.ANG[1], std::numbers::pi / 2, 1e-6);
  EXPECT_EQ(p.TANL[1], -0.01f);  // a tangent of -0.01 is accepted and stored
  EXPECT_EQ(p.TINT[1], 1.0f);
  EXPECT_EQ(p.TURN, 1);
  EXPECT_EQ(p.NXTSEG, 2);
  ASSERT_TRUE(STEERING_SEGMENT(p, kSS, kFileMode, -30, 45, 0).errors.empty());
  EXPECT_EQ(p.TURN, -1);
  EXPECT_EQ(p.SEGNO, 2);
}

// The previous command must be a path command (14, 15, 16, 30 or 31); the template command 17, a
// previous number of 0, and the neighbouring numbers 13, 29 and 32 are all refused as out of
// order.
TEST(SteeringSegmentCommand, OnlyPathCommandsMayComeBefore) {
  const struct {
    int prevno;
    bool in_order;
  } cases[] = {{kSteeringPath, true}, {kSteeringSegment, true}, {kInterval, true}, {kSP, true},
               {kSS, true},           {0, false},              {kTemplate, false}, {13, false},
               {29, false},           {32, false}};
  for (const auto& c : cases) {
    SteeringPath p = open_path(2);
    const auto r = STEERING_SEGMENT(p, c.prevno, kFileMode, 20, 90, 10);
    EXPECT_EQ(r.errors.empty(), c.in_order) << c.prevno;
  }
}

// In file mode a refused segment changes none of the stored arrays, but every later segment of the
// path is out of order, so SEGNO stays at 1 and the path never completes.
TEST(SteeringSegmentCommand, FileModeRefusalMakesTheRestOfThePathOutOfOrder) {
  SteeringPath p = open_path(3);
  ASSERT_TRUE(STEERING_SEGMENT(p, kSP, kFileMode, 20, 90, 10).errors.empty());
  const SteeringPath before = p;
  EXPECT_EQ(STEERING_SEGMENT(p, kSS, kFileMode, 0.5f, 90, 10).errors, Errors{kInvalidRadius});
  EXPECT_EQ(p.RAD, before.RAD);  // a refused segment leaves the arrays as they were
  EXPECT_EQ(p.XS, before.XS);
  EXPECT_EQ(STEERING_SEGMENT(p, kSS, kFileMode, 20, 90, 10).errors, Errors{kCommandOutOfOrder});
  EXPECT_EQ(p.SEGNO, 1);
  EXPECT_FALSE(p.PATHOK);
}

// At the keyboard a refused segment keeps the definition open (SPOK stays true), so a corrected
// segment can be typed, and here it completes the two-segment path.
TEST(SteeringSegmentCommand, CommandModeRefusalMayBeTypedAgain) {
  SteeringPath p = open_path(2);
  ASSERT_TRUE(STEERING_SEGMENT(p, kSP, kCommandMode, 20, 90, 10).errors.empty());
  EXPECT_EQ(STEERING_SEGMENT(p, kSS, kCommandMode, 20, 361, 10).errors, Errors{kAngleOutOfRange});
  EXPECT_TRUE(p.SPOK);
  const auto r = STEERING_SEGMENT(p, kSS, kCommandMode, -20, 90, 10);
  EXPECT_TRUE(r.errors.empty());
  EXPECT_TRUE(r.completed);
  EXPECT_EQ(p.SEGNO, 2);
}

// Completion sets PATHOK and clears SPOK; a segment after completion is refused, returns completed
// as false, and clears PATHOK.
TEST(SteeringSegmentCommand, LastSegmentCompletesThePathOnce) {
  SteeringPath p = open_path(2);
  EXPECT_FALSE(STEERING_SEGMENT(p, kSP, kCommandMode, 20, 90, 10).completed);
  EXPECT_FALSE(p.PATHOK);
  EXPECT_TRUE(STEERING_SEGMENT(p, kSS, kCommandMode, -20, 90, 10).completed);
  EXPECT_TRUE(p.PATHOK);
  EXPECT_FALSE(p.SPOK);
  const auto extra = STEERING_SEGMENT(p, kSS, kCommandMode, 20, 90, 10);
  EXPECT_EQ(extra.errors, Errors{kCommandOutOfOrder});
  EXPECT_FALSE(extra.completed);
  EXPECT_FALSE(p.PATHOK);  // every path command ends a completed path
}

// Adds segments in file mode as if each followed a segment command; passing an nseg larger than
// the number of segments leaves the path open.
SteeringPath path_with_segments(std::initializer_list<std::array<float, 3>> segments,
                                int nseg) {
  SteeringPath p = open_path(nseg);
  for (const auto& s : segments)
    EXPECT_TRUE(STEERING_SEGMENT(p, kSS, kFileMode, s[0], s[1], s[2]).errors.empty());
  return p;
}

// The circular interval must divide the segment angle: 45/2 is not whole, but 45/1.5 = 30 is. The
// tangent interval must divide the tangent length, except on the last segment: 7.3/2 fails only
// when not last. Intervals from 0.1 to 4.01 are in range, and 0.09 and 4.02 are refused even on
// the last segment. A zero angle and zero tangent accept any in-range intervals.
TEST(IntervalCommand, ChecksAgainstTheSegmentJustAccepted) {
  const struct {
    float degrees, tangent_length;
    bool last;
    float circular, tangent;
    Errors errors;
  } cases[] = {
      {45, 10, false, 2, 0.5f, {kAngleNotMultiple}},
      {45, 10, false, 1.5f, 0.5f, {}},
      {90, 7.3f, true, 1, 2, {}},  // the last tangent need not be a multiple
      {90, 7.3f, false, 1, 2, {kTangentNotMultiple}},
      {90, 10, false, 0.1f, 0.1f, {}},
      {90, 10, false, 4.01f, 4.01f, {kAngleNotMultiple, kTangentNotMultiple}},
      {90, 10, false, 0.09f, 2, {kCircularIntervalOutOfRange}},
      {90, 10, false, 4.02f, 2, {kCircularIntervalOutOfRange}},
      {90, 10, false, 2, 0.09f, {kTangentIntervalOutOfRange}},
      {90, 10, true, 2, 4.02f, {kTangentIntervalOutOfRange}},
      {0, 0, false, 2, 2, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.degrees << " " << c.tangent_length << " " << c.last
                                    << " " << c.circular << " " << c.tangent);
    // A path of one segment makes that segment the last, so it completes the path before INTERVAL
    // is called.
    SteeringPath p = path_with_segments({{20, c.degrees, c.tangent_length}}, c.last ? 1 : 2);
    const SteeringPath before = p;
    const auto r = INTERVAL(p, kSS, c.circular, c.tangent);
    EXPECT_EQ(r.errors, c.errors);
    if (c.errors.empty()) {
      // The circular interval is stored in radians: the value in degrees divided by
      // kDegreesPerRadian.
      EXPECT_FLOAT_EQ(p.CINT[1], c.circular / kDegreesPerRadian);
      EXPECT_EQ(p.TINT[1], c.tangent);
      EXPECT_EQ(p.PATHOK, c.last);
      EXPECT_EQ(p.SPOK, !c.last);
    } else {
      EXPECT_FALSE(p.SPOK);  // every INTERVAL error closes the definition
      EXPECT_FALSE(p.PATHOK);
      EXPECT_EQ(p.CINT, before.CINT);
      EXPECT_EQ(p.TINT, before.TINT);
    }
  }
}

// A 45-degree segment with interval 2 yields the angle error, which shows the checks ran after a
// segment command (15 or 31); after any other previous command INTERVAL is out of order and closes
// the definition.
TEST(IntervalCommand, FollowsOnlyASegmentCommand) {
  for (const int prevno : {kSteeringSegment, kSS}) {
    SteeringPath p = path_with_segments({{20, 45, 10}}, 2);
    EXPECT_EQ(INTERVAL(p, prevno, 2, 0.5f).errors, Errors{kAngleNotMultiple}) << prevno;
  }
  for (const int prevno : {kSP, kSteeringPath, kInterval, 0}) {
    SteeringPath p = path_with_segments({{20, 90, 10}}, 2);
    EXPECT_EQ(INTERVAL(p, prevno, 1, 1).errors, Errors{kCommandOutOfOrder}) << prevno;
    EXPECT_FALSE(p.SPOK);
  }
}

// Although kSS is passed as the previous command, no segment was accepted, so there is nothing for
// the interval to check against.
TEST(IntervalCommand, NeverChangesASegmentThatWasNotAccepted) {
  // At the keyboard a refused first segment leaves the definition open.
  SteeringPath p = open_path(2);
  EXPECT_FALSE(STEERING_SEGMENT(p, kSP, kCommandMode, 0.5f, 90, 10).errors.empty());
  ASSERT_TRUE(p.SPOK);
  const SteeringPath before = p;
  EXPECT_EQ(INTERVAL(p, kSS, 1, 1).errors, Errors{kCommandOutOfOrder});
  EXPECT_EQ(p.CINT, before.CINT);
  EXPECT_EQ(p.TINT, before.TINT);
  EXPECT_FALSE(p.PATHOK);

  // A refused header leaves no segments at all.
  SteeringPath q;
  EXPECT_FALSE(STEERING_PATH(q, 0, "R", 0.6f).errors.empty());
  EXPECT_FALSE(STEERING_SEGMENT(q, kSP, kFileMode, 20, 90, 10).errors.empty());
  EXPECT_EQ(INTERVAL(q, kSS, 1, 1).errors, Errors{kCommandOutOfOrder});
  EXPECT_EQ(q.CINT, SteeringPath{}.CINT);
  EXPECT_FALSE(q.PATHOK);
}

// After the path completes, INTERVAL may still set the last segment's intervals without reopening
// the path; the first segment keeps its default tangent interval of 1.
TEST(IntervalCommand, LastSegmentMayTakeItsIntervalAfterThePathIsComplete) {
  SteeringPath p = path_with_segments({{20, 90, 10}, {-20, 90, 7.3f}}, 2);
  ASSERT_TRUE(p.PATHOK);
  ASSERT_FALSE(p.SPOK);
  EXPECT_TRUE(INTERVAL(p, kSS, 1, 2).errors.empty());
  EXPECT_TRUE(p.PATHOK);
  EXPECT_FLOAT_EQ(p.CINT[2], 1 / kDegreesPerRadian);
  EXPECT_EQ(p.TINT[2], 2.0f);
  EXPECT_EQ(p.TINT[1], 1.0f);
}

// set_up_template takes radius, friction, whether a plot file is open, and a length. A negative
// radius gives side and turn −1, and every segment starts at the origin with bearing pi/2.
TEST(TemplateCommand, LaysOutSixTurnsFromTheOrigin) {
  SteeringPath p;
  const auto r = set_up_template(p, -15, 0.5f, true, 12);
  EXPECT_TRUE(r.errors.empty());
  EXPECT_EQ(p.NSEG, 6);
  EXPECT_TRUE(p.TMPL);
  EXPECT_TRUE(p.PATHOK);
  EXPECT_EQ(p.SIDE, -1);
  EXPECT_EQ(p.TURN, -1);
  EXPECT_EQ(p.FRICT, 0.5f);
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    const auto i = static_cast<std::size_t>(k);
    EXPECT_EQ(p.RAD[i], -15.0f);
    // Segment k turns through k × 30 degrees.
    EXPECT_NEAR(p.ANG[i], k * std::numbers::pi / 6, 1e-6);
    // Arc of 15 x k x pi/6 m in whole steps near a metre.
    const double arc = 15 * k * std::numbers::pi / 6;
    // CINT × 15 is the step along the arc. For k = 1 the arc is 15 × pi/6 ≈ 7.854 m, which rounds
    // to 8 steps of about 0.982 m.
    EXPECT_NEAR(p.CINT[i] * 15, arc / std::round(arc), 1e-4);
    // The tangent is three times the length argument: 3 × 12 = 36, and below 3 × 1.0e9 = 3.0e9.
    EXPECT_EQ(p.TANL[i], 36.0f);
    EXPECT_EQ(p.TINT[i], 1.0f);
    EXPECT_EQ(p.XS[i], 0.0f);
    EXPECT_EQ(p.YS[i], 0.0f);
    EXPECT_EQ(p.BRG[i], kHalfPi);
  }
  EXPECT_EQ(p.BRG[7], kHalfPi);
  EXPECT_EQ(set_up_template(p, 15, 0.5f, true, 12).errors, Errors{});
  EXPECT_EQ(p.SIDE, 1);
  // No upper bound on the radius or the vehicle's length.
  EXPECT_EQ(set_up_template(p, -1.0e8f, 0.5f, true, 1.0e9f).errors, Errors{});
  EXPECT_EQ(p.RAD[6], -1.0e8f);
  EXPECT_EQ(p.TANL[6], 3.0e9f);
}

// A friction of 0.01, a radius of 0.9 and no open plot file are each refused, and all failures are
// listed, in the order radius, friction, plot. A refusal leaves the earlier path's fields in place
// but still clears PATHOK and TMPL.
TEST(TemplateCommand, RefusalsLeaveThePathFieldsAlone) {
  const struct {
    float radius, friction;
    bool plot_open;
    Errors errors;
  } cases[] = {
      {15, 0.01f, true, {kFrictionNotPositive}},
      {0.9f, 0.5f, true, {kInvalidRadius}},
      {15, 0.5f, false, {kPlotFileNotOpened}},
      {-0.5f, 0, false, {kInvalidRadius, kFrictionNotPositive, kPlotFileNotOpened}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.radius << " " << c.friction << " " << c.plot_open);
    SteeringPath p = path_with_segments({{20, 90, 10}, {-20, 90, 10}}, 2);
    const SteeringPath before = p;
    EXPECT_EQ(set_up_template(p, c.radius, c.friction, c.plot_open, 12).errors, c.errors);
    EXPECT_EQ(p.RAD, before.RAD);
    EXPECT_EQ(p.NSEG, 2);
    EXPECT_EQ(p.FRICT, 0.6f);
    EXPECT_FALSE(p.TMPL);
    EXPECT_FALSE(p.PATHOK);
  }
}

// An accepted template replaces the open three-segment path and closes it, so later segments and
// intervals are out of order and the template radius stays in RAD.
TEST(TemplateCommand, AcceptedTemplateClosesAnOpenPathDefinition) {
  SteeringPath p = path_with_segments({{20, 90, 10}}, 3);
  ASSERT_TRUE(set_up_template(p, 15, 0.5f, true, 12).errors.empty());
  EXPECT_FALSE(p.SPOK);
  for (const bool mode : {kFileMode, kCommandMode})
    EXPECT_EQ(STEERING_SEGMENT(p, kSS, mode, 20, 90, 10).errors, Errors{kCommandOutOfOrder});
  EXPECT_EQ(INTERVAL(p, kSS, 1, 1).errors, Errors{kCommandOutOfOrder});
  EXPECT_EQ(p.RAD[2], 15.0f);
}

// A new template with the same radius and friction, within a small tolerance (0.0009 matches,
// 0.002 does not), needs no new computation, but only when TMPL is set, a plot file is open and
// the radius has the same sign.
TEST(TemplateCommand, SameRadiusAndFrictionNeedsNoNewComputation) {
  SteeringPath p;
  ASSERT_TRUE(set_up_template(p, 15, 0.5f, true, 12).errors.empty());
  EXPECT_TRUE(template_already_computed(p, true, 15.0009f, 0.5009f));
  EXPECT_FALSE(template_already_computed(p, false, 15, 0.5f));
  EXPECT_FALSE(template_already_computed(p, true, 15.002f, 0.5f));
  EXPECT_FALSE(template_already_computed(p, true, 15, 0.502f));
  EXPECT_FALSE(template_already_computed(p, true, -15, 0.5f));
  p.TMPL = false;
  EXPECT_FALSE(template_already_computed(p, true, 15, 0.5f));
}

}  // namespace
}  // namespace engine

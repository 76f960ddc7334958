#include "engine/mechanics/unit_mechanics.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/tests/mechanics_fixture.hpp"

using namespace engine;
using engine::testing::test_unit;
using engine::testing::test_vehicle;

// kDeg here is rounded, unlike the swept-path tests' kDeg: a namespace of
// its own keeps the two apart when the files share a batch.
namespace unit_mechanics_test {
namespace {

constexpr double kDeg = 57.29578;

// A right turn of radius 15 from the origin, long enough for anything to
// settle, stepped 1 m at a time.
constexpr float kRadius = 15;
const SegmentFrame kTurn = segment_frame(0, 0, kRadius, 12.5f);
const StepMotion kArcStep{true, 1.0f / kRadius, false};

struct Drive {
  UnitMechanics m;
  Vehicle v;
  Tolerances tol;
  float mu = 0.5f;
  float side = 1;
  StepResult last;

  void start(const SegmentFrame& seg) { (void)UNITSET(m, v, mu, side, seg, true); }
  // Steps until a stop or `steps` steps; true when all were completed.
  bool run(const SegmentFrame& seg, const StepMotion& motion, int steps) {
    for (int i = 0; i < steps; ++i) {
      last = solve_units(m, v, tol, seg, motion);
      if (last.status != StepStatus::Completed) return false;
    }
    return true;
  }
};

// Distance of a point on unit j's axis, `back` behind its front pivot, from
// the centre of the turn (|R|, 0).
double radius_of(const UnitMechanics& m, int j, double back) {
  const UnitState& u = m.unit[size_t(j)];
  return std::hypot(u.Px - back * u.cos_theta - kRadius, u.Py - back * u.sin_theta);
}

// Every value a step leaves in the state, to the last bit: the units'
// states, the steering angle, the distances run and the marks.
::testing::AssertionResult same_state(const UnitMechanics& a, const UnitMechanics& b) {
  for (int j = 0; j <= a.N; ++j)
    if (std::memcmp(&a.unit[size_t(j)], &b.unit[size_t(j)], sizeof(UnitState)) != 0)
      return ::testing::AssertionFailure() << "unit " << j + 1 << " differs";
  const float values_a[] = {a.psi, a.cos_psi, a.sin_psi, a.tan_psi, a.t, a.phi, a.largest.psi, a.largest.inside};
  const float values_b[] = {b.psi, b.cos_psi, b.sin_psi, b.tan_psi, b.t, b.phi, b.largest.psi, b.largest.inside};
  if (std::memcmp(values_a, values_b, sizeof values_a) != 0) return ::testing::AssertionFailure() << "psi, t or phi";
  if (a.marks.first != b.marks.first || a.marks.second != b.marks.second)
    return ::testing::AssertionFailure() << "marks";
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(UnitMechanics, RigidUnitSettlesOnTheSteadyTurnOfItsFrontWheel) {
  // The path-following wheel's king pin runs on radius r = 15 - DT' and the
  // rear axle on the foot of the perpendicular from the centre: steering
  // angle asin(6/r), rear axle on radius sqrt(r^2 - 36) - DKP'.
  const struct { const char* name; float DKP, DT, side; double r, dkp; } cases[] = {
      {"path on the front axle centre", 0, 0, 1, 15.0, 0},
      {"outside tyre edge on the path", 1, 0.25f, 1, 14.75, 1},
      {"inside tyre edge on the path", 1, 0.25f, -1, 15.25, -1},
  };
  for (const auto& c : cases) {
    Drive d;
    d.v = test_vehicle({test_unit(6, 0)}, c.DKP, c.DT);
    d.side = c.side;
    d.start(kTurn);
    ASSERT_TRUE(d.run(kTurn, kArcStep, 150)) << c.name;
    EXPECT_NEAR(d.m.psi * kDeg, std::asin(6 / c.r) * kDeg, 0.01) << c.name;
    EXPECT_NEAR(radius_of(d.m, 0, 6), std::sqrt(c.r * c.r - 36) - c.dkp, 0.01) << c.name;
    EXPECT_EQ(d.m.marks.first, ' ') << c.name;
    EXPECT_EQ(d.m.marks.second, ' ') << c.name;
  }
}

TEST(UnitMechanics, SemitrailerAxleSettlesOnTheSumOfSquaresRadius) {
  Drive d;
  d.v = test_vehicle({test_unit(4, 3.5f), test_unit(10, 0)});
  d.start(kTurn);
  ASSERT_TRUE(d.run(kTurn, kArcStep, 188));
  const double coupling = std::sqrt(15.0 * 15 - 16 + 0.25);  // 0.5 m ahead of the tractor's axle
  EXPECT_NEAR(radius_of(d.m, 0, 4), std::sqrt(15.0 * 15 - 16), 0.01);
  EXPECT_NEAR(radius_of(d.m, 1, 0), coupling, 0.01);
  EXPECT_NEAR(radius_of(d.m, 1, 10), std::sqrt(coupling * coupling - 100), 0.01);
  // Single axles with nothing behind them pass no force forward.
  EXPECT_EQ(d.m.unit[1].Y, 0.0f);
  EXPECT_EQ(d.m.unit[1].D, 10.0f);
}

TEST(UnitMechanics, StraightRunningKeepsEveryUnitStraightAhead) {
  // Nothing turns, so nothing may change but the distance run: no steering
  // angle, no force, and the tandems' zero-slip points stay at S2/S1.
  Drive d;
  d.v = test_vehicle({test_unit(4, 3.5f, 1.3f), test_unit(10, 0, 1.3f)}, 1, 0.25f);
  const SegmentFrame straight = segment_frame(0, 0, kRadius, 0);
  d.start(straight);
  const UnitMechanics start = d.m;
  ASSERT_TRUE(d.run(straight, {false, 1, false}, 100));
  EXPECT_EQ(d.m.psi, 0.0f);
  for (int j = 0; j < 2; ++j) {
    const UnitState& u = d.m.unit[size_t(j)];
    EXPECT_EQ(u.theta, JobState::HALFPI) << "unit " << j + 1;
    EXPECT_EQ(u.Y, 0.0f) << "unit " << j + 1;
    EXPECT_EQ(u.D, start.unit[size_t(j)].D) << "unit " << j + 1;
    EXPECT_EQ(u.D, d.m.constants[size_t(j)].effective_length()) << "unit " << j + 1;
    EXPECT_EQ(u.Px, start.unit[size_t(j)].Px) << "unit " << j + 1;
    EXPECT_EQ(u.Py, start.unit[size_t(j)].Py + 100) << "unit " << j + 1;
  }
  EXPECT_EQ(d.m.unit[0].Px, 1.25f);  // DT' + DKP' to the right of the path
  EXPECT_EQ(d.m.t, 100.0f);
  EXPECT_EQ(d.m.largest.psi, 0.0f);  // recorded on arc steps only
  EXPECT_EQ(d.m.largest.inside, 0.0f);
}

TEST(UnitMechanics, ALongTangentAfterATurnEndsInStraightRunning) {
  // A WB-15 through a quarter turn of radius 15 and 300 m of exit tangent.
  // Straightening out, the tractor's yaw rate passes zero while the trailer
  // still swings: there its zero-slip point lies far off the unit and
  // changes side, as it must. Once nothing turns any more the vehicle runs
  // straight on the tangent, as it started: no steering angle, no force,
  // every zero-slip point back at its start (not 6717.8 m off, where a
  // crabwise run held up by rounding once took the tractor's).
  VehicleUnit tractor = test_unit(3.85f, 3.9f, 1.3f), trailer = test_unit(10.75f, 0, 1.3f);
  for (VehicleUnit* u : {&tractor, &trailer}) {
    u->TS = {53900, 53900, 0, 0};
    u->AL = {7700, 7700, 0, 0};
  }
  Drive d;
  d.v = test_vehicle({tractor, trailer}, 1.1f, 0.15f);
  d.mu = 0.6f;
  const SegmentFrame quarter = segment_frame(0, 0, kRadius, 1.5707964f);
  d.start(quarter);
  const UnitMechanics start = d.m;
  ASSERT_TRUE(d.run(quarter, {true, 1.5707964f / 24, false}, 23));
  ASSERT_TRUE(d.run(quarter, {true, 1.5707964f / 24, true}, 1));

  // Steps at which the tractor's zero-slip point passes from one side to
  // the other through infinity, and at which its yaw rate changes sign.
  int through_infinity = -1, yaw_reverses = -1;
  for (int step = 0; step < 300; ++step) {
    const UnitState before = d.m.unit[0];
    ASSERT_TRUE(d.run(quarter, {false, 1, false}, 1)) << "step " << step;
    const UnitState& now = d.m.unit[0];
    if ((now.D < 0) != (before.D < 0) && std::min(std::fabs(now.D), std::fabs(before.D)) > 20 && through_infinity < 0)
      through_infinity = step;
    if ((now.dtheta < 0) != (before.dtheta < 0) && yaw_reverses < 0) yaw_reverses = step;
  }
  ASSERT_GE(through_infinity, 0);
  EXPECT_LT(through_infinity, 60);
  EXPECT_LE(std::abs(through_infinity - yaw_reverses), 1);

  EXPECT_EQ(d.m.psi, 0.0f);
  for (int j = 0; j < 2; ++j) {
    const UnitState& u = d.m.unit[size_t(j)];
    EXPECT_EQ(u.theta, d.m.exit_heading) << "unit " << j + 1;
    EXPECT_EQ(u.Y, 0.0f) << "unit " << j + 1;
    EXPECT_EQ(u.D, start.unit[size_t(j)].D) << "unit " << j + 1;
  }
  // The trailer's coupling on the tractor's axis, the tractor's front axle
  // DT' + DKP' beside the path.
  EXPECT_EQ(d.m.unit[1].Px, d.m.unit[0].Qx);
  EXPECT_NEAR(d.m.unit[0].Py, 15 - 1.25, 1e-4);
  EXPECT_NEAR(d.m.unit[0].Px, 15 + 300, 1e-3);
}

TEST(UnitMechanics, StraightRunningMovedOnIsWhatSolvingEveryStepGives) {
  // Once the vehicle runs straight on the exit tangent, its steps move it
  // on without solving the units again. The state after every step, turn
  // and tangent, is the one that solving every step in full leaves, to the
  // last bit, whatever the vehicle and the side of the path it follows.
  const VehicleUnit tractor = test_unit(3.85f, 3.9f, 1.3f), semi = test_unit(10.75f, 0, 1.3f);
  const struct { const char* name; Vehicle v; float R, side; } cases[] = {
      {"rigid, path on the front axle", test_vehicle({test_unit(6, 0)}), 15, 1},
      {"rigid, outside tyre edge, left turn", test_vehicle({test_unit(6, 0)}, 1, 0.25f), -15, 1},
      {"semi-trailer on tandems, inside tyre edge", test_vehicle({tractor, semi}, 1.1f, 0.15f), 15, -1},
      {"doubles", test_vehicle({test_unit(3.4f, 3.4f), test_unit(7, 7.9f), test_unit(2.1f, 2.1f), test_unit(7, 0)},
                               1.1f, 0.15f), 12, 1},
  };
  for (const auto& c : cases) {
    const SegmentFrame quarter = segment_frame(0, 0, c.R, 1.5707964f);
    Drive moved, solved;
    for (Drive* d : {&moved, &solved}) {
      d->v = c.v;
      d->side = c.side;
      d->start(quarter);
    }
    const StepMotion arc{true, 1.5707964f / 24, false}, arc_end{true, 1.5707964f / 24, true},
        tangent{false, 1, false};
    int moved_on = 0;
    for (int step = 0; step < 624; ++step) {
      const StepMotion& motion = step < 23 ? arc : step == 23 ? arc_end : tangent;
      if (moved.m.straight_repeats) ++moved_on;
      solved.m.straight_repeats = false;
      ASSERT_TRUE(moved.run(quarter, motion, 1)) << c.name << ", step " << step;
      ASSERT_TRUE(solved.run(quarter, motion, 1)) << c.name << ", step " << step;
      ASSERT_TRUE(same_state(moved.m, solved.m)) << c.name << ", step " << step;
    }
    // The vehicle ran straight for much of the tangent.
    EXPECT_GT(moved_on, 100) << c.name;
  }
}

TEST(UnitMechanics, ThePrimeMoversHeadingIsThePathsTurnedByItsSteeringAngle) {
  // A tractor and semi-trailer into a quarter turn and out along its
  // tangent, at a loose convergence tolerance: at every step the tractor
  // lies at its steering angle to the path's direction, to the last places
  // of its heading. Turning it by the last iteration's change while keeping
  // the relaxed angle let the two part a little more at every step.
  VehicleUnit tractor = test_unit(3.85f, 3.9f, 1.3f), trailer = test_unit(10.75f, 0, 1.3f);
  Drive d;
  d.v = test_vehicle({tractor, trailer}, 1.1f, 0.15f);
  d.tol.TOL1 = 0.01f;
  const SegmentFrame quarter = segment_frame(0, 0, kRadius, 1.5707964f);
  d.start(quarter);
  const StepMotion arc{true, 1.5707964f / 24, false}, arc_end{true, 1.5707964f / 24, true}, tangent{false, 1, false};
  for (int step = 0; step < 84; ++step) {
    const StepMotion& motion = step < 23 ? arc : step == 23 ? arc_end : tangent;
    ASSERT_TRUE(d.run(quarter, motion, 1)) << "step " << step;
    const double path = JobState::HALFPI - double(motion.arc ? d.m.phi : quarter.E);
    EXPECT_NEAR(d.m.unit[0].theta, path + d.m.psi, 2.5e-7) << "step " << step;
  }
}

TEST(UnitMechanics, LargestSteeringAngleAndItsInsideWheel) {
  Drive d;
  d.v = test_vehicle({test_unit(6, 0)}, 1, 0.25f);
  d.start(kTurn);
  ASSERT_TRUE(d.run(kTurn, kArcStep, 150));
  EXPECT_NEAR(d.m.largest.psi * kDeg, std::asin(6 / 14.75) * kDeg, 0.01);
  // The inside king pin lies 2 * DKP nearer the centre: rear axle radius 12.4748 - 1.
  const double rear = std::sqrt(14.75 * 14.75 - 36) - 1;
  EXPECT_NEAR(d.m.largest.inside * kDeg, std::atan(6 / (rear - 1)) * kDeg, 0.02);
  EXPECT_GT(d.m.largest.phi, 1.0f);
  EXPECT_LE(d.m.largest.phi, d.m.phi);
}

TEST(UnitMechanics, LastArcStepLandsExactlyOnTheArcEnd) {
  Drive d;
  d.v = test_vehicle({test_unit(6, 0)});
  const SegmentFrame quarter = segment_frame(0, 0, kRadius, 1.5707964f);
  d.start(quarter);
  ASSERT_TRUE(d.run(quarter, {true, 1.5707964f / 23.5f, false}, 23));
  ASSERT_TRUE(d.run(quarter, {true, 1.5707964f / 47, true}, 1));
  EXPECT_EQ(d.m.phi, quarter.E);
  EXPECT_NEAR(d.m.unit[0].Px, 15, 1e-4);
  EXPECT_NEAR(d.m.unit[0].Py, 15, 1e-4);
}

TEST(UnitMechanics, ShortWheelbaseAtLongStepsStopsOnTheFirstStep) {
  Drive d;
  d.v = test_vehicle({test_unit(0.1f, 0)});
  d.start(kTurn);
  const UnitMechanics before = d.m;
  EXPECT_FALSE(d.run(kTurn, kArcStep, 1));
  EXPECT_EQ(d.last.status, StepStatus::IterationLimit);
  EXPECT_EQ(d.last.unit, 1);
  EXPECT_EQ(d.last.count, d.tol.TOL4 + 1);
  EXPECT_TRUE(std::isfinite(d.last.value));
  EXPECT_GT(d.last.value, d.tol.TOL1);
  EXPECT_EQ(d.m.marks.first, '*');
  // Nothing of the failed step is kept.
  EXPECT_EQ(d.m.psi, before.psi);
  EXPECT_EQ(d.m.unit[0].theta, before.unit[0].theta);
  EXPECT_EQ(d.m.unit[0].Py, before.unit[0].Py);
  EXPECT_EQ(d.m.phi, 0.0f);
}

TEST(UnitMechanics, ValueThatIsNotFiniteStopsLikeTheIterationLimit) {
  // A zero zero-slip distance under a steering angle puts the turning
  // centre on the front wheel: the first heading change divides by zero.
  Drive d;
  d.v = test_vehicle({test_unit(6, 0)});
  d.start(kTurn);
  d.m.unit[0].D = 0;
  d.m.psi = 0.2f;
  d.m.cos_psi = std::cos(0.2f);
  d.m.sin_psi = std::sin(0.2f);
  d.m.tan_psi = std::tan(0.2f);
  EXPECT_FALSE(d.run(kTurn, kArcStep, 1));
  EXPECT_EQ(d.last.unit, 1);
  EXPECT_EQ(d.last.count, d.tol.TOL4 + 1);
  EXPECT_EQ(d.last.value, 0.0f);
  EXPECT_EQ(d.m.unit[0].theta, JobState::HALFPI);
  EXPECT_EQ(d.m.unit[0].D, 0.0f);
}

TEST(UnitMechanics, ExceededSearchLimitIsMarkedOrStopsWithTheSearchCount) {
  // Tandem trailer on low friction: its slips are searched every step.
  Drive d;
  d.v = test_vehicle({test_unit(4, 3.5f), test_unit(10, 0, 1.3f)});
  d.mu = 0.1f;
  d.tol.TOL5 = 0;  // every search that takes a step goes past it
  d.start(kTurn);
  int marked = 0;
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(d.run(kTurn, kArcStep, 1));
    if (d.m.marks.second == '^') ++marked;
    EXPECT_EQ(d.m.marks.first, ' ');
    d.m.marks.clear();
  }
  EXPECT_GT(marked, 0);

  d.tol.TOL7 = false;
  d.start(kTurn);
  EXPECT_FALSE(d.run(kTurn, kArcStep, 20));
  EXPECT_EQ(d.last.unit, 2);
  EXPECT_EQ(d.last.count, 1);  // TOL5 + 1
  EXPECT_NE(d.last.value, d.m.unit[1].D);  // the search's last trial distance
  EXPECT_NEAR(d.last.value, d.m.unit[1].D, 1.0);

  // The prime mover's search stop reports the outer iteration instead.
  Drive truck;
  truck.v = test_vehicle({test_unit(4, 0, 1.3f)});
  truck.mu = 0.1f;
  truck.tol.TOL5 = 0;
  truck.tol.TOL7 = false;
  truck.start(kTurn);
  EXPECT_FALSE(truck.run(kTurn, kArcStep, 20));
  EXPECT_EQ(truck.last.unit, 1);
  EXPECT_EQ(truck.last.count, truck.tol.TOL4 + 1);
}

TEST(UnitMechanics, SecondMarkKeepsTheWeightiestEvent) {
  const struct { const char* events; char mark; } cases[] = {
      {"~", '~'}, {"~^", '^'}, {"^~", '^'}, {"~!^", '!'}, {"!~", '!'}, {"", ' '}};
  for (const auto& c : cases) {
    RowMarks marks;
    for (const char* e = c.events; *e; ++e) marks.raise_second(*e);
    EXPECT_EQ(marks.second, c.mark) << c.events;
  }
}

TEST(UnitMechanics, RunawaySearchIsMarkedOnEveryRowAndWarnedOncePerSegment) {
  Drive d;
  d.v = test_vehicle({test_unit(4, 3.5f), test_unit(10, 0, 1.3f)});
  d.mu = 0.1f;
  d.tol.TOL6 = 10.66f;  // just outside the trailer's axle-group centre
  d.start(kTurn);
  int warnings = 0, marked = 0;
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(d.run(kTurn, kArcStep, 1));
    warnings += int(d.last.runaway.count());
    if (d.last.runaway.any()) {
      EXPECT_TRUE(d.last.runaway[1]);
    }
    if (d.m.marks.second == '!') ++marked;
    d.m.marks.clear();
  }
  EXPECT_EQ(warnings, 1);
  EXPECT_GE(marked, 1);

  const SegmentFrame next = segment_frame(d.m.unit[0].Px, d.m.unit[0].Py, kRadius, 12.5f);
  (void)UNITSET(d.m, d.v, d.mu, d.side, next, false);
  EXPECT_TRUE(d.m.runaway_warned.none());
}

TEST(UnitMechanics, LaterSegmentCarriesTheStateIntoItsOwnFrame) {
  // After a quarter turn right, the next segment turns right again (k = 1),
  // left (k = -1), or is gentle (|R| of 30 or more clears the forces).
  const struct { const char* name; float R; float k; bool cleared; } cases[] = {
      {"same way", 12, 1, false}, {"other way", -12, -1, false}, {"gentle", 30, 1, true}};
  for (const auto& c : cases) {
    Drive d;
    d.v = test_vehicle({test_unit(4, 3.5f, 1.3f), test_unit(10, 0, 1.3f)}, 1, 0.25f);
    const SegmentFrame quarter = segment_frame(0, 0, kRadius, 1.5707964f);
    d.start(quarter);
    ASSERT_TRUE(d.run(quarter, {true, 1.5707964f / 24, false}, 24)) << c.name;
    const UnitMechanics before = d.m;
    ASSERT_NE(before.unit[0].Y, 0.0f) << c.name;

    const SegmentFrame next = segment_frame(20, 30, c.R, 1.0f);
    const std::vector<CarryOver> lines = UNITSET(d.m, d.v, d.mu, d.side, next, false);
    ASSERT_EQ(lines.size(), 2u) << c.name;
    for (int j = 0; j < 2; ++j) {
      const UnitState& was = before.unit[size_t(j)];
      const UnitState& now = d.m.unit[size_t(j)];
      EXPECT_EQ(lines[size_t(j)].unit, j + 1);
      EXPECT_EQ(lines[size_t(j)].Y, was.Y) << c.name;
      EXPECT_EQ(lines[size_t(j)].D, was.D) << c.name;
      // Heading relative to the exit direction (pi/2 - E = 0), mirrored on a change of direction.
      EXPECT_NEAR(now.theta - JobState::HALFPI, c.k * (was.theta - 0.0), 1e-6) << c.name;
      if (c.cleared) {
        EXPECT_EQ(now.Y, 0.0f) << c.name;
        EXPECT_EQ(now.X, 0.0f) << c.name;
        EXPECT_EQ(now.D, d.m.constants[size_t(j)].Lg) << c.name;
      } else {
        EXPECT_EQ(now.Y, c.k * was.Y) << c.name;
        EXPECT_EQ(now.D, was.D) << c.name;
      }
    }
    EXPECT_NEAR(d.m.psi, c.k * before.psi, 1e-7) << c.name;
    // The offsets take the new turn's sign; the prime mover's front axle
    // starts DT' + DKP' across the path from the segment start.
    EXPECT_EQ(d.m.DTp, 0.25f * c.k) << c.name;
    EXPECT_NEAR(d.m.unit[0].Px, 20 + d.m.DTp + d.m.DKPp * std::cos(d.m.psi), 1e-5) << c.name;
    EXPECT_NEAR(d.m.unit[0].Py, 30 + d.m.DKPp * std::sin(d.m.psi), 1e-5) << c.name;
    EXPECT_EQ(d.m.unit[1].Px, d.m.unit[0].Qx) << c.name;
    EXPECT_EQ(d.m.phi, 0.0f) << c.name;
  }
}

TEST(UnitMechanics, SegmentFrameOfLeftAndRightTurns) {
  const SegmentFrame right = segment_frame(2, 3, 10, 1.5707964f);
  EXPECT_EQ(right.turn, 1);
  EXPECT_NEAR(right.arc_end_x, 12, 1e-5);
  EXPECT_NEAR(right.arc_end_y, 13, 1e-5);
  EXPECT_EQ(segment_frame(0, 0, -10, 1).turn, -1);
  EXPECT_EQ(segment_frame(0, 0, -0.0f, 1).turn, 1);
  EXPECT_EQ(segment_frame(0, 0, -10, 1).abs_R, 10.0f);
}

TEST(UnitMechanics, ListingLinesOfTheMechanics) {
  StepResult stop;
  stop.unit = 2;
  stop.count = 151;
  stop.value = 123.456789f;
  const auto lines = iteration_stop_lines(stop);
  EXPECT_EQ(lines[0], " ITERATION LIMIT EXCEEDED; PROCESSING TERMINATED    2   151 ");
  EXPECT_EQ(lines[1], "      123.456787");
  EXPECT_EQ(runaway_warning_line(2, 3), " WARNING: ZERO-SLIP SEARCH OF UNIT  2 RAN AWAY IN SEGMENT  3; ROWS MARKED !");
  EXPECT_EQ(carry_over_line({1, -0.5f, 4.75f}), " I,FTP,L =1        -0.50000         4.75000");
  EXPECT_EQ(carry_over_line({10, 0, 6}), " I,FTP,L = 10         0.00000         6.00000");  // every digit
}

}  // namespace unit_mechanics_test

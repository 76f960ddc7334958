/*
 * Checks the tyre force curve, the SIGNBIG sign helper, the per-unit constants and TYREQ's search
 * for a unit's zero-slip distance against values worked out by hand. TYREQ returns an outcome
 * naming the route it took (linear law, no load, interpolated search, search limit stop or
 * fallback, runaway), a search count, the distances D and trial_D and the force Y, and each test
 * picks inputs that force one route. tandem() supplies the unit most tests share. tandem_moment
 * recomputes the moment whose zero the search looks for, so the interpolated root is checked
 * against the tyre curve directly.
 */
#include "engine/mechanics/tyre.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/tests/mechanics_fixture.hpp"

using namespace engine;
using engine::testing::test_unit;

namespace {

// A tandem at 5.4 and 6.6 m behind the pivot: L = 6, d = 1.2; S1 = 720,
// S2 = 4363.2; friction 0.5 gives Fmax 4.5 and C = 13.33 per axle.
UnitConstants tandem() { return unit_constants(test_unit(5.4f, 0, 1.2f), 0.5f); }

// The moment about the front pivot of a tandem's tyre forces and the load
// from behind, worked out here on its own from the tyre curve.
double tandem_moment(const UnitConstants& c, double D, double T, double M0) {
  // Each axle's slip is atan of its distance from D over R = D / T; the front axle lies ahead of D
  // and the rear one behind, so their differences are taken in opposite orders.
  const double R = D / T;
  const double F1 = c.Fmax[0] * TYRECURVE(c.C[0] * std::atan((D - c.a[0]) / R));
  const double F2 = c.Fmax[1] * TYRECURVE(c.C[1] * std::atan((c.a[1] - D) / R));
  // Zero exactly when the two axle forces and the moment from behind balance about the pivot,
  // which is the D the search should return.
  return c.a[0] * F1 - c.a[1] * F2 + M0;
}

}  // namespace

TEST(TyreCurve, SaturatesAtThreeWithTheBrushShape) {
  // Below 3 the values follow u - u^2/3 + u^3/27, e.g. 1.5 - 0.75 + 0.125 = 0.875 and 0.01 gives
  // 0.0099667; the curve is odd and holds at ±1 from 3 on.
  const struct { double u, force; } cases[] = {
      {3.0, 1.0}, {1.5, 0.875}, {-1.5, -0.875}, {-4.5, -1.0}, {10.0, 1.0}, {0.0, 0.0}, {0.01, 0.0099667}};
  for (const auto& c : cases) EXPECT_NEAR(TYRECURVE(c.u), c.force, 1e-6) << c.u;
}

TEST(TyreCurve, SignbigTurnsOverForEachStrictlyNegativeArgument) {
  const struct { double a, b; float big; } cases[] = {
      {1, 2, 1e35f}, {-1, 2, -1e35f}, {1, -2, -1e35f}, {-1, -2, 1e35f}, {-0.0, 2, 1e35f}, {0.0, -0.0, 1e35f}};
  for (const auto& c : cases) EXPECT_EQ(SIGNBIG(c.a, c.b), c.big) << c.a << " " << c.b;
}

TEST(TyreCurve, UnitConstantsOfTandemAndSingleAxle) {
  const UnitConstants t = tandem();
  EXPECT_EQ(t.K, 2);
  EXPECT_NEAR(t.S1, 720.0, 1e-3);
  EXPECT_NEAR(t.S2, 4363.2, 1e-2);
  EXPECT_NEAR(t.Lg, 6.0, 1e-6);
  // 6 + 1.44 / 24 = 6.06.
  EXPECT_NEAR(t.effective_length(), 6.0 + 1.2 * 1.2 / 24.0, 1e-5);  // L + d^2/4L
  EXPECT_NEAR(t.Fmax[1], 4.5, 1e-6);
  EXPECT_NEAR(t.C[1], 60 / 4.5, 1e-5);

  // A spacing below 0.01 is no second axle, but still counts in a2, the
  // single axle's effective length.
  const UnitConstants s = unit_constants(test_unit(6, 0, 0.005f), 0.5f);
  EXPECT_EQ(s.K, 1);
  EXPECT_NEAR(s.Lg, 6.0, 1e-6);
  // 6.005 is 6 plus the spacing itself; the tandem formula d^2/4L would give only about 6.000001.
  EXPECT_NEAR(s.effective_length(), 6.005, 1e-5);
}

TEST(Tyreq, SmallSlipsTakeTheLinearLawWithoutSearching) {
  const UnitConstants c = tandem();
  const struct { const char* name; float T, M0, DKPp; double D; } cases[] = {
      {"no load: the tyre-scrub wheelbase", 0.001f, 0, 0, 6.0 + 1.2 * 1.2 / 24.0},
      {"pushed from behind", 0.001f, 0.1f, 0, 4363.2 / (720 + 100.0)},
      {"prime mover adds DKP' M0 / G", 0.001f, 0.1f, 1.0f, (4363.2 + 0.1) / (720 + 100.0)},
      {"no angle, no moment: straight running's S2 / S1", 0.0f, 0, 1.0f, 6.0 + 1.2 * 1.2 / 24.0},
      {"tangent at TINY, no moment: S2 / S1", 1e-35f, 0, 0, 6.0 + 1.2 * 1.2 / 24.0},
      {"no angle with a moment: turns about its pivot", 0.0f, 0.1f, 0, 4363.2 / 1e35},
  };
  for (const auto& k : cases) {
    PivotLoad load;
    load.Yc = k.M0 / 3.5f;
    load.M0 = k.M0;
    // The second and sixth arguments are the incoming D and Y; the routes below either replace
    // them or hand them back untouched.
    const TyreqResult r = TYREQ(k.T, 6.0f, c, load, k.DKPp, 0, Tolerances{});
    EXPECT_EQ(r.outcome, TyreqOutcome::LinearLaw) << k.name;
    EXPECT_EQ(r.count, 0) << k.name;
    EXPECT_NEAR(r.D, k.D, 1e-4 * std::fabs(k.D) + 1e-38) << k.name;
  }
}

TEST(Tyreq, SingleAxleWithNothingBehindHasItsZeroSlipPointAtTheAxleAndPassesNoForce) {
  // Whatever distance the unit comes with: 8.61 is where a tractor's load
  // left it at the end of a turn.
  const UnitConstants c = unit_constants(test_unit(6, 0), 0.5f);
  PivotLoad load;
  load.Yc = 1e-5f;
  // The incoming D makes no difference: the result is always the axle distance 6 with no force.
  for (const float D : {6.0f, 8.61f}) {
    const TyreqResult r = TYREQ(0.3f, D, c, load, 0, 2.0f, Tolerances{});
    EXPECT_EQ(r.outcome, TyreqOutcome::NoLoad) << D;
    EXPECT_EQ(r.D, 6.0f) << D;
    EXPECT_EQ(r.Y, 0.0f) << D;
  }
}

TEST(Tyreq, SingleAxlePulledFromBehindTakesTheLinearLaw) {
  const UnitConstants c = unit_constants(test_unit(4, 3.5f), 0.5f);
  PivotLoad load;
  load.Yc = 0.02f;
  load.M0 = 3.5f * load.Yc;
  const TyreqResult r = TYREQ(0.1f, 4.0f, c, load, 0, 0, Tolerances{});
  EXPECT_EQ(r.outcome, TyreqOutcome::LinearLaw);
  // 16 * 60 / (0.07 / 0.1 + 240) = 960 / 240.7 ≈ 3.988, a little short of the axle at 4.
  EXPECT_NEAR(r.D, 4.0 * 4.0 * 60 / (load.M0 / 0.1 + 4.0 * 60), 1e-5);
}

TEST(Tyreq, LargeSlipsAreSearchedAndEndByInterpolationAtTheMomentZero) {
  const UnitConstants c = tandem();
  // T = 0.5 is far beyond the small-slip range, so the linear law is skipped and the moment is
  // searched.
  const TyreqResult r = TYREQ(0.5f, 6.06f, c, PivotLoad{}, 0, 0, Tolerances{});
  ASSERT_EQ(r.outcome, TyreqOutcome::Interpolated);
  EXPECT_GT(r.count, 0);
  EXPECT_NE(r.D, r.trial_D);
  // Much nearer the moment's zero than the search step either side.
  const double at = std::fabs(tandem_moment(c, r.D, 0.5, 0));
  const double step = std::fabs(tandem_moment(c, r.D + 0.05, 0.5, 0));
  EXPECT_LT(at, step / 20);
}

TEST(Tyreq, SearchLimitStopsOrFallsBackToTheLinearLaw) {
  const UnitConstants c = tandem();
  Tolerances tol;
  tol.TOL5 = 2;
  tol.TOL7 = false;
  const TyreqResult stop = TYREQ(0.5f, 3.0f, c, PivotLoad{}, 0, 0.25f, tol);
  EXPECT_EQ(stop.outcome, TyreqOutcome::LimitStop);
  // Three trials is TOL5 + 1: the search stops on the first trial past the limit.
  EXPECT_EQ(stop.count, 3);
  // With TOL7 off the stop hands back the incoming D and Y unchanged, and only trial_D shows where
  // the search got to.
  EXPECT_EQ(stop.D, 3.0f);
  EXPECT_EQ(stop.Y, 0.25f);
  EXPECT_NE(stop.trial_D, 3.0f);

  tol.TOL7 = true;
  const TyreqResult linear = TYREQ(0.5f, 3.0f, c, PivotLoad{}, 0, 0.25f, tol);
  EXPECT_EQ(linear.outcome, TyreqOutcome::LimitLinear);
  // With TOL7 on it falls back to the no-load linear value S2 / S1 = 6.06 instead.
  EXPECT_NEAR(linear.D, 6.06, 1e-4);
}

TEST(Tyreq, SearchThatRunsPastTheBoundEndsThere) {
  const UnitConstants c = tandem();
  const float root = TYREQ(0.5f, 6.06f, c, PivotLoad{}, 0, 0, Tolerances{}).D;
  Tolerances tol;
  // The bound lies half a metre below the true root, and the search starts a full metre below it,
  // so it must cross the bound first.
  tol.TOL6 = root - 0.5f;
  const TyreqResult r = TYREQ(0.5f, root - 1.0f, c, PivotLoad{}, 0, 0, tol);
  EXPECT_EQ(r.outcome, TyreqOutcome::RanAway);
  EXPECT_GE(r.D, tol.TOL6);
  // The result sits between the bound and the root, so the search ended at the bound instead of
  // going on to the root.
  EXPECT_LT(r.D, root);
}

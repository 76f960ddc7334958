// The swept-path computation checked against closed forms of steady
// low-speed turning, with single-axle units wherever friction must play no
// part.

#include "engine/tests/swept_support.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace swept_test;

TEST(SweptPathPhysics, RigidTruckSettlesOnTheBicycleModelSteeringAngle) {
  // Two 360-unit right-hand segments of radius 15 give the vehicle room to settle into a steady
  // turn.
  SweptRun run(rigid_truck(), make_path({{15, 360, 0}, {15, 360, 0}}));
  run.compute(true);
  ASSERT_TRUE(run.job().DONE);
  const auto rows = rows_of(run.listing.captured());
  ASSERT_FALSE(rows.empty());
  const Row& last = rows.back();
  EXPECT_NEAR(last.position, 360.0, 0.05);
  // Bicycle model with a 6 m wheelbase on radius 15: asin(0.4) ≈ 23.58 degrees.
  EXPECT_NEAR(last.steering, std::asin(6.0 / 15.0) * kDeg, 0.002) << last.line;
  ASSERT_GE(last.pairs.size(), 2u);
  // The rear axle runs on sqrt(15^2 - 6^2) = sqrt(189) ≈ 13.748, 1.252 inside the path; the listed
  // value adds 1.25 to this, about 2.502.
  EXPECT_NEAR(last.pairs[1].first, 15.0 - std::sqrt(189.0) + 1.25, 0.015) << last.line;
}

TEST(SweptPathPhysics, KingPinOffsetsMoveTheFrontAxleInsideThePath) {
  SweptRun run(rigid_truck(1.0f, 0.25f), make_path({{15, 360, 0}, {15, 360, 0}}));
  run.compute(true);
  const auto rows = rows_of(run.listing.captured());
  ASSERT_FALSE(rows.empty());
  // The expected angle uses 14.75 = 15 - 0.25 as the radius: asin(6 / 14.75) ≈ 24.0 degrees.
  EXPECT_NEAR(rows.back().steering, std::asin(6.0 / 14.75) * kDeg, 0.01) << rows.back().line;
}

TEST(SweptPathPhysics, SemiTrailerAxleSettlesOnTheSumOfSquaresRadius) {
  SweptRun run(tractor_semi(), make_path({{15, 360, 0}, {15, 360, 0}}));
  run.compute();
  ASSERT_TRUE(run.job().DONE);
  const auto recs = run.records();
  ASSERT_FALSE(recs.empty());
  // The path turns right about (15, 0); points 7 and 8 straddle the trailer axle.
  const auto [x, y] = mid(recs.back(), 7, 2);
  // sqrt(225 - 16 + 0.25) = sqrt(209.25) ≈ 14.465.
  const double coupling = std::sqrt(15.0 * 15.0 - 16.0 + 0.25);
  EXPECT_NEAR(std::hypot(x - 15.0, y), std::sqrt(coupling * coupling - 100.0), 0.01);
  // Pins the closed form itself, sqrt(109.25) ≈ 10.452, so a slip in the expected value cannot go
  // unnoticed.
  EXPECT_NEAR(std::sqrt(coupling * coupling - 100.0), 10.452, 0.001);
}

TEST(SweptPathPhysics, LeftTurnMirrorsTheRightTurnWithTheSideFlipped) {
  const Vehicle v = make_vehicle({single_axle(1.5f, 1.25f, 1.3f, 4.6f, 3.5f, 4.0f), single_axle(0.9f, 1.25f, 1.25f, 12.0f, 0.0f, 10.0f)},
                                 1.0f, 0.25f);
  SweptRun right(v, make_path({{15, 90, 10}, {-20, 45, 5}}, +1));
  // The same turns with the radii negated and the final argument flipped to -1.
  SweptRun left(v, make_path({{-15, 90, 10}, {20, 45, 5}}, -1));
  right.compute();
  left.compute();
  const auto r = right.records(), l = left.records();
  ASSERT_EQ(r.size(), l.size());
  ASSERT_GT(r.size(), 10u);
  // The vehicle's left-hand points of one are the right-hand points of the other.
  const int partner[kOutputPoints] = {1, 0, 3, 2, 5, 4, 7, 6, 8};
  for (std::size_t i = 0; i < r.size(); ++i) {
    // The distances must agree exactly; only the coordinates get a tolerance.
    EXPECT_EQ(l[i].distance, r[i].distance);
    for (int p = 0; p < kOutputPoints; ++p)
      for (int j = 0; j < 2; ++j) {
        const auto q = static_cast<std::size_t>(partner[p]), jj = static_cast<std::size_t>(j);
        // Mirroring across x = 0 negates x and leaves y unchanged.
        EXPECT_NEAR(l[i].x[static_cast<std::size_t>(p)][jj], -r[i].x[q][jj], 1e-3) << "record " << i << " point " << p + 1;
        EXPECT_NEAR(l[i].y[static_cast<std::size_t>(p)][jj], r[i].y[q][jj], 1e-3) << "record " << i << " point " << p + 1;
      }
  }
}

TEST(SweptPathPhysics, StepLengthsAgreeAtTheEndOfAQuarterTurn) {
  std::vector<WorkRecord> ends;
  // The three runs differ only in the last two Segment fields, so their end positions should agree
  // within 0.015.
  for (const Segment s : {Segment{15, 90, 0}, Segment{15, 90, 0, 0.5f, 0.5f}, Segment{15, 90, 0, 2.0f, 2.0f}}) {
    SweptRun run(tractor_semi(), make_path({s}));
    run.compute();
    ASSERT_TRUE(run.job().DONE);
    ends.push_back(run.records().back());
  }
  for (std::size_t k = 1; k < ends.size(); ++k)
    for (int p = 0; p < kOutputPoints; ++p)
      for (std::size_t j = 0; j < 2; ++j) {
        const auto pp = static_cast<std::size_t>(p);
        EXPECT_NEAR(ends[k].x[pp][j], ends[0].x[pp][j], 0.015) << "run " << k << " point " << p + 1 << " unit " << j + 1;
        EXPECT_NEAR(ends[k].y[pp][j], ends[0].y[pp][j], 0.015) << "run " << k << " point " << p + 1 << " unit " << j + 1;
      }
}

TEST(SweptPathPhysics, FrictionOnlyActsThroughLoadedAxleGroups) {
  // Single axles carry no lateral force in a steady turn, so friction changes nothing.
  std::string bytes[2];
  for (int k = 0; k < 2; ++k) {
    // Friction 0.1 on the first run and 1.0 on the second.
    SweptRun run(tractor_semi(), make_path({{15, 120, 10}, {-25, 60, 5}}, 1, k == 0 ? 0.1f : 1.0f));
    run.compute();
    ASSERT_TRUE(run.job().DONE);
    bytes[k] = run.work_bytes();
  }
  // Non-empty output, so the equality below cannot pass on two empty strings.
  EXPECT_GT(bytes[0].size(), 0u);
  // Byte-for-byte equality: with only single axles, friction may not change a single bit of the
  // work file.
  EXPECT_EQ(bytes[0], bytes[1]);

  // A tandem scrubs: the less grip, the further back its zero-slip point
  // and the further inside the path its axle group runs.
  double previous = 1e9;
  for (const float mu : {1.0f, 0.4f, 0.15f}) {
    SweptRun run(tandem_truck(), make_path({{15, 360, 0}}, 1, mu));
    run.compute();
    ASSERT_TRUE(run.job().DONE) << "friction " << mu;
    const auto [x, y] = mid(run.records().back(), 7, 1);
    const double radius = std::hypot(x - 15.0, y);
    // Each lower friction must give a strictly smaller radius than the one before.
    EXPECT_LT(radius, previous) << "friction " << mu;
    previous = radius;
  }
}

#include "engine/mechanics/path_offset.hpp"

#include <gtest/gtest.h>

#include <cmath>

using engine::PATHOFF;
using engine::SegmentFrame;
using engine::segment_frame;

// kDeg here is radians per degree, unlike the swept-path tests' kDeg: a
// namespace of its own keeps the two apart when the files share a batch.
namespace path_offset_test {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kDeg = kPi / 180.0;

struct Pt { double x, y; };

// A point on the arc at angle phi from the start, `inside` metres toward the centre.
Pt on_arc(const SegmentFrame& a, double phi, double inside) {
  const double r = a.abs_R - inside;
  return {a.B + a.abs_R - r * std::cos(phi), a.C + r * std::sin(phi)};
}

// A point on the exit tangent, t metres past the arc end, `inside` metres to the right.
Pt on_tangent(const SegmentFrame& a, double t, double inside) {
  const Pt end = on_arc(a, a.E, 0);
  return {end.x + t * std::sin(a.E) + inside * std::cos(a.E), end.y + t * std::cos(a.E) - inside * std::sin(a.E)};
}

}  // namespace

TEST(PathOffset, MeasuresAcrossTheStartLineOnTheArcAndOnTheTangent) {
  const SegmentFrame quarter = segment_frame(10.0f, -4.0f, 15.0f, static_cast<float>(kPi / 2));
  const SegmentFrame full = segment_frame(0.0f, 0.0f, 15.0f, static_cast<float>(2 * kPi));
  const double l_quarter = 15 * kPi / 2, l_full = 30 * kPi;
  struct Case {
    const char* what;
    SegmentFrame arc;
    Pt p;
    float prev;
    double offset, distance;
  };
  const Case cases[] = {
      {"behind the start line", quarter, {10 + 2, -4 - 3}, -1, 2, -3},
      {"behind the start line, front corner", quarter, {10 - 1.5, -4 - 0.5}, 0, -1.5, -0.5},
      {"on the arc, inside", quarter, on_arc(quarter, 30 * kDeg, 1.0), -1, 1.0, 15 * 30 * kDeg},
      {"on the arc, outside", quarter, on_arc(quarter, 60 * kDeg, -2.0), 5, -2.0, 15 * 60 * kDeg},
      {"on the tangent", quarter, on_tangent(quarter, 5, 0.7), 20, 0.7, l_quarter + 5},
      {"on the steering path on the tangent", quarter, on_tangent(quarter, 3, 0), 20, 0, l_quarter + 3},
      // A point of the circle beyond the arc's end is measured on the exit tangent.
      {"past the arc end by angle", quarter, on_arc(quarter, 120 * kDeg, 0), 20, 15 * (1 - std::sin(120 * kDeg)),
       l_quarter - 15 * std::cos(120 * kDeg)},
      {"arc finished earlier", quarter, on_arc(quarter, 80 * kDeg, 0), static_cast<float>(l_quarter),
       15 * (1 - std::sin(80 * kDeg)), l_quarter - 15 * std::cos(80 * kDeg)},
      {"at the centre", quarter, {10 + 15, -4}, -1, 15, 0},
      {"long turn coming round to the start", full, on_arc(full, 350 * kDeg, 0.5), 90, 0.5, 15 * 350 * kDeg},
      {"long turn just begun", full, on_arc(full, 10 * kDeg, 0.5), 1, 0.5, 15 * 10 * kDeg},
      {"long turn past its start again", full, on_arc(full, 10 * kDeg, 0), static_cast<float>(5.6 * 15),
       15 * (1 - std::cos(10 * kDeg)), l_full + 15 * std::sin(10 * kDeg)},
  };
  for (const Case& c : cases) {
    const auto r = PATHOFF(c.arc, static_cast<float>(c.p.x), static_cast<float>(c.p.y), c.prev);
    EXPECT_NEAR(r.offset, c.offset, 2e-4) << c.what;
    EXPECT_NEAR(r.distance, c.distance, 2e-4 * std::max(1.0, std::fabs(c.distance))) << c.what;
  }
}

}  // namespace path_offset_test

// The drawing of a computed result: the steering path and template geometry,
// the vehicle outlines and the paths of the traced points, read back from the
// work file of a real computation and caught by a recording output.

#include "engine/drawing/result_drawing.hpp"

#include "engine/commands/steering_commands.hpp"
#include "engine/tests/recording_output.hpp"
#include "engine/tests/swept_support.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace swept_test;
using engine_test::Drawn;
using engine_test::RecordingOutput;

namespace {

// A computed result with a recording output of the given kind, drawn at
// 1:250 (4 mm a metre: ticks of 0.5 m).
struct Drawing {
  SweptRun run;
  RecordingOutput* out = nullptr;

  Drawing(const Vehicle& v, const SteeringPath& p, OutputKind kind = OutputKind::Dxf) : run(v, p) {
    auto output = std::make_unique<RecordingOutput>(kind, run.engine->output_host);
    out = output.get();
    run.engine->output = std::move(output);
    JobState& job = run.job();
    job.SCALN = 250;
    job.SCFAC = 4;
    job.PEN1 = 4;
    job.INK1 = 2;
  }
};

SteeringPath template_path(float radius, float vehlen) {
  SteeringPath p;
  EXPECT_TRUE(engine::set_up_template(p, radius, 0.6f, true, vehlen).errors.empty());
  return p;
}

bool near(Point a, double x, double y, double tol = 1e-4) { return std::fabs(a.x - x) <= tol && std::fabs(a.y - y) <= tol; }

TEST(DrawPath, SteeringPathIsOnePolylineWithItsArcsTicksAndCentres) {
  // A right turn, a straight 0 degree segment and a left turn.
  Drawing d(rigid_truck(), make_path({{15, 90, 10}, {20, 0, 5}, {-20, 45, 5}}));
  const JobState& job = d.run.job();
  DRAWPATH(*d.run.engine);

  ASSERT_FALSE(d.out->drawn.empty());
  EXPECT_EQ(d.out->drawn.front().kind, Drawn::Colour);
  EXPECT_EQ(d.out->drawn.front().direction, 4);
  EXPECT_EQ(d.out->drawn.front().ink, 2);

  const auto elements = d.out->of(Drawn::Element);
  ASSERT_FALSE(elements.empty());
  // The lead-in of the vehicle's length, then one unbroken polyline.
  EXPECT_TRUE(near(elements.front().a, 0, -job.vehicle.VEHLEN));
  EXPECT_TRUE(near(elements.front().b, 0, 0));
  int starts = 0;
  std::vector<Drawn> arcs;
  for (const Drawn& e : elements) {
    starts += e.starts ? 1 : 0;
    if (e.arc) arcs.push_back(e);
  }
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(d.out->of(Drawn::ElementEnd).size(), 1u);
  // The 0 degree segment has no arc: no arc whose end is its start.
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_EQ(arcs[0].direction, -1);  // right turn: clockwise
  EXPECT_NEAR(arcs[0].angle, kPi / 2, 1e-6);
  EXPECT_TRUE(near(arcs[0].centre, 15, 0));
  EXPECT_TRUE(near(arcs[0].b, 15, 15, 1e-3));
  EXPECT_EQ(arcs[1].direction, 1);
  for (const Drawn& a : arcs) EXPECT_FALSE(near(a.a, a.b.x, a.b.y));
  EXPECT_TRUE(near(elements.back().b, job.path.XS[4], job.path.YS[4]));

  // Two ticks and a cross for each segment, 2 mm on the sheet.
  const auto lines = d.out->of(Drawn::Line);
  ASSERT_EQ(lines.size(), 12u);
  // Segment 1 after the left turn of the last segment: its start tick points right.
  EXPECT_TRUE(near(lines[0].a, 0, 0));
  EXPECT_TRUE(near(lines[0].b, 0.5, 0));
  // Its arc end (15, 15) heading east: the tick turned by the arc, pointing down.
  EXPECT_TRUE(near(lines[1].a, 15, 15, 1e-3));
  EXPECT_TRUE(near(lines[1].b, 15, 14.5, 1e-3));
  EXPECT_TRUE(near(lines[2].a, 14.5, 0));
  EXPECT_TRUE(near(lines[2].b, 15.5, 0));
  EXPECT_TRUE(near(lines[3].a, 15, -0.5));
  EXPECT_TRUE(near(lines[3].b, 15, 0.5));
}

TEST(DrawPath, TemplateDrawsSixTurnsAndAPlotFileSetOnlyTheLongestArc) {
  const Vehicle truck = rigid_truck();
  for (const OutputKind kind : {OutputKind::Oska, OutputKind::Dxf}) {
    Drawing d(truck, template_path(15, truck.VEHLEN), kind);
    DRAWPATH(*d.run.engine);
    const double G = 3 * truck.VEHLEN;
    std::vector<Drawn> arcs, tangents;
    for (const Drawn& e : d.out->of(Drawn::Element)) (e.arc ? arcs : tangents).push_back(e);
    EXPECT_EQ(arcs.size(), kind == OutputKind::Oska ? 1u : 6u);
    ASSERT_EQ(tangents.size(), 6u);
    for (int k = 1; k <= 6; ++k) {
      // The turn of k x 30 degrees about (15, 0) ends at A and leaves it heading 90 - 30k.
      const double a = k * kPi / 6;
      const Drawn& t = tangents[static_cast<std::size_t>(k - 1)];
      EXPECT_TRUE(near(t.a, 15 - 15 * std::cos(a), 15 * std::sin(a), 1e-3)) << k;
      EXPECT_TRUE(near(t.b, t.a.x + G * std::sin(a), t.a.y + G * std::cos(a), 1e-3)) << k;
    }
    EXPECT_NEAR(arcs.back().angle, kPi, 1e-6);
    EXPECT_TRUE(near(arcs.back().b, 30, 0, 1e-3));
    EXPECT_EQ(d.out->of(Drawn::ElementEnd).size(), 6u);
    const auto lines = d.out->of(Drawn::Line);
    ASSERT_EQ(lines.size(), 1u + 1u + 6u + 2u);  // lead-in, origin tick, six radial ticks, cross
    EXPECT_TRUE(near(lines[0].a, 0, -truck.VEHLEN));
    EXPECT_TRUE(near(lines[1].b, -0.5, 0));
    EXPECT_TRUE(near(lines[7].b, 30.5, 0, 1e-3));  // the tick at the end of the half turn
  }
}

TEST(Outlines, DrawnAtTheStartAndEachTimeTheIntervalIsReached) {
  Drawing d(tractor_semi(), make_path({{15, 90, 20}}));
  d.run.compute();
  JobState& job = d.run.job();
  job.PVON = true;
  job.PVINT = 10;
  OUTLINES(*d.run.engine);

  // The records where an outline belongs, worked out from their distances.
  std::vector<WorkRecord> expected;
  float next = -0.01f;
  for (const WorkRecord& r : d.run.records()) {
    if (r.distance < next) continue;
    expected.push_back(r);
    next = r.distance + 10;
  }
  ASSERT_EQ(expected.size(), 5u);  // 0, 10, 20, 30, 40 of 43.6 m

  std::vector<Drawn> firsts;
  for (const Drawn& p : d.out->of(Drawn::Piece)) {
    EXPECT_EQ(p.text, "vo");
    if (p.starts) firsts.push_back(p);
  }
  ASSERT_EQ(firsts.size(), 2 * expected.size());
  EXPECT_EQ(d.out->of(Drawn::Piece).size(), 6 * firsts.size());
  const auto circles = d.out->of(Drawn::Arc);
  ASSERT_EQ(circles.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    for (std::size_t u = 0; u < 2; ++u)
      EXPECT_TRUE(near(firsts[2 * i + u].a, expected[i].x[0][u], expected[i].y[0][u])) << i << " " << u;
    EXPECT_EQ(circles[i].direction, 2);
    EXPECT_NEAR(circles[i].radius, 0.0625, 1e-9);  // 0.25 mm at 1:250
    EXPECT_TRUE(near(circles[i].centre, expected[i].x[8][0], expected[i].y[8][0]));
  }

  // Without PLOT/VEHICLE nothing.
  d.out->drawn.clear();
  job.PVON = false;
  OUTLINES(*d.run.engine);
  EXPECT_TRUE(d.out->drawn.empty());
}

TEST(Outlines, TemplateShowsTheVehicleOnceAtTheStart) {
  const Vehicle semi = tractor_semi();
  Drawing d(semi, template_path(15, semi.VEHLEN));
  d.run.compute();
  ASSERT_TRUE(d.run.job().DONE);
  d.run.job().PVON = true;
  d.run.job().PVINT = 1;
  OUTLINES(*d.run.engine);
  EXPECT_EQ(d.out->of(Drawn::PieceEnd).size(), 2u);
}

TEST(PointPaths, TemplateGivesSixSeparateCurvesPerPoint) {
  const Vehicle semi = tractor_semi();
  Drawing d(semi, template_path(15, semi.VEHLEN), OutputKind::Oska);
  d.run.compute();
  ASSERT_TRUE(d.run.job().DONE);
  ASSERT_TRUE(PTPATH(*d.out, d.run.engine->work_file, 1, 1, d.run.job().swept.records));
  std::vector<Drawn> firsts;
  for (const Drawn& p : d.out->of(Drawn::Piece)) {
    EXPECT_EQ(p.text, "vs");
    if (p.starts) firsts.push_back(p);
  }
  ASSERT_EQ(firsts.size(), 6u);
  // Every turn starts again from the straight-ahead vehicle at the path
  // origin, whose start state is written for the first turn only.
  EXPECT_TRUE(near(firsts[0].a, -1.25, 1.5, 1e-3));
  for (const Drawn& f : firsts) EXPECT_LT(std::hypot(f.a.x + 1.25, f.a.y - 1.5), 1.5);
  EXPECT_EQ(d.out->of(Drawn::PieceEnd).size(), 6u);
}

TEST(PointPaths, CodesChooseThePointsAndEachCurveIsReported) {
  Drawing d(rigid_truck(), make_path({{15, 90, 10}}));
  d.run.compute();
  JobState& job = d.run.job();
  job.PTCODE[0] = "B";   // both front corners
  job.PTCODE[1] = "n";   // no rear corners
  job.PTCODE[2] = "right";
  PLTPTS(*d.run.engine);
  const int records = job.swept.records;
  EXPECT_EQ(d.out->of(Drawn::Piece).size(), 3u * static_cast<std::size_t>(records - 1));
  const auto records_read = d.run.records();
  std::vector<Drawn> firsts;
  for (const Drawn& p : d.out->of(Drawn::Piece))
    if (p.starts) firsts.push_back(p);
  ASSERT_EQ(firsts.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t point = i < 2 ? i : 5;  // points 1, 2 and 6
    EXPECT_TRUE(near(firsts[i].a, records_read[0].x[point][0], records_read[0].y[point][0])) << i;
  }
  const std::string& screen = d.run.console.screen();
  const std::string want = "\n" + engine::curve_finished_record("AL", 1).substr(1) + "\n" +
                           engine::curve_finished_record("AR", 1).substr(1) + "\n" +
                           engine::curve_finished_record("CR", 1).substr(1);
  EXPECT_NE(screen.find(want), std::string::npos) << screen;
  EXPECT_EQ(engine::curve_finished_record("CR", 11), " CURVE FOR POINT CR ON VEHICLE UNIT  11 FINISHED");
  EXPECT_EQ(job.NERR, 0);
}

TEST(Outlines, WorkFileShorterThanTheResultIsReportedOnce) {
  Drawing d(rigid_truck(), make_path({{15, 90, 10}}));
  d.run.compute();
  JobState& job = d.run.job();
  job.swept.records += 3;
  job.PVON = true;
  job.PVINT = 1;
  OUTLINES(*d.run.engine);
  EXPECT_EQ(job.NERR, 1);
  EXPECT_NE(d.run.console.screen().find(std::string(engine::kWorkFileReadFailed).substr(1)), std::string::npos);
}

TEST(PointPaths, WorkFileShorterThanTheResultIsReportedOnce) {
  Drawing d(rigid_truck(), make_path({{15, 90, 10}}));
  d.run.compute();
  JobState& job = d.run.job();
  job.swept.records += 3;
  job.PTCODE[0] = "B";
  job.PTCODE[2] = "B";
  PLTPTS(*d.run.engine);
  EXPECT_EQ(job.NERR, 1);
  EXPECT_NE(d.run.console.screen().find(std::string(engine::kWorkFileReadFailed).substr(1)), std::string::npos);
  EXPECT_EQ(d.run.console.screen().find("FINISHED"), std::string::npos);
}

}  // namespace

// What the swept-path computation leaves: the work-file records of each
// step, the drawing extents, the result table and the lines of its stops
// and refusals.

#include "engine/commands/steering_commands.hpp"
#include "engine/tests/swept_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace swept_test;
using testing_support::count_of;

namespace {

// Front-axle centre of unit 1 in the path frame: the front corners' midpoint
// moved back by FO along the unit's axis (taken from the rear corners).
std::pair<double, double> front_axle(const WorkRecord& r, float fo) {
  const auto [fx, fy] = mid(r, 1, 1);
  const auto [rx, ry] = mid(r, 3, 1);
  const double len = std::hypot(fx - rx, fy - ry);
  return {fx - fo * (fx - rx) / len, fy - fo * (fy - ry) / len};
}

}  // namespace

TEST(SweptPath, StepsAndRecordsOfEachKindOfSegment) {
  struct Case {
    const char* what;
    std::vector<Segment> segments;
    std::size_t records;
    double length;
  };
  const double q = kPi / 2;
  const Case cases[] = {
      {"arc of 10.4 m in 10 steps", {{10.4f / static_cast<float>(q), 90, 0}}, 11, 10.4},
      {"arc of 10.6 m in 11 steps", {{10.6f / static_cast<float>(q), 90, 0}}, 12, 10.6},
      {"no arc: the tangent stepped from the start", {{15, 0, 10}}, 11, 10},
      {"no tangent: the next segment starts at the arc end", {{15, 90, 0}, {-15, 90, 0}}, 1 + 24 + 24, 30 * q},
      {"start state written once for two segments", {{15, 90, 5}, {-20, 45, 3}}, 1 + 24 + 5 + 16 + 3,
       15 * q + 5 + 20 * q / 2 + 3},
  };
  for (const Case& c : cases) {
    SweptRun run(rigid_truck(), make_path(c.segments));
    run.compute();
    EXPECT_TRUE(run.job().DONE) << c.what;
    const auto recs = run.records();
    ASSERT_EQ(recs.size(), c.records) << c.what;
    EXPECT_EQ(run.job().swept.records, static_cast<int>(c.records)) << c.what;
    EXPECT_EQ(recs.front().distance, 0.0f) << c.what;
    for (std::size_t i = 1; i < recs.size(); ++i) ASSERT_GT(recs[i].distance, recs[i - 1].distance) << c.what << " " << i;
    EXPECT_NEAR(recs.back().distance, c.length, 1e-3 * c.length) << c.what;
  }
}

TEST(SweptPath, LastArcStepLandsOnTheArcEndWhateverTheInterval) {
  // 90.05 degrees in steps of 0.5: an accepted INTERVAL that leaves 0.05 degrees over.
  const float e = 90.05f;
  SweptRun run(rigid_truck(), make_path({{15, e, 4, 0.5f, 1.0f}}));
  run.compute();
  const auto recs = run.records();
  ASSERT_EQ(recs.size(), 1u + 180u + 4u);
  const double E = e / kDeg, arc = 15 * E;
  EXPECT_NEAR(recs[180].distance, arc, 1e-3);
  for (std::size_t i = 181; i < recs.size(); ++i) {
    EXPECT_NEAR(recs[i].distance, arc + static_cast<double>(i - 180), 1e-3);
    // With DKP = DT = 0 the front axle runs on the steering path: on the exit tangent now.
    const auto [x, y] = front_axle(recs[i], 1.5f);
    const double t = static_cast<double>(i - 180);
    EXPECT_NEAR(x, 15 - 15 * std::cos(E) + t * std::sin(E), 2e-3) << i;
    EXPECT_NEAR(y, 15 * std::sin(E) + t * std::cos(E), 2e-3) << i;
  }
}

TEST(SweptPath, TemplateTurnsEachStartAgainAtTheOrigin) {
  SweptRun run(rigid_truck(), SteeringPath{});
  SteeringPath& path = run.job().path;
  ASSERT_TRUE(set_up_template(path, 15.0f, 0.6f, true, run.job().vehicle.VEHLEN).errors.empty());
  run.compute(true);
  ASSERT_TRUE(run.job().DONE);
  const auto recs = run.records();
  int restarts = 0;
  for (std::size_t i = 1; i < recs.size(); ++i)
    if (recs[i].distance <= recs[i - 1].distance) {
      ++restarts;
      EXPECT_GT(recs[i].distance, 0.0f) << "a later turn's start state is not written";
      EXPECT_LT(recs[i].distance, 1.5f);
    }
  EXPECT_EQ(restarts, 5);
  EXPECT_EQ(count_of(run.listing.captured(), "I,FTP,L ="), 0u);
  EXPECT_EQ(count_of(run.console.screen(), "BEING PROCESSED"), 6u);
}

TEST(SweptPath, ExtentsHoldTheStartBoxAndTheFrontCorners) {
  SweptRun run(rigid_truck(), make_path({{15, 0, 10}}));
  run.compute();
  const PathExtents& e = run.job().swept.extents;
  EXPECT_NEAR(e.xmin, -1.25, 1e-4);
  EXPECT_NEAR(e.xmax, 1.25, 1e-4);
  EXPECT_NEAR(e.ymin, -run.job().vehicle.VEHLEN, 1e-4);
  EXPECT_NEAR(e.ymax, 10 + 1.5, 1e-4);
}

TEST(SweptPath, RefusalsCountAndLeaveDoneAndTheWorkFileAlone) {
  struct Case {
    const char* what;
    bool path_ok, vehicle_ok;
    std::string message;
  };
  const Case cases[] = {
      {"no path", false, true, " ERROR: NO STEERING PATH SPECIFIED"},
      {"no path nor vehicle", false, false, " ERROR: NO STEERING PATH SPECIFIED"},
      {"no vehicle", true, false, " ERROR: NO VEHICLE SPECIFIED"},
  };
  for (const Case& c : cases) {
    SweptRun run(rigid_truck(), make_path({{15, 90, 0}}));
    run.compute();
    const std::size_t before = run.records().size();
    run.job().path.PATHOK = c.path_ok;
    run.job().vehicle.VEHOK = c.vehicle_ok;
    run.compute(true);
    EXPECT_EQ(run.job().NERR, 1) << c.what;
    EXPECT_TRUE(run.job().DONE) << c.what;
    EXPECT_EQ(run.records().size(), before) << c.what;
    EXPECT_NE(run.listing.captured().find(c.message.substr(1)), std::string::npos) << c.what;
    EXPECT_NE(run.console.screen().find(c.message.substr(1)), std::string::npos) << c.what;
  }
}

// The steps of a computation at its intervals are bounded: a path or
// template of as many steps as the bound is computed, one of a step more is
// refused and counted before the work file is touched, its earlier records
// left for the drawing.
TEST(SweptPath, AComputationOfMoreStepsThanTheBoundIsRefusedBeforeItStarts) {
  const double q = kPi / 2;
  const struct {
    const char* what;
    std::vector<Segment> segments;  // none: a template of radius 15
    int steps;                      // 0: those the template's records show
  } cases[] = {
      {"arc of 10.6 m", {{10.6f / static_cast<float>(q), 90, 0}}, 11},
      {"tangent only", {{15, 0, 10}}, 10},
      {"two segments", {{15, 90, 5}, {-20, 45, 3}}, 24 + 5 + 16 + 3},
      {"intervals of 0.5 degrees and 1 m", {{15, 90.05f, 4, 0.5f, 1.0f}}, 180 + 4},
      {"template", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool is_template = c.segments.empty();
    SweptRun run(rigid_truck(), make_path(is_template ? std::vector<Segment>{{15, 90, 0}} : c.segments));
    int steps = c.steps;
    if (is_template) {
      ASSERT_TRUE(set_up_template(run.job().path, 15.0f, 0.6f, true, run.job().vehicle.VEHLEN).errors.empty());
      run.compute();
      steps = static_cast<int>(run.records().size()) - 1;
    }
    run.options.most_steps = steps;
    run.job().DONE = false;
    run.compute();
    ASSERT_TRUE(run.job().DONE);
    const auto records = run.records();
    ASSERT_EQ(records.size(), static_cast<std::size_t>(steps) + 1);
    EXPECT_EQ(run.job().NERR, 0);

    run.options.most_steps = steps - 1;
    run.compute(true);
    EXPECT_EQ(run.job().NERR, 1);
    EXPECT_TRUE(run.job().DONE);
    EXPECT_EQ(run.records().size(), records.size());
    const std::string message = std::string(is_template ? "ERROR: TEMPLATE OF " : "ERROR: PATH OF ") +
                                std::to_string(steps) + " STEPS > " + std::to_string(steps - 1);
    // The refusal says how to bring the job under the bound.
    const std::string under = is_template ? " A TEMPLATE OF RADIUS " : std::string(kUnderTheBound);
    EXPECT_NE(run.listing.captured().find(message + "\n" + under.substr(1)), std::string::npos)
        << run.listing.captured();
    EXPECT_NE(run.console.screen().find("\n" + message + "\n" + under.substr(1)), std::string::npos)
        << run.console.screen();
  }
}

// A length, step or place that is no finite number is endless: a radius near
// single precision's largest over 90 degrees (its arc length overflows, and
// with it the default step; an INTERVAL gives it a step, but not a length), a
// tangent of 40 digits, and the segment after it, which starts nowhere.
TEST(SweptPath, ANonFiniteLengthOrPlaceIsAComputationWithoutEnd) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* what;
    std::vector<Segment> segments;
  } cases[] = {
      {"radius 3e38 over 90 degrees", {{3.0e38f, 90, 10}}},
      {"radius 3e38 over 90 degrees in steps of 4 degrees", {{3.0e38f, 90, 10, 4, 4}}},
      {"infinite tangent", {{15, 90, inf}}},
      {"segment after an infinite tangent", {{15, 90, inf}, {15, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SweptRun run(rigid_truck(), make_path(c.segments));
    EXPECT_FALSE(computation_steps(run.job().path) <= kMostSteps);
    run.compute(true);
    EXPECT_EQ(run.job().NERR, 1);
    EXPECT_NE(run.listing.captured().find("ERROR: PATH OF MORE THAN 1000000000000 STEPS > 50000\n"),
              std::string::npos)
        << run.listing.captured();
  }
}

// The refusal of a template names the largest whole radius whose template is
// under the bound: that one has at most the bound's steps, a metre more has
// more.
TEST(SweptPath, ARefusedTemplateNamesTheLargestRadiusThatRuns) {
  for (const int most : {500, 50000}) {
    SCOPED_TRACE(most);
    SweptRun run(rigid_truck(), make_path({{15, 90, 0}}));
    ASSERT_TRUE(set_up_template(run.job().path, 100000.0f, 0.6f, true, run.job().vehicle.VEHLEN).errors.empty());
    const int radius = largest_template_radius(run.job().path, most);
    ASSERT_GT(radius, 1);
    for (const int r : {radius, radius + 1}) {
      SteeringPath p = run.job().path;
      ASSERT_TRUE(set_up_template(p, static_cast<float>(r), 0.6f, true, run.job().vehicle.VEHLEN).errors.empty());
      EXPECT_EQ(computation_steps(p) <= most, r == radius) << r;
    }
    EXPECT_EQ(under_the_bound_record(run.job().path, most),
              " A TEMPLATE OF RADIUS " + std::to_string(radius) + " OR LESS IS UNDER IT");
  }
}

// No later computation of the run would fare better than one whose results
// cannot be written whole: the run is abandoned, naming the work file and
// the reason, and nothing is drawn.
TEST(SweptPath, AWorkFileThatCannotBeWrittenAbandonsTheRun) {
  struct Case {
    const char* what;
    bool reopen_read_only;  // else the work file stays closed
  };
  const Case cases[] = {{"read only", true}, {"closed", false}};
  for (const Case& c : cases) {
    SweptRun run(rigid_truck(), make_path({{15, 90, 0}}));
    run.engine->work_file_name = "work/KURVO.WRK";
    platform::RecordFile& work = run.engine->work_file;
    ASSERT_TRUE(work.close());
    if (c.reopen_read_only) {
      ASSERT_TRUE(work.open(run.dir.file("KURVO.WRK"), platform::Form::Binary, platform::Intent::Read));
    }
    int status = 0;
    try {
      run.compute();
    } catch (const RunEnded& ended) {
      status = ended.status;
    }
    EXPECT_EQ(status, -1) << c.what;
    const std::string message = "UNABLE TO WRITE WORK FILE work/KURVO.WRK: Bad file descriptor";
    EXPECT_NE(run.console.screen().find("\n" + message + "\nRUN ABANDONED\n"), std::string::npos)
        << c.what << run.console.screen();
    EXPECT_EQ(run.listing.captured(), message + "\nRUN ABANDONED\n") << c.what;
    EXPECT_EQ(run.console.screen().find("VEHICLE PROCESSED"), std::string::npos) << c.what;
  }
}

TEST(SweptPath, IterationLimitStopsAtTheFirstTurn) {
  // One outer iteration is never enough once the steering starts to turn.
  struct Case {
    const char* what;
    std::vector<Segment> segments;
    bool done;
    int errors;
    std::size_t records;
  };
  const Case cases[] = {
      {"in the first step", {{15, 90, 0}}, false, 1, 1},
      {"after a straight first segment", {{15, 0, 5}, {15, 90, 0}}, true, 0, 6},
  };
  for (const Case& c : cases) {
    SweptRun run(rigid_truck(), make_path(c.segments));
    run.job().tol.TOL4 = 1;
    run.compute(true);
    EXPECT_EQ(run.job().DONE, c.done) << c.what;
    EXPECT_EQ(run.job().NERR, c.errors) << c.what;
    EXPECT_EQ(run.records().size(), c.records) << c.what;
    const std::string& screen = run.console.screen();
    EXPECT_NE(screen.find("ITERATION LIMIT EXCEEDED; PROCESSING TERMINATED    1     2 "), std::string::npos) << c.what;
    EXPECT_NE(run.listing.captured().find("ITERATION LIMIT EXCEEDED"), std::string::npos) << c.what;
    EXPECT_EQ(screen.find("VEHICLE PROCESSED"), std::string::npos) << c.what;
    EXPECT_EQ(screen.find("DID NOT GET PAST START POINT") != std::string::npos, !c.done) << c.what;
    EXPECT_NE(screen.find("MAXIMUM STEERING ANGLES FOR PRIME MOVER:"), std::string::npos) << c.what;
  }
}

TEST(SweptPath, WithoutPrintOnlyDiagnosticsReachTheListing) {
  SweptRun run(tractor_semi(), make_path({{15, 0, 3}, {-15, 90, 2}}));
  run.compute(false);
  const std::string& listing = run.listing.captured();
  EXPECT_EQ(count_of(listing, "I,FTP,L ="), 2u);
  EXPECT_TRUE(rows_of(listing).empty());
  EXPECT_EQ(listing.find("MAXIMUM STEERING"), std::string::npos);
  const std::string& screen = run.console.screen();
  EXPECT_NE(screen.find("STEERING PATH SEGMENT NO. 1 BEING PROCESSED"), std::string::npos);
  EXPECT_NE(screen.find("STEERING PATH SEGMENT NO. 2 BEING PROCESSED"), std::string::npos);
  EXPECT_EQ(count_of(screen, "MAXIMUM STEERING ANGLES FOR PRIME MOVER:"), 2u);
  // A straight segment steers nothing.
  EXPECT_NE(screen.find(" 0.00DEG OUTSIDE,   0.00DEG INSIDE, AT POSITION   0.0DEG AROUND STEERING PATH"),
            std::string::npos);
  EXPECT_NE(screen.find("VEHICLE PROCESSED"), std::string::npos);
}

TEST(SweptPath, TableSwitchesFromDegreesToMetresOnTheExitTangent) {
  SweptRun run(rigid_truck(), make_path({{15, 90, 3}}));
  run.compute(true);
  const auto rows = rows_of(run.listing.captured());
  ASSERT_EQ(rows.size(), 1u + 24u + 3u);
  EXPECT_EQ(rows[0].position, 0.0);
  EXPECT_EQ(rows[24].position, 90.0);
  EXPECT_EQ(rows[25].position, 1.0);
  EXPECT_EQ(rows[27].position, 3.0);
  // The rear tyres start behind the start line; the front corner ends out on the tangent.
  EXPECT_LT(rows[0].pairs.at(1).second, 0.0);
  EXPECT_GT(rows[27].pairs.at(0).second, 15 * kPi / 2 + 3);
}

TEST(SweptPath, ElevenUnitsMakeTwoLineRowsAndRepeatTheHeadingOnEveryPage) {
  std::vector<VehicleUnit> units{single_axle(1.5f, 1.25f, 1.25f, 5.0f, 4.0f, 4.0f)};
  for (int j = 2; j <= 11; ++j) units.push_back(single_axle(0.5f, 1.25f, 1.25f, 5.0f, j < 11 ? 4.5f : 0.0f, 4.0f));
  SweptRun run(make_vehicle(units), make_path({{40, 90, 30}}));
  run.compute(true);
  ASSERT_TRUE(run.job().DONE);
  const auto lines = lines_of(run.listing.captured());
  const std::string heading2 = std::string(28, ' ') + "  OFF-8 DIST-8  OFF-9 DIST-9  OFF10 DIST10  OFF11 DIST11";
  int pages = 0;
  std::size_t rows = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (is_row(lines[i])) {
      ++rows;
      ASSERT_LT(i + 1, lines.size());
      EXPECT_EQ(lines[i + 1].size(), 28u + 4u * 14u) << "second line of row " << rows;
      EXPECT_EQ(lines[i + 1].substr(0, 28), std::string(28, ' '));
    }
    if (lines[i].find("PROGRAM:") != std::string::npos) {
      ++pages;
      std::size_t k = i + 1;
      while (k < lines.size() && lines[k].find_first_not_of(" \f") == std::string::npos) ++k;
      ASSERT_LT(k + 1, lines.size());
      EXPECT_EQ(lines[k].substr(0, 28), "AE/TD  STEER-AE OFF-A DIST-A") << "page " << pages;
      EXPECT_EQ(lines[k + 1], heading2) << "page " << pages;
    }
  }
  EXPECT_EQ(rows, 1u + 63u + 30u);
  EXPECT_GE(pages, 3);
}

TEST(SweptPath, ColumnHeadingHeadsEveryPageOfTheTable) {
  // A trailer whose zero-slip search runs away: its warning line, written
  // between two rows, is the one that begins a new page when the table
  // reaches the foot of a page there.
  VehicleUnit tractor = single_axle(1, 1.25f, 1.25f, 5, 3.5f, 4);
  VehicleUnit trailer = single_axle(1, 1.25f, 1.25f, 11, 0, 10);
  trailer.DA[0] = 1.3f;
  for (VehicleUnit* u : {&tractor, &trailer}) {
    u->TS = {60, 60, 60, 60};
    u->AL = {9, 9, 9, 9};
  }
  const Vehicle v = make_vehicle({tractor, trailer});
  int warned_at_page_top = 0;
  // Every line count the listing may stand at when the table begins.
  for (int used = 0; used <= 60; ++used) {
    SweptRun run(v, make_path({{15, 60, 0}}, 1, 0.1f));
    run.job().tol.TOL6 = 10.66f;
    run.listing.LINCNT = used;
    run.compute(true);
    ASSERT_NE(run.console.screen().find("RAN AWAY IN SEGMENT  1"), std::string::npos) << used;
    const auto lines = lines_of(run.listing.captured());
    bool headed = true;
    for (const std::string& line : lines) {
      if (line.find("PROGRAM:") != std::string::npos) headed = false;
      if (line.find("RAN AWAY") != std::string::npos && !headed) ++warned_at_page_top;
      if (line.starts_with("AE/TD")) headed = true;
      EXPECT_TRUE(headed || !is_row(line)) << "line count " << used << ": row without heading: " << line;
    }
  }
  EXPECT_GT(warned_at_page_top, 0);
}

TEST(SweptPath, ThePointOfWidestOfftrackFollowsTheZeroSlipPointWithoutJumps) {
  // A unit heading +y from the origin with its axle 6 m back: points 5 and
  // 6 lie at the zero-slip point while it is within 1 m of the axle, and
  // fall back toward the axle the further off it lies beyond, so that they
  // move on smoothly where it leaves that reach and where it passes through
  // infinity from one side of the unit to the other.
  const Vehicle v = rigid_truck();
  UnitMechanics m;
  (void)UNITSET(m, v, 0.6f, 1, segment_frame(0, 0, 15, 0), true);
  ASSERT_EQ(m.constants[0].Lg, 6.0f);
  const auto behind = [&](float D) {
    m.unit[0].D = D;
    WorkRecord r;
    output_points(m, v, SegmentPlacement{}, 1, r);
    EXPECT_EQ(r.y[4][0], r.y[5][0]);
    return -double(r.y[4][0]);
  };
  EXPECT_NEAR(behind(6.4f), 6.4, 1e-6);
  EXPECT_NEAR(behind(5.0f), 5.0, 1e-6);
  for (const float edge : {5.0f, 7.0f}) EXPECT_NEAR(behind(std::nextafter(edge, 0.0f)), edge, 1e-5) << edge;
  for (const float edge : {5.0f, 7.0f}) EXPECT_NEAR(behind(std::nextafter(edge, 100.0f)), edge, 1e-5) << edge;
  EXPECT_NEAR(behind(1.0e30f), 6.0, 1e-6);
  EXPECT_NEAR(behind(-1.0e30f), 6.0, 1e-6);
}

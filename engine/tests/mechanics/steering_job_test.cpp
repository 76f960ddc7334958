// Steering paths, templates and plot commands in whole jobs run through the
// command loop, in file mode and at the keyboard.

#include "engine/commands/steering_commands.hpp"
#include "engine/tests/engine_support.hpp"
#include "engine/tests/recording_services.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine_test::Calls;
using testing_support::count_of;
using engine_test::lines_of;
using engine_test::prepare;
using engine_test::RecordingServices;
using engine_test::run_kurvo;
using engine_test::shown;
using engine_test::TempDir;

// Pairs a run's outcome with the service calls it made. The recording services are local to each
// runner, so their calls are copied here before the services go out of scope.
struct SteeringRun {
  engine_test::Ran ran;
  Calls calls;
  // The listing's error lines, in order.
  std::vector<std::string> errors() const {
    // `rfind` from position 0 is a prefix test. Only lines that begin with "ERROR:" in the first
    // column are kept, in listing order, so text that merely mentions an error is not counted.
    std::vector<std::string> found;
    for (const auto& line : lines_of(ran.listing))
      if (line.rfind("ERROR:", 0) == 0) found.push_back(line);
    return found;
  }
};

// Runs the commands as a job file in a fresh directory: `-I` names the file, `-O` the listing, and
// no keyboard input is given.
SteeringRun run_file(const std::string& commands) {
  TempDir dir;
  prepare(dir);
  dir.write("job.dat", commands);
  RecordingServices services;
  // The calls are left empty when the run is built and filled on the next line, once `run_kurvo`
  // has returned and the services hold everything recorded.
  SteeringRun job{run_kurvo(dir, {"-Ijob.dat", "-Ol.out"}, {}, &services), {}};
  job.calls = services.calls;
  return job;
}

// Runs the same way but with `-K`: the typed text is fed as keyboard input and there is no job
// file.
SteeringRun run_typed(const std::string& typed) {
  TempDir dir;
  prepare(dir);
  RecordingServices services;
  SteeringRun job{run_kurvo(dir, {"-K", "-Ol.out"}, typed, &services), {}};
  job.calls = services.calls;
  return job;
}

// At the keyboard the completion message goes to the screen only, once for the whole two-segment
// path, and never to the listing.
TEST(SteeringJob, TypedPathCompletesOnceAndEndsCleanly) {
  const SteeringRun j = run_typed("SP 2 R 0.6\nSS 20 90 10\nSS -20 90 10\n$END\n");
  EXPECT_EQ(j.ran.result.exit_code, 0);
  EXPECT_EQ(count_of(j.ran.screen, shown(engine::kPathDefinitionComplete)), 1);
  EXPECT_EQ(count_of(j.ran.listing, shown(engine::kPathDefinitionComplete)), 0);
}

// In file mode a refused segment (radius 0.5) is not replaced. The path still expects its second
// segment, so the next SS is refused as out of order. Two ERROR lines give exit code 2.
TEST(SteeringJob, FileModeBadMiddleSegmentPutsTheNextOutOfOrder) {
  const SteeringRun j = run_file("SP 3 R 0.6\nSS 20 90 10\nSS 0.5 90 10\nSS -20 90 10\n$END\n");
  EXPECT_EQ(j.errors(), (std::vector<std::string>{shown(engine::kInvalidRadius),
                                                  shown(engine::kCommandOutOfOrder)}));
  EXPECT_EQ(j.ran.result.exit_code, 2);
}

// At the keyboard the refused segment is retyped as "SS 5 90 10". The three-segment path completes
// with a single error and exit code 1.
TEST(SteeringJob, TypedBadMiddleSegmentMayBeTypedAgain) {
  const SteeringRun j = run_typed("SP 3 R 0.6\nSS 20 90 10\nSS 0.5 90 10\nSS 5 90 10\nSS -20 90 10\n$END\n");
  EXPECT_EQ(j.errors(), std::vector<std::string>{shown(engine::kInvalidRadius)});
  EXPECT_EQ(count_of(j.ran.screen, shown(engine::kPathDefinitionComplete)), 1);
  EXPECT_EQ(j.ran.result.exit_code, 1);
}

// The 45-degree arc cannot be split into steps of 2 degrees, so that INTERVAL is refused. The
// 90-degree arc with step 1 passes, and a tangent step of 2 is accepted over a tangent of 7.3.
TEST(SteeringJob, IntervalIsJudgedAgainstTheSegmentBeforeIt) {
  const SteeringRun refused = run_file("SP 2 R 0.6\nSS 20 45 10\nINTERVAL 2 0.5\n$END\n");
  EXPECT_EQ(refused.errors(), std::vector<std::string>{shown(engine::kAngleNotMultiple)});
  EXPECT_EQ(refused.ran.result.exit_code, 1);

  const SteeringRun last = run_file("SP 1 R 0.6\nSS 20 90 7.3\nINTERVAL 1 2\n$END\n");
  EXPECT_TRUE(last.errors().empty());
  EXPECT_EQ(last.ran.result.exit_code, 0);

  // A record that starts with a blank repeats SS; INTERVAL then follows it.
  const SteeringRun repeated = run_file("SP 2 R 0.6\nSS 20 90 10\n  -20 90 7.3\nINTERVAL 1 2\n$END\n");
  EXPECT_TRUE(repeated.errors().empty());
}

// When the only segment is refused at the keyboard, no segment exists for INTERVAL to follow.
// INTERVAL is then out of order, giving two errors.
TEST(SteeringJob, TypedIntervalAfterARefusedFirstSegmentIsOutOfOrder) {
  const SteeringRun j = run_typed("SP 2 R 0.6\nSS 0.5 90 10\nINTERVAL 1 1\n$END\n");
  EXPECT_EQ(j.errors(), (std::vector<std::string>{shown(engine::kInvalidRadius),
                                                  shown(engine::kCommandOutOfOrder)}));
  EXPECT_EQ(j.ran.result.exit_code, 2);
}

// Without PF the plot command is refused before any service is called. A refused TP still leaves
// the plot file that PF opened, and it is closed at the end.
TEST(SteeringJob, PlotCommandsNeedAPlotFileAndTemplatesAFriction) {
  const SteeringRun closed = run_file("SP 1 R 0.6\nSS 20 90 10\nPLOT/SWEPT/PATH\n$END\n");
  EXPECT_EQ(closed.errors(), std::vector<std::string>{shown(engine::kPlotFileNotOpened)});
  EXPECT_EQ(closed.ran.result.exit_code, 1);
  EXPECT_TRUE(closed.calls.empty());

  const SteeringRun friction = run_file("PF TEST\nTP 15 0.01\n$END\n");
  EXPECT_EQ(friction.errors(), std::vector<std::string>{shown(engine::kFrictionNotPositive)});
  EXPECT_EQ(friction.ran.result.exit_code, 1);
  EXPECT_EQ(friction.calls, (Calls{"POPEN TEST", "PCLOSE"}));
}

// The path is computed once, untabulated, by the first plot command. PSP and PLOT/SWEPT/PATH then
// each draw the same sequence, and the plot file is closed last.
TEST(SteeringJob, PlotOfAPathComputesItThenDrawsInOrder) {
  const SteeringRun j = run_file("PF TEST\nSP 1 R 0.6\nSS 20 90 10\nPSP\nPLOT/SWEPT/PATH\n$END\n");
  const Calls drawing = {"AUTOSHEET 0", "DEFPENS", "PSTART",  "DRAWPATH", "OUTLINES",
                         "PCOLOR 25 3 1", "PLABEL", "PTCODES", "PLTPTS",   "PENDA"};
  Calls expected = {"POPEN TEST", "SWPATH untabulated"};
  expected.insert(expected.end(), drawing.begin(), drawing.end());
  expected.insert(expected.end(), drawing.begin(), drawing.end());
  expected.push_back("PCLOSE");
  EXPECT_EQ(j.calls, expected);
  EXPECT_EQ(j.ran.result.exit_code, 0);
}

// The tab-led record continues PLOT/POINTS. Its codes join the first record's into one PLTPTS call
// of six codes, three for each of the two units, followed by two further calls. No separate
// PTCODES call is made.
TEST(SteeringJob, PlotPointsTakesThreeCodesPerUnitOverContinuationRecords) {
  const SteeringRun j = run_file(
      "VEHICLE/IDENT TRACTOR AND SEMI-TRAILER\n"
      "VEHICLE/TYPE 2 0.5 1.2\n"
      "VEHICLE/UNIT 0.9 1.3 1.25 5.75 3.9 3.85 1.3 0 0 53900 53900 0 0 7700 7700 0 0\n"
      "VEHICLE/UNIT 0.9 1.3 1.25 12.0 0 10.75 1.3 0 0 53900 53900 0 0 7700 7700 0 0\n"
      "PF TEST\nSP 1 R 0.6\nSS 20 90 10\n"
      "PLOT/POINTS l R both\n"
      "\tN x B\n$END\n");
  EXPECT_TRUE(j.errors().empty()) << j.ran.listing;
  ASSERT_GE(j.calls.size(), 3u);
  EXPECT_EQ(j.calls[j.calls.size() - 3], "PLTPTS l R both N x B");
  EXPECT_EQ(std::count(j.calls.begin(), j.calls.end(), "PTCODES"), 0);
}

}  // namespace

// PRINT in whole jobs run through the command loop with the engine's own
// services: the computation, its table and its refusals.

#include "engine/engine_services.hpp"
#include "engine/mechanics/result_listing.hpp"
#include "engine/tests/engine_support.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine_test::prepare;
using engine_test::run_kurvo;
using engine_test::TempDir;

// A rigid truck defined in place: wheelbase 6 m, one rear axle.
constexpr const char* kTruck =
    "VEHICLE/IDENT TEST TRUCK\n"
    "VEHICLE/TYPE 1 0 0\n"
    "VEHICLE/UNIT 1.5 1.25 1.25 9 0 6 0 0 0 63000 0 0 0 9000 0 0 0\n";
// One right-hand segment of radius 15 turning 90 degrees with a 5 m exit tangent.
constexpr const char* kPath = "STEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 5\n";

// Unlike the recording runs, this uses the engine's own services, so PRINT really computes and
// tabulates.
engine_test::Ran run_job(const std::string& commands) {
  TempDir dir;
  prepare(dir);
  dir.write("job.dat", commands);
  engine::EngineServices services;
  return run_kurvo(dir, {"-Ijob.dat", "-Ol.out"}, {}, &services);
}

}  // namespace

// Each case lacks one precondition of PRINT. The refusal counts as one error (exit code 1) and no
// table heading is written.
TEST(SweptJob, PrintRefusalsAreCountedErrors) {
  struct Case {
    const char* what;
    std::string job;
    std::string_view message;
  };
  const Case cases[] = {
      {"before any steering path", std::string(kTruck) + "PRINT\n$END\n", engine::kNoSteeringPath},
      {"without a vehicle", std::string(kPath) + "PRINT\n$END\n", engine::kNoVehicle},
  };
  for (const Case& c : cases) {
    const auto ran = run_job(c.job);
    EXPECT_EQ(ran.result.exit_code, 1) << c.what;
    // The message's first character is dropped. The rest must end a line in both the listing and
    // on the screen.
    EXPECT_NE(ran.listing.find(std::string(c.message.substr(1)) + "\n"), std::string::npos) << c.what;
    EXPECT_NE(ran.screen.find(std::string(c.message.substr(1)) + "\n"), std::string::npos) << c.what;
    EXPECT_EQ(ran.listing.find("AE/TD"), std::string::npos) << c.what;
  }
}

TEST(SweptJob, PrintTabulatesTheTurnOnce) {
  const auto ran = run_job(std::string(kTruck) + kPath + "PRINT\nPRINT\n$END\n");
  EXPECT_EQ(ran.result.exit_code, 0);
  EXPECT_NE(ran.listing.find("VEHICLE ON STEERING PATH SEGMENT NUMBER  1:"), std::string::npos);
  EXPECT_NE(ran.listing.find("RADIUS =    15.00    ANGLE OF TURN =  90.0    EXIT TANGENT =    5.00"),
            std::string::npos);
  // Rows positioned at 90.0 degrees and at 5.0 m show the table reaches both the arc's end and the
  // tangent's end.
  EXPECT_NE(ran.listing.find("\n 90.0 "), std::string::npos);
  EXPECT_NE(ran.listing.find("\n  5.0 "), std::string::npos);
  EXPECT_NE(ran.listing.find("MAXIMUM STEERING ANGLES FOR PRIME MOVER:"), std::string::npos);
  EXPECT_NE(ran.screen.find("VEHICLE PROCESSED"), std::string::npos);
  // The second PRINT finds the result computed already.
  EXPECT_NE(ran.listing.find("ALREADY PRCESSED"), std::string::npos);
}

// The template is computed only because a plot file is named. Exactly three warning lines are
// expected, one per turn of 120, 150 and 180 degrees.
TEST(SweptJob, ATemplateTurnSteeredPastASquareIsNamedByItsAngle) {
  // The SU round a template of radius 4: the turns of 120 degrees and more
  // steer a front wheel through 90 degrees.
  const auto ran = run_job("PLOT/FILE T.DXF\nSTANDARD/VEHICLE SU\nTEMPLATE 4 0.6\n$END\n");
  EXPECT_EQ(ran.result.exit_code, 0) << ran.screen;
  std::string warned;
  for (const std::string& line : engine_test::lines_of(ran.listing))
    if (line.starts_with("WARNING: STEERING ANGLE")) warned += line + "\n";
  EXPECT_EQ(warned,
            "WARNING: STEERING ANGLE >= 90 DEG IN THE 120 DEG TURN OF THE TEMPLATE; THE VEHICLE CANNOT TURN SO\n"
            "WARNING: STEERING ANGLE >= 90 DEG IN THE 150 DEG TURN OF THE TEMPLATE; THE VEHICLE CANNOT TURN SO\n"
            "WARNING: STEERING ANGLE >= 90 DEG IN THE 180 DEG TURN OF THE TEMPLATE; THE VEHICLE CANNOT TURN SO\n");
  // The warning reaches the screen as well as the listing.
  EXPECT_NE(ran.screen.find("IN THE 150 DEG TURN OF THE TEMPLATE"), std::string::npos);
}

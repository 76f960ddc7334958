#include "engine/vehicles/vehicle_library.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/tests/vehicle_run.hpp"
#include "engine/vehicles/vehicle_checks.hpp"

namespace engine {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using engine_test::VehicleRun;

// A rigid truck, then a prime mover and semi-trailer whose type and unit
// values run on over further records; comments and blank records between.
// The rigid truck's unit record carries an extra value, as the front end writes.
constexpr const char* kTwoVehicles =
    "* test library\n"
    "RIGID\n"
    "VEHICLE/IDENT RIGID TRUCK\n"
    "VEHICLE/TYPE 1 1.0 0.15\n"
    "VEHICLE/UNIT 1.2 1.2 1.15 8.0 0 6.1 0 0 0 63000 0 0 0 9000 0 0 0 99\n"
    "\n"
    "semi\r\n"
    "VEHICLE/IDENT TRACTOR AND SEMI-TRAILER\r\n"
    "vehicle/type  2\n"
    "* the king pin and tyre edge\n"
    "0.5 1.2\n"
    "VEHICLE/UNIT 0.9 1.3 1.25 5.75 3.9 3.85 1.3 0 0\n"
    "   53900 53900 0 0 7700 7700 0 0\n"
    "VEHICLE/UNIT 0.9 1.3 1.25 12.0 0 10.75 1.3 0 0 53900 53900 0 0 7700 7700 0 0\n"
    "END-OF-VEHICLES\n"
    "NOT READ\n";

std::string run_abandoned() { return std::string(kRunAbandoned.substr(1)); }

TEST(STDVEH, ListPrintsEveryVehicleAndClosesTheLibrary) {
  VehicleRun r(kTwoVehicles);
  EXPECT_TRUE(is_end_of_vehicles(STDVEH(r.run, LibraryMode::List)));
  EXPECT_THAT(r.listed(), Contains("VEHICLE NAME: RIGID               "));
  EXPECT_THAT(r.listed(), Contains("VEHICLE NAME: semi                "));
  EXPECT_EQ(r.listing.LINCNT, (6 + 1 + 4) + (6 + 2 + 4));
  EXPECT_EQ(r.run.job.NERR, 0);
  EXPECT_FALSE(r.run.vehicle_library.is_open());
  EXPECT_FALSE(r.run.job.vehicle.VEHOK);
}

TEST(STDVEH, ReadsValuesThatRunOnOverFurtherRecords) {
  VehicleRun r(kTwoVehicles);
  EXPECT_EQ(STDVEH(r.run, LibraryMode::Match, "SEMI"), "semi                ");
  const Vehicle& v = r.run.job.vehicle;
  EXPECT_EQ(v.NUNITS, 2);
  EXPECT_FLOAT_EQ(v.DKP, 0.5f);
  EXPECT_FLOAT_EQ(v.DT, 1.2f);
  EXPECT_EQ(v.VIDENT, "TRACTOR AND SEMI-TRAILER");
  EXPECT_FLOAT_EQ(v.unit[0].TS[1], 53900.0f);
  EXPECT_FLOAT_EQ(v.unit[0].AL[1], 7700.0f);
  EXPECT_EQ(v.unit[0].NTRAX(), 2);
  EXPECT_FLOAT_EQ(v.unit[1].LA, 10.75f);
  EXPECT_FLOAT_EQ(v.VEHLEN, 1.0f + 3.9f + 12.0f);
  // Only the matched vehicle is printed.
  EXPECT_THAT(r.listed(), Contains("VEHICLE NAME: semi                "));
  EXPECT_EQ(r.listing.LINCNT, 6 + 2 + 4);
  EXPECT_FALSE(r.run.vehicle_library.is_open());
}

TEST(STDVEH, MatchComparesTheFirstTwentyCharactersInUpperCase) {
  const std::string name20 = "ABCDEFGHIJKLMNOPQRST";
  VehicleRun r(name20 + "\nVEHICLE/IDENT LONG NAME\nVEHICLE/TYPE 1 0 0\n"
                        "VEHICLE/UNIT 1 1 1 5 0 3 0 0 0 9000 0 0 0 900 0 0 0\n");
  EXPECT_EQ(STDVEH(r.run, LibraryMode::Match, "abcdefghijklmnopqrstU"), name20);
  EXPECT_TRUE(is_end_of_vehicles(STDVEH(r.run, LibraryMode::Match, "ABCDEFGHIJKLMNOPQRS")));
}

TEST(STDVEH, NameReadsOneVehicleACallAndKeepsTheLibraryOpen) {
  VehicleRun r(kTwoVehicles);
  EXPECT_EQ(STDVEH(r.run, LibraryMode::Name), "RIGID               ");
  EXPECT_TRUE(r.run.vehicle_library.is_open());
  EXPECT_EQ(STDVEH(r.run, LibraryMode::Name), "semi                ");
  EXPECT_TRUE(is_end_of_vehicles(STDVEH(r.run, LibraryMode::Name)));
  (void)STDVEH(r.run, LibraryMode::Close);
  EXPECT_FALSE(r.run.vehicle_library.is_open());
  EXPECT_TRUE(r.listed().empty());
}

TEST(STDVEH, FindsTheLibraryWhateverTheCaseOfItsName) {
  VehicleRun r;
  r.dir.write("vehicles.std", kTwoVehicles);
  EXPECT_EQ(STDVEH(r.run, LibraryMode::Match, "RIGID"), "RIGID               ");
}

TEST(STDVEH, ReadsRecordsUpTo256Characters) {
  // The unit's last value stands in columns 250 to 253.
  std::string unit = "VEHICLE/UNIT 1 1 1 5 0 3 0 0 0 9000 0 0 0";
  unit += std::string(249 - unit.size(), ' ') + "900.";
  VehicleRun r("CAR\nVEHICLE/IDENT C\nVEHICLE/TYPE 1 0 0\n" + unit + "\n 0 0 0\n");
  EXPECT_EQ(STDVEH(r.run, LibraryMode::Match, "CAR"), "CAR                 ");
  EXPECT_FLOAT_EQ(r.run.job.vehicle.unit[0].AL[0], 900.0f);
}

// The message names the library and says why it cannot be read.
TEST(STDVEH, ALibraryThatCannotBeOpenedAbandonsTheRunSayingWhy) {
  const struct {
    const char* name;
    void (*make)(const engine_test::TempDir& dir);
    const char* reason;
  } cases[] = {
      {"MISSING.STD", [](const engine_test::TempDir&) {}, "No such file or directory"},
      {"FOLDER", [](const engine_test::TempDir& d) { std::filesystem::create_directory(d.file("FOLDER")); },
       "Is a directory"},
      {"FIFO", [](const engine_test::TempDir& d) { ASSERT_EQ(::mkfifo(d.file("FIFO").c_str(), 0600), 0); },
       "not a regular file"},
      {"LOOP", [](const engine_test::TempDir& d) { std::filesystem::create_symlink("LOOP", d.file("LOOP")); },
       "Too many levels of symbolic links"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VehicleRun r(kTwoVehicles);
    c.make(r.dir);
    r.run.job.VEHFIL = c.name;
    r.run.start.STAFIL = "s.end";
    EXPECT_EQ(r.ends([&] { (void)STDVEH(r.run, LibraryMode::List); }), -1);
    const std::string message = std::string(kUnableToOpenLibrary) + c.name + ": " + c.reason;
    EXPECT_THAT(r.listed(), ElementsAre(message, run_abandoned()));
    EXPECT_THAT(r.shown(), Contains(message));
    EXPECT_EQ(r.dir.read("s.end"), "  -1\n" + message + "\n");
  }
}

// A library that opens but cannot be read: the message is GETREC's, naming
// the library's unit, and says why.
TEST(STDVEH, ALibraryThatCannotBeReadAbandonsTheRunSayingWhy) {
  VehicleRun r;
  r.run.job.VEHFIL = "/proc/self/mem";  // no page at its first byte: every read fails
  r.run.start.STAFIL = "s.end";
  EXPECT_EQ(r.ends([&] { (void)STDVEH(r.run, LibraryMode::List); }), -1);
  EXPECT_EQ(r.dir.read("s.end"), "  -1\nGETREC: ERROR READING UNIT 11: Input/output error\n");
}

TEST(STDVEH, ALibraryEndingInsideAVehicleAbandonsTheRun) {
  VehicleRun r("CAR\nVEHICLE/IDENT C\nVEHICLE/TYPE 2 0 0\nVEHICLE/UNIT 1 1 1 5 2 3 0 0 0 9000 0 0 0 900 0 0 0\n");
  EXPECT_EQ(r.ends([&] { (void)STDVEH(r.run, LibraryMode::Match, "CAR"); }), -1);
  EXPECT_THAT(r.listed(), ElementsAre("STDVEH: END OF STANDARD VEHICLES FILE UNEXPECTED - ", "VEHICLES.STD",
                                      run_abandoned()));
  EXPECT_THAT(r.shown(), Contains(std::string(kLibraryEndsEarly)));
}

TEST(STDVEH, ADamagedVehicleAbandonsTheRunAtItsRecord) {
  const std::string unit_la0 = "VEHICLE/UNIT 1 1 1 5 0 0 0 0 0 9000 0 0 0 900 0 0 0";
  const std::string unit_ok = "VEHICLE/UNIT 1 1 1 5 0 3 0 0 0 9000 0 0 0 900 0 0 0";
  struct Case {
    const char* what;
    std::string text;
    std::string bad_record;
    std::vector<std::string> check_messages;
  };
  const Case cases[] = {
      {"unit with LA 0", "CAR\nVEHICLE/IDENT C\nVEHICLE/TYPE 1 0 0\n" + unit_la0 + "\n", unit_la0,
       {"ERROR: PARAMETER LA <= 0 OR > 30"}},
      {"no identification", "CAR\nVEHICLE/TYPE 1 0 0\n", "VEHICLE/TYPE 1 0 0", {}},
      {"twelve units", "BIG\nVEHICLE/IDENT B\nVEHICLE/TYPE 12 0 0\n", "VEHICLE/TYPE 12 0 0",
       {"ERROR: INVALID NUMBER OF VEHICLE UNITS"}},
      {"a unit too many", "CAR\nVEHICLE/IDENT C\nVEHICLE/TYPE 1 0 0\n" + unit_ok + "\n" + unit_ok + "\nNEXT\n",
       "NEXT", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VehicleRun r(c.text);
    EXPECT_EQ(r.ends([&] { (void)STDVEH(r.run, LibraryMode::Match, "NONE"); }), -1);
    std::vector<std::string> listing = c.check_messages;
    for (const char* line : {"THE STANDARD VEHICLES FILE IS CORRUPT AT RECORD", "", "", "STDVEH: ERROR IN VEHICLES.STD",
                             "RUN ABANDONED"})
      listing.emplace_back(line);
    listing[c.check_messages.size() + 1] = c.bad_record;
    EXPECT_EQ(r.listed(), listing);
    EXPECT_THAT(r.shown(), Contains(c.bad_record));
    EXPECT_EQ(r.run.job.NERR, static_cast<int>(c.check_messages.size()));
  }
}

TEST(SETVEHFILE, ChangesTheLibraryOrReportsAMissingName) {
  VehicleRun r;
  SETVEHFILE(r.run, "   ");
  EXPECT_EQ(r.run.job.VEHFIL, "VEHICLES.STD");
  EXPECT_THAT(r.listed(), ElementsAre(" ERROR: NO FILE NAME SPECIFIED.  COMMAND IGNORED"));
  EXPECT_TRUE(r.console.screen().empty());
  EXPECT_EQ(r.run.job.NERR, 1);

  SETVEHFILE(r.run, " My?Vehicles.cus ");
  EXPECT_EQ(r.run.job.VEHFIL, " My Vehicles.cus ");
  EXPECT_EQ(r.run.job.NERR, 1);
}

}  // namespace
}  // namespace engine

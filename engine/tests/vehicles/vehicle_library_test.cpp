#include "engine/vehicles/vehicle_library.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "engine/tests/vehicle_run.hpp"
#include "engine/vehicles/vehicle_checks.hpp"

namespace engine {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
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
       "Is a pipe (FIFO): it is not read"},
      {"LOOP", [](const engine_test::TempDir& d) { std::filesystem::create_symlink("LOOP", d.file("LOOP")); },
       "Too many levels of symbolic links"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VehicleRun r(kTwoVehicles);
    c.make(r.dir);
    // The library of KURVO.INI is the standard vehicles file; the others
    // are named by a job.
    const bool standard = std::string_view(c.name) == "MISSING.STD";
    r.run.job.VEHFIL = c.name;
    if (standard) r.run.job.VEHFI0 = c.name;
    r.run.start.STAFIL = "s.end";
    EXPECT_EQ(r.ends([&] { (void)STDVEH(r.run, LibraryMode::List); }), -1);
    const std::string message = std::string(standard ? "STDVEH: UNABLE TO OPEN STANDARD VEHICLES FILE "
                                                     : "STDVEH: UNABLE TO OPEN VEHICLES FILE ") +
                                c.name + ": " + c.reason;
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

TEST(STDVEH, ALibraryEndingInsideAVehicleAbandonsTheRunNamingTheFileLineAndVehicle) {
  VehicleRun r("CAR\nVEHICLE/IDENT C\nVEHICLE/TYPE 2 0 0\nVEHICLE/UNIT 1 1 1 5 2 3 0 0 0 9000 0 0 0 900 0 0 0\n\n");
  r.run.start.STAFIL = "s.end";
  EXPECT_EQ(r.ends([&] { (void)STDVEH(r.run, LibraryMode::Match, "CAR"); }), -1);
  const std::string after = "VEHICLES.STD AFTER LINE 5, VEHICLE CAR: VEHICLE/UNIT 2 OF 2 EXPECTED";
  EXPECT_THAT(r.listed(), ElementsAre("STDVEH: END OF STANDARD VEHICLES FILE UNEXPECTED - ", after, run_abandoned()));
  EXPECT_EQ(r.dir.read("s.end"), "  -1\n STDVEH: END OF STANDARD VEHICLES FILE UNEXPECTED - " + after + "\n");
}

// A damaged vehicle ends the run at its record: the check messages, then
// the corrupt-record message naming the file, the line of the item's first
// record, the vehicle and what is wrong, then every record of the item.
TEST(STDVEH, ADamagedVehicleAbandonsTheRunAtItsRecord) {
  const std::string unit_la0 = "VEHICLE/UNIT 1 1 1 5 0 0 0 0 0 9000 0 0 0 900 0 0 0";
  const std::string unit_ok = "VEHICLE/UNIT 1 1 1 5 0 3 0 0 0 9000 0 0 0 900 0 0 0";
  const std::string head = "CAR\nVEHICLE/IDENT C\nVEHICLE/TYPE 1 0 0\n";
  struct Case {
    const char* what;
    std::string text;
    const char* library;  // the file the job names; the standard library when empty
    std::vector<std::string> listing;  // up to the blank line after the records
    int counted;
  };
  const Case cases[] = {
      {"unit with LA 0", head + unit_la0 + "\n", "",
       {"ERROR: PARAMETER LA <= 0 OR > 30 - LINE 4 OF VEHICLES.STD, VEHICLE CAR, UNIT 1",
        "THE STANDARD VEHICLES FILE IS CORRUPT AT RECORD - LINE 4 OF VEHICLES.STD, VEHICLE CAR: UNIT 1 REFUSED",
        unit_la0},
       1},
      {"no identification", "CAR\nVEHICLE/TYPE 1 0 0\n", "",
       {"THE STANDARD VEHICLES FILE IS CORRUPT AT RECORD - LINE 2 OF VEHICLES.STD, VEHICLE CAR: VEHICLE/IDENT EXPECTED",
        "VEHICLE/TYPE 1 0 0"},
       0},
      {"twelve units", "BIG\nVEHICLE/IDENT B\nVEHICLE/TYPE 12 0 0\n", "",
       {"ERROR: INVALID NUMBER OF VEHICLE UNITS - LINE 3 OF VEHICLES.STD, VEHICLE BIG",
        "THE STANDARD VEHICLES FILE IS CORRUPT AT RECORD - LINE 3 OF VEHICLES.STD, VEHICLE BIG: VEHICLE/TYPE REFUSED",
        "VEHICLE/TYPE 12 0 0"},
       1},
      // A custom file is not the standard vehicles file; the unit whose
      // stiffness fails is shown whole, its continuation record too.
      {"a custom file, a unit over two records", "* mine\nCAR\nVEHICLE/IDENT C\nVEHICLE/TYPE 1 0 0\n"
                                                 "VEHICLE/UNIT 1 1 1 5 0 3 0 0 0\n   0 0 0 0 900 0 0 0 60\n",
       "My.cus",
       {"ERROR: TYRE STIFFNESS 1 <= 0 - LINE 5 OF My.cus, VEHICLE CAR, UNIT 1",
        "THE VEHICLES FILE IS CORRUPT AT RECORD - LINE 5 OF My.cus, VEHICLE CAR: UNIT 1 REFUSED",
        "VEHICLE/UNIT 1 1 1 5 0 3 0 0 0", "   0 0 0 0 900 0 0 0 60"},
       1},
      // The second unit record of a one-unit vehicle would be taken as the
      // name of a vehicle after it, the trailer dropped.
      {"a unit more than the type gives", head + unit_ok + "\n" + unit_ok + "\nNEXT\n", "",
       {"THE STANDARD VEHICLES FILE IS CORRUPT AT RECORD - LINE 5 OF VEHICLES.STD, VEHICLE CAR: VEHICLE/TYPE GIVES 1 "
        "UNIT, A FURTHER VEHICLE/UNIT FOLLOWS",
        unit_ok},
       0},
      // A unit short of numbers would take the rest from the record after it.
      {"a unit short of numbers", "CAR\nVEHICLE/IDENT C\nVEHICLE/TYPE 2 0 0\nVEHICLE/UNIT 1 1 1 5 2 3\n" + unit_ok +
                                      "\n",
       "",
       {"THE STANDARD VEHICLES FILE IS CORRUPT AT RECORD - LINE 4 OF VEHICLES.STD, VEHICLE CAR: VEHICLE/UNIT 1 OF 2 "
        "HOLDS 6 OF ITS 17 NUMBERS",
        "VEHICLE/UNIT 1 1 1 5 2 3", unit_ok},
       0},
      // A decimal comma would make two numbers of one, every value after it
      // moved up a place: refused at the word.
      {"a decimal comma in W", head + "VEHICLE/UNIT 1 1,25 1 5 0 3 0 0 0 9000 0 0 0 900 0 0 0 60\n", "",
       {"ERROR: 1,25 IS AMBIGUOUS BESIDE BLANK-SEPARATED NUMBERS: THE DECIMAL SIGN IS A POINT - LINE 4 OF "
        "VEHICLES.STD, VEHICLE CAR",
        "THE STANDARD VEHICLES FILE IS CORRUPT AT RECORD - LINE 4 OF VEHICLES.STD, VEHICLE CAR: NUMBER REFUSED",
        "VEHICLE/UNIT 1 1,25 1 5 0 3 0 0 0 9000 0 0 0 900 0 0 0 60"},
       1},
      {"letters O in a stiffness", head + "VEHICLE/UNIT 1 1 1 5 0 3 0 0 0 63OOO 0 0 0 900 0 0 0\n", "",
       {"ERROR: 63OOO IS NOT A NUMBER - LINE 4 OF VEHICLES.STD, VEHICLE CAR",
        "THE STANDARD VEHICLES FILE IS CORRUPT AT RECORD - LINE 4 OF VEHICLES.STD, VEHICLE CAR: NUMBER REFUSED",
        "VEHICLE/UNIT 1 1 1 5 0 3 0 0 0 63OOO 0 0 0 900 0 0 0"},
       1},
      {"a word among a unit's numbers", head + "VEHICLE/UNIT 1 1 1 abc 5 0 3 0 0 0 9000 0 0 0 900 0 0 0\n", "",
       {"ERROR: abc IS NOT A NUMBER - LINE 4 OF VEHICLES.STD, VEHICLE CAR",
        "THE STANDARD VEHICLES FILE IS CORRUPT AT RECORD - LINE 4 OF VEHICLES.STD, VEHICLE CAR: NUMBER REFUSED",
        "VEHICLE/UNIT 1 1 1 abc 5 0 3 0 0 0 9000 0 0 0 900 0 0 0"},
       1},
      // A value typed twice: more values than the item holds cannot be placed.
      {"a unit of 19 values", head + unit_ok + " 60 60\n", "",
       {"THE STANDARD VEHICLES FILE IS CORRUPT AT RECORD - LINE 4 OF VEHICLES.STD, VEHICLE CAR: VEHICLE/UNIT 1 OF 1 "
        "HOLDS 19 NUMBERS, AT MOST 18",
        unit_ok + " 60 60"},
       0},
      {"a type of 5 values", "CAR\nVEHICLE/IDENT C\nVEHICLE/TYPE 1 0 0 45 45\n" + unit_ok + "\n", "",
       {"THE STANDARD VEHICLES FILE IS CORRUPT AT RECORD - LINE 3 OF VEHICLES.STD, VEHICLE CAR: VEHICLE/TYPE HOLDS 5 "
        "NUMBERS, AT MOST 4",
        "VEHICLE/TYPE 1 0 0 45 45"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VehicleRun r;
    const std::string file = *c.library ? c.library : "VEHICLES.STD";
    r.dir.write(file, c.text);
    r.run.job.VEHFIL = file;
    r.run.start.STAFIL = "s.end";
    EXPECT_EQ(r.ends([&] { (void)STDVEH(r.run, LibraryMode::Match, "CAR"); }), -1);
    // The line of the item's first record, as the corrupt-record message names it.
    const std::string& corrupt = *std::find_if(c.listing.begin(), c.listing.end(), [](const std::string& l) {
      return l.find("IS CORRUPT AT RECORD") != std::string::npos;
    });
    const std::string line = corrupt.substr(corrupt.find("LINE ") + 5, corrupt.find(" OF ") - corrupt.find("LINE ") - 5);
    std::string vehicle = corrupt.substr(corrupt.find("VEHICLE ") + 8);
    vehicle = vehicle.substr(0, vehicle.find(':'));
    const std::string message = "STDVEH: ERROR IN " + file + " AT LINE " + line + ", VEHICLE " + vehicle;
    std::vector<std::string> listing = c.listing;
    listing.insert(listing.end(), {"", message, "RUN ABANDONED"});
    EXPECT_EQ(r.listed(), listing);
    EXPECT_THAT(r.shown(), Contains(corrupt));
    EXPECT_EQ(r.dir.read("s.end"), "  -1\n" + message + "\n");
    EXPECT_EQ(r.run.job.NERR, c.counted);
  }
}

// A vehicle's last unit is followed by the next vehicle's name, also when
// the vehicle is found by name (the library then closes after one record
// more) and between NAME calls (that record is the next name).
TEST(STDVEH, TheRecordAfterAVehicleIsTheNextNameInEveryMode) {
  VehicleRun r(kTwoVehicles);
  EXPECT_EQ(STDVEH(r.run, LibraryMode::Name), "RIGID               ");
  EXPECT_EQ(STDVEH(r.run, LibraryMode::Name), "semi                ");
  EXPECT_TRUE(is_end_of_vehicles(STDVEH(r.run, LibraryMode::Name)));
  (void)STDVEH(r.run, LibraryMode::Close);
  EXPECT_EQ(STDVEH(r.run, LibraryMode::Match, "RIGID"), "RIGID               ");
  EXPECT_EQ(STDVEH(r.run, LibraryMode::Name), "RIGID               ");
  EXPECT_EQ(r.run.job.NERR, 0);
}

// Values a body cannot have are taken, and said (not counted) when the
// vehicle is used or listed, naming the file, the line, the vehicle and the
// unit; a vehicle passed over on the way to another is not said.
TEST(STDVEH, ANegativeBodyDimensionIsWarnedWhenTheVehicleIsUsed) {
  const std::string library =
      "ODD\nVEHICLE/IDENT O\nVEHICLE/TYPE 2 0 0\n"
      "VEHICLE/UNIT -0.5 1.25 1.2 -6.0 4.0 3.35 0 0 0 9000 0 0 0 900 0 0 0\n"
      "VEHICLE/UNIT 1 -1.25 -1.2 8 0 5 0 0 0 9000 0 0 0 900 0 0 0\n"
      "CAR\nVEHICLE/IDENT C\nVEHICLE/TYPE 1 0 0\nVEHICLE/UNIT -0 1 1 5 0 3 0 0 0 9000 0 0 0 900 0 0 0\n";
  const std::vector<std::string> warnings = {
      "WARNING: PARAMETER FO < 0 - LINE 4 OF VEHICLES.STD, VEHICLE ODD, UNIT 1",
      "WARNING: PARAMETER LR < 0 - LINE 4 OF VEHICLES.STD, VEHICLE ODD, UNIT 1",
      "WARNING: PARAMETER W < 0 - LINE 5 OF VEHICLES.STD, VEHICLE ODD, UNIT 2",
      "WARNING: PARAMETER TR < 0 - LINE 5 OF VEHICLES.STD, VEHICLE ODD, UNIT 2",
  };
  VehicleRun r(library);
  EXPECT_EQ(STDVEH(r.run, LibraryMode::Match, "ODD"), "ODD                 ");
  EXPECT_FLOAT_EQ(r.run.job.vehicle.unit[0].FO, -0.5f);
  const std::vector<std::string> listed = r.listed();
  ASSERT_GE(listed.size(), warnings.size());
  EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.begin() + 4), warnings);
  EXPECT_THAT(r.shown(), Contains(warnings[0]));
  EXPECT_EQ(r.run.job.NERR, 0);

  VehicleRun passed_over(library);
  EXPECT_EQ(STDVEH(passed_over.run, LibraryMode::Match, "CAR"), "CAR                 ");
  EXPECT_THAT(passed_over.listed(), Not(Contains(HasSubstr("WARNING"))));  // a negative zero is no warning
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

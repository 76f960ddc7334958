#include "engine/vehicle_library.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/tests/vehicle_recorder.hpp"
#include "engine/vehicle_checks.hpp"
#include "platform/tests/temp_dir.hpp"

namespace engine {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::Abandoned;
using testing::Recorder;
using testing_support::TempDir;

// A rigid truck, then a prime mover and semi-trailer whose type and unit
// values run on over further records; comments and blank records between.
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

struct Library {
  TempDir dir;
  VehicleLibrary library;
  Vehicle vehicle;
  Recorder ctx;

  explicit Library(const std::string& text, const std::string& file = "VEHICLES.STD") {
    dir.write(file, text);
    library.VEHFIL = dir.file("VEHICLES.STD");
    library.VEHFI0 = library.VEHFIL;
  }
  std::string run(LibraryMode mode, std::string_view name = {}) {
    return STDVEH(mode, name, library, vehicle, ctx);
  }
  // Runs a mode that must abandon the run and gives its end-of-run message.
  std::string abandoned(LibraryMode mode, std::string_view name = {}) {
    try {
      (void)run(mode, name);
    } catch (const Abandoned& a) {
      return a.message;
    }
    ADD_FAILURE() << "the run went on";
    return {};
  }
};

TEST(STDVEH, ListPrintsEveryVehicleAndClosesTheLibrary) {
  Library lib(kTwoVehicles);
  EXPECT_TRUE(is_end_of_vehicles(lib.run(LibraryMode::List)));
  EXPECT_THAT(lib.ctx.listing, Contains(" VEHICLE NAME: RIGID               "));
  EXPECT_THAT(lib.ctx.listing, Contains(" VEHICLE NAME: semi                "));
  EXPECT_EQ(lib.ctx.reserved, (6 + 1 + 4) + (6 + 2 + 4));
  EXPECT_EQ(lib.ctx.errors, 0);
  EXPECT_FALSE(lib.library.file.is_open());
  EXPECT_FALSE(lib.vehicle.VEHOK);
}

TEST(STDVEH, ReadsValuesThatRunOnOverFurtherRecords) {
  Library lib(kTwoVehicles);
  EXPECT_EQ(lib.run(LibraryMode::Match, "SEMI"), "semi                ");
  const Vehicle& v = lib.vehicle;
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
  EXPECT_THAT(lib.ctx.listing, Contains(" VEHICLE NAME: semi                "));
  EXPECT_EQ(lib.ctx.reserved, 6 + 2 + 4);
  EXPECT_FALSE(lib.library.file.is_open());
}

TEST(STDVEH, MatchComparesTheFirstTwentyCharactersInUpperCase) {
  const std::string name20 = "ABCDEFGHIJKLMNOPQRST";
  Library lib(name20 + "\nVEHICLE/IDENT LONG NAME\nVEHICLE/TYPE 1 0 0\n"
                       "VEHICLE/UNIT 1 1 1 5 0 3 0 0 0 9000 0 0 0 900 0 0 0\n");
  EXPECT_EQ(lib.run(LibraryMode::Match, "abcdefghijklmnopqrstU"), name20);
  EXPECT_TRUE(is_end_of_vehicles(lib.run(LibraryMode::Match, "ABCDEFGHIJKLMNOPQRS")));
}

TEST(STDVEH, NameReadsOneVehicleACallAndKeepsTheLibraryOpen) {
  Library lib(kTwoVehicles);
  EXPECT_EQ(lib.run(LibraryMode::Name), "RIGID               ");
  EXPECT_TRUE(lib.library.file.is_open());
  EXPECT_EQ(lib.run(LibraryMode::Name), "semi                ");
  EXPECT_TRUE(is_end_of_vehicles(lib.run(LibraryMode::Name)));
  (void)lib.run(LibraryMode::Close);
  EXPECT_FALSE(lib.library.file.is_open());
  EXPECT_TRUE(lib.ctx.listing.empty());
}

TEST(STDVEH, FindsTheLibraryWhateverTheCaseOfItsName) {
  Library lib(kTwoVehicles, "vehicles.std");
  EXPECT_EQ(lib.run(LibraryMode::Match, "RIGID"), "RIGID               ");
}

TEST(STDVEH, ReadsRecordsUpTo256Characters) {
  // The unit's last value stands in columns 250 to 253.
  std::string unit = "VEHICLE/UNIT 1 1 1 5 0 3 0 0 0 9000 0 0 0";
  unit += std::string(249 - unit.size(), ' ') + "900.";
  Library lib("CAR\nVEHICLE/IDENT C\nVEHICLE/TYPE 1 0 0\n" + unit + "\n 0 0 0\n");
  EXPECT_EQ(lib.run(LibraryMode::Match, "CAR"), "CAR                 ");
  EXPECT_FLOAT_EQ(lib.vehicle.unit[0].AL[0], 900.0f);
}

TEST(STDVEH, ALibraryThatCannotBeOpenedAbandonsTheRun) {
  Library lib(kTwoVehicles);
  lib.library.VEHFIL = lib.dir.file("MISSING.STD");
  EXPECT_EQ(lib.abandoned(LibraryMode::List), std::string(kUnableToOpenLibrary) + lib.dir.file("MISSING.STD"));
  EXPECT_THAT(lib.ctx.listing, ElementsAre(" " + std::string(kUnableToOpenLibrary) + lib.dir.file("MISSING.STD"),
                                           kRunAbandoned));
  lib.library.VEHFIL = lib.dir.path();  // a folder is not a library
  EXPECT_THAT(lib.abandoned(LibraryMode::List), HasSubstr(std::string(kUnableToOpenLibrary)));
}

TEST(STDVEH, ALibraryEndingInsideAVehicleAbandonsTheRun) {
  Library lib("CAR\nVEHICLE/IDENT C\nVEHICLE/TYPE 2 0 0\nVEHICLE/UNIT 1 1 1 5 2 3 0 0 0 9000 0 0 0 900 0 0 0\n");
  EXPECT_EQ(lib.abandoned(LibraryMode::Match, "CAR"), kLibraryEndsEarly);
  EXPECT_THAT(lib.ctx.listing, ElementsAre(std::string(kLibraryEndsEarly) + " - ",
                                           " " + lib.library.VEHFIL, kRunAbandoned));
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
       {std::string(kBadLA)}},
      {"no identification", "CAR\nVEHICLE/TYPE 1 0 0\n", "VEHICLE/TYPE 1 0 0", {}},
      {"twelve units", "BIG\nVEHICLE/IDENT B\nVEHICLE/TYPE 12 0 0\n", "VEHICLE/TYPE 12 0 0",
       {std::string(kInvalidUnitCount)}},
      {"a unit too many", "CAR\nVEHICLE/IDENT C\nVEHICLE/TYPE 1 0 0\n" + unit_ok + "\n" + unit_ok + "\nNEXT\n",
       "NEXT", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Library lib(c.text);
    const std::string message = std::string(kErrorInLibrary) + lib.library.VEHFIL;
    EXPECT_EQ(lib.abandoned(LibraryMode::Match, "NONE"), message);
    std::vector<std::string> listing = c.check_messages;
    for (const std::string& line :
         {std::string(kLibraryCorrupt), " " + c.bad_record, std::string(" "), " " + message, std::string(kRunAbandoned)})
      listing.push_back(line);
    EXPECT_EQ(lib.ctx.listing, listing);
    EXPECT_EQ(lib.ctx.errors, static_cast<int>(c.check_messages.size()));
  }
}

TEST(SETVEHFILE, ChangesTheLibraryOrReportsAMissingName) {
  VehicleLibrary library;
  library.VEHFIL = "VEHICLES.STD";
  Recorder ctx;
  SETVEHFILE("   ", library, ctx);
  EXPECT_EQ(library.VEHFIL, "VEHICLES.STD");
  EXPECT_THAT(ctx.listing, ElementsAre(" " + std::string(kNoLibraryName)));
  EXPECT_TRUE(ctx.screen.empty());
  EXPECT_EQ(ctx.errors, 1);

  SETVEHFILE(" My?Vehicles.cus ", library, ctx);
  EXPECT_EQ(library.VEHFIL, " My Vehicles.cus ");
  EXPECT_EQ(ctx.errors, 1);
}

}  // namespace
}  // namespace engine

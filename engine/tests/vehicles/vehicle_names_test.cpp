#include "engine/vehicles/vehicle_names.hpp"

#include <cstdio>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/tests/vehicle_run.hpp"
#include "engine/vehicles/vehicle_library.hpp"

namespace engine {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using engine_test::VehicleRun;

std::string library_of(int vehicles) {
  std::string text;
  for (int i = 1; i <= vehicles; ++i) {
    text += "CAR-" + std::to_string(i) +
            "\nVEHICLE/IDENT CAR\nVEHICLE/TYPE 1 0.8 0.1\n"
            "VEHICLE/UNIT 0.9 1.05 0.9 4.9 0 3.4 0 0 0 9000 0 0 0 900 0 0 0\n";
  }
  return text + "END-OF-VEHICLES\n";
}

TEST(VehicleNames, ThreeToALineAtColumnsNineThirtyFourAndFiftyNine) {
  VehicleRun two(library_of(2));
  list_vehicle_names(two.run);
  // Print columns 9 and 34 are characters 8 and 33 of the listing line.
  const std::string line = std::string(8, ' ') + "CAR-1" + std::string(20, ' ') + "CAR-2" + std::string(15, ' ');
  EXPECT_THAT(two.listed(), ElementsAre(line));
  EXPECT_EQ(two.shown(), two.listed());
  EXPECT_EQ(two.listing.LINCNT, 1);
  EXPECT_FALSE(two.run.vehicle_library.is_open());

  VehicleRun seven(library_of(7));
  list_vehicle_names(seven.run);
  const auto lines = seven.listed();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].find("CAR-3"), 58u);
  EXPECT_EQ(lines[2], std::string(8, ' ') + "CAR-7" + std::string(15, ' '));
  EXPECT_EQ(seven.listing.LINCNT, 3);
}

TEST(CADD_LIST, MossListHasItsHeaderAndOneNumberedRecordAVehicle) {
  VehicleRun twelve(library_of(12));
  CADD_LIST(twelve.run, NameListKind::Moss, "  names.lst LAYER");
  std::string expected =
      "*  LIST OF KURVO STANDARD VEHICLE NAMES PRODUCED ON 14/12/2026\n"
      "*\n"
      "*\n";
  for (int i = 1; i <= 12; ++i) {
    char record[64];
    std::snprintf(record, sizeof record, "VEH%02d$%14s%-20s\n", i, "", ("CAR-" + std::to_string(i)).c_str());
    expected += record;
  }
  EXPECT_EQ(twelve.dir.read("names.lst"), expected);
  EXPECT_TRUE(twelve.listed().empty());
  EXPECT_FALSE(twelve.run.vehicle_library.is_open());
}

TEST(CADD_LIST, DogsListHoldsTheNamesAlone) {
  VehicleRun two(library_of(2));
  CADD_LIST(two.run, NameListKind::Dogs, " dogs.lst");
  EXPECT_EQ(two.dir.read("dogs.lst"), "CAR-1" + std::string(15, ' ') + "\nCAR-2" + std::string(15, ' ') + "\n");
}

TEST(CADD_LIST, AListNamedLikeTheLibraryListsItsVehiclesBeforeReplacingIt) {
  VehicleRun two(library_of(2));
  CADD_LIST(two.run, NameListKind::Dogs, " VEHICLES.STD");
  EXPECT_EQ(two.dir.read("VEHICLES.STD"), "CAR-1" + std::string(15, ' ') + "\nCAR-2" + std::string(15, ' ') + "\n");
}

// Unlike the library and output names, the list's name is used as written.
TEST(CADD_LIST, AQuestionMarkInTheNameStays) {
  VehicleRun two(library_of(2));
  CADD_LIST(two.run, NameListKind::Dogs, " My?Names.lst");
  EXPECT_TRUE(two.dir.exists("My?Names.lst"));
  EXPECT_FALSE(two.dir.exists("My Names.lst"));
}

TEST(CADD_LIST, AMissingOrUnwritableFileAbandonsTheRun) {
  VehicleRun none(library_of(2));
  EXPECT_EQ(none.ends([&] { CADD_LIST(none.run, NameListKind::Moss, "   "); }), -1);
  EXPECT_THAT(none.listed(),
              ElementsAre("CADD_LIST: NO FILE SPECIFIED FOR LISTING OF VEHICLE NAMES", "RUN ABANDONED"));

  VehicleRun nowhere(library_of(2));
  EXPECT_EQ(nowhere.ends([&] { CADD_LIST(nowhere.run, NameListKind::Dogs, " no-such-folder/names.lst"); }), -1);
  EXPECT_THAT(nowhere.shown(),
              Contains("CADD_LIST: UNABLE TO OPEN no-such-folder/names.lst FOR LISTING VEHICLE NAMES"));
}

}  // namespace
}  // namespace engine

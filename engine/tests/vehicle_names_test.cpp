#include "engine/vehicle_names.hpp"

#include <cstdio>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/tests/vehicle_recorder.hpp"
#include "platform/tests/temp_dir.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::Abandoned;
using testing::Recorder;
using testing_support::TempDir;

std::string library_of(int vehicles) {
  std::string text;
  for (int i = 1; i <= vehicles; ++i) {
    text += "CAR-" + std::to_string(i) +
            "\nVEHICLE/IDENT CAR\nVEHICLE/TYPE 1 0.8 0.1\n"
            "VEHICLE/UNIT 0.9 1.05 0.9 4.9 0 3.4 0 0 0 9000 0 0 0 900 0 0 0\n";
  }
  return text + "END-OF-VEHICLES\n";
}

struct Names {
  TempDir dir;
  VehicleLibrary library;
  Vehicle vehicle;
  Recorder ctx;
  explicit Names(int vehicles) {
    dir.write("VEHICLES.STD", library_of(vehicles));
    library.VEHFIL = dir.file("VEHICLES.STD");
  }
  std::string abandoned(NameListKind kind, const std::string& rest) {
    try {
      CADD_LIST(kind, rest, "14/12/2026", library, vehicle, ctx);
    } catch (const Abandoned& a) {
      return a.message;
    }
    return "the run went on";
  }
};

TEST(VehicleNames, ThreeToALineAtColumnsNineThirtyFourAndFiftyNine) {
  Names two(2);
  list_vehicle_names(two.library, two.vehicle, two.ctx);
  // The record's first character is its carriage control, so column c is index c.
  const std::string line = std::string(9, ' ') + "CAR-1" + std::string(20, ' ') + "CAR-2" + std::string(15, ' ');
  EXPECT_THAT(two.ctx.listing, ElementsAre(line));
  EXPECT_EQ(two.ctx.listing[0].find("CAR-1"), 9u);
  EXPECT_EQ(two.ctx.listing[0].find("CAR-2"), 34u);
  EXPECT_EQ(two.ctx.screen, two.ctx.listing);
  EXPECT_EQ(two.ctx.reserved, 1);
  EXPECT_FALSE(two.library.file.is_open());

  Names seven(7);
  list_vehicle_names(seven.library, seven.vehicle, seven.ctx);
  ASSERT_EQ(seven.ctx.listing.size(), 3u);
  EXPECT_EQ(seven.ctx.listing[0].find("CAR-3"), 59u);
  EXPECT_EQ(seven.ctx.listing[2].find("CAR-7"), 9u);
  EXPECT_EQ(seven.ctx.reserved, 3);
}

TEST(CADD_LIST, MossListHasItsHeaderAndOneNumberedRecordAVehicle) {
  Names twelve(12);
  CADD_LIST(NameListKind::Moss, "  names.lst LAYER", "14/12/2026", twelve.library, twelve.vehicle, twelve.ctx);
  std::string expected =
      "*  LIST OF KURVO STANDARD VEHICLE NAMES PRODUCED ON 14/12/2026\n"
      "*\n"
      "*\n";
  for (int i = 1; i <= 12; ++i) {
    char record[64];
    std::snprintf(record, sizeof record, "VEH%02d$%14s%-20s\n", i, "", ("CAR-" + std::to_string(i)).c_str());
    expected += record;
  }
  // The name is taken as written, relative to the current folder.
  EXPECT_EQ(TempDir::read_file("names.lst"), expected);
  std::remove("names.lst");
  EXPECT_TRUE(twelve.ctx.listing.empty());
  EXPECT_FALSE(twelve.library.file.is_open());
}

TEST(CADD_LIST, DogsListHoldsTheNamesAlone) {
  Names two(2);
  const std::string file = two.dir.file("dogs.lst");
  CADD_LIST(NameListKind::Dogs, " " + file, "14/12/2026", two.library, two.vehicle, two.ctx);
  EXPECT_EQ(TempDir::read_file(file), "CAR-1" + std::string(15, ' ') + "\nCAR-2" + std::string(15, ' ') + "\n");
}

TEST(CADD_LIST, AMissingOrUnwritableFileAbandonsTheRun) {
  Names two(2);
  EXPECT_EQ(two.abandoned(NameListKind::Moss, "   "), kNoNameListFile);
  EXPECT_THAT(two.ctx.listing, ElementsAre(" " + std::string(kNoNameListFile), kRunAbandoned));

  const std::string nowhere = two.dir.file("no-such-folder/names.lst");
  EXPECT_EQ(two.abandoned(NameListKind::Dogs, " " + nowhere), unable_to_open_name_list(nowhere));
  EXPECT_EQ(unable_to_open_name_list("x.lst  "), "CADD_LIST: UNABLE TO OPEN x.lst FOR LISTING VEHICLE NAMES");
}

}  // namespace
}  // namespace engine

#include "engine/vehicles/vehicle_print.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/tests/vehicle_run.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;

Vehicle semi_trailer() {
  Vehicle v;
  v.NUNITS = 2;
  v.DKP = 1.1f;
  v.DT = 0.15f;
  v.VIDENT = "TRACTOR AND SEMI-TRAILER";
  v.unit[0] = {0.9f, 1.3f, 1.25f, 5.75f, 3.9f, 3.85f, {1.3f, 0, 0}, {53900, 53900, 0, 0}, {7700, 7700, 0, 0}};
  v.unit[1] = {0.9f, 1.3f, 1.25f, 12.0f, 0, 10.75f, {1.3f, 0, 0}, {53900, 53900, 0, 0}, {7700, 7700, 0, 0}};
  return v;
}

TEST(PrintVehicle, WritesTheHeadAndOneTableLineAUnit) {
  std::vector<std::string> records = vehicle_head_lines(semi_trailer(), "WB-15               ");
  for (std::string& line : vehicle_table_lines(semi_trailer())) records.push_back(std::move(line));
  EXPECT_THAT(
      records,
      ElementsAre(
          " ", " VEHICLE NAME: WB-15               ", " ",
          " FULL IDENTIFICATION: TRACTOR AND SEMI-TRAILER" + std::string(44, ' '), " ",
          " NO OF UNITS = 2    DISTANCE OUT TO KING PIN = 1.100    DISTANCE FROM KING PIN TO TYRE EDGE = 0.150",
          " ",
          " UNIT   FRONT   HALF    HALF       DISTANCE  TO           AXLE  SPACING     "
          "TYRE STIFFNESS (1000kg/rad)      AXLE LOAD (1000kg)",
          "  NO   O'HANG   WIDTH   TRACK   REAR  TRAILER  AXLE-1    1      2      3       "
          "1      2      3      4      1      2      3      4",
          "  1     0.900   1.300   1.250   5.750   3.900   3.850  1.300  0.000  0.000  "
          "53.90  53.90   0.00   0.00   7.70   7.70   0.00   0.00",
          "  2     0.900   1.300   1.250  12.000   0.000  10.750  1.300  0.000  0.000  "
          "53.90  53.90   0.00   0.00   7.70   7.70   0.00   0.00",
          " ", "  "));
}

TEST(PrintVehicle, ReservesItsLinesAndWritesTheListingOnly) {
  engine_test::VehicleRun r;
  r.run.job.vehicle = semi_trailer();
  print_vehicle(r.run, "WB-15");
  EXPECT_EQ(r.listing.LINCNT, 6 + 2 + 4);
  EXPECT_EQ(r.listed().size(), 6u + 2u + 5u);
  EXPECT_EQ(r.listed()[1], "VEHICLE NAME: WB-15");
  EXPECT_TRUE(r.console.screen().empty());
}

TEST(PrintVehicle, ElevenUnitsEndWithUnitEleven) {
  Vehicle v = semi_trailer();
  v.NUNITS = kMaxUnits;
  const auto lines = vehicle_table_lines(v);
  ASSERT_EQ(lines.size(), 3u + kMaxUnits + 2u);
  EXPECT_EQ(lines[3 + kMaxUnits - 1].substr(0, 3), " 11");
}

}  // namespace
}  // namespace engine

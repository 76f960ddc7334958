// The shipped standard vehicle library: every vehicle reads and passes its
// checks, and its values give back the published dimensions it was made from.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tests/vehicle_run.hpp"
#include "engine/vehicles/vehicle_library.hpp"

namespace engine {
namespace {

using engine_test::VehicleRun;
using testing_support::TempDir;

const std::string kSource = std::string(KURVO_SOURCE_DIR) + "/engine/data/VEHICLES.STD";

struct Published {
  const char* name;
  float width, length, front;
  int units;
  float first_wheelbase;  // front axle to the centre of the first unit's trailing group
};

// The published metric design-vehicle dimensions the file is made from.
constexpr Published kPublished[] = {
    {"P", 2.1f, 5.8f, 0.9f, 1, 3.4f},        {"SU", 2.4f, 9.2f, 1.2f, 1, 6.1f},
    {"CITY-BUS", 2.6f, 12.2f, 2.1f, 1, 7.6f}, {"WB-12", 2.4f, 13.9f, 0.9f, 2, 3.8f},
    {"WB-15", 2.6f, 16.8f, 0.9f, 2, 4.5f},    {"WB-19", 2.6f, 20.9f, 1.2f, 2, 6.6f},
    {"WB-20D", 2.6f, 22.4f, 0.7f, 4, 3.4f},
};

TEST(StandardVehicles, ListShowsEveryVehicleWithoutAnError) {
  VehicleRun r;
  r.run.job.VEHFIL = kSource;
  EXPECT_TRUE(is_end_of_vehicles(STDVEH(r.run, LibraryMode::List)));
  EXPECT_EQ(r.run.job.NERR, 0);
  int printed = 0;
  for (const std::string& line : r.listed()) printed += line.starts_with("VEHICLE NAME: ");
  EXPECT_EQ(printed, static_cast<int>(std::size(kPublished)));
}

TEST(StandardVehicles, EachVehicleKeepsItsPublishedDimensions) {
  for (const Published& p : kPublished) {
    SCOPED_TRACE(p.name);
    VehicleRun r;
    r.run.job.VEHFIL = kSource;
    ASSERT_FALSE(is_end_of_vehicles(STDVEH(r.run, LibraryMode::Match, p.name)));
    EXPECT_EQ(r.run.job.NERR, 0);
    const Vehicle& v = r.run.job.vehicle;
    EXPECT_EQ(v.NUNITS, p.units);
    EXPECT_NEAR(2 * v.unit[0].W, p.width, 1e-5);
    EXPECT_NEAR(v.VEHLEN - 1.0f + v.unit[0].FO, p.length, 1e-4) << "overall length";
    EXPECT_NEAR(v.unit[0].FO, p.front, 1e-5);
    const VehicleUnit& u1 = v.unit[0];
    float group = u1.LA;
    for (int k = 0; k + 1 < u1.NTRAX(); ++k) group += u1.DA[static_cast<size_t>(k)] / 2;
    EXPECT_NEAR(group, p.first_wheelbase, 1e-4);
    EXPECT_NEAR(v.DKP + v.DT, u1.TR, 1e-5) << "front and rear tyre edges in line";
    for (int u = 0; u < v.NUNITS; ++u) {
      const VehicleUnit& unit = v.unit[static_cast<size_t>(u)];
      for (int a = 0; a < unit.NTRAX(); ++a) {
        const float ratio = unit.TS[static_cast<size_t>(a)] / unit.AL[static_cast<size_t>(a)];
        EXPECT_GE(ratio, 6.0f);
        EXPECT_LE(ratio, 10.0f);
      }
    }
  }
}

TEST(StandardVehicles, NamesFitTwentyCharactersWithoutBlanks) {
  VehicleRun r;
  r.run.job.VEHFIL = kSource;
  for (const Published& p : kPublished) EXPECT_EQ(STDVEH(r.run, LibraryMode::Name), vehicle_key(p.name));
  EXPECT_TRUE(is_end_of_vehicles(STDVEH(r.run, LibraryMode::Name)));
  (void)STDVEH(r.run, LibraryMode::Close);
}

TEST(StandardVehicles, IsInstalledBesideTheEngine) {
  EXPECT_EQ(TempDir::read_file(std::string(KURVO_BIN_DIR) + "/VEHICLES.STD"), TempDir::read_file(kSource));
}

}  // namespace
}  // namespace engine

#include "engine/vehicles/vehicle_checks.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "engine/tests/vehicle_run.hpp"

namespace engine {
namespace {

using ::testing::ElementsAreArray;
using Values = std::array<float, 17>;
using engine_test::VehicleRun;

// The listing or screen lines of reported messages (their carriage control gone).
std::vector<std::string> printed(const std::vector<std::string>& messages) {
  std::vector<std::string> lines;
  for (const std::string& m : messages) lines.push_back(m.substr(1));
  return lines;
}

// A sound two-axle unit: FO W TR LR LT LA DA1-3 TS1-4 AL1-4.
constexpr Values kTandemUnit{1.0f, 1.25f, 1.2f, 6.0f, 4.0f, 3.35f, 1.3f, 0, 0,
                             53900, 53900, 0, 0, 7700, 7700, 0, 0};

struct TypeCase {
  const char* what;
  std::array<float, 3> values;
  int units;
  std::vector<std::string> messages;
};

TEST(CHKTYPE, StoresTheTypeValuesAndReportsEachFailure) {
  const TypeCase cases[] = {
      {"a sound type", {2, 0.5f, 1.2f}, 2, {}},
      // A count of units is a whole number.
      {"0.5 units", {0.5f, 0, 0}, 1, {" ERROR: 0.5 IS NOT A WHOLE NUMBER"}},
      {"11.49 units", {11.49f, 0, 0}, 11, {" ERROR: 11.49 IS NOT A WHOLE NUMBER"}},
      {"11.5 units", {11.5f, 0, 0}, 0, {" ERROR: 11.5 IS NOT A WHOLE NUMBER"}},
      {"twelve units", {12, 0, 0}, 0, {std::string(kInvalidUnitCount)}},
      {"a huge count", {1.0e30f, 0, 0}, 0, {std::string(kInvalidUnitCount)}},
      {"a negative zero DKP passes", {1, -1.0E-31f, 0.1f}, 1, {}},
      {"negative DKP and DT", {3, -0.1f, -0.2f}, 3, {std::string(kNegativeDKP), std::string(kNegativeDT)}},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.what);
    VehicleRun r;
    bool error = false;
    CHKTYPE(r.run, c.values, error);
    const Vehicle& vehicle = r.run.job.vehicle;
    EXPECT_EQ(vehicle.NUNITS, c.units);
    EXPECT_EQ(vehicle.DKP, c.values[1]);
    EXPECT_EQ(vehicle.DT, c.values[2]);
    EXPECT_EQ(error, !c.messages.empty());
    EXPECT_THAT(r.listed(), ElementsAreArray(printed(c.messages)));
    EXPECT_THAT(r.shown(), ElementsAreArray(printed(c.messages)));
    EXPECT_EQ(r.run.job.NERR, static_cast<int>(c.messages.size()));
    EXPECT_EQ(r.listing.LINCNT, static_cast<int>(c.messages.size()));
  }
}

struct UnitCase {
  const char* what;
  int u;       // unit checked, of a vehicle of two units
  int index;   // value changed (0-based), -1 for none
  float value;
  std::vector<std::string> messages;
};

TEST(CHKUNIT, ReportsEveryFailedCheck) {
  const UnitCase cases[] = {
      {"a sound unit", 1, -1, 0, {}},
      {"LT 0 on the last unit", 2, 4, 0, {}},
      {"LT 0 on a unit that tows", 1, 4, 0, {std::string(kBadLT)}},
      {"LT above 30", 1, 4, 30.01f, {std::string(kBadLT)}},
      {"LA 0", 1, 5, 0, {std::string(kBadLA)}},
      {"LA 30 is accepted", 1, 5, 30, {}},
      {"LA below 0.01", 2, 5, 0.009f, {std::string(kBadLA)}},
      {"first spacing above 30", 1, 6, 31, {axle_spacing_message(1)}},
      {"no spacings: one axle, second stiffness not tested", 1, 6, 0, {}},
      {"tyre stiffness of a present axle", 1, 10, 0, {tyre_stiffness_message(2)}},
      {"axle load of a present axle", 1, 13, 0.001f, {axle_load_message(1)}},
  };
  for (const UnitCase& c : cases) {
    SCOPED_TRACE(c.what);
    Values values = kTandemUnit;
    if (c.index >= 0) values[static_cast<size_t>(c.index)] = c.value;
    VehicleRun r;
    r.run.job.vehicle.NUNITS = 2;
    bool error = false;
    CHKUNIT(r.run, c.u, values, error);
    EXPECT_EQ(error, !c.messages.empty());
    EXPECT_THAT(r.listed(), ElementsAreArray(printed(c.messages)));
    EXPECT_EQ(r.run.job.NERR, static_cast<int>(c.messages.size()));
    const VehicleUnit& unit = r.run.job.vehicle.unit[static_cast<size_t>(c.u - 1)];
    EXPECT_EQ(unit.LA, c.messages.empty() ? values[5] : 0.0f) << "stored only when sound";
  }
}

TEST(CHKUNIT, MakesEveryCheckAndCountsEachFailure) {
  const Values values{0, 0, 0, 0, 0, 0, 40, 35, 0, 0, 1, 0, 0, 0, 1, 0, 0};
  VehicleRun r;
  r.run.job.vehicle.NUNITS = 3;
  bool error = false;
  CHKUNIT(r.run, 1, values, error);
  EXPECT_THAT(r.listed(), ElementsAreArray(printed({std::string(kBadLT), std::string(kBadLA),
                                                    axle_spacing_message(1), axle_spacing_message(2),
                                                    tyre_stiffness_message(1), axle_load_message(1),
                                                    tyre_stiffness_message(3), axle_load_message(3)})));
  EXPECT_EQ(r.listed()[2], "ERROR: AXLE SPACING 1 > 30");
  EXPECT_EQ(r.listed()[4], "ERROR: TYRE STIFFNESS 1 <= 0");
  EXPECT_EQ(r.listed()[5], "ERROR: AXLE LOAD 1 <= 0");
  EXPECT_EQ(r.run.job.NERR, 8);
}

TEST(CHKUNIT, SpacingCountStopsAtTheFirstMissingSpacing) {
  // DA1 1.3, DA2 0, DA3 1.3: two trailing axles; DA3, TS3 and AL3 are not tested.
  Values values = kTandemUnit;
  values[8] = 31;  // DA3 beyond the limit, but after the missing DA2
  VehicleRun r;
  r.run.job.vehicle.NUNITS = 1;
  bool error = false;
  CHKUNIT(r.run, 1, values, error);
  EXPECT_FALSE(error);
  EXPECT_TRUE(r.listed().empty());
  EXPECT_EQ(r.run.job.vehicle.unit[0].NTRAX(), 2);
  EXPECT_EQ(r.run.job.vehicle.unit[0].DA[2], 31.0f);
}

TEST(CHKUNIT, StoresNothingWhenTheFlagWasSetOrTheUnitIsBeyondEleven) {
  VehicleRun r;
  r.run.job.vehicle.NUNITS = kMaxUnits;
  bool error = true;
  CHKUNIT(r.run, 1, kTandemUnit, error);
  EXPECT_EQ(r.run.job.vehicle.unit[0].LA, 0.0f);

  error = false;
  CHKUNIT(r.run, kMaxUnits + 1, kTandemUnit, error);
  EXPECT_FALSE(error);
  EXPECT_TRUE(r.listed().empty());
}

TEST(VehicleLength, IsOneMetrePlusTheCouplingsPlusTheLastRear) {
  Vehicle vehicle;
  vehicle.NUNITS = 3;
  vehicle.unit[0].LT = 3.8f;
  vehicle.unit[0].LR = 99.0f;  // the rear of a towing unit does not count
  vehicle.unit[1].LT = 7.9f;
  vehicle.unit[2].LT = 5.0f;  // nor the coupling of the last
  vehicle.unit[2].LR = 8.3f;
  EXPECT_FLOAT_EQ(vehicle_length(vehicle), 1.0f + 3.8f + 7.9f + 8.3f);
}

}  // namespace
}  // namespace engine

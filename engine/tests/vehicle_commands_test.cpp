#include "engine/vehicle_commands.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "engine/steering_commands.hpp"
#include "engine/tests/vehicle_recorder.hpp"
#include "engine/vehicle_checks.hpp"
#include "platform/tests/temp_dir.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::Recorder;
using testing_support::TempDir;
using Values = std::array<float, 17>;

constexpr Values kUnit{1.0f, 1.25f, 1.2f, 6.0f, 4.0f, 3.35f, 1.3f, 0, 0, 53900, 53900, 0, 0, 7700, 7700, 0, 0};
constexpr Values kNoLA{1.0f, 1.25f, 1.2f, 6.0f, 4.0f, 0, 0, 0, 0, 63000, 0, 0, 0, 9000, 0, 0, 0};

// An inline definition typed or read command by command.
struct Definition {
  Vehicle vehicle;
  Recorder ctx;
  bool CMDMOD = false;
  int PREVNO = 0;

  void ident() {
    VEHICLE_IDENT("VEHICLE/IDENT MY TRUCK", vehicle);
    PREVNO = kCmdVehicleIdent;
  }
  void type(float units) {
    const std::array<float, 3> values{units, 1.1f, 0.15f};
    VEHICLE_TYPE(PREVNO, values, vehicle, ctx);
    PREVNO = kCmdVehicleType;
  }
  VehicleOutcome unit(const Values& values = kUnit) {
    const VehicleOutcome outcome = VEHICLE_UNIT(PREVNO, CMDMOD, values, vehicle, ctx);
    PREVNO = kCmdVehicleUnit;
    return outcome;
  }
};

TEST(VehicleCommands, IdentTypeAndUnitsDefineAVehicle) {
  Definition d;
  d.ident();
  d.type(2);
  EXPECT_TRUE(d.vehicle.TYPEOK);
  EXPECT_EQ(d.unit(), VehicleOutcome::NotCurrent);
  Values last = kUnit;
  last[4] = 0;  // LT 0 on the last unit
  last[3] = 12.0f;
  EXPECT_EQ(d.unit(last), VehicleOutcome::Current);
  EXPECT_EQ(d.vehicle.VIDENT, "MY TRUCK");
  EXPECT_TRUE(d.vehicle.VEHOK);
  EXPECT_FALSE(d.vehicle.TYPEOK);
  EXPECT_EQ(d.vehicle.UNITNO, 2);
  EXPECT_FLOAT_EQ(d.vehicle.VEHLEN, 1.0f + 4.0f + 12.0f);
  EXPECT_THAT(d.ctx.listing, ElementsAre("       VEHICLE UNIT NUMBER 1;   NUMBER OF TRAILING AXLES = 2",
                                         "       VEHICLE UNIT NUMBER 2;   NUMBER OF TRAILING AXLES = 2"));
  EXPECT_EQ(d.ctx.errors, 0);
}

TEST(VehicleCommands, TypeOutOfOrderIsCheckedButOpensNoDefinition) {
  Definition d;
  d.type(2);
  EXPECT_FALSE(d.vehicle.TYPEOK);
  EXPECT_EQ(d.vehicle.NUNITS, 2);
  EXPECT_THAT(d.ctx.listing, ElementsAre(kCommandOutOfOrder));
  d.unit();
  EXPECT_EQ(d.vehicle.UNITNO, 0);
  EXPECT_EQ(d.ctx.errors, 2);
}

TEST(VehicleCommands, RejectedUnitIsTypedAgainInCommandMode) {
  // Unit 2 of 3 rejected, then a correct one is unit 2, and a third completes.
  Definition d;
  d.CMDMOD = true;
  d.ident();
  d.type(3);
  d.unit();
  EXPECT_EQ(d.unit(kNoLA), VehicleOutcome::NotCurrent);
  EXPECT_EQ(d.vehicle.UNITNO, 1);
  EXPECT_TRUE(d.vehicle.TYPEOK);
  d.unit();
  EXPECT_EQ(d.vehicle.UNITNO, 2);
  Values last = kUnit;
  last[4] = 0;
  EXPECT_EQ(d.unit(last), VehicleOutcome::Current);
  EXPECT_EQ(d.ctx.errors, 1);
  EXPECT_EQ(d.ctx.listing[1], kBadLA);
  EXPECT_EQ(d.ctx.listing[2], "       VEHICLE UNIT NUMBER 2;   NUMBER OF TRAILING AXLES = 2");
}

TEST(VehicleCommands, RejectedUnitEndsTheDefinitionInFileMode) {
  Definition d;
  d.ident();
  d.type(3);
  d.unit(kNoLA);
  EXPECT_FALSE(d.vehicle.TYPEOK);
  d.unit();
  EXPECT_EQ(d.vehicle.UNITNO, 0);
  EXPECT_THAT(d.ctx.listing, ElementsAre(kBadLA, kCommandOutOfOrder));
}

TEST(VehicleCommands, AUnitPastTheLastIsOutOfOrderAndStoresNothing) {
  for (const bool command_mode : {false, true}) {
    SCOPED_TRACE(command_mode ? "command mode" : "file mode");
    Definition d;
    d.CMDMOD = command_mode;
    d.ident();
    d.type(kMaxUnits);
    for (int u = 1; u < kMaxUnits; ++u) d.unit();
    Values last = kUnit;
    last[4] = 0;
    EXPECT_EQ(d.unit(last), VehicleOutcome::Current);
    EXPECT_EQ(d.ctx.listing.back(), "       VEHICLE UNIT NUMBER 11;   NUMBER OF TRAILING AXLES = 2");
    for (int extra = 0; extra < 2; ++extra) {
      EXPECT_EQ(d.unit(), VehicleOutcome::NotCurrent);
      EXPECT_EQ(d.vehicle.UNITNO, kMaxUnits);
      EXPECT_EQ(d.ctx.listing.back(), kCommandOutOfOrder);
    }
    EXPECT_FLOAT_EQ(d.vehicle.unit[kMaxUnits - 1].LT, 0.0f);
    EXPECT_EQ(d.ctx.errors, 2);
  }
}

constexpr const char* kLibrary =
    "RIGID\nVEHICLE/IDENT RIGID TRUCK\nVEHICLE/TYPE 1 1.0 0.15\n"
    "VEHICLE/UNIT 1.2 1.2 1.15 8.0 0 6.1 0 0 0 63000 0 0 0 9000 0 0 0\n"
    "END-OF-VEHICLES\n";

struct Sv {
  TempDir dir;
  VehicleLibrary library;
  Vehicle vehicle;
  Recorder ctx;
  Sv() {
    dir.write("VEHICLES.STD", kLibrary);
    library.VEHFIL = library.VEHFI0 = dir.file("VEHICLES.STD");
  }
  VehicleOutcome run(std::string_view word, std::string_view rest = {}) {
    return STANDARD_VEHICLE(word, rest, "14/12/2026", library, vehicle, ctx);
  }
};

TEST(StandardVehicle, ANameMakesTheLibraryVehicleCurrent) {
  Sv sv;
  EXPECT_EQ(sv.run("rigid"), VehicleOutcome::Current);
  EXPECT_TRUE(sv.vehicle.VEHOK);
  EXPECT_FLOAT_EQ(sv.vehicle.VEHLEN, 9.0f);

  EXPECT_EQ(sv.run("NOSUCH"), VehicleOutcome::NotCurrent);
  EXPECT_FALSE(sv.vehicle.VEHOK);
  EXPECT_EQ(sv.ctx.listing.back(), " ERROR: NOSUCH IS NOT A STANDARD VEHICLE");
  EXPECT_EQ(sv.ctx.screen.back(), " ERROR: NOSUCH IS NOT A STANDARD VEHICLE");
  EXPECT_EQ(sv.ctx.errors, 1);
}

TEST(StandardVehicle, EveryOtherFormLeavesNoVehicleCurrent) {
  for (const char* word : {"LIST", "names", "DOGS-LIST", "FILE", "REVERT"}) {
    SCOPED_TRACE(word);
    Sv sv;
    ASSERT_EQ(sv.run("RIGID"), VehicleOutcome::Current);
    std::string rest = " ";
    rest += sv.dir.file("names.lst");
    EXPECT_EQ(sv.run(word, rest), VehicleOutcome::NotCurrent);
    EXPECT_FALSE(sv.vehicle.VEHOK);
    EXPECT_EQ(sv.ctx.errors, 0);
  }
}

TEST(StandardVehicle, FileChangesTheLibraryAndRevertGoesBack) {
  Sv sv;
  sv.dir.write("my lib.cus", "MINE\nVEHICLE/IDENT M\nVEHICLE/TYPE 1 0 0\n"
                             "VEHICLE/UNIT 1 1 1 5 0 3 0 0 0 9000 0 0 0 900 0 0 0\n");
  (void)sv.run("FILE");
  EXPECT_EQ(sv.library.VEHFIL, sv.library.VEHFI0);
  EXPECT_EQ(sv.ctx.errors, 1);

  std::string rest = "  ";
  rest += sv.dir.path();
  rest += "my?lib.cus  ";
  (void)sv.run("FILE", rest);
  EXPECT_EQ(sv.run("MINE"), VehicleOutcome::Current);
  EXPECT_EQ(sv.run("RIGID"), VehicleOutcome::NotCurrent);
  (void)sv.run("REVERT");
  EXPECT_EQ(sv.run("RIGID"), VehicleOutcome::Current);
  EXPECT_EQ(sv.ctx.errors, 2);
}

TEST(StandardVehicle, EndsADefinitionTypedInPlace) {
  // In command mode a rejected unit keeps the definition open; a library
  // vehicle in between must not take the units that follow.
  Sv sv;
  VEHICLE_IDENT("VEHICLE/IDENT X", sv.vehicle);
  const std::array<float, 3> type{3, 1.0f, 0.15f};
  VEHICLE_TYPE(kCmdVehicleIdent, type, sv.vehicle, sv.ctx);
  (void)VEHICLE_UNIT(kCmdVehicleType, true, kUnit, sv.vehicle, sv.ctx);
  ASSERT_EQ(sv.run("RIGID"), VehicleOutcome::Current);
  (void)VEHICLE_UNIT(kCmdVehicleUnit, true, kUnit, sv.vehicle, sv.ctx);
  EXPECT_FALSE(sv.vehicle.VEHOK);
  EXPECT_EQ(sv.ctx.listing.back(), kCommandOutOfOrder);
}

}  // namespace
}  // namespace engine

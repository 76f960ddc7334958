#include "engine/commands/vehicle_handlers.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "engine/commands/command_handlers.hpp"
#include "engine/commands/command_table.hpp"
#include "engine/records.hpp"
#include "engine/commands/steering_commands.hpp"
#include "engine/tests/vehicle_run.hpp"
#include "engine/vehicles/vehicle_checks.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;
using Values = std::array<float, 17>;

constexpr Values kUnit{1.0f, 1.25f, 1.2f, 6.0f, 4.0f, 3.35f, 1.3f, 0, 0, 53900, 53900, 0, 0, 7700, 7700, 0, 0};
constexpr Values kNoLA{1.0f, 1.25f, 1.2f, 6.0f, 4.0f, 0, 0, 0, 0, 63000, 0, 0, 0, 9000, 0, 0, 0};

Values last_unit(Values v = kUnit) {
  v[4] = 0;  // LT 0 on the last unit
  v[3] = 12.0f;
  return v;
}

std::string out_of_order() { return std::string(kCommandOutOfOrder.substr(1)); }
std::string accepted(int u, int axles) { return unit_accepted_record(u, axles).substr(1); }

constexpr const char* kLibrary =
    "RIGID\nVEHICLE/IDENT RIGID TRUCK\nVEHICLE/TYPE 1 1.0 0.15\n"
    "VEHICLE/UNIT 1.2 1.2 1.15 8.0 0 6.1 0 0 0 63000 0 0 0 9000 0 0 0\n"
    "END-OF-VEHICLES\n";

// Vehicle commands given one after another, as the command loop hands them
// over: the parameters in run.cmd, PREVNO the command before.
struct Commands : engine_test::VehicleRun {
  Commands() : VehicleRun(kLibrary) {}

  template <typename Handler>
  void call(int no, Handler handler) {
    run.cmd.CMDNO = no;
    handler(run);
    run.cmd.PREVNO = no;
  }
  void ident() {
    run.cmd.RECORD = "VEHICLE/IDENT MY TRUCK";
    call(cmdno::VEHICLE_IDENT, vehicle_ident_command);
  }
  void type(float units) {
    run.cmd.RPAR = {units, 1.1f, 0.15f};
    call(cmdno::VEHICLE_TYPE, vehicle_type_command);
  }
  void unit(const Values& values = kUnit) {
    run.cmd.RPAR = values;
    call(cmdno::VEHICLE_UNIT, vehicle_unit_command);
  }
  // SV with its word taken from column 3 of the record, as the loop takes it.
  void sv(const std::string& record) {
    run.cmd.RECORD = record;
    run.cmd.RECORD.resize(kRecordWidth, ' ');
    int col = 3;
    int count = 0;
    ITEMLIST(run.cmd.RECORD, col, kRecordWidth, run.cmd.APAR, count, 1, 64);
    run.cmd.PARCOL = col;
    call(cmdno::SV, standard_vehicle_command);
  }
  const Vehicle& vehicle() const { return run.job.vehicle; }
};

TEST(VehicleCommands, IdentTypeAndUnitsDefineAVehicle) {
  Commands c;
  c.run.job.DONE = true;
  c.run.job.tol.TOL4 = 5;
  c.ident();
  EXPECT_FALSE(c.run.job.DONE);
  c.type(2);
  EXPECT_TRUE(c.vehicle().TYPEOK);
  c.unit();
  EXPECT_FALSE(c.vehicle().VEHOK);
  EXPECT_EQ(c.run.job.tol.TOL4, 5);
  c.unit(last_unit());
  EXPECT_EQ(c.vehicle().VIDENT, "MY TRUCK");
  EXPECT_TRUE(c.vehicle().VEHOK);
  EXPECT_FALSE(c.vehicle().TYPEOK);
  EXPECT_EQ(c.vehicle().UNITNO, 2);
  EXPECT_FLOAT_EQ(c.vehicle().VEHLEN, 1.0f + 4.0f + 12.0f);
  EXPECT_EQ(c.run.job.tol.TOL4, 30) << "tolerances back to their defaults";
  EXPECT_THAT(c.listed(), ElementsAre("      VEHICLE UNIT NUMBER 1;   NUMBER OF TRAILING AXLES = 2",
                                      "      VEHICLE UNIT NUMBER 2;   NUMBER OF TRAILING AXLES = 2"));
  EXPECT_EQ(c.run.job.NERR, 0);
}

// A unit typed in place with a body a vehicle cannot have is taken (its
// values are the user's), said after its accepted line, and not counted.
TEST(VehicleCommands, ANegativeBodyDimensionIsWarnedAfterTheUnit) {
  Commands c;
  c.ident();
  c.type(1);
  Values v = last_unit();
  v[1] = -1.25f;  // W
  c.unit(v);
  EXPECT_TRUE(c.vehicle().VEHOK);
  EXPECT_FLOAT_EQ(c.vehicle().unit[0].W, -1.25f);
  EXPECT_THAT(c.listed(), ElementsAre(accepted(1, 2), "WARNING: PARAMETER W < 0"));
  EXPECT_THAT(c.shown(), ElementsAre("WARNING: PARAMETER W < 0"));
  EXPECT_EQ(c.run.job.NERR, 0);
}

TEST(VehicleCommands, TypeOutOfOrderIsCheckedButOpensNoDefinition) {
  Commands c;
  c.type(2);
  EXPECT_FALSE(c.vehicle().TYPEOK);
  EXPECT_EQ(c.vehicle().NUNITS, 2);
  c.unit();
  EXPECT_EQ(c.vehicle().UNITNO, 0);
  EXPECT_THAT(c.listed(), ElementsAre(out_of_order(), out_of_order()));
  EXPECT_EQ(c.run.job.NERR, 2);
}

TEST(VehicleCommands, RejectedUnitIsTypedAgainInCommandMode) {
  // Unit 2 of 3 rejected, then a correct one is unit 2, and a third completes.
  Commands c;
  c.run.job.CMDMOD = true;
  c.ident();
  c.type(3);
  c.unit();
  c.unit(kNoLA);
  EXPECT_EQ(c.vehicle().UNITNO, 1);
  EXPECT_TRUE(c.vehicle().TYPEOK);
  c.unit();
  c.unit(last_unit());
  EXPECT_TRUE(c.vehicle().VEHOK);
  EXPECT_THAT(c.listed(), ElementsAre(accepted(1, 2), "ERROR: PARAMETER LA <= 0 OR > 30", accepted(2, 2),
                                      accepted(3, 2)));
  EXPECT_EQ(c.run.job.NERR, 1);
}

TEST(VehicleCommands, RejectedUnitEndsTheDefinitionInFileMode) {
  Commands c;
  c.ident();
  c.type(3);
  c.unit(kNoLA);
  EXPECT_FALSE(c.vehicle().TYPEOK);
  c.unit();
  EXPECT_EQ(c.vehicle().UNITNO, 0);
  EXPECT_THAT(c.listed(), ElementsAre("ERROR: PARAMETER LA <= 0 OR > 30", out_of_order()));
}

TEST(VehicleCommands, AUnitPastTheLastIsOutOfOrderAndStoresNothing) {
  for (const bool command_mode : {false, true}) {
    SCOPED_TRACE(command_mode ? "command mode" : "file mode");
    Commands c;
    c.run.job.CMDMOD = command_mode;
    c.ident();
    c.type(kMaxUnits);
    for (int u = 1; u < kMaxUnits; ++u) c.unit();
    c.unit(last_unit());
    EXPECT_TRUE(c.vehicle().VEHOK);
    EXPECT_EQ(c.listed().back(), accepted(11, 2));
    for (int extra = 0; extra < 2; ++extra) {
      c.unit();
      EXPECT_FALSE(c.vehicle().VEHOK);
      EXPECT_EQ(c.vehicle().UNITNO, kMaxUnits);
      EXPECT_EQ(c.listed().back(), out_of_order());
    }
    EXPECT_FLOAT_EQ(c.vehicle().unit[kMaxUnits - 1].LT, 0.0f);
    EXPECT_EQ(c.run.job.NERR, 2);
  }
}

TEST(StandardVehicle, ANameMakesTheLibraryVehicleCurrent) {
  Commands c;
  c.run.job.tol.TOL5 = 7;
  c.sv("SV rigid");
  EXPECT_TRUE(c.vehicle().VEHOK);
  EXPECT_FLOAT_EQ(c.vehicle().VEHLEN, 9.0f);
  EXPECT_EQ(c.run.job.tol.TOL5, 150);

  c.run.job.DONE = true;
  c.sv("SV NOSUCH");
  EXPECT_FALSE(c.vehicle().VEHOK);
  EXPECT_FALSE(c.run.job.DONE);
  EXPECT_EQ(c.listed().back(), "ERROR: NOSUCH IS NOT A STANDARD VEHICLE, NOR IN A CUSTOM LIBRARY NAMED BY STANDARD/VEHICLE FILE");
  EXPECT_EQ(c.shown().back(), "ERROR: NOSUCH IS NOT A STANDARD VEHICLE, NOR IN A CUSTOM LIBRARY NAMED BY STANDARD/VEHICLE FILE");
  EXPECT_EQ(c.run.job.NERR, 1);
}

TEST(StandardVehicle, EveryOtherFormLeavesNoVehicleCurrent) {
  for (const char* record : {"SV LIST", "SV names", "SV DOGS-LIST names.lst", "SV FILE other.cus", "SV REVERT"}) {
    SCOPED_TRACE(record);
    Commands c;
    c.sv("SV RIGID");
    ASSERT_TRUE(c.vehicle().VEHOK);
    c.sv(record);
    EXPECT_FALSE(c.vehicle().VEHOK);
    EXPECT_EQ(c.run.job.NERR, 0);
  }
}

TEST(StandardVehicle, FileChangesTheLibraryAndRevertGoesBack) {
  Commands c;
  c.dir.write("my lib.cus", "MINE\nVEHICLE/IDENT M\nVEHICLE/TYPE 1 0 0\n"
                            "VEHICLE/UNIT 1 1 1 5 0 3 0 0 0 9000 0 0 0 900 0 0 0\n");
  c.sv("SV FILE");
  EXPECT_EQ(c.run.job.VEHFIL, c.run.job.VEHFI0);
  EXPECT_EQ(c.run.job.NERR, 1);

  c.sv("SV FILE  my?lib.cus  ");
  c.sv("SV MINE");
  EXPECT_TRUE(c.vehicle().VEHOK);
  c.sv("SV RIGID");
  EXPECT_FALSE(c.vehicle().VEHOK);
  // Not in the custom library in use either: the message names it.
  EXPECT_EQ(c.listed().back(), "ERROR: RIGID IS NOT A STANDARD VEHICLE, NOR IN THE CUSTOM LIBRARY my lib.cus");
  c.sv("SV REVERT");
  c.sv("SV RIGID");
  EXPECT_TRUE(c.vehicle().VEHOK);
  EXPECT_EQ(c.run.job.NERR, 2);
}

TEST(StandardVehicle, EndsADefinitionTypedInPlace) {
  // In command mode a rejected unit keeps the definition open; a library
  // vehicle taken in between must not take the units that follow.
  Commands c;
  c.run.job.CMDMOD = true;
  c.ident();
  c.type(3);
  c.unit();
  c.sv("SV RIGID");
  c.unit();
  c.unit();
  EXPECT_FALSE(c.vehicle().VEHOK);
  EXPECT_EQ(c.vehicle().NUNITS, 1);
  EXPECT_EQ(c.listed().back(), out_of_order());
}

}  // namespace
}  // namespace engine

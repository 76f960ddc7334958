// Every vehicle the editor saves is one the engine's library reader takes:
// the editor checks the loaded vehicle by the engine's rules before it saves
// it, and the custom vehicle file it then writes is read by the engine's own
// reader without a refusal. A vehicle the editor refuses is one the engine
// refuses too, and the refusal says what to mend.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/tests/vehicle_run.hpp"
#include "engine/vehicles/vehicle_library.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "frontend/editor/operations/editor_operations.hpp"
#include "frontend/editor/operations/engine_check.hpp"
#include "frontend/editor/operations/tests/operations_fixture.hpp"
#include "frontend/editor/session/editor_key.hpp"

namespace feeditor {
namespace {


// The engine's verdict on a custom vehicle file's text: whether its reader
// goes through every vehicle without a refusal.
bool engine_takes(const std::string& library) {
  engine_test::VehicleRun r(library);
  const std::optional<int> ended = r.ends([&] { (void)engine::STDVEH(r.run, engine::LibraryMode::List); });
  return !ended && r.run.job.NERR == 0;
}

// The editor on the shipped standard library, with the example custom
// vehicles imported as a user imports them.
struct Editor : testing::OperationsFixture {
  Editor() {
    fecore::ScriptedMessageUi load_ui;
    fecore::RecordingStatusLine load_status;
    bool unexpected = false;
    fecore::LoadVehicleFile(KURVO_SOURCE_DIR "/engine/data/VEHICLES.STD", caller, fecore::kStandardList, unexpected,
                            load_ui, load_status);
    fecore::ReCodeAllVehicles(caller);
    open();
    picker.paths = {KURVO_SOURCE_DIR "/installation/CUSTOM_VEHICLE_EXAMPLES.CUS"};
    ops.ImportVehicles();
  }
  const fecore::VehicleObject& named(const std::string& name) const {
    std::int16_t kind = 0;
    std::int16_t index = 0;
    EXPECT_TRUE(session.WorkingVehicleList.DoesVehicleExist(name, kind, index)) << name;
    return kind == fecore::kStandardList ? *session.WorkingVehicleList.StdVehicle(index)
                                         : *session.WorkingVehicleList.CustomVehicle(index);
  }
  void load(const std::string& name) { session.LoadVehicleFromList(EditorKey::Vehicle(named(name))); }
  bool save_as(const std::string& name) {
    names.answers = {{NameDialogEnd::Ok, name, "Saved by the test"}};
    std::string n = "New Vehicle";
    std::string d = "Description";
    return ops.SaveVehicleAsNew(n, d);
  }
  [[nodiscard]] std::string custom_file() const { return fecore::VehicleFileText(caller, fecore::kCustomList); }
};

TEST(SavedVehicles, AUnitInsertedWhereItMustPullIsRefusedUntilMendedAndWhatIsSavedTheEngineReads) {
  Editor e;
  ASSERT_GT(e.caller.NoOfCustomVehicles(), 0) << (e.ui.shown.empty() ? "" : e.ui.shown.back().text);
  e.load("WB-15");
  const fecore::VehicleObject& wide = e.named("WB-12-WIDE");
  e.ops.CopyUnit(EditorKey::ListUnit(*wide.VehicleUnit(2)));
  e.ops.PasteUnit(EditorKey::LoadedUnit(*e.session.LoadedVehicle.VehicleUnit(1)));
  ASSERT_EQ(e.session.LoadedVehicle.NoofVehicleUnits(), 3);
  e.ui.shown.clear();
  e.names.shown.clear();

  EXPECT_FALSE(e.save_as("WB15-PLUS"));
  ASSERT_EQ(e.ui.shown.size(), 1u);
  EXPECT_EQ(e.ui.shown[0].text,
            "WB-15 cannot be saved: Kurvo would refuse it in a job.\r"
            "Unit 2: PARAMETER LT <= 0 OR > 30 (LT is 0.0000)\r"
            "Mend these values in the Vehicle Data and save again.");
  EXPECT_TRUE(e.names.shown.empty());  // no name asked for a vehicle that cannot be saved
  std::int16_t kind = 0;
  std::int16_t index = 0;
  EXPECT_FALSE(e.caller.DoesVehicleExist("WB15-PLUS", kind, index));
  // What the editor refused, the engine refuses as the file would carry it.
  EXPECT_FALSE(engine_takes(fecore::VehicleRecordText(e.session.LoadedVehicle)));

  e.session.LoadedVehicle.VehicleUnit(2)->SetLT(7.0);
  e.ui.shown.clear();
  ASSERT_TRUE(e.save_as("WB15-PLUS"));
  EXPECT_TRUE(e.ui.shown.empty());
  EXPECT_EQ(e.status.texts.back(), "WB15-PLUS saved in the vehicle list; VEHICLES.CUS is written when the editor closes.");
  EXPECT_TRUE(engine_takes(e.custom_file())) << e.custom_file();
}

TEST(SavedVehicles, TheEditorSavesWhatTheEngineTakesAndRefusesWhatItRefuses) {
  struct Case {
    std::string what;
    std::function<void(fecore::VehicleObject&)> edit;
    std::string said;  // empty when the save goes through
  };
  const std::vector<Case> cases = {
      {"as it is", [](fecore::VehicleObject&) {}, ""},
      {"a last unit pulls nothing", [](fecore::VehicleObject& v) { v.VehicleUnit(2)->SetLT(0.0); }, ""},
      {"LA of 0.01", [](fecore::VehicleObject& v) { v.VehicleUnit(2)->SetLA(0.01); }, ""},
      {"LA written as 0.0000", [](fecore::VehicleObject& v) { v.VehicleUnit(2)->SetLA(0.00004); },
       "Unit 2: PARAMETER LA <= 0 OR > 30 (LA is 0.0000)"},
      {"LT of the prime mover of 31 m", [](fecore::VehicleObject& v) { v.VehicleUnit(1)->SetLT(31.0); },
       "Unit 1: PARAMETER LT <= 0 OR > 30 (LT is 31.0000)"},
      {"an axle spacing of 30.5 m", [](fecore::VehicleObject& v) { v.VehicleUnit(2)->SetDA1(30.5); },
       "Unit 2: AXLE SPACING 1 > 30 (DA1 is 30.5000)"},
      {"no tyre stiffness", [](fecore::VehicleObject& v) { v.VehicleUnit(1)->SetTS1(0.0); },
       "Unit 1: TYRE STIFFNESS 1 <= 0 (TS1 is 0)"},
      {"a negative king pin offset", [](fecore::VehicleObject& v) { v.SetDKP(-0.1); }, "PARAMETER DKP < 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e;
    e.load("WB-15");
    c.edit(e.session.LoadedVehicle);
    e.ui.shown.clear();
    const bool saved = e.save_as("WB15-EDIT");
    EXPECT_EQ(saved, c.said.empty());
    EXPECT_EQ(engine_takes(fecore::VehicleRecordText(e.session.LoadedVehicle)), c.said.empty());
    if (saved) {
      EXPECT_TRUE(engine_takes(e.custom_file())) << e.custom_file();
    } else {
      ASSERT_EQ(e.ui.shown.size(), 1u);
      EXPECT_NE(e.ui.shown[0].text.find("\r" + c.said), std::string::npos) << e.ui.shown[0].text;
    }
  }
}

TEST(SavedVehicles, AnImportedVehicleTheEngineRefusesIsNotTaken) {
  Editor e;
  const int before = e.caller.NoOfCustomVehicles();
  e.dir.write("BAD.CUS",
              "BAD-TRAILER\nVEHICLE/IDENT A TRAILER PULLING FROM ITS AXLE\nVEHICLE/TYPE 2 1 0.15 45\n"
              "VEHICLE/UNIT 0.9 1.3 1.25 4.4 0 3.8 0 0 0 60000 0 0 0 8000 0 0 0 0\n"
              "VEHICLE/UNIT 0.9 1.3 1.25 9.2 0 7.75 0 0 0 60000 0 0 0 8000 0 0 0 0\nEND-OF-VEHICLES\n");
  e.picker.paths = {e.dir.file("BAD.CUS")};
  e.ui.shown.clear();
  e.ops.ImportVehicles();
  EXPECT_EQ(e.caller.NoOfCustomVehicles(), before);
  ASSERT_FALSE(e.ui.shown.empty());
  EXPECT_EQ(e.ui.shown[0].text,
            "BAD-TRAILER cannot be imported: Kurvo would refuse it in a job.\r"
            "Unit 1: PARAMETER LT <= 0 OR > 30 (LT is 0.0000)\r"
            "Mend these values in its file and import it again.");
}

}  // namespace
}  // namespace feeditor

/*
 * Tests the unit clipboard and unit delete operations on vehicles built so that unit i has FO = i,
 * which makes the unit order readable after each paste. Copy and cut record a unit key in the
 * clipboard fields copied, cut and mode. Paste reads those fields, inserts a unit behind the
 * target unit and reports Inserted, Emptied or Nothing. Keys are built by vu from "vu", the
 * vehicle code and a two-digit unit number. As the tests use them, "lu" keys name units of
 * vehicles in the list.
 */
#include "frontend/editor/operations/unit_operations.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/drawing/unit_types.hpp"

namespace feeditor {
namespace {

// A vehicle whose unit i has FO = i, so that the order shows where each went.
void make_vehicle(fecore::VehicleObject& v, int units) {
  v.Initialize();
  v.SetVehicleCode(2001);
  for (int i = 1; i <= units; ++i) {
    v.AddVehicleUnit();
    v.VehicleUnit(i)->SetFO(i);
  }
  // Cleared so that a test's DataChanged check sees only what the operation under test changed.
  v.SetDataChanged(false);
}

std::vector<int> order(const fecore::VehicleObject& v) {
  std::vector<int> out;
  for (int i = 1; i <= v.NoofVehicleUnits(); ++i) out.push_back(static_cast<int>(v.VehicleUnit(i)->FO()));
  return out;
}

// vu(3) gives "vu200103" and vu(10) gives "vu200110": a unit number below 10 is padded to two
// digits.
std::string vu(int unit) { return "vu2001" + std::string(unit < 10 ? "0" : "") + std::to_string(unit); }

struct Clipboard {
  std::string copied;
  std::string cut;
  std::string mode;
  // The fields must refer to this object's strings, because the tests read copied, cut and mode
  // back after each call.
  UnitClipboardFields fields() { return {copied, cut, mode}; }
};

TEST(UnitClipboard, CutAndPasteMovesTheUnitBehindTheTarget) {
  struct Case {
    int cut;
    int target;
    std::vector<int> expected;
    PasteOutcome outcome;
  };
  // Cutting unit 2 onto unit 4 takes unit 2 out and puts it behind unit 4, giving 1, 3, 4, 2.
  // Cutting unit 3 onto unit 2 changes nothing, because unit 3 already follows unit 2.
  const Case cases[] = {
      {2, 4, {1, 3, 4, 2}, PasteOutcome::Inserted},
      {4, 1, {1, 4, 2, 3}, PasteOutcome::Inserted},
      {3, 3, {1, 2, 3, 4}, PasteOutcome::Nothing},  // onto itself
      {3, 2, {1, 2, 3, 4}, PasteOutcome::Nothing},  // behind the unit it already follows
      {2, 3, {1, 3, 2, 4}, PasteOutcome::Inserted},
  };
  const fecore::VehicleListObject list;
  for (const Case& c : cases) {
    fecore::VehicleObject v;
    make_vehicle(v, 4);
    Clipboard clip;
    CutUnit(vu(c.cut), clip.fields());
    ASSERT_EQ(clip.mode, "cut");
    EXPECT_EQ(PasteUnit(vu(c.target), v, list, clip.fields()), c.outcome) << c.cut << " to " << c.target;
    EXPECT_EQ(order(v), c.expected) << c.cut << " to " << c.target;
    EXPECT_EQ(v.DataChanged(), c.outcome == PasteOutcome::Inserted);
    // A paste that did its work empties the clipboard; one that changed nothing keeps it.
    EXPECT_EQ(clip.cut.empty(), c.outcome != PasteOutcome::Nothing);
    // After a paste the unit codes follow position: unit u of vehicle 2001 has code 200100 + u.
    for (int u = 1; u <= v.NoofVehicleUnits(); ++u) EXPECT_EQ(v.VehicleUnit(u)->VehicleUnitCode(), 200100 + u);
  }
}

TEST(UnitClipboard, CopyPastesOnceAndNeverPastATenthUnit) {
  const fecore::VehicleListObject list;
  fecore::VehicleObject v;
  make_vehicle(v, 4);
  Clipboard clip;
  CopyUnit(vu(3), clip.fields());
  EXPECT_EQ(clip.mode, "copy");
  EXPECT_EQ(PasteUnit(vu(1), v, list, clip.fields()), PasteOutcome::Inserted);
  EXPECT_EQ(order(v), (std::vector<int>{1, 3, 2, 3, 4}));
  EXPECT_TRUE(clip.copied.empty());
  EXPECT_EQ(PasteUnit(vu(1), v, list, clip.fields()), PasteOutcome::Nothing);  // the clipboard is empty

  // A vehicle with ten units takes no pasted unit. The paste still empties the clipboard, and it
  // reports Emptied rather than Nothing.
  fecore::VehicleObject full;
  make_vehicle(full, 10);
  CopyUnit(vu(2), clip.fields());
  EXPECT_EQ(PasteUnit(vu(5), full, list, clip.fields()), PasteOutcome::Emptied);
  EXPECT_EQ(full.NoofVehicleUnits(), 10);
  EXPECT_FALSE(full.DataChanged());
  EXPECT_TRUE(clip.copied.empty());
}

TEST(UnitClipboard, FirstUnitsAndForeignKeysAreNotRecorded) {
  Clipboard clip;
  // None of these keys is recorded: the first unit of the vehicle, the first unit of a list
  // vehicle, a vehicle key, an empty key and a key with an unknown prefix.
  for (const char* key : {"vu200101", "lu100101", "lv1001", "", "xx200102"}) {
    CopyUnit(key, clip.fields());
    CutUnit(key, clip.fields());
  }
  CutUnit("lu100102", clip.fields());  // units of list vehicles are copied, never cut
  EXPECT_TRUE(clip.copied.empty());
  EXPECT_TRUE(clip.cut.empty());
  EXPECT_TRUE(clip.mode.empty());

  CutUnit(vu(3), clip.fields());
  CopyUnit("lu100102", clip.fields());  // one key at a time
  // The mode copy_list marks a unit copied from a list vehicle, as against copy for a unit of the
  // vehicle itself.
  EXPECT_TRUE(clip.cut.empty());
  EXPECT_EQ(clip.copied, "lu100102");
  EXPECT_EQ(clip.mode, "copy_list");
}

TEST(UnitClipboard, AUnitOfAListVehicleComesWithTheTypeItHasThere) {
  // A rigid truck (no towing point) and a trailer, whose type the list does not hold.
  fecore::VehicleListObject list;
  list.AddStdVehicle();
  fecore::VehicleObject& truck = *list.StdVehicle(1);
  truck.AddVehicleUnit();
  truck.AddVehicleUnit();
  // An LR of 14 identifies the pasted unit once it has been inserted.
  truck.VehicleUnit(2)->SetLR(14);

  fecore::VehicleObject v;
  make_vehicle(v, 2);
  Clipboard clip;
  CopyUnit("lu100102", clip.fields());
  EXPECT_EQ(PasteUnit(vu(2), v, list, clip.fields()), PasteOutcome::Inserted);
  ASSERT_EQ(v.NoofVehicleUnits(), 3);
  EXPECT_EQ(v.VehicleUnit(3)->LR(), 14);
  EXPECT_EQ(v.VehicleUnit(3)->UnitType(), fedrawing::ACoupler);
  EXPECT_EQ(truck.VehicleUnit(2)->UnitType(), fedrawing::Unclassified);  // the list's vehicle is not changed
}

TEST(UnitClipboard, ARecordedUnitIsTakenByItsPositionAtPasteTime) {
  const fecore::VehicleListObject list;
  fecore::VehicleObject v;
  make_vehicle(v, 4);
  Clipboard clip;
  CopyUnit(vu(3), clip.fields());
  // The record keeps the position, not the unit. After unit 2 is deleted, position 3 holds the
  // unit with FO 4, so that unit is pasted behind unit 1.
  v.DeleteVehicleUnit(2);
  EXPECT_EQ(PasteUnit(vu(1), v, list, clip.fields()), PasteOutcome::Inserted);
  EXPECT_EQ(order(v), (std::vector<int>{1, 4, 3, 4}));
}

TEST(UnitClipboard, ARecordedUnitThatIsGoneInsertsNothing) {
  const fecore::VehicleListObject list;
  fecore::VehicleObject v;
  make_vehicle(v, 4);
  Clipboard clip;
  CopyUnit(vu(4), clip.fields());
  // With unit 4 deleted, the recorded position is empty, so the paste inserts nothing and reports
  // Emptied.
  v.DeleteVehicleUnit(4);
  EXPECT_EQ(PasteUnit(vu(1), v, list, clip.fields()), PasteOutcome::Emptied);
  EXPECT_EQ(order(v), (std::vector<int>{1, 2, 3}));

  CopyUnit("lu200502", clip.fields());  // no custom vehicle 5
  EXPECT_EQ(PasteUnit(vu(1), v, list, clip.fields()), PasteOutcome::Emptied);
  CutUnit(vu(3), clip.fields());
  EXPECT_EQ(PasteUnit(vu(9), v, list, clip.fields()), PasteOutcome::Emptied);  // no unit 9 to paste behind
  EXPECT_EQ(order(v), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(PasteUnit("lv2001", v, list, clip.fields()), PasteOutcome::Nothing);
}

TEST(UnitDelete, AsksThenDeletesAndNeverTheFirstUnit) {
  fecore::VehicleObject v;
  make_vehicle(v, 4);
  fecore::ScriptedMessageUi ui;
  // The first unit is refused outright, with no question shown.
  EXPECT_FALSE(DeleteUnit(vu(1), v, ui));
  EXPECT_TRUE(ui.shown.empty());

  // The first answer, No, leaves the vehicle as it is; the second, Yes, deletes unit 3.
  ui.answers = {fecore::Answer::No, fecore::Answer::Yes};
  EXPECT_FALSE(DeleteUnit(vu(3), v, ui));
  EXPECT_EQ(v.NoofVehicleUnits(), 4);
  EXPECT_TRUE(DeleteUnit(vu(3), v, ui));
  EXPECT_EQ(order(v), (std::vector<int>{1, 2, 4}));
  EXPECT_TRUE(v.DataChanged());
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[1].text, "Are you sure you want to delete Vehicle Unit 3?");
  EXPECT_EQ(ui.shown[1].title, "Kurvo Graphical Editor - Confirm Vehicle Unit Delete");
  EXPECT_EQ(ui.shown[1].buttons, fecore::Buttons::YesNo);
}

}  // namespace
}  // namespace feeditor

#include "plotdriver/core/app/selection.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/tests/file_locks.hpp"
#include "plotdriver/core/app/settings.hpp"
#include "plotdriver/core/plot_reader.hpp"
#include "plotdriver/tests/app_fixture.hpp"

namespace {

using namespace plotdriver::app;
using plotdriver_testing::DriverFolder;
using plotdriver_testing::TestSession;

constexpr int D = kSelectDialog;

// A set of one drawing with one area.
const char* const kOneSet = "open PLOTKPONE\nheader 7 \"ONE\"\ndrawing 2 0 420 297\n"
                            "area 4 0 1000 1000 0 0 0 420 0 297\nline 0 0 1 1\nendarea 4\nclose\n";

struct Selecting : testing::Test {
  void SetUp() override {
    ASSERT_EQ(folder.write_sets(plotdriver_testing::kTestSet), "");
    ASSERT_TRUE(t.initialised);
    t.kit.wmessageenable(plotdriver::kit::MessageKind::FieldChanged, true);
  }
  std::string label(int box) { return t.kit.field(D, box).text; }

  DriverFolder folder;
  TestSession t{folder};
};

TEST_F(Selecting, OnlyTheUsedDrawingsAreLabelledAndAClickOnAnotherIsRefused) {
  t.kit.user_ticks(D, 102, true);
  t.kit.user_presses(D, kButtonCancel);
  EXPECT_EQ(oz_file(t.s), 1);
  for (int box = 100; box <= 200; ++box) {
    const std::string expected = box == 101 ? " 1" : box == 103 ? " 3" : box == 200 ? "100" : "";
    EXPECT_EQ(label(box), expected) << box;
  }
  EXPECT_FALSE(t.kit.field(D, 102).checked);
  EXPECT_EQ(t.kit.status_bar[2], kNoSuchDrawing);
  // The folder holds this one set, so it is chosen at once.
  EXPECT_EQ(t.kit.field(D, kFieldSets).items, std::vector<std::string>{"KPTEST"});
  EXPECT_EQ(t.kit.field(D, kFieldSets).selected, 1);
}

TEST_F(Selecting, TheTickedAreaBoxesGiveTheAreaListInBoxOrder) {
  t.kit.user_ticks(D, 103, true);
  t.kit.user_ticks(D, 202, true);
  t.kit.user_ticks(D, 201, true);
  t.kit.user_presses(D, kButtonOk);
  EXPECT_EQ(oz_file(t.s), 0);
  EXPECT_EQ(label(201), " 2");
  EXPECT_EQ(label(202), " 7");
  EXPECT_EQ(label(203), "");
  const Slot& slot = t.s.selection.overlays[0];
  EXPECT_EQ(slot.identifier, "PLOTKPTEST  ");
  EXPECT_EQ(slot.drawing, " 3 ");
  EXPECT_EQ(slot.areas, " 2  7 " + std::string(27, ' '));
  EXPECT_EQ(t.kit.status_bar[2], kReadyToProcess);
}

TEST_F(Selecting, AllAreasTakeTheListZeroAndNeedADrawingFirst) {
  t.kit.user_ticks(D, kBoxAllAreas, true);  // no drawing chosen yet
  t.kit.user_ticks(D, 101, true);
  t.kit.user_ticks(D, kBoxAllAreas, true);
  t.kit.user_presses(D, kButtonOk);
  EXPECT_EQ(oz_file(t.s), 0);
  EXPECT_EQ(t.s.selection.overlays[0].areas, "0" + std::string(32, ' '));
  EXPECT_EQ(t.s.selection.overlays[0].drawing, " 1 ");
  // The first tick was taken back: there was no drawing to take the areas of.
  const auto& calls = t.kit.calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), "windowoutstatusbar 2 " + std::string(kSelectDrawing)),
            calls.end());
}

TEST_F(Selecting, AOneDrawingSetChosenFromTheListTicksItsDrawingAndItsArea) {
  ASSERT_EQ(folder.write_sets(kOneSet), "");
  t.kit.user_selects(D, kFieldSets, 1);  // KPONE sorts before KPTEST
  t.kit.user_presses(D, kButtonOk);
  EXPECT_EQ(oz_file(t.s), 0);
  EXPECT_TRUE(t.kit.field(D, 102).checked);
  EXPECT_TRUE(t.kit.field(D, 201).checked);
  EXPECT_EQ(label(201), " 4");
  EXPECT_EQ(t.kit.status_bar[2], kReadyToDraw);
  EXPECT_EQ(t.s.selection.overlays[0].identifier, "PLOTKPONE   ");
  EXPECT_EQ(t.s.selection.overlays[0].areas.substr(0, 3), " 4 ");
}

TEST_F(Selecting, TheCommandLineDrawingIsTickedInTheNamedSet) {
  read_command_line({"kptest", "3"}, t.s.selection);
  t.kit.user_presses(D, kButtonOk);
  EXPECT_EQ(oz_file(t.s), 0);
  EXPECT_TRUE(t.kit.field(D, 103).checked);
  EXPECT_TRUE(t.kit.field(D, kBoxAllAreas).checked);
  EXPECT_EQ(t.s.selection.overlays[0].areas.substr(0, 1), "0");
}

// A set a run wrote without a drawing (its only path was refused): named on
// the command line with drawing 1, or chosen from the list, it is told at
// once and no drawing box is ticked.
TEST_F(Selecting, ASetWithoutADrawingIsToldAndTicksNoBox) {
  ASSERT_EQ(folder.write_sets("open PLOTKPLIM\nheader 7 \"LIM\"\nclose\n"), "");
  for (const bool named : {true, false}) {
    SCOPED_TRACE(named ? "named" : "chosen");
    TestSession fresh{folder};
    fresh.kit.wmessageenable(plotdriver::kit::MessageKind::FieldChanged, true);
    if (named) {
      read_command_line({"kplim", "1"}, fresh.s.selection);
    } else {
      fresh.s.selection.remembered = 2;          // the dialog opens on KPTEST
      fresh.kit.user_selects(D, kFieldSets, 1);  // KPLIM sorts before it
    }
    fresh.kit.user_presses(D, kButtonCancel);
    EXPECT_EQ(oz_file(fresh.s), 1);
    EXPECT_EQ(fresh.kit.boxes, std::vector<std::string>{std::string(kSetHoldsNoDrawing)});
    for (int box = kBoxAllDrawings; box <= kBoxAllAreas; ++box) EXPECT_FALSE(fresh.kit.field(D, box).checked) << box;
  }
}

TEST_F(Selecting, CancelWhileOverlayingKeepsTheSlotsDrawnSoFar) {
  t.s.selection.overlays[0].identifier = "PLOTKPTEST  ";
  t.s.selection.overlays[0].drawing = " 1 ";
  t.s.selection.overlay = true;
  t.kit.user_presses(D, kButtonCancel);
  EXPECT_EQ(oz_file(t.s), 1);
  EXPECT_EQ(t.s.selection.filled, 1);
  EXPECT_EQ(t.s.selection.overlays[0].drawing, " 1 ");
  EXPECT_FALSE(t.kit.field(D, kBoxClearScreen).checked);
}

TEST_F(Selecting, OverlayWithClearScreenTickedReplacesTheOverlaysBySlotOne) {
  t.s.selection.overlays[0].identifier = "PLOTKPOLD   ";
  t.s.selection.overlay = true;
  t.kit.user_ticks(D, 101, true);
  t.kit.user_ticks(D, kBoxClearScreen, true);
  t.kit.user_presses(D, kButtonOk);
  EXPECT_EQ(oz_file(t.s), 0);
  EXPECT_EQ(t.s.selection.filled, 1);
  EXPECT_FALSE(t.s.selection.overlay);
  EXPECT_EQ(t.s.selection.overlays[0].identifier, "PLOTKPTEST  ");
  EXPECT_EQ(t.s.selection.overlays[0].drawing, " 1 ");
}

TEST_F(Selecting, DeletingASetRemovesEveryOneOfItsFiles) {
  ASSERT_EQ(folder.write_sets(kOneSet), "");
  t.kit.user_selects(kDeleteDialog, kFieldSets, 2);
  t.kit.user_presses(kDeleteDialog, kButtonOk);
  oz_delete_file(t.s);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.plots()))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"KPONE.024", "KPONE.HDR", "KPONE.IDX", "KPONE.LCK"}));
  EXPECT_TRUE(t.kit.boxes.empty());
}

// A run that reads the set holds its lock (shared): DELETE waits for it,
// saying in the status line while it waits which lock file and whose
// process holds it, and then names them again in its box; the set stays.
TEST_F(Selecting, DeletingASetAnotherRunReadsSaysWhoseProcessItWaitsFor) {
  ASSERT_EQ(folder.write_sets(kOneSet), "");
  const std::string lock_file = folder.plots() + "KPONE.LCK";
  ASSERT_TRUE(std::filesystem::exists(lock_file));
  const testing_support::LockHoldingProcess reader(
      lock_file, [](int fd, int operation) { return ::flock(fd, (operation & ~LOCK_EX) | LOCK_SH); });
  ASSERT_TRUE(reader.held());
  const WaitsInStatusLine waits(t.s);
  t.kit.user_selects(kDeleteDialog, kFieldSets, 1);  // KPONE sorts before KPTEST
  t.kit.user_presses(kDeleteDialog, kButtonOk);
  oz_delete_file(t.s);

  const std::string held = lock_file + " (" + reader.holder() + ")";
  const auto& calls = t.kit.calls;
  const auto said = std::find(calls.begin(), calls.end(),
                              "windowoutstatusbar 2 Waiting 10 seconds for another process to let go of the lock file " +
                                  held);
  ASSERT_NE(said, calls.end()) << "the wait is not said in the status line";
  const auto box = std::find_if(calls.begin(), calls.end(), [](const std::string& c) { return c.starts_with("wmessagebox"); });
  EXPECT_LT(said, box) << "the wait is said only at its end";
  const auto back = std::find(said, calls.end(), "windowoutstatusbar 2 " + std::string(kSelectForDeletion));
  EXPECT_LT(back, box) << "the status line still says the wait as its end is told";
  EXPECT_EQ(t.kit.boxes, std::vector<std::string>{std::string(plotdriver::kSetLockHeld) + held});
  for (const char* file : {"KPONE.024", "KPONE.HDR", "KPONE.IDX", "KPONE.LCK"})
    EXPECT_TRUE(std::filesystem::exists(folder.plots() + file)) << file;
}

// Another run writes the set (holds its lock): opening it to choose from it
// waits for that run, saying in the status line, painted at once, which lock
// file and whose process it waits for; no message box holds the wait. A
// wait that ends without the lock is then told in its boxes.
TEST_F(Selecting, ChoosingASetAnotherRunWritesSaysInTheStatusLineWhoseProcessItWaitsFor) {
  ASSERT_EQ(folder.write_sets(kOneSet), "");
  const std::string lock_file = folder.plots() + "KPONE.LCK";
  const testing_support::LockHoldingProcess writer(lock_file);
  ASSERT_TRUE(writer.held());
  const WaitsInStatusLine waits(t.s);
  t.kit.user_presses(D, kButtonCancel);
  EXPECT_EQ(oz_file(t.s), 1);  // KPONE, first in the list, is opened as the dialog comes up

  const std::string held = lock_file + " (" + writer.holder() + ")";
  const auto& calls = t.kit.calls;
  const auto said = std::find(calls.begin(), calls.end(),
                              "windowoutstatusbar 2 " + std::string(plotdriver::kSetLockWaiting) + held);
  ASSERT_NE(said, calls.end()) << "the wait is not said in the status line";
  ASSERT_NE(said + 1, calls.end());
  EXPECT_EQ(said[1], "windowshownow") << "the status line is not shown while the wait lasts";
  const auto box = std::find_if(calls.begin(), calls.end(), [](const std::string& c) { return c.starts_with("wmessagebox"); });
  EXPECT_LT(said, box) << "the wait is said only at its end";
  // The wait over, the status line says again what it said before, not a wait that has ended.
  const auto back = std::find(said, calls.end(), "windowoutstatusbar 2 " + std::string(kSelectPlotFile));
  EXPECT_LT(back, box) << "the status line still says the wait as its end is told";
  EXPECT_EQ(t.kit.boxes, (std::vector<std::string>{std::string(plotdriver::kSetLockHeld) + held,
                                                   std::string(kPlotFileNotFound) + ": " + folder.plots() + "KPONE.HDR"}));
}

TEST_F(Selecting, AFileThatCannotBeRemovedIsReportedAndCancelDeletesNothing) {
  t.kit.user_presses(kDeleteDialog, kButtonCancel);
  oz_delete_file(t.s);
  EXPECT_TRUE(std::filesystem::exists(folder.plots() + "KPTEST.HDR"));
  // A folder in the place of an area file cannot be removed as a file.
  std::filesystem::remove(folder.plots() + "KPTEST.032");
  std::filesystem::create_directories(folder.plots() + "KPTEST.032/inside");
  t.kit.user_selects(kDeleteDialog, kFieldSets, 1);
  t.kit.user_presses(kDeleteDialog, kButtonOk);
  oz_delete_file(t.s);
  EXPECT_FALSE(std::filesystem::exists(folder.plots() + "KPTEST.HDR"));
  EXPECT_FALSE(std::filesystem::exists(folder.plots() + "KPTEST.000"));
  ASSERT_EQ(t.kit.boxes.size(), 1U);
  EXPECT_EQ(t.kit.boxes[0], std::string(kCannotDelete) + folder.plots() + "KPTEST.032");
}

TEST(AreaFileNames, DrawingHundredAreaTenIsTheFileEndingInZeros) {
  UsedTable used;
  used.used[100][10] = true;
  used.used[3][7] = true;
  EXPECT_EQ(area_file_names("/p/KPA.", used), (std::vector<std::string>{"/p/KPA.037", "/p/KPA.000"}));
}

}  // namespace

/*
 * Unit tests for the editor window's pane geometry in twips. A layout gets its toolbar and status
 * bar sizes, then `LayoutEditor` sizes and centres the window on the screen, and `ResizeEditor`
 * places the panes. The cases then move the two kinds of split handle through their down, move and
 * up calls. Some also hide parts and lay out again, to check the clamps, the hidden-pane cases and
 * the skipping of negative sizes.
 */
#include "frontend/editor/window/pane_layout.hpp"

#include <gtest/gtest.h>

namespace feeditor {
namespace {

using C = EditorControl;

// A 1920 x 1080 pixel screen at 96 dpi; the frame, title and menu bar take
// 120 x 600 twips; toolbars as a window measures them.
constexpr double kScreenWidth = 1920 * 15.0;
// At 15 twips a pixel this is 16200 twips high, against 28800 wide.
constexpr double kScreenHeight = 1080 * 15.0;
constexpr double kFrameWidth = 120.0;
constexpr double kFrameHeight = 600.0;

// Builds the layout that every test starts from, a fresh one on each call.
EditorPaneLayout OpenedLayout() {
  EditorPaneLayout l;
  // The toolbar and status bar heights are set before the window is laid out, because the layout
  // reads them from these boxes.
  l.box(C::tlbMain).height = 400.0;
  l.box(C::sbStatusBar).height = 300.0;
  for (C t : {C::tlbVehUnit1, C::tlbVehUnit0, C::tlbVeh1, C::tlbVeh0}) l.box(t).height = 330.0;
  for (C t : {C::tlbVehUnit1, C::tlbVeh1, C::tlbVeh0}) l.box(t).width = 360.0;
  // The unit-selector toolbar is wider than the other three, which tests where its left edge
  // falls.
  l.box(C::tlbVehUnit0).width = 1100.0;
  l.LayoutEditor(kScreenWidth, kScreenHeight, kFrameWidth, kFrameHeight);
  // Resizes to the window's own client size, so the panes are placed as when the window is first
  // shown.
  l.ResizeEditor(l.scaleWidth(), l.scaleHeight());
  return l;
}

// Compares all four edges of one control's box. The control's enum value goes with each failure so
// the failing control can be found.
void ExpectBox(const EditorPaneLayout& l, C c, double left, double top, double width, double height) {
  const TwipsBox& b = l.box(c);
  EXPECT_DOUBLE_EQ(b.left, left) << static_cast<int>(c);
  EXPECT_DOUBLE_EQ(b.top, top) << static_cast<int>(c);
  EXPECT_DOUBLE_EQ(b.width, width) << static_cast<int>(c);
  EXPECT_DOUBLE_EQ(b.height, height) << static_cast<int>(c);
}

// Worked numbers: the window is 90% of 28800 x 16200, which is 25920 x 14580, centred at (1440,
// 810). The client area is 25800 x 13980, so the status bar top is 13680. The handle then sits at
// 0.65 x (13680 - 400) = 8632.
TEST(EditorPaneLayout, OpensOnNinetyPercentOfTheScreenCentredWithTheHandleAtSixtyFivePercent) {
  const EditorPaneLayout l = OpenedLayout();
  EXPECT_DOUBLE_EQ(l.window().width, 25920.0);
  EXPECT_DOUBLE_EQ(l.window().height, 14580.0);
  EXPECT_DOUBLE_EQ(l.window().left, 1440.0);
  EXPECT_DOUBLE_EQ(l.window().top, 810.0);
  const double scaleW = 25920.0 - kFrameWidth;
  const double scaleH = 14580.0 - kFrameHeight;
  const double statusTop = scaleH - 300.0;
  const double handleTop = 0.65 * (statusTop - 400.0);
  ExpectBox(l, C::sbStatusBar, 0, statusTop, scaleW, 300);
  ExpectBox(l, C::imgHorizSplit, 0, handleTop, scaleW, 50);
  // The toolbar frame starts 70 twips above the client area.
  ExpectBox(l, C::fraMaintlb, 0, -70, scaleW, 600);
  // Upper pane below the toolbar strip, down to the handle.
  ExpectBox(l, C::picVehUnit0, 0, 520, scaleW, handleTop - 520);
  // The left sub-pane is 2500 wide, then a 50-wide handle, then the right sub-pane from 2550.
  ExpectBox(l, C::picVehUnit2, 0, 0, 2500, handleTop - 520);
  ExpectBox(l, C::imgSplitVehUnit, 2500, 0, 50, handleTop - 520);
  ExpectBox(l, C::picVehUnit1, 2550, 0, scaleW - 2550, handleTop - 520);
  ExpectBox(l, C::tvVehUnit, 0, 420, 2500, handleTop - 520 - 420);
  ExpectBox(l, C::dbrdVehicleUnit, 0, 420, scaleW - 2550, handleTop - 520 - 420);
  // Lower pane from the handle down to the status bar.
  const double lowerH = scaleH - (handleTop + 50) - 300;
  ExpectBox(l, C::picVeh0, 0, handleTop + 50, scaleW, lowerH);
  ExpectBox(l, C::picVeh1, 2550, 0, scaleW - 2550, lowerH);
  ExpectBox(l, C::tvVeh, 0, 420, 2500, lowerH - 420);
  // The header frame overhangs the right sub-pane by 20 twips on the left and 10 on the right,
  // which gives the + 30.
  ExpectBox(l, C::fraVeh0, -20, -100, scaleW - 2550 + 30, 530);
  EXPECT_DOUBLE_EQ(l.box(C::tlbVeh0).left, scaleW - 2550 - 360);
  // The label gets the header's width minus the 360-wide toolbar and a 200 gap.
  EXPECT_DOUBLE_EQ(l.box(C::lblVeh0).width, scaleW - 2550 + 30 - 360 - 200);
  // The unit selector 400 twips from the header's right edge, its buttons
  // 50 to the left of it.
  ExpectBox(l, C::cboVehicleUnit, scaleW - 2550 - 1500 - 400, 150, 1500, 0);
  // 23250 - 1500 - 400 = 21350 for the selector, so the toolbar's left edge is 21350 - 50 - 1100 =
  // 20200.
  EXPECT_DOUBLE_EQ(l.box(C::tlbVehUnit0).left, scaleW - 2550 - 1500 - 400 - 50 - 1100);
  EXPECT_FALSE(l.box(C::picHorizSplit).visible);
}

// Only the lower pane's height and the right-hand widths change. The handle top and the upper
// pane's height stay as they were.
TEST(EditorPaneLayout, AResizeKeepsTheHandlesAndGivesTheRoomToTheLowerPaneAndTheRightSubPanes) {
  EditorPaneLayout l = OpenedLayout();
  const double handleTop = l.box(C::imgHorizSplit).top;
  const double upperHeight = l.box(C::picVehUnit0).height;
  l.ResizeEditor(20000.0, 12000.0);
  EXPECT_DOUBLE_EQ(l.box(C::imgHorizSplit).top, handleTop);
  EXPECT_DOUBLE_EQ(l.box(C::picVehUnit0).height, upperHeight);
  EXPECT_DOUBLE_EQ(l.box(C::picVeh0).height, 12000.0 - (handleTop + 50) - 300);
  EXPECT_DOUBLE_EQ(l.box(C::picVehUnit1).width, 20000.0 - 2550);
  EXPECT_DOUBLE_EQ(l.box(C::cboVehicleUnit).left, 20000.0 - 2550 - 1500 - 400);
}

// The pointer is clamped to between 550 and scaleHeight - 550. Past that lower limit, the bar
// jumps to 50 above the status bar rather than stopping at the limit.
TEST(EditorPaneLayout, TheHorizontalDragMovesOnlyTheGhostBarClampedAndThePanesAtRelease) {
  const EditorPaneLayout opened = OpenedLayout();
  const double handleTop = opened.box(C::imgHorizSplit).top;
  const double statusTop = opened.box(C::sbStatusBar).top;
  const double scaleH = opened.scaleHeight();
  struct Case {
    double pointer;  // where the pointer is, from the client area's top
    double bar;
  } cases[] = {
      {549.0, 550.0},
      {550.0, 550.0},
      {-300.0, 550.0},
      {4000.0, 4000.0},
      {scaleH - 550.0, scaleH - 550.0},
      {scaleH - 549.0, statusTop - 50.0},
      {scaleH + 900.0, statusTop - 50.0},
  };
  for (const Case& c : cases) {
    // Each case starts from a copy of the opened layout, so no case affects the next.
    EditorPaneLayout l = opened;
    l.HorizontalSplitDown();
    ASSERT_TRUE(l.HorizontalSplitDragging());
    // The ghost bar appears on the handle, 270 twips narrower than the client area.
    ExpectBox(l, C::picHorizSplit, 0, handleTop, l.scaleWidth() - 270, 50);
    EXPECT_TRUE(l.box(C::picHorizSplit).visible);
    // The move gets the pointer's offset from the handle's top, not its position in the client
    // area.
    l.HorizontalSplitMove(c.pointer - handleTop);
    EXPECT_DOUBLE_EQ(l.box(C::picHorizSplit).top, c.bar) << c.pointer;
    EXPECT_DOUBLE_EQ(l.box(C::imgHorizSplit).top, handleTop) << "only the bar moves";
    EXPECT_DOUBLE_EQ(l.box(C::picVehUnit0).height, opened.box(C::picVehUnit0).height);
    l.HorizontalSplitUp();
    EXPECT_FALSE(l.HorizontalSplitDragging());
    EXPECT_FALSE(l.box(C::picHorizSplit).visible);
    EXPECT_DOUBLE_EQ(l.box(C::imgHorizSplit).top, c.bar);
    EXPECT_DOUBLE_EQ(l.box(C::picVeh0).top, c.bar + 50) << c.pointer;
    // After release, the upper pane runs from 520 down to the bar.
    EXPECT_DOUBLE_EQ(l.box(C::picVehUnit0).height, c.bar - 520) << c.pointer;
  }
}

// Vertical handles are clamped to between 1000 twips and half the client width (12900 here).
// Unlike the horizontal drag, each move relayouts both sub-panes at once.
TEST(EditorPaneLayout, TheVerticalDragsClampAndTheirPaneFollowsAtEveryMove) {
  const EditorPaneLayout opened = OpenedLayout();
  const double half = opened.scaleWidth() / 2.0;
  struct Case {
    EditorPaneLayout::VerticalHandle handle;
    double pointer;  // from the pane's left
    double left;
  } cases[] = {
      {EditorPaneLayout::VerticalHandle::Upper, 999.0, 1000.0},
      {EditorPaneLayout::VerticalHandle::Upper, 1000.0, 1000.0},
      {EditorPaneLayout::VerticalHandle::Upper, 6000.0, 6000.0},
      {EditorPaneLayout::VerticalHandle::Upper, half + 1, half},
      {EditorPaneLayout::VerticalHandle::Lower, -40.0, 1000.0},
      {EditorPaneLayout::VerticalHandle::Lower, half, half},
      {EditorPaneLayout::VerticalHandle::Lower, 30000.0, half},
  };
  for (const Case& c : cases) {
    const bool upper = c.handle == EditorPaneLayout::VerticalHandle::Upper;
    const C handle = upper ? C::imgSplitVehUnit : C::imgSplitVeh;
    const C left = upper ? C::picVehUnit2 : C::picVeh2;
    const C right = upper ? C::picVehUnit1 : C::picVeh1;
    const C content = upper ? C::tvVehUnit : C::tvVeh;
    const C board = upper ? C::dbrdVehicleUnit : C::dbrdEntireVehicle;
    EditorPaneLayout l = opened;
    // A move before `VerticalSplitDown` must leave the handle where it is. Offsets are taken from
    // the handle's starting left of 2500.
    l.VerticalSplitMove(c.handle, c.pointer - 2500.0);
    EXPECT_DOUBLE_EQ(l.box(handle).left, 2500.0) << "no move without a button down";
    l.VerticalSplitDown();
    l.VerticalSplitMove(c.handle, c.pointer - 2500.0);
    EXPECT_DOUBLE_EQ(l.box(handle).left, c.left) << c.pointer;
    EXPECT_DOUBLE_EQ(l.box(left).width, c.left);
    EXPECT_DOUBLE_EQ(l.box(content).width, c.left);
    EXPECT_DOUBLE_EQ(l.box(right).left, c.left + 50);
    EXPECT_DOUBLE_EQ(l.box(board).width, l.scaleWidth() - c.left - 50);
    EXPECT_DOUBLE_EQ(l.box(upper ? C::picSplitVehUnit : C::picSplitVeh).left, 2500.0) << "the grey bar stays";
    l.VerticalSplitUp();
    EXPECT_FALSE(l.VerticalSplitDragging());
  }
}

// After release, the handle is at 2500 + 500 = 3000. That position must survive hiding and showing
// the list again.
TEST(EditorPaneLayout, AHiddenListGivesTheVehicleViewTheWholePaneAndComesBackAtTheHandle) {
  EditorPaneLayout l = OpenedLayout();
  l.VerticalSplitDown();
  l.VerticalSplitMove(EditorPaneLayout::VerticalHandle::Lower, 500.0);  // handle at 3000
  l.VerticalSplitUp();
  // Hiding the handle is what makes `LayoutVehiclePane` hide the list and widen the view. Both
  // must be made visible again to restore the split.
  l.box(C::imgSplitVeh).visible = false;
  l.LayoutVehiclePane();
  EXPECT_FALSE(l.box(C::picVeh2).visible);
  EXPECT_DOUBLE_EQ(l.box(C::picVeh1).left, 0.0);
  EXPECT_DOUBLE_EQ(l.box(C::picVeh1).width, l.scaleWidth());
  EXPECT_DOUBLE_EQ(l.box(C::dbrdEntireVehicle).width, l.scaleWidth());
  l.box(C::imgSplitVeh).visible = true;
  l.box(C::picVeh2).visible = true;
  l.LayoutVehiclePane();
  EXPECT_DOUBLE_EQ(l.box(C::picVeh2).width, 3000.0);
  EXPECT_DOUBLE_EQ(l.box(C::picVeh1).left, 3050.0);
}

TEST(EditorPaneLayout, AHiddenLowerPaneLetsTheUpperPaneReachTheStatusBar) {
  EditorPaneLayout l = OpenedLayout();
  l.box(C::imgHorizSplit).visible = false;
  // The status bar top is 13680, so the upper pane gets 13680 - 520 = 13160.
  l.LayoutPanesVertically();
  EXPECT_FALSE(l.box(C::picVeh0).visible);
  const double h = l.box(C::sbStatusBar).top - 520.0;
  EXPECT_DOUBLE_EQ(l.box(C::picVehUnit0).height, h);
  EXPECT_DOUBLE_EQ(l.box(C::picVehUnit1).height, h);
  EXPECT_DOUBLE_EQ(l.box(C::dbrdVehicleUnit).height, h - 420.0);
}

TEST(EditorPaneLayout, APaneWithoutRoomKeepsItsHeightAndATinyWindowSkipsNegativeSizes) {
  EditorPaneLayout l = OpenedLayout();
  const double upper = l.box(C::picVehUnit0).height;
  const double lower = l.box(C::picVeh0).height;
  // With the handle at the upper pane's top, the new upper height would be 0. The old height is
  // kept, while the lower pane still moves to 520 + 50.
  l.box(C::imgHorizSplit).top = 520.0;  // at the upper pane's top
  l.LayoutPanesVertically();
  EXPECT_DOUBLE_EQ(l.box(C::picVehUnit0).height, upper);
  EXPECT_DOUBLE_EQ(l.box(C::picVeh0).top, 570.0);
  EXPECT_DOUBLE_EQ(l.box(C::picVeh0).height, l.scaleHeight() - 570.0 - 300.0);

  EditorPaneLayout tiny = OpenedLayout();
  // The status bar top becomes 100, which is above the lower pane's top of 8682. The right
  // sub-pane's width would be 1200 - 2550.
  tiny.ResizeEditor(1200.0, 400.0);  // status bar above the lower pane, panes narrower than the handles
  EXPECT_DOUBLE_EQ(tiny.box(C::picVeh0).height, lower);
  EXPECT_DOUBLE_EQ(tiny.box(C::picVehUnit1).width, l.box(C::picVehUnit1).width) << "a negative width is skipped";
  // The left edge is still set, as 2500 + 50, even though the width is skipped.
  EXPECT_DOUBLE_EQ(tiny.box(C::picVehUnit1).left, 2550.0);
}

}  // namespace
}  // namespace feeditor

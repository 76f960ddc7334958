/*
 * Checks how LayoutDimensions turns an edge list's dimension lines into a table of hit entries,
 * and how RefreshDragLimits fills each entry's drag limits from a window rectangle. Each case
 * builds a list with AddDim, lays it out through the Layout helper with fixed glyph metrics and a
 * chosen locale, and reads entries back with at(k), counting from 1. RefreshDragLimits works on a
 * table that has already been laid out, because the limits come from the handles and fixed ends
 * that layout recorded. A later refresh recomputes them against whatever window it is given.
 */
#include "frontend/drawing/board/dim_layout.hpp"

#include <gtest/gtest.h>

#include "frontend/drawing/board/tests/fixed_measure.hpp"
#include "frontend/drawing/board/tests/list_fixtures.hpp"

namespace fedrawing {
namespace {

using testing::AddDim;
using testing::Dim;
using testing::FixedMeasure;
using testing::WorldX;
using testing::WorldY;

// A default mapping; the tests below expect it to place world y 0 at canvas 28350.
const CanvasMapping kCanvas{};

// FixedMeasure gives every character the same width and height, so each text box is an exact
// multiple of them. Values are read and written in the given locale, which is the C locale unless
// a test picks another.
DimHitTable Layout(const EdgeListClass& list, QLocale locale = QLocale::c()) {
  FixedMeasure measure;
  return LayoutDimensions(list, kCanvas, measure, DimTextFormat(locale));
}

TEST(LayoutDimensions, OnlyLinesWithADraggableEndAreLaidOut) {
  // An empty list gives an empty table.
  EXPECT_EQ(Layout(EdgeListClass{}).DimHitCount(), 0);
  EdgeListClass list;
  // This line has no name and a last field of 0, and it gets no entry, so the table stays empty.
  AddDim(list, {"", "9.500", 0, 0, 9.5, 0, 4, 0, 1, 0});
  EXPECT_EQ(Layout(list).DimHitCount(), 0);
  AddDim(list, {"LA", "5", 0, -1, 5, -1, 2.5, -1, 1, 2});
  const DimHitTable table = Layout(list);
  ASSERT_EQ(table.DimHitCount(), 1);
  // Entry numbers count only laid-out lines, while EdgeIndex is the line's place in the list: the
  // skipped line came first, so this one is 2.
  EXPECT_EQ(table.at(1).EdgeIndex, 2);
  // The text is reformatted from "5" to three decimals, not copied.
  EXPECT_EQ(table.at(1).Text, "5.000");
}

TEST(LayoutDimensions, TheTextIsTheValueWithThreeDecimalsAsTheUserWritesNumbers) {
  EdgeListClass list;
  AddDim(list, {"LA", "1.5", 0, 0, 1.5, 0, 0.75, 0, 1, 2});
  // The text comes from the stored value, not from the geometry: this line is one unit long but
  // shows 1234.5, grouped in en_US.
  AddDim(list, {"LR", "1234.5", 0, 0, 1, 0, 0.5, 0, 1, 2});
  EXPECT_EQ(Layout(list, QLocale(QLocale::English, QLocale::UnitedStates)).at(1).Text, "1.500");
  EXPECT_EQ(Layout(list, QLocale(QLocale::English, QLocale::UnitedStates)).at(2).Text, "1,234.500");
  EdgeListClass german;
  // A German value with a decimal comma is read in that locale and written back with three
  // decimals.
  AddDim(german, {"W", "1,25", 0, 0, 0, -1.25, 0.2, -0.6, 4, 2});
  EXPECT_EQ(Layout(german, QLocale(QLocale::German, QLocale::Germany)).at(1).Text, "1,250");
}

TEST(LayoutDimensions, NegativeTextsOfEveryLocaleAreLaidOutWithTheRest) {
  // Each value is written by the same locale's DimTextFormat, so the layout has to read back
  // whatever that format produces, negative values included.
  for (const char* name : {"ar_EG", "fa_IR", "de_DE"}) {
    const QLocale locale{QString::fromLatin1(name)};
    const DimTextFormat format{locale};
    EdgeListClass list;
    AddDim(list, {"FO", format.Format(-0.9), 0, 0, -0.9, 0, -0.45, 0, 1, 2});
    AddDim(list, {"LA", format.Format(1.5), 0, -1, 1.5, -1, 0.75, -1, 1, 2});
    const DimHitTable table = Layout(list, locale);
    SCOPED_TRACE(name);
    ASSERT_EQ(table.DimHitCount(), 2);
    // The negative line keeps its place as entry 1 instead of being dropped, and both texts come
    // back unchanged.
    EXPECT_EQ(table.at(1).Text, format.Format(-0.9));
    EXPECT_EQ(table.at(2).Text, format.Format(1.5));
  }
}

TEST(LayoutDimensions, HandlesMarkersAndBoxesFollowTheAlignment) {
  struct Case {
    int align;
    double A, B;
    double hit_left, hit_right, hit_top, hit_bottom;  // factors of tw and th
    // Edit box and drag-text corners, also as factors of tw and th, measured from the text point.
    double edit_left, edit_top, value_left, value_top;
  };
  // Trace for align 1: both marks sit at y + 142, and the hit box spans 1500 ± 0.5·tw across and
  // 3000 − th to 3000 down, so the text is centred on its point and ends at it. Align 4 instead
  // shifts the marks 1247 in x and starts the box at the point.
  const Case cases[] = {
      {1, 0, 142, -0.5, 0.5, -1, 0, -0.5, -1, -0.5, 0.25},
      {2, 0, -142, -0.5, 0.5, 1, 2, -0.5, 1, -0.5, -0.25},
      {3, 284, 0, -1, 0, -0.5, 0.5, -1, -0.5, 0.5, -0.5},
      {4, 1247, 0, 0, 1, -0.5, 0.5, 0, -0.5, 2.2, -0.5},
  };
  // Every character has the same width, so the box is exactly five widths.
  const double tw = 5 * FixedMeasure::kCharWidth;  // "2.000"
  const double th = FixedMeasure::kHeight;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    EdgeListClass list;
    // Start at canvas (1000, 2000), end at (2134, 2000), text point at (1500, 3000).
    AddDim(list, {"X", "2.000", WorldX(1000), WorldY(2000), WorldX(2134), WorldY(2000), WorldX(1500), WorldY(3000),
                  c.align, 2});
    // The last field is 2, so the handle is at the end point (2134, 2000) and the fixed mark at
    // the start; both marks take the alignment's offset.
    const DimHit h = Layout(list).at(1);
    EXPECT_NEAR(h.HandleX, 2134, 1e-9);
    EXPECT_NEAR(h.HandleY, 2000, 1e-9);
    EXPECT_NEAR(h.DragMarkX, 2134 + c.A, 1e-9);
    EXPECT_NEAR(h.DragMarkY, 2000 + c.B, 1e-9);
    EXPECT_NEAR(h.FixMarkX, 1000 + c.A, 1e-9);
    EXPECT_NEAR(h.FixMarkY, 2000 + c.B, 1e-9);
    EXPECT_NEAR(h.HitLeft, 1500 + c.hit_left * tw, 1e-9);
    EXPECT_NEAR(h.HitRight, 1500 + c.hit_right * tw, 1e-9);
    EXPECT_NEAR(h.HitTop, 3000 + c.hit_top * th, 1e-9);
    EXPECT_NEAR(h.HitBottom, 3000 + c.hit_bottom * th, 1e-9);
    EXPECT_NEAR(h.EditLeft, 1500 + c.edit_left * tw, 1e-9);
    EXPECT_NEAR(h.EditTop, 3000 + c.edit_top * th, 1e-9);
    EXPECT_NEAR(h.DragTextLeft, 1500 + c.value_left * tw, 1e-9);
    EXPECT_NEAR(h.DragTextTop, 3000 + c.value_top * th, 1e-9);
  }
}

TEST(LayoutDimensions, AnUnknownAlignmentKeepsThePreviousLinesOffsets) {
  EdgeListClass list;
  AddDim(list, {"A", "1", WorldX(1000), WorldY(1000), WorldX(2000), WorldY(1000), 0, 0, 4, 2});
  AddDim(list, {"B", "1", WorldX(1000), WorldY(1000), WorldX(2000), WorldY(1000), 0, 0, 7, 2});
  // Alignment 7 matches no case, so line B reuses the 1247 offset left by line A's alignment 4.
  EXPECT_NEAR(Layout(list).at(2).DragMarkX, 2000 + 1247, 1e-9);
}

TEST(LayoutDimensions, ADragAtTheStartPutsTheHandleThereAndRecordsNothing) {
  EdgeListClass list;
  // A W line dragged at its start: its fixed end is not recorded, so TR's
  // limit at yW stays 0.
  AddDim(list, {"W", "1.25", 0, 0, 0, -1.25, 0.2, -0.6, 4, 1});
  AddDim(list, {"TR", "1.3", 0.5, 0, 0.5, -1.3, 0.7, -0.6, 4, 2});
  DimHitTable table = Layout(list);
  // World (0, 0) maps to 28350, so with a last field of 1 the handle sits at the start point.
  EXPECT_NEAR(table.at(1).HandleY, 28350, 1e-9);
  RefreshDragLimits(table, {0, 9000, 0, 7000});
  EXPECT_EQ(table.at(2).Limit2, 0.0);
  // Limit1 is still the window bottom, as for every lateral line.
  EXPECT_EQ(table.at(2).Limit1, 7000.0);
}

TEST(LayoutDimensions, AxleGroupLimitsLeaveRoomForTheSpansBehind) {
  EdgeListClass list;
  // Handles at 1000, 2000, 2500 and 3100 twips; each line starts at the handle before it.
  AddDim(list, {"LAx", "1", WorldX(500), 0, WorldX(900), 0, 0, 0, 1, 2});
  AddDim(list, {"LA", "1", WorldX(500), 0, WorldX(1000), 0, 0, 0, 1, 2});
  AddDim(list, {"DA1", "1", WorldX(1000), 0, WorldX(2000), 0, 0, 0, 1, 2});
  AddDim(list, {"DA2", "1", WorldX(2000), 0, WorldX(2500), 0, 0, 0, 1, 2});
  AddDim(list, {"DA3", "1", WorldX(2500), 0, WorldX(3100), 0, 0, 0, 1, 2});
  AddDim(list, {"FO", "1", WorldX(500), 0, WorldX(100), 0, 0, 0, 1, 2});
  DimHitTable table = Layout(list);
  RefreshDragLimits(table, {300, 9000, 0, 7000});
  struct Expect {
    double limit1, limit2;
  };
  // S3 = 2100, S2 = 1100, S1 = 600; xLAx = 500 (the LAx line's fixed end).
  const Expect expect[] = {{500, 9000}, {500, 6900}, {1000, 7900}, {2000, 8400}, {2500, 9000}, {300, 500}};
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(table.at(k).Limit1, expect[k - 1].limit1, 1e-9);
    EXPECT_NEAR(table.at(k).Limit2, expect[k - 1].limit2, 1e-9);
  }
  // Every press measures the limits against the window as it is then.
  RefreshDragLimits(table, {1300, 10000, 0, 7000});
  // The new right edge gives LA 10000 − 2100 = 7900, and FO now starts at the new left edge 1300.
  EXPECT_NEAR(table.at(2).Limit2, 7900, 1e-9);
  EXPECT_NEAR(table.at(6).Limit1, 1300, 1e-9);
}

TEST(LayoutDimensions, LateralLimitsRunFromTheReferenceToTheWindowBottom) {
  EdgeListClass list;
  AddDim(list, {"W", "1", WorldX(500), WorldY(1000), WorldX(500), WorldY(1800), 0, 0, 4, 2});
  AddDim(list, {"DKP", "1", WorldX(600), WorldY(1000), WorldX(600), WorldY(1500), 0, 0, 3, 2});
  AddDim(list, {"DT", "1", WorldX(600), WorldY(1500), WorldX(600), WorldY(1700), 0, 0, 3, 2});
  AddDim(list, {"TR", "1", WorldX(700), WorldY(1000), WorldX(700), WorldY(1900), 0, 0, 4, 2});
  DimHitTable table = Layout(list);
  // DKP's handle at 1500 is DT's reference, while W's fixed end at 1000 is the reference for W,
  // DKP and TR.
  RefreshDragLimits(table, {0, 9000, 0, 7000});
  const double expect2[] = {1000, 1000, 1500, 1000};  // yW, yW, yDKP, yW
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    // Every lateral line can be dragged down to the window bottom.
    EXPECT_EQ(table.at(k).Limit1, 7000.0);
    EXPECT_NEAR(table.at(k).Limit2, expect2[k - 1], 1e-9);
  }
}

TEST(LayoutDimensions, ATextThatIsNotANumberStopsTheLayoutWithoutLimits) {
  EdgeListClass list;
  AddDim(list, {"LAx", "1", WorldX(500), 0, WorldX(900), 0, 0, 0, 1, 2});
  // The second text is not a number.
  AddDim(list, {"LA", "five", WorldX(500), 0, WorldX(1000), 0, 0, 0, 1, 2});
  AddDim(list, {"DA1", "1", WorldX(1000), 0, WorldX(2000), 0, 0, 0, 1, 2});
  DimHitTable table = Layout(list);
  // The layout stops at LA: LAx and LA get entries, and DA1 after it gets none.
  ASSERT_EQ(table.DimHitCount(), 2);
  EXPECT_EQ(table.at(1).Text, "1.000");
  EXPECT_EQ(table.at(2).EdgeIndex, 2);
  RefreshDragLimits(table, {0, 9000, 0, 7000});
  // With the layout stopped, the refresh leaves every limit at zero.
  for (const DimHit& h : table.entries) {
    EXPECT_EQ(h.Limit1, 0.0);
    EXPECT_EQ(h.Limit2, 0.0);
  }
}

TEST(LayoutDimensions, AListWithoutArcsIsLaidOut) {
  EdgeListClass list;
  AddDim(list, {"LA", "5", 0, 0, 5, 0, 2.5, 0, 1, 2});
  // Having no arcs is not treated as an empty drawing.
  EXPECT_EQ(list.NoOfArcs(), 0);
  EXPECT_EQ(Layout(list).DimHitCount(), 1);
}

}  // namespace
}  // namespace fedrawing

/*
 * Checks the edge types and the edge list that hold the drawings, whose points are reached through
 * PointRef handles. The tests pin down which calls give an edge new points (Initialize,
 * CopyDataTo) and which move the points it already holds (Translate). The copy and append calls
 * copy deeply and may target their own object. List items are numbered from 1, with null outside
 * that range. Each edge kind holds at most kMaxEdgesPerKind items and refuses more with
 * std::overflow_error, leaving the list unchanged.
 */
#include "frontend/drawing/edges.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "frontend/core/application/geometry.hpp"

namespace fedrawing {
namespace {

// Writes through the handle, so the point the edge holds changes in place; z defaults to 0.
void set(const PointRef& p, double x, double y, double z = 0.0) {
  p->Setx(x);
  p->SetY(y);
  p->Setz(z);
}

void expect_at(const PointRef& p, double x, double y, double z = 0.0) {
  EXPECT_DOUBLE_EQ(p->x(), x);
  EXPECT_DOUBLE_EQ(p->Y(), y);
  EXPECT_DOUBLE_EQ(p->z(), z);
}

// A list with two lines, one arc, one centre line and one dimension line.
EdgeListClass sample_list() {
  EdgeListClass list;
  list.AddLineEdge();
  set(list.LineEdge(1)->EndPoint(), 1, 0);
  list.AddLineEdge();
  set(list.LineEdge(2)->StartPoint(), 2, 2);
  list.AddArcEdge();
  set(list.ArcEdge(1)->Centre(), 5, 0);
  list.ArcEdge(1)->SetRadius(0.6);
  list.AddCenterLineEdge();
  set(list.CenterLineEdge(1)->EndPoint(), 0, 3);
  list.AddDimLineEdge();
  list.DimLineEdge(1)->SetLineTag("LA");
  list.DimLineEdge(1)->SetDimensionTxt("5.000");
  return list;
}

TEST(LineEdge, InitializeGivesTheEdgeNewPointsAndLeavesTheOldOnesWithTheirHolder) {
  LineEdgeClass e;
  expect_at(e.StartPoint(), 0, 0);
  EXPECT_EQ(e.lineWidth(), 1);
  // held and the edge refer to one point until Initialize, so setting held moves the edge's start
  // too.
  PointRef held = e.StartPoint();
  set(held, 3, 4, 5);
  e.SetlineWidth(3);
  e.Setcolor(7);
  // Initialize also resets width to 1 and colour to 0.
  e.Initialize();
  EXPECT_NE(e.StartPoint(), held);
  expect_at(e.StartPoint(), 0, 0);
  expect_at(held, 3, 4, 5);
  EXPECT_EQ(e.lineWidth(), 1);
  EXPECT_EQ(e.color(), 0);
}

TEST(LineEdge, CopyDataToSharesNoPointWithTheSource) {
  LineEdgeClass a;
  LineEdgeClass b;
  set(a.StartPoint(), 1, 2, 3);
  set(a.EndPoint(), 4, 5, 6);
  a.Setcolor(2);
  a.SetLineType(3);
  a.SetlineWidth(4);
  PointRef b_old = b.StartPoint();
  // b gets a new start point, and the later change to a's start does not reach b, so the points
  // were copied rather than shared.
  a.CopyDataTo(b);
  EXPECT_NE(b.StartPoint(), b_old);
  set(a.StartPoint(), 9, 9, 9);
  expect_at(b.StartPoint(), 1, 2, 3);
  expect_at(b.EndPoint(), 4, 5, 6);
  EXPECT_EQ(b.color(), 2);
  EXPECT_EQ(b.LineType(), 3);
  EXPECT_EQ(b.lineWidth(), 4);
}

TEST(LineEdge, TranslateMovesBothEndsZIncluded) {
  LineEdgeClass e;
  set(e.StartPoint(), 1, 1, 1);
  set(e.EndPoint(), 2, 3, 4);
  e.Translate(0, 0, 0);
  expect_at(e.StartPoint(), 1, 1, 1);
  e.Translate(0.5, -1, 2);
  expect_at(e.StartPoint(), 1.5, 0, 3);
  expect_at(e.EndPoint(), 2.5, 2, 6);
}

TEST(LineEdge, TranslateThatOverflowsIsAnErrorAfterTheCoordinatesBeforeIt) {
  LineEdgeClass e;
  set(e.StartPoint(), 1, 1.7e308, 0);
  // 1.7e308 + 1.7e308 exceeds the largest double, so the y step throws after x has become 1 + 2;
  // start y and z and the whole end point keep their values.
  EXPECT_THROW(e.Translate(2, 1.7e308, 3), std::overflow_error);
  EXPECT_EQ(e.StartPoint()->x(), 3.0);   // moved before the failure
  EXPECT_EQ(e.StartPoint()->Y(), 1.7e308);
  EXPECT_EQ(e.StartPoint()->z(), 0.0);
  EXPECT_EQ(e.EndPoint()->x(), 0.0);  // never reached
}

TEST(Edges, CopyingAnEdgeIntoItselfKeepsIt) {
  LineEdgeClass line;
  set(line.EndPoint(), 1, 2);
  // Self-copies of each edge type must not clear data before reading it.
  line.CopyDataTo(line);
  expect_at(line.EndPoint(), 1, 2);

  ArcEdgeClass arc;
  arc.SetRadius(0.6);
  set(arc.Centre(), 3, 4);
  arc.CopyDataTo(arc);
  EXPECT_EQ(arc.Radius(), 0.6);
  expect_at(arc.Centre(), 3, 4);

  DimLineEdgeClass dim;
  dim.SetLineTag("W");
  dim.SetDragEnd(2);
  dim.CopyDataTo(dim);
  EXPECT_EQ(dim.LineTag(), "W");
  EXPECT_EQ(dim.DragEnd(), 2);
}

TEST(DimLineEdge, NewAndCopiedState) {
  DimLineEdgeClass d;
  // Defaults of a new dimension line: align 2, drag end 0, opposite drag end 1, empty tag and
  // text.
  EXPECT_EQ(d.TxtAlign(), 2);
  EXPECT_EQ(d.DragEnd(), 0);
  EXPECT_EQ(d.OppDragEnd(), 1);
  EXPECT_TRUE(d.LineTag().isEmpty());
  EXPECT_TRUE(d.DimensionTxt().isEmpty());

  set(d.StartPoint(), 1, 2);
  set(d.EndPoint(), 3, 4);
  set(d.txtInsPoint(), 2, 3);
  d.SetLineTag("LRx");
  d.SetDimensionTxt("3.000");
  d.SetTxtAlign(4);
  d.SetDragEnd(1);
  d.SetOppDragEnd(0);
  DimLineEdgeClass c;
  d.CopyDataTo(c);
  expect_at(c.StartPoint(), 1, 2);
  expect_at(c.EndPoint(), 3, 4);
  expect_at(c.txtInsPoint(), 2, 3);
  EXPECT_EQ(c.LineTag(), "LRx");
  EXPECT_EQ(c.DimensionTxt(), "3.000");
  EXPECT_EQ(c.TxtAlign(), 4);
  EXPECT_EQ(c.DragEnd(), 1);
  EXPECT_EQ(c.OppDragEnd(), 0);
  // The copy holds its own text point, not the source's handle.
  EXPECT_NE(c.txtInsPoint(), d.txtInsPoint());
}

TEST(ArcEdge, ArcDirectionComparesBearingsWithTheStoredAnglesToFourDecimals) {
  const double half_pi = fecore::kPi / 2;
  struct Case {
    const char* name;
    double sx, sy, start_angle, ex, ey, end_angle;
    int expected;
  };
  // In these cases, ArcDirection gives 2 when each end point's bearing from the centre matches its
  // stored angle to 4 decimals, and 1 otherwise. With the centre at the origin, (0, 1) matches 0
  // and (1, 0) matches pi/2.
  const Case cases[] = {
      // A point at the centre has bearing pi/2, which is not 0.
      {"new arc", 0, 0, 0, 0, 0, 0, 1},
      {"end points at the stored angles", 0, 1, 0, 1, 0, half_pi, 2},
      {"angles exchanged", 0, 1, half_pi, 1, 0, 0, 1},
      // Rounding to 4 decimals: 1e-5 off still agrees.
      {"within the rounding", 0, 1, 0.00001, 1, 0, half_pi - 0.00001, 2},
  };
  for (const Case& c : cases) {
    ArcEdgeClass arc;
    set(arc.StartPoint(), c.sx, c.sy);
    set(arc.EndPoint(), c.ex, c.ey);
    arc.SetStartAngle(c.start_angle);
    arc.SetEndAngle(c.end_angle);
    EXPECT_EQ(arc.ArcDirection(), c.expected) << c.name;
  }
}

TEST(EdgeList, ItemsOutsideOneToCountAreNull) {
  EdgeListClass list;
  EXPECT_EQ(list.NoOfLines() + list.NoOfArcs() + list.NoOfCenterLines() + list.NoOfDimLines(), 0);
  // Positions run from 1 to the count; 0, negatives and count + 1 give null instead of failing.
  EXPECT_EQ(list.LineEdge(0), nullptr);
  EXPECT_EQ(list.LineEdge(1), nullptr);
  list.AddLineEdge();
  ASSERT_EQ(list.NoOfLines(), 1);
  ASSERT_NE(list.LineEdge(1), nullptr);
  // A new line starts and ends at the origin with width 1.
  expect_at(list.LineEdge(1)->StartPoint(), 0, 0);
  expect_at(list.LineEdge(1)->EndPoint(), 0, 0);
  EXPECT_EQ(list.LineEdge(1)->lineWidth(), 1);
  EXPECT_EQ(list.LineEdge(2), nullptr);
  EXPECT_EQ(list.LineEdge(-1), nullptr);
  EXPECT_EQ(list.CenterLineEdge(1), nullptr);
}

TEST(EdgeList, DeleteMovesLaterEdgesDownAndIgnoresPositionsOutside) {
  EdgeListClass list;
  for (int i = 1; i <= 3; ++i) {
    list.AddArcEdge();
    list.ArcEdge(i)->SetRadius(i);
  }
  // Positions 0 and 4 lie outside 1..3 and are ignored.
  list.DeleteArcEdge(0);
  list.DeleteArcEdge(4);
  ASSERT_EQ(list.NoOfArcs(), 3);
  // Removing position 2 shifts the radius-3 arc down into position 2.
  list.DeleteArcEdge(2);
  ASSERT_EQ(list.NoOfArcs(), 2);
  EXPECT_EQ(list.ArcEdge(1)->Radius(), 1);
  EXPECT_EQ(list.ArcEdge(2)->Radius(), 3);
}

TEST(EdgeList, CopyReplacesTheTargetAndMovingTheCopyLeavesTheSource) {
  EdgeListClass source = sample_list();
  EdgeListClass target;
  // The target's four dimension lines are discarded, so it ends with exactly the source's counts.
  for (int i = 0; i < 4; ++i) target.AddDimLineEdge();
  source.CopyDataTo(target);
  EXPECT_EQ(target.NoOfLines(), 2);
  EXPECT_EQ(target.NoOfArcs(), 1);
  EXPECT_EQ(target.NoOfCenterLines(), 1);
  EXPECT_EQ(target.NoOfDimLines(), 1);
  EXPECT_NE(target.LineEdge(1), source.LineEdge(1));
  // Moving the target leaves the source's points at (1, 0) and (5, 0), so the copy holds its own
  // points.
  target.Translate(10, 0, 0);
  expect_at(source.LineEdge(1)->EndPoint(), 1, 0);
  expect_at(source.ArcEdge(1)->Centre(), 5, 0);
  expect_at(target.ArcEdge(1)->Centre(), 15, 0);
  EXPECT_EQ(target.DimLineEdge(1)->LineTag(), "LA");
}

TEST(EdgeList, AppendKeepsTheTargetsEdgesFirstAndAppendingToItselfDoublesEachKind) {
  EdgeListClass target;
  target.AddLineEdge();
  set(target.LineEdge(1)->StartPoint(), -7, 0);
  sample_list().AppendDataTo(target);
  ASSERT_EQ(target.NoOfLines(), 3);
  expect_at(target.LineEdge(1)->StartPoint(), -7, 0);
  expect_at(target.LineEdge(3)->StartPoint(), 2, 2);

  EdgeListClass list = sample_list();
  // Appending a list to itself copies only the items present at the start, doubling each kind
  // once, and gives the copies new objects.
  list.AppendDataTo(list);
  EXPECT_EQ(list.NoOfLines(), 4);
  EXPECT_EQ(list.NoOfArcs(), 2);
  EXPECT_EQ(list.NoOfCenterLines(), 2);
  EXPECT_EQ(list.NoOfDimLines(), 2);
  expect_at(list.LineEdge(4)->StartPoint(), 2, 2);
  EXPECT_NE(list.LineEdge(4), list.LineEdge(2));

  EdgeListClass via_add = sample_list();
  // AddEdgeList on itself also doubles each kind once.
  via_add.AddEdgeList(via_add);
  EXPECT_EQ(via_add.NoOfArcs(), 2);
}

TEST(EdgeList, CopyingAListIntoItselfKeepsIt) {
  EdgeListClass list = sample_list();
  auto arc = list.ArcEdge(1);
  // A self-copy keeps even the arc object itself, so nothing is cleared and rebuilt.
  list.CopyDataTo(list);
  EXPECT_EQ(list.NoOfLines(), 2);
  EXPECT_EQ(list.ArcEdge(1), arc);
}

TEST(EdgeList, TranslateMovesArcAndDimensionPointsButNotRadiusAnglesOrTexts) {
  EdgeListClass list;
  list.AddArcEdge();
  auto arc = list.ArcEdge(1);
  arc->SetRadius(0.6);
  // The start angle of 2 pi and the default end angle 0 must come through the move unchanged.
  arc->SetStartAngle(fecore::kTwoPi);
  set(arc->StartPoint(), 1, 0);
  set(arc->EndPoint(), 0, 1);
  list.AddDimLineEdge();
  auto dim = list.DimLineEdge(1);
  set(dim->EndPoint(), 3, 0);
  set(dim->txtInsPoint(), 1.5, 0);
  dim->SetDimensionTxt("3.000");
  // Translate (1, 2, 0) moves the default centre and dimension start from the origin to (1, 2) and
  // shifts the other points by the same amount.
  list.Translate(1, 2, 0);
  expect_at(arc->Centre(), 1, 2);
  expect_at(arc->StartPoint(), 2, 2);
  expect_at(arc->EndPoint(), 1, 3);
  EXPECT_EQ(arc->Radius(), 0.6);
  EXPECT_EQ(arc->StartAngle(), fecore::kTwoPi);
  EXPECT_EQ(arc->EndAngle(), 0.0);
  expect_at(dim->StartPoint(), 1, 2);
  expect_at(dim->EndPoint(), 4, 2);
  expect_at(dim->txtInsPoint(), 2.5, 2);
  EXPECT_EQ(dim->DimensionTxt(), "3.000");
}

TEST(EdgeList, BoundingBoxAndClippingChangeNothingAndGiveNoList) {
  EdgeListClass list = sample_list();
  PointClass low;
  PointClass high;
  high.Setx(4);
  high.SetY(3);
  // Both corners come back exactly as they were passed in.
  list.GetBoundingBox(low, high);
  EXPECT_EQ(low.x(), 0.0);
  EXPECT_EQ(high.x(), 4.0);
  EXPECT_EQ(high.Y(), 3.0);
  // ClipEdges returns null and leaves the list's counts and points alone.
  EXPECT_EQ(list.ClipEdges(low, high), nullptr);
  EXPECT_EQ(list.NoOfLines(), 2);
  EXPECT_EQ(list.NoOfArcs(), 1);
  expect_at(list.LineEdge(2)->StartPoint(), 2, 2);
}

TEST(EdgeList, AFullKindRefusesMoreAndAnOverfillingCopyChangesNothing) {
  EdgeListClass full;
  // Fills the centre-line kind to its limit, 32767 as asserted below.
  for (int i = 0; i < EdgeListClass::kMaxEdgesPerKind; ++i) full.AddCenterLineEdge();
  EXPECT_THROW(full.AddCenterLineEdge(), std::overflow_error);
  EXPECT_EQ(full.NoOfCenterLines(), 32767);
  // The limit is counted per kind.
  full.AddLineEdge();  // other kinds still have room
  EXPECT_EQ(full.NoOfLines(), 1);

  // Lines are copied before centre lines: the refusal must come before them.
  EdgeListClass more = sample_list();
  // The sample's one centre line would pass the limit, and the counts below show its two lines and
  // its arc were not added either.
  EXPECT_THROW(more.AppendDataTo(full), std::overflow_error);
  EXPECT_EQ(full.NoOfLines(), 1);
  EXPECT_EQ(full.NoOfArcs(), 0);
  EXPECT_EQ(full.NoOfCenterLines(), 32767);
}

}  // namespace
}  // namespace fedrawing

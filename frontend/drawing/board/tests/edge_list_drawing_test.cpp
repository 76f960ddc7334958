#include "frontend/drawing/board/edge_list_drawing.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "frontend/drawing/board/recording_target.hpp"
#include "frontend/drawing/board/tests/list_fixtures.hpp"

namespace fedrawing {
namespace {

using testing::AddArc;
using testing::AddCentreLine;
using testing::AddDim;
using testing::AddLine;
using testing::Dim;

BoardMapping Canvas() { return BoardMapping{}; }

BoardFormat Format() {
  BoardFormat f;
  f.OutlineColor = 0x0000FF;
  f.CenterlineColor = 0x00FF00;
  f.DimlineColor = 0xFF0000;
  f.OutlineWidth = 2;
  f.CenterlineWidth = 1;
  f.DimlineWidth = 1;
  f.CenterLineType = 3;
  f.FontColor = 0x123456;
  f.FontSize = 8;
  f.FontName = "Sans";
  return f;
}

TEST(DrawEdgeList, AnEmptyListDrawsNothing) {
  RecordingTarget target;
  fecore::SkippedSteps skipped;
  DrawEdgeList(EdgeListClass{}, target, Canvas(), Format(), skipped);
  EXPECT_TRUE(target.ops().empty());
  EXPECT_TRUE(skipped.empty());
}

TEST(DrawEdgeList, DrawsEachKindInItsOwnFormatInOrder) {
  EdgeListClass list;
  AddDim(list, {"LA", "5.000", 0, -1, 5, -1, 2.5, -1, 1, 0});
  AddCentreLine(list, 0, 0, 0, 2);
  AddArc(list, 0, 0, 0.6, 6.28318530717958, 0);
  AddLine(list, 0, 0, 1, 0);
  list.LineEdge(1)->Setcolor(5);  // an edge's own colour is carried, not drawn
  RecordingTarget target;
  fecore::SkippedSteps skipped;
  DrawEdgeList(list, target, Canvas(), Format(), skipped);
  EXPECT_TRUE(skipped.empty()) << skipped.text();
  const auto& ops = target.ops();
  ASSERT_EQ(ops.size(), 7u);
  const char* order[] = {"line", "arc", "line", "line", "text", "line", "line"};
  for (std::size_t i = 0; i < ops.size(); ++i) EXPECT_EQ(ops[i].what, order[i]) << i;
  EXPECT_EQ(ops[0].colour, 0x0000FF);
  EXPECT_EQ(ops[0].width, 2.0);
  EXPECT_EQ(ops[1].colour, 0x0000FF);
  EXPECT_EQ(ops[2].colour, 0x00FF00);
  EXPECT_EQ(ops[2].style, 3);
  EXPECT_EQ(ops[3].colour, 0xFF0000);
  EXPECT_EQ(ops[4].text, "5.000");
  EXPECT_EQ(ops[4].colour, 0x123456);
  EXPECT_EQ(ops[5].colour, 0xFF0000);  // the ticks
}

TEST(DrawEdgeList, ADimensionWithoutTextGetsOnlyItsEndMarks) {
  EdgeListClass list;
  AddDim(list, {"W", "", 0, 0, 0, -1, 0.2, -0.5, 4, 0});
  RecordingTarget target;
  fecore::SkippedSteps skipped;
  DrawEdgeList(list, target, Canvas(), Format(), skipped);
  EXPECT_TRUE(target.ops("text").empty());
  const auto lines = target.ops("line");
  ASSERT_EQ(lines.size(), 2u);  // two ticks, no dimension line
  for (const auto& tick : lines) EXPECT_NEAR(std::hypot(tick.b.x - tick.a.x, tick.b.y - tick.a.y), 100.0, 1e-9);
}

TEST(DrawDimEnds, MarksFollowTheDragEnds) {
  struct Case {
    bool mark;
    int drag_end;
    int opp;
    const char* start;  // what the start gets: "mark", "tick" or ""
    const char* end;
  };
  const Case cases[] = {
      {false, 1, 1, "tick", "tick"}, {false, 2, 0, "tick", "tick"}, {true, 1, 1, "mark", ""},
      {true, 1, 0, "mark", "tick"},  {true, 2, 1, "", "mark"},      {true, 2, 0, "tick", "mark"},
      {true, 0, 1, "tick", ""},      {true, 0, 0, "tick", "tick"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mark) + " " + std::to_string(c.drag_end) + " " + std::to_string(c.opp));
    EdgeListClass list;
    AddDim(list, {"LA", "", 0, 0, 2, 0, 1, 0, 1, c.drag_end, c.opp});
    BoardFormat f = Format();
    f.MarkDragPoints = c.mark;
    RecordingTarget target;
    fecore::SkippedSteps skipped;
    DrawDimEnds(list, target, Canvas(), f, skipped);
    const auto what_at = [&](double x) {
      for (const auto& op : target.ops()) {
        const double cx = (op.a.x + op.b.x) / 2;
        if (std::fabs(cx - x) < 1e-6) return std::string(op.what == "rect" ? "mark" : "tick");
      }
      return std::string();
    };
    EXPECT_EQ(what_at(28350.0), c.start);
    EXPECT_EQ(what_at(28350.0 + 2 * 567.0), c.end);
    if (c.mark) {
      for (const auto& op : target.ops("rect")) {
        EXPECT_NEAR(op.a.x - op.b.x, 60.0, 1e-9);
        EXPECT_EQ(op.colour, 0xFF0000);
      }
    }
  }
}

TEST(DrawDimEnds, TicksTurnAQuarterWhenTheyWouldLieAlongTheDimension) {
  struct Case {
    double angle;
    int align;
    double drawn;
  };
  const Case cases[] = {{90, 1, 90}, {90, 2, 90}, {90, 3, 180}, {90, 4, 180}, {0, 1, 90},
                        {180, 2, 270}, {0, 3, 0}, {270, 4, 360}, {45, 1, 45}, {45, 3, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.angle) + " " + std::to_string(c.align));
    EdgeListClass list;
    AddDim(list, {"X", "", 0, 0, 1, 0, 0, 0, c.align, 0});
    BoardFormat f = Format();
    f.leadlineAngle = c.angle;
    RecordingTarget target;
    fecore::SkippedSteps skipped;
    DrawDimEnds(list, target, Canvas(), f, skipped);
    const auto tick = target.ops("line").at(0);
    const double a = c.drawn * 3.14159265358979 / 180.0;
    EXPECT_NEAR(tick.a.x - 28350.0, 50 * std::cos(a), 1e-9);
    EXPECT_NEAR(28350.0 - tick.a.y, 50 * std::sin(a), 1e-9);
  }
}

TEST(DrawDimEnds, TheFirstFailureEndsTheEndsOfEveryLineAfterIt) {
  EdgeListClass list;
  AddDim(list, {"A", "1.000", 0, 0, 1, 0, 0.5, 0, 1, 1, 0});
  AddDim(list, {"B", "2.000", 0, 2, 2, 2, 1, 2, 1, 2});
  BoardFormat f = Format();
  f.DimlineWidth = 0;  // the target refuses it: every tick fails
  f.MarkDragPoints = true;
  RecordingTarget target;
  fecore::SkippedSteps skipped;
  DrawEdgeList(list, target, Canvas(), f, skipped);
  // Both dimension lines and texts are drawn; of the ends only the first
  // line's drag mark, then its opposite tick fails and the rest is left.
  EXPECT_EQ(target.ops("text").size(), 2u);
  EXPECT_EQ(target.ops("rect").size(), 1u);
  EXPECT_EQ(target.ops("line").size(), 2u);
  // Each refused width of a dimension line, and the ends left undrawn, are told.
  EXPECT_EQ(skipped.text(), "pen width out of range (3 times)");
}

}  // namespace
}  // namespace fedrawing

namespace fedrawing {
namespace {

// Texts that would cover one another: each later one moves out from its
// line, by whole heights above or below a line and by whole widths beside
// one, past every text placed before it; the others keep their places.
// Target units here are the world's (90 a character, 195 high).
TEST(DimTextShifts, ALaterTextThatWouldCoverAnEarlierOneMovesOutFromItsLine) {
  struct Text {
    const char* text;
    int align;
    double x, y;
    TwipPoint shift;
  };
  const Text texts[] = {
      {"8.400", 1, 1000, 5000, {0, 0}},
      {"11.400", 1, 1300, 5000, {0, -195}},  // over the first: one height up
      {"1.300", 1, 1200, 5000, {0, -390}},   // over both: past the second too
      {"6.100", 2, 1000, 5000, {0, 0}},      // below the line, clear
      {"1.250", 4, 1000, 5400, {450, 0}},    // beside a vertical line, over the one below
      {"0.600", 1, 5000, 5000, {0, 0}},      // far off
  };
  EdgeListClass list;
  for (const Text& t : texts) testing::AddDim(list, {"", t.text, t.x, t.y, t.x, t.y, t.x, t.y, t.align, 0});
  const std::vector<TwipPoint> shifts = DimTextShifts(
      list, [](double x, double y) { return TwipPoint{x, y}; },
      [](const QString& t) { return 90.0 * static_cast<double>(t.size()); }, [](const QString&) { return 195.0; });
  ASSERT_EQ(shifts.size(), std::size(texts));
  for (std::size_t i = 0; i < shifts.size(); ++i) {
    EXPECT_EQ(shifts[i].x, texts[i].shift.x) << texts[i].text;
    EXPECT_EQ(shifts[i].y, texts[i].shift.y) << texts[i].text;
  }
}

}  // namespace
}  // namespace fedrawing

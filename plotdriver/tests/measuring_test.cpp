/*
 * Tests the measuring part of the plot driver against a scripted kit: the text forms of bearings,
 * distances and points, the rotation helper svrotd, the Snapper that picks the nearest candidate
 * within a tolerance, and whole measuring runs. The Measuring fixture writes the test set into a
 * driver folder and reads default settings. Each test then queues the user's answers (dialog
 * choices, typed fields, button presses, keys, clicks, menu ids) before calling pr_measure or
 * oz_run. The run's result fields, message boxes and recorded kit calls, such as igrunits and
 * wdialogshow, are checked afterwards.
 */
#include "plotdriver/core/app/measuring.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "plotdriver/core/app/plot_driver.hpp"
#include "plotdriver/core/app/settings.hpp"
#include "plotdriver/tests/app_fixture.hpp"

namespace {

using namespace plotdriver::app;
using plotdriver::kit::MessageKind;
using plotdriver_testing::DriverFolder;
using plotdriver_testing::TestSession;

TEST(Bearing, DegreesMinutesAndSecondsClockwiseFromNorth) {
  struct Case {
    double dx, dy;
    const char* text;
  };
  // Bearings run clockwise from north: (0, 100) is 0 degrees and (-1, 0) is 270; the last case
  // lies 0.5 rad east of north.
  const std::vector<Case> cases{
      {0, 100, "0\u00B0    0'    0.00\""},
      {-1, 0, "270\u00B0    0'    0.00\""},
      {1, 1, "45\u00B0    0'    0.00\""},
      {1, -1, "135\u00B0    0'    0.00\""},
      {std::sin(0.5), std::cos(0.5), "28\u00B0   38'   52.44\""},
  };
  const plotdriver::kit::ScriptedKit kit;
  for (const Case& c : cases) EXPECT_EQ(bearing_text(c.dx, c.dy, kit), c.text) << c.dx << " " << c.dy;
  EXPECT_EQ(distance_text(100, kit), "100.000");
  // X and Y are joined by "\r\n", and each number is right-aligned in a fixed width.
  EXPECT_EQ(point_text({1.5, -2}, kit), "X=         1.500\r\nY=        -2.000");
}

// svrotd turns (x, y) in place by the angle about the centre; for example (2, 1) turned by pi
// about (1, 1) lands on (0, 1).
TEST(Svrotd, TurnsAnticlockwiseAboutTheCentre) {
  double x = 1, y = 0;
  svrotd(std::numbers::pi / 2, 0, 0, x, y);
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, 1, 1e-12);
  x = 2, y = 1;
  svrotd(std::numbers::pi, 1, 1, x, y);
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, 1, 1e-12);
}

TEST(Snapping, TheBestCandidateWithinTheTolerance) {
  using Kind = plotdriver::SnapKind;
  struct Offer {
    Kind kind;
    std::vector<double> values;
  };
  struct Case {
    const char* name;
    Point click;
    std::vector<Offer> offers;
    Point expected;
  };
  // In each case, candidates more than the tolerance of 3 from the click are ignored, and
  // otherwise the nearest wins regardless of kind or order; for example, from (0.5, 0.6) the
  // symbol point (0, 0.5) is 0.51 away while the line y = 0 is 0.6 away.
  const std::vector<Case> cases{
      {"line 2 m away: the foot of the perpendicular", {50, 2}, {{Kind::Line, {0, 0, 100, 0}}}, {50, 0}},
      {"a nearer line beats a vertex within reach", {1, 2.5}, {{Kind::Line, {0, 0, 100, 0}}}, {1, 0}},
      {"a vertex nearer than the line beside it", {0.5, 0.6}, {{Kind::Line, {0, 0, 100, 0}}, {Kind::Symbol, {0, 0.5, 5, 0}}},
       {0, 0.5}},
      {"a line beside the click beats a farther vertex offered before it", {50, 0.2},
       {{Kind::Line, {52.7, 0.2, 60, 3}}, {Kind::Line, {0, 0, 100, 0}}}, {50, 0}},
      {"the nearer of two vertices, whichever comes first", {10, 1},
       {{Kind::Symbol, {10, 3.5, 5, 0}}, {Kind::Symbol, {10, 2, 5, 0}}, {Kind::Symbol, {10, 3, 5, 0}}}, {10, 2}},
      {"nothing within the tolerance keeps the click", {50, 4}, {{Kind::Line, {0, 0, 100, 0}}}, {50, 4}},
      {"the nearer of two segments", {50, 1}, {{Kind::Segment, {0, 2.5, 100, 2.5}}, {Kind::Segment, {0, 0, 100, 0}}},
       {50, 0}},
      {"a dot (a segment without length) within reach is its point", {50, 1}, {{Kind::Segment, {50, 0, 50, 0}}},
       {50, 0}},
      {"a dot out of reach keeps the click", {50, 4}, {{Kind::Segment, {50, 0, 50, 0}}}, {50, 4}},
      {"a whole circle at the click's angle", {0, 11}, {{Kind::Arc, {10, 0, 10, 0, 0, 0, 10, 2}}}, {0, 10}},
      {"an anticlockwise arc outside its sweep", {0, -11}, {{Kind::Arc, {10, 0, -10, 0, 0, 0, 10, 1}}}, {0, -11}},
      {"a clockwise arc inside its sweep", {0, -11}, {{Kind::Arc, {10, 0, -10, 0, 0, 0, 10, -1}}}, {0, -10}},
      {"an arc nearer than a segment found before",
       {0, 10.5},
       {{Kind::Segment, {-5, 12.5, 5, 12.5}}, {Kind::Arc, {10, 0, 10, 0, 0, 0, 10, 2}}},
       {0, 10}},
      {"a symbol point", {101, 1}, {{Kind::Symbol, {100, 0, 5, 0}}}, {100, 0}},
      {"a spiral's end points", {1, 1}, {{Kind::Spiral, {0, 0, 9, 9, 0, 0, 50, 50, 1, 1}}}, {0, 0}},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh Snapper, and result() stays at the click when no offer comes within
    // reach.
    Snapper snapper(c.click, 3);
    for (const Offer& o : c.offers) snapper.oz_snap_point(o.kind, o.values);
    EXPECT_NEAR(snapper.result().x, c.expected.x, 1e-9) << c.name;
    EXPECT_NEAR(snapper.result().y, c.expected.y, 1e-9) << c.name;
  }
}

struct Measuring : testing::Test {
  void SetUp() override {
    // An ASSERT in SetUp ends the test before its body runs if the set cannot be written.
    ASSERT_EQ(folder.write_sets(plotdriver_testing::kTestSet), "");
    t.s.settings = read_settings({});
  }
  // Both points typed into the measuring dialog, then the results dialog closed.
  void typed(double x1, double y1, double x2, double y2) {
    constexpr int D = kMeasureDialog;
    // Choices 52 and 54 put both points into typed-coordinate mode before their fields are filled.
    t.kit.user_selects(D, 52, 0);
    t.kit.user_selects(D, 54, 0);
    // std::to_string writes six decimals, so 0 is typed as "0.000000".
    t.kit.user_types(D, 16, std::to_string(x1));
    t.kit.user_types(D, 17, std::to_string(y1));
    t.kit.user_types(D, 18, std::to_string(x2));
    t.kit.user_types(D, 19, std::to_string(y2));
    // 23 is the dialog's OK press, which both dialogs here use to accept.
    t.kit.user_presses(D, 23);
  }
  std::string result(int field) { return t.kit.field(kResultDialog, field).text; }
  // What the status line's prompt part said when the results were first shown.
  std::string prompt_beside_results() const {
    // The calls are walked in order, keeping the latest text sent to status part 2 and returning
    // it at the first results show; an empty result means the prompt was cleared before the
    // results appeared.
    const std::string shown = "wdialogshow " + std::to_string(kResultDialog) + " ";
    const std::string prompt = "windowoutstatusbar 2 ";
    std::string said;
    for (const std::string& call : t.kit.calls) {
      if (call.starts_with(prompt)) said = call.substr(prompt.size());
      if (call.starts_with(shown)) return said;
    }
    return "(the results were not shown)";
  }

  DriverFolder folder;
  TestSession t{folder};
};

TEST_F(Measuring, TypedPointsGiveTheDistanceAndBearingAtOnce) {
  typed(0, 0, 0, 100);
  t.kit.user_presses(kResultDialog, 23);
  EXPECT_EQ(pr_measure(t.s), 0);
  EXPECT_EQ(result(4), "100.000");
  EXPECT_EQ(result(5), "0\u00B0    0'    0.00\"");
  EXPECT_EQ(result(3), "X=         0.000\r\nY=       100.000");
  // The results dialog is shown modal.
  EXPECT_NE(std::find(t.kit.calls.begin(), t.kit.calls.end(), "wdialogshow 109 870 0 0 modal"), t.kit.calls.end());
  EXPECT_EQ(prompt_beside_results(), "");

  typed(0, 0, -1, 0);
  t.kit.user_presses(kResultDialog, 23);
  EXPECT_EQ(pr_measure(t.s), 0);
  EXPECT_EQ(result(5), "270\u00B0    0'    0.00\"");

  // The area's turn of 90 degrees is undone.
  t.driver.area_angle = std::numbers::pi / 2;
  typed(0, 0, 0, 100);
  t.kit.user_presses(kResultDialog, 23);
  EXPECT_EQ(pr_measure(t.s), 0);
  EXPECT_EQ(result(4), "100.000");
  EXPECT_EQ(result(5), "270\u00B0    0'    0.00\"");
}

// Every number of the results is shown in the user's number form: here
// one that writes a decimal comma and a minus of its own.
TEST_F(Measuring, TheResultsShowEveryNumberInTheUsersForm) {
  // Every number passed through number_form comes back wrapped in angle brackets, so the expected
  // texts show which parts were formatted: the padding falls inside the brackets and the degree
  // and minute marks outside.
  t.kit.number_form = [](std::string_view ascii) {
    std::string shown(ascii);
    std::replace(shown.begin(), shown.end(), '.', ',');
    std::replace(shown.begin(), shown.end(), '-', '~');
    return "<" + shown + ">";
  };
  typed(-1.5, 0, 10.25, 0.5);
  t.kit.user_presses(kResultDialog, 23);
  EXPECT_EQ(pr_measure(t.s), 0);
  EXPECT_EQ(result(2), "X=<        ~1,500>\r\nY=<         0,000>");
  EXPECT_EQ(result(3), "X=<        10,250>\r\nY=<         0,500>");
  // The distance is sqrt(11.75^2 + 0.5^2) = 11.761, and the bearing is 90 - atan(0.5 / 11.75) =
  // 87.563 degrees, which is 87 degrees 33' 48.10".
  EXPECT_EQ(result(4), "<        11,761>");
  EXPECT_EQ(result(5), "< 87>\u00B0   <33>'   <48,10>\"");
}

TEST_F(Measuring, TheSamePointTwiceIsRefusedAndEscLeaves) {
  // The end points differ by only 0.00001, yet they are still refused as the same point.
  typed(5, 5, 5, 5.00001);
  EXPECT_EQ(pr_measure(t.s), 0);
  EXPECT_EQ(t.kit.boxes, std::vector<std::string>{std::string(kSamePoints)});
  t.kit.key(27);
  // After the refusal box, Esc makes pr_measure return 1.
  EXPECT_EQ(pr_measure(t.s), 1);
}

// The preview of drawing 1 (one line from (0, 0) to (420, 297)) measured
// with two clicks, the first 2 m off the line.
TEST_F(Measuring, AClickSnapsToTheFootOfThePerpendicularOnTheDrawnLine) {
  read_command_line({"kpTEST", "1", "1"}, t.s.selection);
  const double length = std::hypot(420.0, 297.0);
  // (nx, ny) is the unit normal of the line, so this click lies 2 away from the midpoint (210,
  // 148.5) and snaps back onto it.
  const double nx = -297 / length, ny = 420 / length;
  t.kit.key(13);
  t.kit.menu(60006);
  t.kit.user_presses(kMeasureDialog, 23);
  t.kit.click(1, 210 + 2 * nx, 148.5 + 2 * ny);
  // The snapped end point (420, 297) is half the line's length from the midpoint, so the distance
  // is length / 2.
  t.kit.click(1, 421, 298);  // beyond the end point of the line, nearest to it
  t.kit.user_presses(kResultDialog, 23);
  t.kit.key(27);  // the measuring dialog again: leave
  t.kit.menu(60008);
  oz_run(t.s, kItemPreview);
  EXPECT_TRUE(t.kit.script_done());
  EXPECT_EQ(result(2), "X=       210.000\r\nY=       148.500");
  EXPECT_EQ(result(3), "X=       420.000\r\nY=       297.000");
  EXPECT_EQ(result(4), distance_text(length / 2, t.kit));
  EXPECT_TRUE(t.kit.boxes.empty());
  EXPECT_EQ(prompt_beside_results(), "");
}

TEST_F(Measuring, TheSecondPointOnAZoomedViewKeepsTheZoomedUnits) {
  read_command_line({"kpTEST", "1", "1"}, t.s.selection);
  t.kit.key(13);
  t.kit.menu(60002);
  t.kit.click(1, 210, 157.5);
  t.kit.key(27);  // the zoom tool after the zoomed redraw
  t.kit.menu(60006);
  t.kit.user_presses(kMeasureDialog, 23);
  t.kit.click(1, 150, 100);
  t.kit.click(1, 160, 120);
  t.kit.user_presses(kResultDialog, 23);
  t.kit.key(27);
  t.kit.menu(60008);
  oz_run(t.s, kItemPreview);
  // The marks of both points were drawn in the zoomed view's units.
  std::vector<plotdriver::kit::DisplayItem> marks;
  for (const auto& item : t.kit.display)
    if (item.kind == plotdriver::kit::DisplayItem::Kind::Marker) marks.push_back(item);
  ASSERT_EQ(marks.size(), 2U);
  // This window spans 210 by 157.5 and is centred on the zoom click at (210, 157.5).
  const std::string units_line = "igrunits 105 78.75 315 236.25";
  std::size_t zoomed_units = 0;
  for (const std::string& call : t.kit.calls) zoomed_units += call == units_line ? 1u : 0u;
  // The zoomed redraw, both store runs, and the units put back after each.
  EXPECT_GE(zoomed_units, 5U);
  // The last igrunits call must be the zoomed one, so the view is left zoomed once the measuring
  // is done.
  const auto last_units = std::find_if(t.kit.calls.rbegin(), t.kit.calls.rend(),
                                       [](const std::string& c) { return c.starts_with("igrunits"); });
  EXPECT_EQ(*last_units, units_line);
}

// A drawing with a whole circle sets the screen up three times (the area,
// and before and after the circle); the store runs of measuring draw no
// circle. A zoom after measuring still draws every part in the zoomed view.
TEST_F(Measuring, AZoomAfterMeasuringDrawsTheWholeDrawingInTheZoomedView) {
  ASSERT_EQ(folder.write_sets(R"(open PLOTKPCIRC
header 7 "CIRCLE"
drawing 1 0 420 297
area 1 0 1000 1000 0 0 0 420 0 297
pen 1 2 0 1 1
line 0 0 420 297
arc 300 100 300 100 250 100 50 2
line 0 297 420 0
endarea 1
close
)"),
            "");
  read_command_line({"kpCIRC", "1", "1"}, t.s.selection);
  t.kit.key(13);
  t.kit.menu(60006);
  t.kit.user_presses(kMeasureDialog, 23);
  t.kit.click(1, 100, 70);
  t.kit.click(1, 300, 60);
  t.kit.user_presses(kResultDialog, 23);
  t.kit.key(27);  // the measuring dialog again: leave
  t.kit.menu(60002);
  t.kit.click(1, 210, 157.5);
  t.kit.key(27);  // the zoom tool after the zoomed redraw
  t.kit.menu(60008);
  oz_run(t.s, kItemPreview);
  EXPECT_TRUE(t.kit.script_done());
  // Every set-up of the zoomed redraw (the calls after the measuring's
  // last) takes the zoomed units.
  const auto result = std::find(t.kit.calls.rbegin(), t.kit.calls.rend(), "wdialogshow 109 870 0 0 modal");
  ASSERT_NE(result, t.kit.calls.rend());
  std::vector<std::string> units;
  for (auto it = result.base(); it != t.kit.calls.end(); ++it)
    if (it->starts_with("igrunits")) units.push_back(*it);
  const std::vector<std::string> zoomed(3, "igrunits 105 78.75 315 236.25");
  EXPECT_EQ(units, zoomed);
}

}  // namespace

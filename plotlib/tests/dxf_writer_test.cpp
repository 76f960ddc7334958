/*
 * Checks the DXF text that DxfWriter writes: circles and arcs cut at the area window, lines,
 * layers, colours, text sizes and the fitting of later areas to the first. Each test binds a
 * writer to a string stream, starts an area with an AreaFrame (window and scale) and its sheet
 * offset and size, draws, and then reads back the entities. entities() turns the group-code/value
 * line pairs after ENTITIES into Entity records, so the tests can count entity kinds and look up a
 * value by its group code.
 */
#include "plotlib/devices/dxf_writer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tests/text_lines.hpp"

using namespace plotlib;

namespace {

using testing_support::lines_of;

// Pairs of group code and value after the ENTITIES section starts.
struct Entity {
  // The entity type named by the value of its group code 0.
  std::string kind;
  std::vector<std::pair<std::string, std::string>> items;
  // Gives the first value for the code, or an empty string if the entity has none.
  std::string get(const std::string& code) const {
    for (const auto& [c, v] : items)
      if (c == code) return v;
    return {};
  }
};

// The line after "ENTITIES" is a group code, so stepping by two keeps codes and values paired; a
// group code 0 with ENDSEC stops the walk, and pairs before the first entity are dropped.
std::vector<Entity> entities(const std::string& text) {
  const auto lines = lines_of(text);
  std::vector<Entity> out;
  auto it = std::find(lines.begin(), lines.end(), "ENTITIES");
  // Without an ENTITIES section, the result is empty.
  if (it == lines.end()) return out;
  for (++it; it + 1 < lines.end(); it += 2) {
    if (*it == "  0") {
      if (it[1] == "ENDSEC") break;
      out.push_back({it[1], {}});
    } else if (!out.empty()) {
      out.back().items.emplace_back(*it, it[1]);
    }
  }
  return out;
}

// A 0..100 window in both directions, with the same scale on both axes.
AreaFrame window_0_100(double scale = 1000) {
  AreaFrame f;
  f.x_scale = f.y_scale = scale;
  f.x_min = 0;
  f.x_max = 100;
  f.y_min = 0;
  f.y_max = 100;
  return f;
}

}  // namespace

// Start and end are the same point, so each call asks for a full circle. A circle wholly inside
// stays a CIRCLE; one that crosses the window becomes one ARC per piece inside it; one wholly
// outside, or one enclosing the whole window, writes nothing. The tall window (y_max 300) lets the
// circle about (50, 150) with radius 60 cross only the left and right edges, since it spans y 90
// to 210.
TEST(DxfArcs, CirclesAreKeptCutOrDroppedAtTheAreaWindow) {
  const struct {
    const char* what;
    double cx, cy, r, y_max;
    int circles, arcs;
  } cases[] = {
      {"inside", 50, 50, 10, 100, 1, 0},
      {"across the left edge", 0, 50, 10, 100, 0, 1},
      {"across the top edge", 50, 95, 10, 100, 0, 1},
      {"across a corner (two edges)", 100, 100, 10, 100, 0, 1},
      {"across left and right edges", 50, 150, 60, 300, 0, 2},
      {"across all four edges", 50, 50, 60, 100, 0, 4},
      {"outside", 200, 50, 10, 100, 0, 0},
      {"around the whole window", 50, 50, 200, 100, 0, 0},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    DxfWriter dxf;
    dxf.bind(&out);
    AreaFrame frame = window_0_100();
    frame.y_max = c.y_max;
    dxf.area_start(1, frame, 0, 0, 100, 100);
    dxf.hpdgcv(c.cx + c.r, c.cy, c.cx, c.cy, c.cx + c.r, c.cy, 2);
    const auto es = entities(out.str());
    EXPECT_EQ(std::count_if(es.begin(), es.end(), [](const Entity& e) { return e.kind == "CIRCLE"; }), c.circles)
        << c.what;
    EXPECT_EQ(std::count_if(es.begin(), es.end(), [](const Entity& e) { return e.kind == "ARC"; }), c.arcs) << c.what;
  }
}

// The arc is written from 270 to 450 degrees, so its end angle runs past 360 rather than wrapping
// to 90.
TEST(DxfArcs, ArcAcrossTheLeftEdgeKeepsItsInsidePart) {
  std::ostringstream out;
  DxfWriter dxf;
  dxf.bind(&out);
  dxf.area_start(1, window_0_100(), 0, 0, 100, 100);
  // Circle of radius 10 about (0, 50): the inside half runs from -90 to 90 degrees.
  dxf.hpdgcv(10, 50, 0, 50, 10, 50, 2);
  const auto es = entities(out.str());
  ASSERT_EQ(es.size(), 1u);
  EXPECT_NEAR(std::stod(es[0].get(" 50")), 270.0, 1e-4);
  EXPECT_NEAR(std::stod(es[0].get(" 51")), 450.0, 1e-4);
  EXPECT_EQ(es[0].get(" 40"), "     10.00000");
}

// The clockwise arc from 0 degrees down through 270 and 180 to 90 covers the same ground as the
// counter-clockwise arc from 90 to 360.
TEST(DxfArcs, ClockwiseArcIsWrittenAsTheCounterClockwiseArcFromItsEnd) {
  std::ostringstream out;
  DxfWriter dxf;
  dxf.bind(&out);
  dxf.area_start(1, window_0_100(), 0, 0, 100, 100);
  // Clockwise from (60, 50) to (50, 60) about (50, 50): 90 round to 360.
  dxf.hpdgcv(60, 50, 50, 50, 50, 60, -1);
  const auto es = entities(out.str());
  ASSERT_EQ(es.size(), 1u);
  EXPECT_EQ(es[0].kind, "ARC");
  EXPECT_NEAR(std::stod(es[0].get(" 50")), 90.0, 1e-4);
  EXPECT_NEAR(std::stod(es[0].get(" 51")), 360.0, 1e-4);
  EXPECT_NEAR(dxf.last_x(), 60.0, 1e-5);  // the last point is the piece's end
  EXPECT_NEAR(dxf.last_y(), 50.0, 1e-5);
}

// The first draw has no last point to start from and writes no line; the second draws from (10,
// 10) to (20, 10), and the -999999 start value never reaches the file.
TEST(DxfLines, ADrawWithNoLastPointWritesNoLine) {
  std::ostringstream out;
  DxfWriter dxf;
  dxf.bind(&out);
  dxf.area_start(1, window_0_100(), 0, 0, 100, 100);
  dxf.pen_move(10, 10, 2);
  dxf.pen_move(20, 10, 2);
  const auto es = entities(out.str());
  ASSERT_EQ(es.size(), 1u);
  EXPECT_EQ(es[0].get(" 10"), "     10.00000");
  EXPECT_EQ(es[0].get(" 11"), "     20.00000");
  EXPECT_EQ(out.str().find("-999999"), std::string::npos);
}

// The first area gives the line layer "1" and the text layer "01"; area 10 gives "10" for both.
// Colour 300 is written as 256. The width value 0.6667 is 2 / 3 of the height.
TEST(DxfLines, LayersAndColoursStayValidDxf) {
  std::ostringstream out;
  DxfWriter dxf;
  dxf.bind(&out);
  dxf.area_start(1, window_0_100(), 0, 0, 100, 100);
  dxf.pen_move(0, 0, 3);
  dxf.pen_move(1, 0, 2);
  dxf.text(1, 1, 3.0, 2.0, "T", 0, 0);
  dxf.area_start(10, window_0_100(), 0, 0, 100, 100);
  dxf.set_colour(300);
  dxf.pen_move(2, 0, 2);
  dxf.text(1, 1, 3.0, 2.0, "T", 0, 0);
  const auto es = entities(out.str());
  ASSERT_EQ(es.size(), 4u);
  EXPECT_EQ(es[0].get("  8"), "1");
  EXPECT_EQ(es[1].get("  8"), "01");
  EXPECT_EQ(es[2].get("  8"), "10");
  EXPECT_EQ(es[2].get(" 62"), "256");
  EXPECT_EQ(es[3].get("  8"), "10");
  EXPECT_EQ(es[1].get(" 40"), "   3.0000");  // 3 mm at the base scale 1:1000
  EXPECT_EQ(es[1].get(" 41"), "   0.6667");
}

// The first area is at 1:500, so each sheet millimetre is 0.5 m: LIMMIN is 0 - 10 * 0.5 = -5 and 0
// - 20 * 0.5 = -10, and LIMMAX is -5 + 400 * 0.5 = 195 and -10 + 300 * 0.5 = 140.
TEST(DxfLines, LaterAreasAreFittedToTheFirstAreasScaleAtTheirSheetOffset) {
  std::ostringstream out;
  DxfWriter dxf;
  dxf.bind(&out);
  AreaFrame first = window_0_100(500);
  dxf.area_start(1, first, 10, 20, 400, 300);
  AreaFrame second = window_0_100(1000);
  dxf.area_start(2, second, 110, 20, 400, 300);
  dxf.pen_move(0, 0, 3);
  dxf.pen_move(100, 0, 2);
  const auto lines = lines_of(out.str());
  // LIMMIN is the sheet's corner: the window minus 0.5 m per mm of offset.
  EXPECT_EQ(lines[7], "     -5.00000");
  EXPECT_EQ(lines[9], "    -10.00000");
  EXPECT_EQ(lines[13], "    195.00000");
  EXPECT_EQ(lines[15], "    140.00000");
  const auto es = entities(out.str());
  ASSERT_EQ(es.size(), 1u);
  // 100 m at 1:1000 is half as long as at 1:500, placed 100 mm further right.
  EXPECT_EQ(es[0].get(" 10"), "     50.00000");
  EXPECT_EQ(es[0].get(" 11"), "    100.00000");
  EXPECT_EQ(es[0].get("  8"), "2");
}

// new_drawing followed directly by end_file must still give a file that opens with the HEADER
// section, has an ENTITIES section and ends with ENDSEC and EOF.
TEST(DxfFile, ADrawingWithoutAreaStartStillHasItsSections) {
  // Its area files hold no record: the file is the header, the start of the
  // entities and the end, as an area start would have begun it.
  std::ostringstream out;
  DxfWriter w;
  w.bind(&out);
  w.new_drawing();
  w.end_file();
  const auto lines = lines_of(out.str());
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
            (std::vector<std::string>{"  0", "SECTION", "  2", "HEADER"}));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "ENTITIES"), lines.end());
  EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
            (std::vector<std::string>{"  0", "ENDSEC", "  0", "EOF"}));

  // A line drawn before any area start comes after the header, in the
  // colour its pen record gave.
  std::ostringstream early;
  DxfWriter e;
  e.bind(&early);
  e.new_drawing();
  // The colour set before any area start still reaches the line, as group 62 with value 5.
  e.set_colour(5);
  e.pen_move(0, 0, 3);
  e.pen_move(1, 1, 2);
  e.end_file();
  const auto found = entities(early.str());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].kind, "LINE");
  EXPECT_EQ(found[0].get(" 62"), "  5");
  EXPECT_EQ(found[0].get(" 10"), "      0.00000");
  EXPECT_EQ(found[0].get(" 11"), "      1.00000");
}

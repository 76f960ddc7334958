/*
 * Tests the symbol table and the code that places symbols. symbol_figure turns a placement, scales
 * and symbol factor into polylines and arc strokes in world units. symbol_line shortens each
 * segment by the gap of the symbol at its end and turns that symbol along the incoming segment.
 * symbol99_ticks gives a ring of ticks, and symbol_code reads a code from a real value. placed
 * builds the placement, with a positive record angle turning clockwise. The last test writes every
 * defined symbol to a PostScript page and renders it with ghostscript. It skips when gs is absent,
 * unless CI is set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "plotlib/geometry/symbol_figure.hpp"
#include "plotlib/geometry/symbol_table.hpp"

namespace plotlib::geometry {
namespace {

// Figures and gaps, given in millimetres at factor 1, therefore come out as the same number of
// world units.
constexpr Scales kMillimetre{1000.0, 1000.0};  // one world unit per mm of paper

// Placement as the record interpreter makes it: a positive record angle
// turns the symbol clockwise.
SymbolPlacement placed(int number, double record_angle_degrees, Point at = {0, 0}) {
  // The record angle is negated, so a positive angle gives a negative mathematical angle, that is,
  // a clockwise turn.
  const double a = -record_angle_degrees * std::numbers::pi / 180.0;
  // Aggregate order: cosine, sine, reference point, symbol number.
  return {std::cos(a), std::sin(a), at, number};
}

// 43 + 16 + 8 = 67 numbers have a definition, listed in ascending order.
TEST(SymbolTable, DefinedNumbersAndNames) {
  std::vector<int> expected;
  for (int n = 1; n <= 43; ++n) expected.push_back(n);
  for (int n = 98; n <= 113; ++n) expected.push_back(n);
  for (int n = 201; n <= 208; ++n) expected.push_back(n);
  EXPECT_EQ(defined_symbols(), expected);

  const struct {
    int number;
    const char* name;
  } names[] = {{1, "AB"}, {5, "CS"}, {9, "ZZ"}, {17, "FP"}, {27, "US"}, {31, "US"}, {33, "US"},
               {34, "NP"}, {35, "ZZ"}, {42, "PR"}, {43, "ZZ"}, {0, "ZZ"}, {150, "ZZ"}, {9999, "ZZ"}, {-3, "ZZ"}};
  for (const auto& n : names) EXPECT_EQ(symbol_dogs_name(n.number), n.name) << n.number;

  const struct {
    int number;
    double gap;
  } gaps[] = {{2, 1.0}, {4, 0.75}, {14, 0.75}, {17, 1.4}, {25, 2.8}, {33, 2.0}, {35, 2.3},
              {41, 1.5}, {1, 0.0}, {34, 0.0}, {0, 0.0}, {-5, 0.0}, {150, 0.0}, {9999, 0.0}};
  for (const auto& g : gaps) EXPECT_EQ(symbol_gap(g.number), g.gap) << g.number;
}

TEST(SymbolTable, MarksStayNearTheirReferencePoint) {
  // A slip in the data (10.39 for 1.039) would show as a stray stroke.
  for (int n : defined_symbols()) {
    // The title boxes are skipped here. The sheet test scales them to a fixed width instead.
    if (n >= 201) continue;
    const SymbolDefinition* d = symbol_definition(n);
    ASSERT_NE(d, nullptr);
    double reach = 0.0;
    for (const auto& line : d->polylines) {
      EXPECT_GE(line.size(), 2u) << n;
      for (const SymbolPoint& p : line) reach = std::max(reach, static_cast<double>(std::hypot(p.x, p.y)));
    }
    for (const SymbolCircle& c : d->circles) reach = std::max(reach, static_cast<double>(std::hypot(c.x, c.y) + c.radius));
    // Every point and circle edge must lie within 6 mm of the reference point, and the symbol must
    // draw something.
    EXPECT_LE(reach, 6.0) << n;
    EXPECT_GT(reach, 0.0) << n;
  }
}

TEST(SymbolFigure, NumbersWithoutDefinitionDrawNothing) {
  // 150 and the numbers just outside each defined range (44, 97, 114, 200, 209) produce no
  // strokes.
  for (int n : {0, 10 * 15, 9999, -1, 44, 97, 114, 200, 209}) {
    const SymbolFigure f = symbol_figure(placed(n, 0.0), kMillimetre, 1.0);
    EXPECT_TRUE(f.polylines.empty() && f.arcs.empty()) << n;
  }
}

TEST(SymbolFigure, PositiveRecordAngleTurnsClockwise) {
  // The triangle of symbol 5 has its apex along +Y; at 90 degrees along +X.
  const SymbolFigure f = symbol_figure(placed(5, 90.0, {100, 200}), kMillimetre, 1.0);
  ASSERT_EQ(f.polylines.size(), 1u);
  const Point apex = f.polylines[0][0];
  EXPECT_NEAR(apex.x, 102.0, 1e-9);
  EXPECT_NEAR(apex.y, 200.0, 1e-9);
  for (const Point& p : f.polylines[0]) EXPECT_LE(p.x, apex.x + 1e-9);
  // Its ring: a full circle starting left of the centre.
  ASSERT_EQ(f.arcs.size(), 1u);
  // Direction 2 marks a full circle, with start and end at the same point. A start at x = 99 means
  // a radius of 1 mm.
  EXPECT_EQ(f.arcs[0].direction, 2);
  EXPECT_NEAR(f.arcs[0].start.x, 99.0, 1e-9);
  EXPECT_EQ(f.arcs[0].start, f.arcs[0].end);
}

// At factor 2 the bow tie reaches 4 along x but stays at 0.75 across. Symbol 13's square corner
// doubles from 0.75 to 1.5.
TEST(SymbolFigure, BowTieStretchesAlongItsXOnly) {
  const SymbolFigure f = symbol_figure(placed(36, 0.0), kMillimetre, 2.0);
  ASSERT_EQ(f.polylines.size(), 1u);
  double xmax = 0.0;
  double ymax = 0.0;
  for (const Point& p : f.polylines[0]) {
    xmax = std::max(xmax, std::fabs(p.x));
    ymax = std::max(ymax, std::fabs(p.y));
  }
  EXPECT_NEAR(xmax, 4.0, 1e-6);
  EXPECT_NEAR(ymax, 0.75, 1e-6);
  // Other symbols grow both ways.
  const SymbolFigure square = symbol_figure(placed(13, 0.0), kMillimetre, 2.0);
  EXPECT_NEAR(square.polylines[0][2].y, 1.5, 1e-6);
}

TEST(SymbolFigure, ScalesAndArcsFollowTheArea) {
  // At 1:500 along X and 1:100 along Y one mm of paper is 0.5 and 0.1 units.
  const SymbolFigure f = symbol_figure(placed(11, 0.0, {10, 10}), Scales{500.0, 100.0}, 1.0);
  ASSERT_EQ(f.polylines.size(), 2u);
  EXPECT_NEAR(f.polylines[0][0].x, 10.0 - 1.5, 1e-9);
  EXPECT_NEAR(f.polylines[1][0].y, 10.0 - 0.3, 1e-9);
  ASSERT_EQ(f.arcs.size(), 7u);  // the ring, then six quarter arcs clockwise
  EXPECT_EQ(f.arcs[0].direction, 2);
  EXPECT_NEAR(f.arcs[0].start.x, 10.0 - 2 * 0.5, 1e-9);
  for (std::size_t i = 1; i < f.arcs.size(); ++i) {
    EXPECT_EQ(f.arcs[i].direction, -1);
    EXPECT_EQ(f.arcs[i].centre, (Point{10, 10}));
  }
  // The fourth arc runs clockwise from 1.5 mm above the centre to 1.5 mm right of it, each
  // distance scaled by its own axis.
  EXPECT_NEAR(f.arcs[3].start.y, 10.0 + 1.5 * 0.1, 1e-9);
  EXPECT_NEAR(f.arcs[3].end.x, 10.0 + 1.5 * 0.5, 1e-9);
}

TEST(SymbolFigure, Symbol99AddsAnUnturnedRingOfTicks) {
  // Two leading strokes, then one tick per half degree. The first stroke starts 3 mm below the
  // centre at factor 2.
  const std::vector<Segment> ticks = symbol99_ticks({0, 0}, 2.0);
  ASSERT_EQ(ticks.size(), 2u + 720u);
  EXPECT_EQ(ticks[0].from, (Point{0, -6}));
  const struct {
    std::size_t half_degrees;
    double inner, outer;
  } cases[] = {{0, 96, 106}, {20, 96, 106}, {10, 100, 105}, {2, 100, 103}, {1, 100, 101.5}, {719, 100, 101.5}};
  for (const auto& c : cases) {
    const Segment& t = ticks[2 + c.half_degrees];
    EXPECT_NEAR(length(t.from), 2 * c.inner, 1e-9) << c.half_degrees;
    EXPECT_NEAR(length(t.to), 2 * c.outer, 1e-9) << c.half_degrees;
    // remainder maps 359.5 degrees to -0.5, matching the range of atan2.
    EXPECT_NEAR(std::atan2(t.to.y, t.to.x), std::remainder(static_cast<double>(c.half_degrees) * 0.5, 360.0) * std::numbers::pi / 180.0, 1e-9);
  }
}

// Symbol 5 at factor 1.5 has a 3 mm gap, so both segments stop 3 short of (10, 0). Code 0 at the
// ends adds no symbol. Symbol 5 is turned along the incoming +X segment.
TEST(SymbolLine, StopsShortOfEachSymbolAndTurnsItToTheIncomingSegment) {
  const std::vector<SymbolLinePoint> points{{{0, 0}, 0}, {{10, 0}, 5}, {{10, 10}, 0}};
  const auto steps = symbol_line(points, kMillimetre, 1.5, false);
  ASSERT_EQ(steps.size(), 2u);
  ASSERT_TRUE(steps[0].segment && steps[1].segment);
  EXPECT_EQ(steps[0].segment->from, (Point{0, 0}));
  EXPECT_NEAR(steps[0].segment->to.x, 10.0 - 3.0, 1e-12);
  ASSERT_TRUE(steps[0].symbol);
  EXPECT_EQ(steps[0].symbol->number, 5);
  EXPECT_NEAR(steps[0].symbol->cos, 1.0, 1e-12);
  EXPECT_NEAR(steps[0].symbol->sin, 0.0, 1e-12);
  EXPECT_NEAR(steps[1].segment->from.y, 3.0, 1e-12);
  EXPECT_EQ(steps[1].segment->to, (Point{10, 10}));
  EXPECT_FALSE(steps[1].symbol);
}

TEST(SymbolLine, GapsFollowScalesAndFamily) {
  // Symbol 2 has a 1 mm gap and symbol 13 a 0.75 mm gap. Along Y at 1:500 these become 0.5 and
  // 0.375 units.
  const std::vector<SymbolLinePoint> points{{{0, 0}, 2}, {{0, 10}, 13}};
  // 1:500 along Y: a 1 mm gap is 0.5 units.
  const auto steps = symbol_line(points, Scales{1000.0, 500.0}, 1.0, false);
  ASSERT_EQ(steps.size(), 2u);
  ASSERT_TRUE(steps[0].symbol);  // the first point's symbol comes first
  EXPECT_FALSE(steps[0].segment);
  // The first point has no incoming segment, so its symbol is turned along the outgoing +Y
  // segment.
  EXPECT_NEAR(steps[0].symbol->sin, 1.0, 1e-12);
  EXPECT_NEAR(steps[1].segment->from.y, 0.5, 1e-12);
  EXPECT_NEAR(steps[1].segment->to.y, 10.0 - 0.375, 1e-12);
  // With the final argument true, no gaps are cut and the segment joins the points in full.
  const auto dogs = symbol_line(points, kMillimetre, 1.0, true);
  EXPECT_EQ(dogs[1].segment->from, (Point{0, 0}));
  EXPECT_EQ(dogs[1].segment->to, (Point{0, 10}));
  // One point: only its symbol, along +X.
  const auto single = symbol_line({{{4, 4}, 7}}, kMillimetre, 1.0, false);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_FALSE(single[0].segment);
  EXPECT_EQ(single[0].symbol->cos, 1.0);
  // Codes outside the table leave no gap and place a symbol that draws nothing.
  const auto odd = symbol_line({{{0, 0}, 0}, {{10, 0}, 9999}}, kMillimetre, 1.0, false);
  EXPECT_EQ(odd[0].segment->to, (Point{10, 0}));
}

// Codes are truncated toward zero. NaN and values far outside the int range read as 0.
TEST(SymbolLine, CodesReadFromRealSlots) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double slot;
    int code;
  } cases[] = {{5.0, 5}, {5.9, 5}, {-3.0, -3}, {0.0, 0}, {nan, 0}, {1e300, 0}, {-1e300, 0}};
  for (const auto& c : cases) EXPECT_EQ(symbol_code(c.slot), c.code) << c.slot;
}

// Every symbol of the set drawn through PostScript and ghostscript into a
// picture for review: numbered cells of 25 mm at a symbol factor of 3, the
// title boxes at a smaller factor below.
TEST(SymbolSheet, AllSymbolsRenderedThroughGhostscript) {
  // system returns 0 only when the version query succeeds, which serves as the presence check.
  const bool have_gs = std::system("gs --version >/dev/null 2>&1") == 0;
  if (!have_gs) {
    // On CI a missing ghostscript is a failure rather than a silent skip.
    if (std::getenv("CI") != nullptr) FAIL() << "ghostscript is needed";
    GTEST_SKIP() << "ghostscript is not installed";
  }
  const std::filesystem::path dir = KURVO_ARTIFACTS_DIR;
  std::filesystem::create_directories(dir);
  const std::filesystem::path ps = dir / "symbols.ps";
  const std::filesystem::path png = dir / "symbols.png";
  // Removing the old image ensures the existence check below proves this run wrote it.
  std::filesystem::remove(png);
  // PostScript points per millimetre. After the scale the page is in millimetres, matching the
  // world units of kMillimetre.
  const double mm = 72.0 / 25.4;
  std::ofstream out(ps);
  out << "%!PS-Adobe-2.0\n<< /PageSize [" << 210 * mm << ' ' << 320 * mm << "] >> setpagedevice\n"
      << mm << ' ' << mm << " scale 0.15 setlinewidth 1 setlinecap 1 setlinejoin\n"
      << "/Helvetica findfont 3 scalefont setfont\n";
  // Polylines become moveto and lineto paths. A direction 2 arc is drawn as a full 360-degree
  // circle. Any other arc is drawn clockwise with arcn, from its start angle to its end angle,
  // with the radius taken from the start point.
  auto draw = [&](const SymbolFigure& f) {
    for (const Polyline& line : f.polylines) {
      out << "newpath " << line[0].x << ' ' << line[0].y << " moveto\n";
      for (std::size_t i = 1; i < line.size(); ++i) out << line[i].x << ' ' << line[i].y << " lineto\n";
      out << "stroke\n";
    }
    for (const SymbolArcStroke& a : f.arcs) {
      const double r = length(a.start - a.centre);
      const double a1 = std::atan2(a.start.y - a.centre.y, a.start.x - a.centre.x) * 180.0 / std::numbers::pi;
      const double a2 = std::atan2(a.end.y - a.centre.y, a.end.x - a.centre.x) * 180.0 / std::numbers::pi;
      out << "newpath " << a.centre.x << ' ' << a.centre.y << ' ' << r << ' ';
      if (a.direction == 2) {
        out << "0 360 arc stroke\n";
      } else {
        out << a1 << ' ' << a2 << " arcn stroke\n";
      }
    }
  };
  int cell = 0;
  for (int n : defined_symbols()) {
    if (n >= 201) continue;
    // Eight cells of 25 mm per row, centred from the top at 307.5 on the 320 mm page, moving down
    // a row every eight symbols.
    const Point at{12.5 + 25.0 * (cell % 8), 307.5 - 25.0 * (cell / 8)};
    // Each cell's label is placed 11 mm left of and below its centre.
    out << at.x - 11 << ' ' << at.y - 11 << " moveto (" << n << ' ' << symbol_dogs_name(n) << ") show\n";
    // Symbol 99 is drawn at factor 2, every other symbol at 3.
    draw(symbol_figure(placed(n, 0.0, at), kMillimetre, n == 99 ? 2.0 : 3.0));
    ++cell;
  }
  int box = 0;
  for (int n : defined_symbols()) {
    if (n < 201) continue;
    // Boxes go four per row, 50 mm apart, with rows 45 mm apart below y = 90.
    const Point at{5.0 + 50.0 * (box % 4), 90.0 - 45.0 * (box / 4)};
    out << at.x << ' ' << at.y + 1 << " moveto (" << n << ") show\n";
    double width = 0.0;  // each box drawn 40 mm wide
    for (const auto& line : symbol_definition(n)->polylines) {
      for (const SymbolPoint& p : line) width = std::max(width, static_cast<double>(p.x));
    }
    // The factor is 40 divided by the widest x of the definition, so that point lands 40 mm right
    // of the box's reference.
    draw(symbol_figure(placed(n, 0.0, at), kMillimetre, 40.0 / width));
    ++box;
  }
  out << "showpage\n";
  out.close();
  // Renders at 100 dpi to a 24-bit PNG with -dSAFER. Both paths are single-quoted for the shell.
  const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r100 -sOutputFile='" +
                              png.string() + "' '" + ps.string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ASSERT_TRUE(std::filesystem::exists(png));
  // A file over 1000 bytes shows the page actually produced a picture.
  EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

}  // namespace
}  // namespace plotlib::geometry

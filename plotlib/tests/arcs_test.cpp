#include "plotlib/drawing/arcs.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "plotlib/core/device_switch.hpp"
#include "plotlib/core/drawing_steps.hpp"
#include "plotlib/core/screen.hpp"
#include "plotlib/drawing/lines.hpp"
#include "plotlib/tests/plot_fixture.hpp"
#include "plotlib/tests/text_trace.hpp"

namespace {

using plotlib_testing::Move;
using plotlib_testing::moves;
using plotlib_testing::Plot;

// The pen-up and arc lines of an HP-GL file.
std::vector<std::string> arc_lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    if (l.starts_with(" PU") || l.starts_with(" AA")) out.push_back(l);
  }
  return out;
}

void arc(Plot& p, double xs, double ys, double xc, double yc, double xe, double ye, int direction) {
  plotlib::hpdarc(p.ctx, xs, ys, xc, yc, xe, ye, direction);
}

TEST(HpglArc, SweepOfTheArcCommand) {
  const struct {
    const char* what;
    double xe, ye;
    int direction;
    const char* sweep;
  } cases[] = {
      {"full circle", 60, 50, 2, " 360.000"},
      {"clockwise, end on the start", 60, 50, -1, " 360.000"},
      {"anticlockwise quarter", 50, 60, 1, "  90.000"},
      {"clockwise quarter", 50, 40, -1, " -90.000"},
      {"unknown direction: anticlockwise", 50, 60, 7, "  90.000"},
  };
  for (const auto& c : cases) {
    Plot p("HP");
    p.area(1000, 0, 100, 0, 100);
    arc(p, 60, 50, 50, 50, c.xe, c.ye, c.direction);
    EXPECT_EQ(arc_lines(p.out.str()), (std::vector<std::string>{
                                         " PU    2400,    2000;PD;",
                                         std::string(" AA        2000,        2000,") + c.sweep + ",1;"}))
        << c.what;
  }
}

TEST(HpglArc, ArcStartingAtThePenWritesNoPenUp) {
  Plot p("HP");
  p.area(1000, 0, 100, 0, 100);
  arc(p, 60, 50, 50, 50, 50, 60, 1);
  arc(p, 50, 60, 50, 50, 40, 50, 1);
  const auto lines = arc_lines(p.out.str());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], " AA        2000,        2000,  90.000,1;");
}

// The HP-GL plotter, PostScript, DXF and DOGS draw a solid arc whole; every
// other family gets chords through the device switch, a terminal whose name
// the family table does not know among them (no HP-GL arc command in a
// terminal's byte stream).
TEST(ArcPath, DevicesThatDrawArcsGetThemWholeAndTheOthersChords) {
  const struct {
    const char* family;
    bool whole;
  } cases[] = {{"HP", true},     {"PSCRI", true}, {"DXF", true},   {"DOGS", true},
               {"ALPHA", false}, {"T4663", false}, {"HI", false},  {"GKS", false},
               {"XVIEW", false}, {"T4014", false}, {"T4099", false}};
  for (const auto& c : cases) {
    Plot p(c.family);
    p.area(1000, 0, 100, 0, 100);
    arc(p, 60, 50, 50, 50, 50, 60, 1);
    EXPECT_EQ(p.calls("hpgplt").empty(), c.whole) << c.family;
    if (!c.whole) {
      EXPECT_EQ(p.out.str().find(" AA"), std::string::npos) << c.family;
    }
  }
}

TEST(DeviceArc, ACircleReachingPastTenMetresOnPaperIsDrawnAsChordsInTheWindow) {
  const struct {
    const char* family;
    double radius_mm;         // on paper
    std::string arc_command;  // how the device writes an arc of its own
    bool whole;
  } cases[] = {
      {"HP", 100, " AA", true},
      {"HP", 20000, " AA", false},
      {"PSCRI", 100, " arc ", true},
      {"PSCRI", 200000, " arc ", false},
  };
  for (const auto& c : cases) {
    // An A3 sheet at 1:1000; the circle's top passes through the window's middle.
    Plot p(c.family);
    plotlib::start_drawing(p.ctx, {1, 0, 420, 297});
    plotlib::start_area(p.ctx, {1, 0, 1000, 1000, 0, 0, 0, 420, 0, 297});
    p.out.str("");
    p.log.lines.clear();
    const double r = c.radius_mm, xc = 210, yc = 150 - r;
    arc(p, xc, yc + r, xc, yc, xc, yc + r, 2);
    EXPECT_EQ(p.out.str().find(c.arc_command) != std::string::npos, c.whole) << c.family << " " << r;
    if (c.whole) continue;
    // The chords run inside the window only.
    const auto m = moves(p);
    ASSERT_FALSE(m.empty()) << c.family;
    for (const Move& move : m) {
      EXPECT_TRUE(move.x >= -1e-6 && move.x <= 420 + 1e-6) << c.family << " " << move.x;
      EXPECT_TRUE(move.y >= -1e-6 && move.y <= 297 + 1e-6) << c.family << " " << move.y;
    }
  }
}

TEST(ChordArc, ArcLeavingTheWindowComesBackAfterAPenUp) {
  Plot p("GKS");
  p.area(1000, 0, 100, 0, 100);
  const double r = 60;
  const double a1 = 40 * M_PI / 180, a2 = 140 * M_PI / 180;
  arc(p, 50 + r * std::cos(a1), 50 + r * std::sin(a1), 50, 50, 50 + r * std::cos(a2), 50 + r * std::sin(a2), 1);
  const auto m = moves(p);
  ASSERT_GE(m.size(), 6u);
  std::vector<std::size_t> ups;
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (m[i].pen == 3) ups.push_back(i);
    EXPECT_NEAR(std::hypot(m[i].x - 50, m[i].y - 50), r, 1e-4);
    EXPECT_LE(m[i].y, 100 + 1e-4);
  }
  ASSERT_EQ(ups.size(), 2u);
  EXPECT_EQ(ups[0], 0u);
  // The first run ends and the second starts on the top edge.
  EXPECT_NEAR(m[ups[1] - 1].y, 100, 1e-4);
  EXPECT_NEAR(m[ups[1]].y, 100, 1e-4);
  EXPECT_NEAR(m[ups[1] - 1].x, 50 + std::sqrt(r * r - 50 * 50), 1e-4);
  EXPECT_NEAR(m[ups[1]].x, 50 - std::sqrt(r * r - 50 * 50), 1e-4);
  EXPECT_EQ(p.calls("prline").size(), m.size() - 2);
}

TEST(ChordArc, DrawnPiecesAreThePartsOfTheArcInsideTheWindow) {
  // Arcs and circles of every size and place, both ways round; what is
  // drawn is compared with the arc sampled finely against the window.
  std::mt19937 random(22);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int n = 0; n < 300; ++n) {
    Plot p("GKS");
    p.area(1000, 0, 100, 0, 100);
    const double xc = -50 + 200 * unit(random), yc = -50 + 200 * unit(random), r = 5 + 120 * unit(random);
    const double a1 = 2 * M_PI * unit(random);
    double a2 = 2 * M_PI * unit(random);
    const int direction = n % 3 == 0 ? 1 : n % 3 == 1 ? -1 : 2;
    if (direction == 2) a2 = a1;
    arc(p, xc + r * std::cos(a1), yc + r * std::sin(a1), xc, yc, xc + r * std::cos(a2), yc + r * std::sin(a2),
        direction);
    double drawn = 0;
    for (const std::string& line : p.calls("prline")) {
      std::istringstream in(line.substr(7));
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      in >> x1 >> y1 >> x2 >> y2;
      drawn += std::hypot(x2 - x1, y2 - y1);
      // A last chord may overrun its piece by a hundredth of a step.
      EXPECT_TRUE(x1 > -0.05 && x1 < 100.05 && y1 > -0.05 && y1 < 100.05) << n;
    }
    double sweep = direction == -1 ? a1 - a2 : a2 - a1;
    if (sweep <= 0) sweep += 2 * M_PI;
    const int samples = 20000;
    double inside = 0;
    for (int i = 0; i < samples; ++i) {
      const double a = a1 + (direction == -1 ? -1 : 1) * sweep * (i + 0.5) / samples;
      const double x = xc + r * std::cos(a), y = yc + r * std::sin(a);
      if (x >= 0 && x <= 100 && y >= 0 && y <= 100) inside += sweep * r / samples;
    }
    EXPECT_NEAR(drawn, inside, 0.1 + 0.002 * inside) << n << ": centre " << xc << ' ' << yc << " radius " << r;
  }
}

// A screen of pixels `pixel` world units wide (0: not known) that keeps
// the lines it is given.
class PixelScreen final : public plotlib::Screen {
 public:
  explicit PixelScreen(double pixel) : pixel_(pixel) {}
  void prcors(const plotlib::ScreenArea& /*area*/) override {}
  void prline(double x1, double y1, double x2, double y2) override { lines.push_back({x1, y1, x2, y2}); }
  void prtext(float, float, float, double, std::string_view) override {}
  void prenvr(int, int) override {}
  void predra() override {}
  [[nodiscard]] double world_per_pixel() const override { return pixel_; }
  std::vector<plotlib_testing::Stroke> lines;

 private:
  double pixel_;
};

// On a screen of pixels the chord points are turned on from one to the
// next, and the chords are as coarse as the pixels allow: within a
// sixteenth of a pixel of the arc where the paper's chords are a pixel or
// longer, dots at most 0.9 pixels apart where they are shorter. Every point
// stays on the arc, and the arc runs from its start to its end.
TEST(ChordArc, OnAScreenOfPixelsTheChordsAreAsFineAsThePixels) {
  const struct {
    const char* what;
    double pixel;  // world units (mm on paper at 1:1000)
    double r;
    double sweep;  // radians, signed with the direction
    int direction;
  } cases[] = {
      {"pixels not known: the paper's chords", 0, 100, 2.0, 1},
      {"long chords", 0.5, 100, 2.0, 1},
      {"long chords clockwise", 0.5, 100, -2.0, -1},
      {"short chords become dots", 0.5, 2, 3.0, 1},
      {"a full circle", 0.5, 40, 2 * M_PI, 2},
      {"a screen zoomed in", 0.2, 100, -1.0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plotfiles::CapturingSink messages;
    PixelScreen screen(c.pixel);
    plotlib::PlotContext ctx(messages, &screen);
    ctx.set_family("GKS");
    plotlib::start_area(ctx, {1, 0, 1000, 1000, 0, 0, 0, 1000, 0, 1000});
    const double xc = 500, yc = 500, a1 = 0.3, a2 = a1 + c.sweep;
    const double xs = xc + c.r * std::cos(a1), ys = yc + c.r * std::sin(a1);
    const double xe = xc + c.r * std::cos(a2), ye = yc + c.r * std::sin(a2);
    int direction = c.direction;
    plotlib::hpdarc(ctx, xs, ys, xc, yc, xe, ye, direction);
    const auto& lines = screen.lines;
    ASSERT_FALSE(lines.empty());
    const double paper_step = 0.2 / std::sqrt(c.r);  // 1 mm on paper a world unit
    const auto paper_chords = static_cast<std::size_t>(std::fabs(c.sweep) / paper_step + 0.01) + 1;
    // (A turn is 6.283185308 to the library: ends a turn on may stand off
    // by some 4e-10 of the radius.)
    EXPECT_NEAR(lines.front().x1, xs, 1e-6);
    EXPECT_NEAR(lines.front().y1, ys, 1e-6);
    EXPECT_NEAR(lines.back().x2, xe, 1e-6);
    EXPECT_NEAR(lines.back().y2, ye, 1e-6);
    const bool dots = c.r * paper_step < c.pixel;
    double turned = 0;
    for (const auto& l : lines) {
      EXPECT_NEAR(std::hypot(l.x2 - xc, l.y2 - yc), c.r, 1e-9 * c.r);
      const double chord = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
      const double angle = 2 * std::asin(std::min(1.0, chord / (2 * c.r)));
      turned += angle;
      if (c.pixel > 0 && dots) {
        EXPECT_LE(chord, 0.9 * c.pixel + 1e-9);
      } else if (c.pixel > 0) {
        EXPECT_LE(c.r * (1 - std::cos(angle / 2)), c.pixel / 16 + 1e-9);
      }
      // Each chord turns the way of the arc (the last may overrun the end
      // by a hundredth of a step and come back).
      const double cross = (l.x1 - xc) * (l.y2 - yc) - (l.y1 - yc) * (l.x2 - xc);
      EXPECT_GT(cross * (c.direction == -1 ? -1 : 1), -0.01 * c.r * c.r * paper_step);
    }
    EXPECT_NEAR(turned, std::fabs(c.sweep), 1e-6);
    if (c.pixel == 0) {
      EXPECT_EQ(lines.size(), paper_chords);
    } else {
      EXPECT_LT(lines.size(), paper_chords);
    }
  }
}

TEST(ChordArc, ArcWhollyOutsideDrawsNothingAndKeepsTheState) {
  Plot p("GKS");
  p.area(1000, 0, 100, 0, 100);
  plotlib::hpgplt(p.ctx, 10, 10, plotlib::kPenUp);
  p.log.lines.clear();
  arc(p, 300, 200, 200, 200, 200, 300, 1);
  EXPECT_TRUE(p.log.lines.empty());
  EXPECT_EQ(p.ctx.worka1.last_x, 10);
  EXPECT_EQ(p.ctx.worka1.last_y, 10);
}

TEST(ChordArc, CircleIsRoundOnPaperWhateverTheScales) {
  Plot p("GKS");
  plotlib::start_area(p.ctx, {1, 0, 500, 100, 0, 0, 0, 1000, 0, 200});
  p.log.lines.clear();
  plotlib::set_line_type(p.ctx, 4, 1, 1);  // dashed: drawn as chords on every family
  p.log.lines.clear();
  arc(p, 400, 100, 500, 100, 400, 100, 2);
  // While the circle is drawn, Y is taken to the X scale: on paper 1 mm is
  // 0.5 units either way, and the radius of 100 units is 200 mm.
  const auto m = moves(p);
  ASSERT_GE(m.size(), 20u);
  for (const Move& mv : m) EXPECT_NEAR(std::hypot((mv.x - 500) * 2, (mv.y - 500) * 2), 200.0, 1e-3);
  EXPECT_EQ(p.calls("prcors").size(), 2u);
  EXPECT_EQ(p.ctx.store.scale_y, 100);
  EXPECT_EQ(p.ctx.store.window_ymin, 0);
  EXPECT_EQ(p.ctx.store.window_ymax, 200);
}

TEST(ChordArc, PartArcDoesNotSetUpTheScreenAgain) {
  Plot p("GKS");
  p.area(1000, 0, 100, 0, 100);
  arc(p, 60, 50, 50, 50, 50, 60, 1);
  EXPECT_TRUE(p.calls("prcors").empty());
  EXPECT_FALSE(p.calls("prline").empty());
}

// Arc length along the arc about (0, 100) of radius 100 that begins at
// (0, 0) anticlockwise.
double along(double x, double y) { return (std::atan2(y - 100, x) + M_PI / 2) * 100; }

// Where the first dash on that arc ends: the last pen-down move before a
// pen-up one, from the move `from` on.
double first_dash_end(const Plot& p, std::size_t from) {
  const auto m = moves(p);
  for (std::size_t i = from + 1; i < m.size(); ++i) {
    if (m[i].pen == 3 && m[i - 1].pen == 2) return along(m[i - 1].x, m[i - 1].y);
  }
  return -1;
}

TEST(ChordArc, DashPatternRunsOnFromALineIntoAnArc) {
  // Type 4: 8 mm dashes, 2 mm gaps; 5 mm drawn on the line leave 3 mm.
  // Type 13 starts afresh with its 5 mm dash.
  const struct {
    const char* what;
    int arc_type;
    double dash_end;
  } cases[] = {{"same type", 4, 3.0}, {"type changed", 13, 5.0}};
  for (const auto& c : cases) {
    Plot p("GKS");
    p.area(1000, -200, 200, -200, 200);
    plotlib::set_line_type(p.ctx, 4, 1, 1);
    plotlib::hpplin(p.ctx, -5, 0, 0, 0);
    if (c.arc_type != 4) plotlib::set_line_type(p.ctx, c.arc_type, 1, 1);
    const std::size_t before = moves(p).size();
    arc(p, 0, 0, 0, 100, 100, 100, 1);
    EXPECT_NEAR(first_dash_end(p, before), c.dash_end, 1e-5) << c.what;
  }
}

TEST(ChordArc, GroupedLineTypesUseTheirArcPatternAndStayInTheState) {
  Plot p("GKS");
  p.area(1000, -200, 200, -200, 200);
  plotlib::set_line_type(p.ctx, 51, 1, 1);  // pattern 15: 10, 10.7, 11.3, 12
  arc(p, 0, 0, 0, 100, 100, 100, 1);
  EXPECT_NEAR(first_dash_end(p, 0), 10.0, 1e-5);
  EXPECT_EQ(p.ctx.store.line_type, 51);
  EXPECT_EQ(p.ctx.tool.last_line_type, 15);
}

TEST(ChordArc, DashAndTickOfType8ScaleWithTheLengthFactor) {
  Plot p("GKS");
  p.area(1000, -200, 200, -200, 200);
  plotlib::set_line_type(p.ctx, 8, 2, 1);
  arc(p, 0, 0, 0, 100, 100, 100, 1);
  const auto m = moves(p);
  // Dash to 14 mm, a tick crossing the arc at 17 mm, the next dash from 20 mm.
  std::vector<std::size_t> ups;
  for (std::size_t i = 1; i < m.size(); ++i)
    if (m[i].pen == 3) ups.push_back(i);
  ASSERT_GE(ups.size(), 2u);
  EXPECT_NEAR(along(m[ups[0] - 1].x, m[ups[0] - 1].y), 14.0, 1e-5);
  const Move tick_a = m[ups[0]];
  const Move tick_b = m[ups[0] + 1];
  EXPECT_EQ(tick_b.pen, 2);
  EXPECT_NEAR(along((tick_a.x + tick_b.x) / 2, (tick_a.y + tick_b.y) / 2), 17.0, 1e-5);
  EXPECT_NEAR(std::hypot(tick_a.x - tick_b.x, tick_a.y - tick_b.y), 2 * 1.5, 1e-3);
  EXPECT_NEAR(along(m[ups[1]].x, m[ups[1]].y), 20.0, 1e-5);
}

TEST(ChordArc, Type31ShorterThanFiveUnitsIsAPlainArc) {
  Plot p("GKS");
  p.area(1000, -200, 200, -200, 200);
  plotlib::set_line_type(p.ctx, 31, 1, 1);
  arc(p, 0, 0, 0, 100, 100 * std::sin(0.04), 100 - 100 * std::cos(0.04), 1);  // 4 mm
  const auto m = moves(p);
  ASSERT_GE(m.size(), 2u);
  for (std::size_t i = 1; i < m.size(); ++i) {
    EXPECT_EQ(m[i].pen, 2);
    EXPECT_NEAR(std::hypot(m[i].x, m[i].y - 100), 100, 1e-5);
  }
}

TEST(ChordArc, DegenerateArcsEndWithoutHarm) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    double xs, ys, xc, yc, xe, ye;
    int direction;
    double length_factor;
  } cases[] = {
      {"direction 0", 60, 50, 50, 50, 50, 60, 0, 1},
      {"direction 5", 60, 50, 50, 50, 50, 60, 5, 1},
      {"length factor 0", 60, 50, 50, 50, 50, 60, 1, 0},
      {"length factor NaN", 60, 50, 50, 50, 50, 60, 2, nan},
      {"start on the centre", 50, 50, 50, 50, 50, 60, 1, 1},
      {"centre NaN", 60, 50, nan, 50, 50, 60, 1, 1},
      {"huge radius", 1e12, 50, 50, 50, 50, 1e12, 1, 1},
  };
  for (const auto& c : cases) {
    Plot p("GKS");
    p.area(1000, 0, 100, 0, 100);
    plotlib::set_line_type(p.ctx, 2, c.length_factor, 1);
    arc(p, c.xs, c.ys, c.xc, c.yc, c.xe, c.ye, c.direction);
    SUCCEED() << c.what;
  }
  {
    // A length factor near 0 makes hundreds of metres of pattern of a
    // 314 mm arc, as only a damaged record does: drawn solid.
    Plot huge("GKS");
    huge.area(1000, -1000, 1000, -1000, 1000);
    plotlib::set_line_type(huge.ctx, 2, 1e-3, 1);
    arc(huge, 200, 0, 0, 0, 0, 200, 1);
    const auto m = moves(huge);
    ASSERT_FALSE(m.empty());
    for (std::size_t i = 1; i < m.size(); ++i) EXPECT_EQ(m[i].pen, 2);
  }
  Plot p("GKS");
  p.area(1000, 0, 100, 0, 100);
  arc(p, 60, 50, 50, 50, 50, 60, 0);
  const auto m = moves(p);
  ASSERT_FALSE(m.empty());
  EXPECT_NEAR(m.back().x, 50, 1e-9);  // anticlockwise to the top
  EXPECT_NEAR(m.back().y, 60, 1e-9);
}

}  // namespace

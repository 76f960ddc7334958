/*
 * Checks how device names pick a device family and how hpgplt turns each world-coordinate pen move
 * into output for that family. Every test builds a Plot fixture whose stream (out) holds plotter
 * text and whose log holds screen calls, sets its area, then calls hpgplt, hpconv or the drawing
 * steps directly. The area scale decides the plotter units: a world value becomes value * 1000 *
 * 40 / scale before rounding, factor, shift and offset are applied. State shared through p.ctx,
 * such as the last world point and the pen, is checked after the calls.
 */
#include "plotlib/core/device_switch.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plotlib/core/device_family.hpp"
#include "plotlib/tests/plot_fixture.hpp"

using plotlib::DeviceFamily;
using plotlib::hpgplt;
using plotlib_testing::Plot;

namespace {

// The pen codes hpgplt takes; the screen log below records them as 3 for up and 2 for down.
constexpr int kUp = plotlib::kPenUp;
constexpr int kDown = plotlib::kPenDown;

}  // namespace

// Matching is on the exact text: upper case is needed, and "HP" with or without trailing blanks is
// HP, while lower case and an empty name fall through to Tektronix.
TEST(DeviceFamilyTable, NamesChooseTheirFamilyAndAnyOtherNameIsATektronixTerminal) {
  const struct {
    const char* name;
    DeviceFamily family;
  } cases[] = {
      {"HP   ", DeviceFamily::Hp},        {"HP", DeviceFamily::Hp},          {"ALPHA", DeviceFamily::Alpha},
      {"T4663", DeviceFamily::T4663},     {"HI", DeviceFamily::Hi},          {"DOGS ", DeviceFamily::Dogs},
      {"DXF", DeviceFamily::Dxf},         {"PSCRI", DeviceFamily::PostScript}, {"GKS", DeviceFamily::Screen},
      {"XVIEW", DeviceFamily::Xview},     {"T4014", DeviceFamily::Tektronix}, {"T4010", DeviceFamily::Tektronix},
      {"hp   ", DeviceFamily::Tektronix}, {"", DeviceFamily::Tektronix},
  };
  for (const auto& c : cases) EXPECT_EQ(plotlib::device_family(c.name), c.family) << '"' << c.name << '"';
}

// At scale 1000, x = 1 gives 1 * 1000 * 40 / 1000 = 40 units and x = 2 gives 80; 2.00001 gives
// 80.0004, which rounds to 80, so that move writes nothing.
TEST(DeviceSwitch, HpWritesEveryDrawButAMoveOnlyWhenThePlotterPositionChanges) {
  Plot p("HP");
  p.area(1000, 0, 100, 0, 100);
  hpgplt(p.ctx, 1, 1, kUp);
  hpgplt(p.ctx, 1, 1, kUp);
  hpgplt(p.ctx, 2, 1, kDown);
  hpgplt(p.ctx, 2, 1, kDown);
  hpgplt(p.ctx, 2.00001, 1, kUp);  // the same plotter units
  EXPECT_EQ(p.out.str(),
            " PU      40,      40;\n"
            " PD      80,      40;\n"
            " PD      80,      40;\n");
}

// At scale 100, x = 1 gives 400, x = 1.1 gives 440 and y = -0.5 gives -200; the coordinates agree
// for all four families and only the wording around them differs.
TEST(DeviceSwitch, EachHpLikeFamilyWritesItsOwnCommands) {
  const struct {
    const char* family;
    const char* text;
  } cases[] = {
      {"HP", " PU     400,    -200;\n PD     440,    -200;\n"},
      {"ALPHA", " PU     400,    -200;\n PD     440,    -200;\n"},
      {"T4663", " !AE!AX     400,    -200!AF;\n !AE!AY     440,    -200!AF;\n"},
      {"HI", " U     400,    -200, \n D     440,    -200, \n"},
  };
  for (const auto& c : cases) {
    Plot p(c.family);
    p.area(100);
    hpgplt(p.ctx, 1, -0.5, kUp);
    hpgplt(p.ctx, 1.1, -0.5, kDown);
    EXPECT_EQ(p.out.str(), c.text) << c.family;
  }
}

// Scale 40000 is chosen so that 0.5 and -0.5 world units land exactly on plotter halves.
TEST(DeviceSwitch, PlotterUnitsRoundHalvesAwayFromZeroThenApplyFactorShiftAndOffset) {
  Plot p("HP");
  p.area(40000, 0, 100, 0, 100);
  // x * 1000 * 40 / scale = 0.5 and -0.5: halves away from zero.
  EXPECT_EQ(plotlib::hpconv(p.ctx, 0.5, -0.5), (plotlib::PlotterPoint{1, -1}));
  p.ctx.store.unit_factor = 0.5F;
  p.ctx.hplcom.shift_x = 100;
  p.ctx.hplcom.shift_y = -6;
  p.ctx.hplcom.plotter_offset_x = 7;
  p.ctx.hplcom.plotter_offset_y = -2;
  // X: 0.5 * (1 + 100) - 7 = 43.5; Y: 0.5 * (-1 - 6) + 2 = -1.5; both cut toward zero.
  EXPECT_EQ(plotlib::hpconv(p.ctx, 1, -1), (plotlib::PlotterPoint{43, -1}));
}

// With scale 0 the division gives infinities that are held at the int limits by sign; the NaN
// coordinate and x = 0 both come out as 0.
TEST(DeviceSwitch, PlotterUnitsOfAZeroScaleOrNotANumberStayInsideTheIntegerRange) {
  Plot p("HP");
  p.area(0);
  const auto big = plotlib::hpconv(p.ctx, 5, -5);
  EXPECT_EQ(big.x, std::numeric_limits<int>::max());
  EXPECT_EQ(big.y, std::numeric_limits<int>::min());
  EXPECT_EQ(plotlib::hpconv(p.ctx, 0, std::nan("")), (plotlib::PlotterPoint{0, 0}));
}

// The log shows that a repeated move is still passed on, that a draw is sent as prline from the
// previous point to the new one, and that a draw to the point already reached still sends a
// zero-length prline.
TEST(DeviceSwitch, ScreenDrawsFromTheMovedToPointAndADotForAZeroLengthDraw) {
  Plot p("GKS");
  p.area(1000);
  hpgplt(p.ctx, 1, 2, kUp);
  hpgplt(p.ctx, 1, 2, kUp);
  hpgplt(p.ctx, 3, 4, kDown);
  hpgplt(p.ctx, 3, 4, kDown);
  hpgplt(p.ctx, 5, 5, kUp);
  hpgplt(p.ctx, 6, 5, kDown);
  EXPECT_EQ(p.log.lines, (std::vector<std::string>{
                             "hpgplt 1 2 3",
                             "hpgplt 1 2 3",
                             "hpgplt 3 4 2",
                             "prline 1 2 3 4",
                             "hpgplt 3 4 2",
                             "prline 3 4 3 4",
                             "hpgplt 5 5 3",
                             "hpgplt 6 5 2",
                             "prline 5 5 6 5",
                         }));
}

// A new area sets the last point to -999 in both coordinates; one pen-down move replaces it and
// the pen for every family listed.
TEST(DeviceSwitch, EveryMoveLeavesTheLastWorldPointAndPenWhateverTheFamily) {
  for (const char* family : {"HP", "GKS", "XVIEW", "DXF", "T4014"}) {
    Plot p(family);
    p.area(500);
    EXPECT_EQ(p.ctx.worka1.last_x, -999.0) << family;
    EXPECT_EQ(p.ctx.worka1.last_y, -999.0) << family;
    hpgplt(p.ctx, 7, 8, kDown);
    EXPECT_EQ(p.ctx.worka1.last_x, 7) << family;
    EXPECT_EQ(p.ctx.worka1.last_y, 8) << family;
    EXPECT_EQ(p.ctx.tool.pen, kDown) << family;
  }
}

// hpdraw on XVIEW writes no plotter text and makes no prline call.
TEST(DeviceSwitch, XviewDrawsNothingAnywhere) {
  Plot p("XVIEW");
  p.area(1000);
  plotlib::hpdraw(p.ctx, 0, 0, 10, 10);
  EXPECT_EQ(p.out.str(), "");
  EXPECT_TRUE(p.calls("prline").empty());
}

// The screen gets one prcors call carrying the area values (corner, size, window, scale and sheet
// size), prenvr for the pen change and predra at the end; set_line_type(21, 2, 3) leaves the
// stored line type at 27 and the length factor at 2.
TEST(DrawingSteps, ScreenGetsTheAreaPenAndDrawingEnd) {
  Plot p("GKS");
  plotlib::start_drawing(p.ctx, {1, 0, 840, 594});
  plotlib::start_area(p.ctx, {2, 0, 500, 250, 10, 20, 0, 100, 5, 50});
  plotlib::set_line_type(p.ctx, 21, 2, 3);
  plotlib::change_pen(p.ctx, 35, 2);
  EXPECT_TRUE(plotlib::end_drawing(p.ctx));
  EXPECT_EQ(p.log.lines, (std::vector<std::string>{"prcors 10 20 500 250 0 100 5 50 840 594 2", "prenvr 35 2",
                                                    "predra"}));
  EXPECT_EQ(p.ctx.store.line_type, 27);
  EXPECT_EQ(p.ctx.tool.last_line_type, 1);
  EXPECT_EQ(p.ctx.store.length_factor, 2);
  EXPECT_EQ(p.ctx.win_save.area, 2);
  EXPECT_EQ(p.ctx.worka1.last_x, -999999.0);
}

// The automatic sheet, its site fit and the default pens, against layouts
// worked out by hand.

#include "engine/drawing/default_sheet.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::OutputKind;
using engine::Sheet;
using engine::SheetInputs;

constexpr float kQuarter = 1.5707964f;

// A swept box of x -2 to 30 and y -20 to 40 at 1:500 (SC 2, so u = 0.5 m a
// millimetre: margin 10 m, label room 0.5 x (5 x 2 + 20) = 15 m for two segments).
SheetInputs box(OutputKind kind, float plotx = 840, float ploty = 594) {
  SheetInputs in;
  in.kind = kind;
  in.SCFAC = 2;
  in.PLOTX = plotx;
  in.PLOTY = ploty;
  in.VEHLEN = 20;
  in.NSEG = 2;
  in.extents = {-2, 30, -20, 40};
  return in;
}

void expect_sheet(const Sheet& got, const Sheet& want, const char* what) {
  EXPECT_NEAR(got.DRWX, want.DRWX, 1e-3) << what;
  EXPECT_NEAR(got.DRWY, want.DRWY, 1e-3) << what;
  EXPECT_NEAR(got.ORGX, want.ORGX, 1e-4) << what;
  EXPECT_NEAR(got.ORGY, want.ORGY, 1e-4) << what;
  EXPECT_NEAR(got.STANG, want.STANG, 1e-5) << what;
  EXPECT_EQ(got.DEFSTA, want.DEFSTA) << what;
}

TEST(AutoSheet, LayoutsOfEachKindAndMode) {
  SheetInputs turned_in = box(OutputKind::Oska, 150, 594);
  SheetInputs template_right = box(OutputKind::Oska, 150, 100);
  template_right.TMPL = true;
  template_right.template_radius = 15;
  template_right.SCFAC = 4;  // u = 0.25: margin 12.5, width max(37.5 + 30, 50, 30 + 15 + 12.5)
  SheetInputs template_left = template_right;
  template_left.template_radius = -15;
  SheetInputs cad_north = box(OutputKind::Dxf);
  SheetInputs cad_east = box(OutputKind::Dxf);
  cad_east.STBRG = -kQuarter;  // START/POSITION bearing 90: turned a quarter turn clockwise
  SheetInputs large = box(OutputKind::Oska, 1000, 1000);
  large.SCFAC = 10;  // u = 0.1: margin 2 m, label room 3 m

  const struct {
    const char* what;
    SheetInputs in;
    Sheet want;
  } cases[] = {
      // 52 m wide (104 mm, widened to 185), 80 m + 15 m high.
      {"plot-file set", box(OutputKind::Oska), {185, 190, -12, -45, 0, true}},
      // 185 mm is wider than the plotter: turned, x from ymin - m, y from -xmax - m
      // less the label room.
      {"turned to fit", turned_in, {185, 134, -30, -55, -kQuarter, true}},
      // Height 15 + 70 + 15 = 100 m; never turned, though 400 mm is far too high.
      {"right template", template_right, {270, 400, -12.5, -52.5, 0, true}},
      // The mirror image: the sheet ends 12.5 m right of the path origin.
      {"left template", template_left, {270, 400, 12.5 - 67.5, -52.5, 0, true}},
      {"CAD file", cad_north, {185, 190, -12, -45, 0, false}},
      // Turned by 270 degrees anticlockwise: (x, y) becomes (y, -x).
      {"CAD file on a bearing", cad_east, {185, 134, -30, -40 - 15, 3 * kQuarter, false}},
      // 36 m at 10 mm a metre needs no widening.
      {"wide sheet", large, {360, 670, -4, -25, 0, true}},
  };
  for (const auto& c : cases) expect_sheet(engine::AUTOSHEET(c.in), c.want, c.what);
}

// The swept box, turned by the drawing angle as every drawn point is, lies on
// the sheet with the margin (20 mm) on each side and the label room below,
// whether or not the sheet had to be turned to fit the plotter.
TEST(AutoSheet, PlotFileSetSheetKeepsItsMarginsUprightAndTurned) {
  const double m = 10, label = 15;  // at 1:500
  for (const float plotx : {840.0f, 150.0f}) {
    const SheetInputs in = box(OutputKind::Oska, plotx, 594);
    const Sheet sheet = engine::AUTOSHEET(in);
    EXPECT_EQ(sheet.STANG != 0, plotx < 185) << plotx;
    const double c = std::cos(sheet.STANG), s = std::sin(sheet.STANG);
    double xmin = 1e9, ymin = 1e9, xmax = -1e9, ymax = -1e9;
    for (const double x : {in.extents.xmin, in.extents.xmax})
      for (const double y : {in.extents.ymin, in.extents.ymax}) {
        xmin = std::min(xmin, x * c - y * s);
        xmax = std::max(xmax, x * c - y * s);
        ymin = std::min(ymin, x * s + y * c);
        ymax = std::max(ymax, x * s + y * c);
      }
    EXPECT_NEAR(xmin - sheet.ORGX, m, 1e-4) << plotx;
    EXPECT_NEAR(ymin - sheet.ORGY, label + m, 1e-4) << plotx;
    EXPECT_NEAR(sheet.ORGY + sheet.DRWY / in.SCFAC - ymax, m, 1e-4) << plotx;
    EXPECT_GE(sheet.ORGX + sheet.DRWX / in.SCFAC - xmax, m - 1e-4) << plotx;
  }
}

TEST(ColPen, ColourWordsAndNumbersForEachKind) {
  const struct {
    const char* word;
    int pen, colour;
  } cases[] = {
      {"RED", 2, 1},   {"yellow", 9, 2}, {"Green", 5, 3}, {"CYAN", 6, 4},   {"BLUE", 4, 5},
      {"MAGENTA", 7, 6}, {"BLACK", 1, 7},  {"WHITE", 0, 7}, {"3.5", 4, 4},  {"12", 12, 12},
      {"0", 1, 7},     {"PURPLE", 1, 7}, {"", 1, 7},      {"MAGENTAX", 1, 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::COLPEN(c.word, OutputKind::Oska), c.pen) << c.word;
    for (const OutputKind cad : {OutputKind::Dxf, OutputKind::Script, OutputKind::Lisp, OutputKind::Moss})
      EXPECT_EQ(engine::COLPEN(c.word, cad), c.colour) << c.word;
  }
}

}  // namespace

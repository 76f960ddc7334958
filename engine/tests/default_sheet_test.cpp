// The automatic sheet, its site fit and the default pens, against layouts
// worked out by hand.

#include "engine/default_sheet.hpp"

#include <gtest/gtest.h>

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
      // 185 mm is wider than the plotter: turned, x from ymin - m, y below -xmax.
      {"turned to fit", turned_in, {185, 134, -30, -45, -kQuarter, true}},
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

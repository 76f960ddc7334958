#include "plotdriver/core/kit_screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plotdriver/kit/scripted_kit.hpp"
#include "plotfiles/message_sink.hpp"

namespace {

using plotdriver::KitScreen;
using plotlib::ScreenArea;

// Area 1 over the whole of a 420 x 297 mm sheet at 1:1000.
ScreenArea whole_sheet_area() {
  ScreenArea a;
  a.scale_x = a.scale_y = 1000;
  a.xmax = 420;
  a.ymax = 297;
  a.sheet_width = 420;
  a.sheet_height = 297;
  a.area = 1;
  return a;
}

TEST(KitScreen, TheSheetFillsTheWindowWithItsProportionsKept) {
  struct Case {
    double sx, sy;
    int w, h;
    double u, v;
  };
  const Case cases[] = {
      {420, 297, 800, 600, 1.0, 0.942857},   // flatter than the window: the whole width
      {297, 420, 800, 600, 0.530357, 1.0},   // taller: the whole height
      {400, 300, 800, 600, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    const plotdriver::SheetFit f = plotdriver::fit_sheet(c.sx, c.sy, c.w, c.h);
    EXPECT_NEAR(f.u, c.u, 1e-6) << c.sx << "x" << c.sy;
    EXPECT_NEAR(f.v, c.v, 1e-6) << c.sx << "x" << c.sy;
  }
}

TEST(KitScreen, AnAreaReachingBeyondTheSheetIsCutAtItsEdge) {
  ScreenArea a;
  a.offset_x = 100;
  a.scale_x = a.scale_y = 1000;
  a.xmin = 0;
  a.xmax = 400;  // 400 mm from an offset of 100 on a 420 mm sheet
  a.ymin = 0;
  a.ymax = 297;
  const plotdriver::Limits l = plotdriver::area_limits(a, 420, 297, 1, 1);
  // The window is cut to 320 m; the sheet's left edge lies 100 m left of it.
  EXPECT_NEAR(l.left, -100, 1e-9);
  EXPECT_NEAR(l.right, 320, 1e-9);
  EXPECT_NEAR(l.bottom, 0, 1e-9);
  EXPECT_NEAR(l.top, 297, 1e-9);
}

TEST(KitScreen, TextCaseMarksAndPenWidthsAndInks) {
  EXPECT_EQ(plotdriver::screen_text("A&BC&D"), "AbcD");
  EXPECT_EQ(plotdriver::screen_text("A&&B"), "A&B");
  EXPECT_EQ(plotdriver::screen_text("&AB"), "ab");

  plotfiles::CapturingSink messages;
  plotlib::PlotContext ctx(messages);
  plotdriver::ScreenState state;
  plotdriver::kit::ScriptedKit kit;
  KitScreen screen(kit, ctx, state, {{3, 14.2}, {5, 28.3}});
  screen.prenvr(3, 2);
  screen.prenvr(99, 3);
  screen.prenvr(5, 8);
  const std::vector<std::string> expected{"igrlinewidth 2 14", "igrcolourn 47",   "igrlinewidth 1 5",
                                          "igrcolourn 255",    "igrlinewidth 5 28", "igrcolourn 255"};
  std::vector<std::string> got;
  for (const std::string& c : kit.calls)
    if (c.starts_with("igrlinewidth") || c.starts_with("igrcolourn")) got.push_back(c);
  EXPECT_EQ(got, expected);

  // Before any print the text keeps its own height.
  screen.prtext(1, 2, 3, 0, "A&BC&D");
  ASSERT_FALSE(kit.display.empty());
  EXPECT_EQ(kit.display.back().text, "AbcD");
  EXPECT_NE(std::find(kit.calls.begin(), kit.calls.end(), "igrcharsize 3.75 3"), kit.calls.end());
}

TEST(KitScreen, ThePrintedPageIsTheSheetAtTheFactorWithItsStrip) {
  plotfiles::CapturingSink messages;
  plotlib::PlotContext ctx(messages);
  plotdriver::ScreenState state;
  plotdriver::kit::ScriptedKit kit;
  kit.wdialogload(plotdriver::kHardcopyDialog);
  kit.user_types(plotdriver::kHardcopyDialog, plotdriver::kFieldDrawingFactor, "0.5");
  kit.user_presses(plotdriver::kHardcopyDialog, 23);
  KitScreen screen(kit, ctx, state, {});
  ctx.pman.print = 1;
  ctx.pman.redraw = 1;
  screen.prcors(whole_sheet_area());
  EXPECT_EQ(kit.field(plotdriver::kHardcopyDialog, plotdriver::kFieldSizeMessage).text,
            plotdriver::size_message(420, 297, kit));
  EXPECT_EQ(plotdriver::size_message(420, 297, kit).size(), 166U);
  // A strip of 6 / 0.5 = 12 mm: (420 + 12) x 0.5 mm and 297 x 0.5 mm in points.
  EXPECT_NE(std::find(kit.calls.begin(), kit.calls.end(), "igrhardcopyoptions 1 612"), kit.calls.end());
  EXPECT_NE(std::find(kit.calls.begin(), kit.calls.end(), "igrhardcopyoptions 2 420"), kit.calls.end());
  EXPECT_DOUBLE_EQ(state.xoff, 12.0);
  EXPECT_EQ(ctx.pman.print_page, 1);
  // The header reads upwards left of the strip's edge, 3 / 0.5 mm high.
  // The area's world limits put its corner at the strip's edge.
  EXPECT_NEAR(state.limits.back().left, -12.0, 1e-9);
  screen.predra();
  EXPECT_EQ(ctx.pman.redraw, 1);
}

// A full circle sets its area up again with the Y scale taken to the X
// scale, and once more as it was after it: in an area of equal scales both
// are the set-up the screen has, kept once in the screen's table, and a
// zoomed redraw takes each kept set-up's zoomed limits in turn.
TEST(KitScreen, ASetUpJustAsTheOneBeforeIsKeptOnceAndZoomedInTurn) {
  const ScreenArea even = whole_sheet_area();
  ScreenArea stretched = even;  // a circle's set-up in an area of two scales
  stretched.scale_y = 500;
  stretched.ymax = 594;
  ScreenArea second = even;
  second.area = 2;
  second.offset_x = 10;
  const std::vector<ScreenArea> set_ups = {even, even, even, stretched, even, second, second};
  const auto units = [](const plotdriver::kit::ScriptedKit& kit) {
    std::vector<std::string> got;
    for (const std::string& c : kit.calls)
      if (c.starts_with("igrunits") && c != "igrunits 0 0 1 1") got.push_back(c);
    return got;
  };

  plotfiles::CapturingSink messages;
  plotlib::PlotContext ctx(messages);
  plotdriver::ScreenState state;
  plotdriver::kit::ScriptedKit kit;
  KitScreen screen(kit, ctx, state, {});
  ctx.pman.redraw = 1;
  for (const ScreenArea& a : set_ups) screen.prcors(a);
  ASSERT_EQ(state.limits.size(), 4U);  // even, stretched, even, second
  const std::vector<std::string> fitted = units(kit);
  ASSERT_EQ(fitted.size(), set_ups.size());
  EXPECT_EQ(fitted[0], fitted[1]);
  EXPECT_EQ(fitted[0], fitted[2]);
  EXPECT_NE(fitted[2], fitted[3]);
  EXPECT_EQ(fitted[4], fitted[0]);
  EXPECT_NE(fitted[5], fitted[0]);
  EXPECT_EQ(fitted[6], fitted[5]);

  // The zoomed view: each kept set-up has limits of its own.
  state.zoomed = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
  state.zoomed_view = true;
  kit.calls.clear();
  ctx.pman.redraw = 1;
  for (const ScreenArea& a : set_ups) screen.prcors(a);
  const std::vector<std::string> zoomed{"igrunits 1 2 3 4",     "igrunits 1 2 3 4",   "igrunits 1 2 3 4",
                                        "igrunits 5 6 7 8",     "igrunits 9 10 11 12", "igrunits 13 14 15 16",
                                        "igrunits 13 14 15 16"};
  EXPECT_EQ(units(kit), zoomed);
  EXPECT_EQ(state.limits.size(), 4U);
}

}  // namespace

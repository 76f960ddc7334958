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
  ScreenArea a;
  a.scale_x = a.scale_y = 1000;
  a.xmax = 420;
  a.ymax = 297;
  a.sheet_width = 420;
  a.sheet_height = 297;
  a.area = 1;
  screen.prcors(a);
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

}  // namespace

#include "plotdriver/core/app/preview.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "plotdriver/core/app/measuring.hpp"
#include "plotdriver/core/app/plot_driver.hpp"
#include "plotdriver/core/app/settings.hpp"
#include "plotdriver/tests/app_fixture.hpp"

namespace {

using namespace plotdriver::app;
using plotdriver::Limits;
using plotdriver::kit::Message;
using plotdriver::kit::MessageKind;
using plotdriver_testing::DriverFolder;
using plotdriver_testing::TestSession;

void expect_limits(const Limits& l, double left, double bottom, double right, double top, const std::string& what) {
  EXPECT_NEAR(l.left, left, 1e-9) << what;
  EXPECT_NEAR(l.bottom, bottom, 1e-9) << what;
  EXPECT_NEAR(l.right, right, 1e-9) << what;
  EXPECT_NEAR(l.top, top, 1e-9) << what;
}

// A drawn view whose world units are the window's pixels (800 by 600).
struct Viewing : testing::Test {
  void SetUp() override {
    t.s.settings = read_settings({});
    t.kit.igrarea(0, 0, 1, 1);
    t.kit.igrunits(0, 0, 800, 600);
    t.driver.screen.limits = {{0, 0, 800, 600}, {-100, -100, 700, 500}};
    t.driver.screen.sheet_extent_x = 400;
    t.driver.screen.sheet_extent_y = 300;
    t.s.store_window_size();
  }
  DriverFolder folder;
  TestSession t{folder};
};

TEST_F(Viewing, ALeftClickHalvesTheViewAboutThePointAndARightClickDoublesIt) {
  struct Case {
    int button;
    double x, y;
    Limits first, second;
    double sheet_x;
  };
  const std::vector<Case> cases{
      {1, 200, 450, {0, 300, 400, 600}, {-100, 200, 300, 500}, 200},
      {3, 200, 450, {-600, -150, 1000, 1050}, {-700, -250, 900, 950}, 800},
  };
  for (const Case& c : cases) {
    t.driver.screen.zoom_factor = 1;
    t.kit.click(c.button, c.x, c.y);
    ASSERT_EQ(oska_zoom(t.s), 0);
    const auto& z = t.driver.screen.zoomed;
    ASSERT_EQ(z.size(), 2U);
    const std::string what = "button " + std::to_string(c.button);
    expect_limits(z[0], c.first.left, c.first.bottom, c.first.right, c.first.top, what);
    expect_limits(z[1], c.second.left, c.second.bottom, c.second.right, c.second.top, what);
    EXPECT_DOUBLE_EQ(t.driver.screen.zoomed_sheet_x, c.sheet_x) << what;
    EXPECT_TRUE(t.driver.screen.zoomed_view);
    EXPECT_TRUE(t.s.zoom.step_made);
  }
}

TEST_F(Viewing, EscLeavesTheZoomedViewAndKeepsTheZoomForAPrint) {
  t.driver.screen.zoomed_view = true;
  t.kit.key(65);  // other keys are passed over
  t.kit.key(27);
  EXPECT_EQ(oska_zoom(t.s), 1);
  EXPECT_FALSE(t.driver.screen.zoomed_view);
  EXPECT_TRUE(t.driver.screen.zoom_changed);
  EXPECT_EQ(t.ctx.pman.redraw, 1);
}

TEST_F(Viewing, MeasuringAfterARedrawWorksOnTheWholeDrawingNotOnTheLastZoom) {
  t.kit.click(1, 200, 450);
  ASSERT_EQ(oska_zoom(t.s), 0);  // a zoom step ...
  t.kit.key(27);
  ASSERT_EQ(oska_zoom(t.s), 1);  // ... left with Esc
  t.kit.menu(60004);
  ASSERT_EQ(oz_preview(t.s), PreviewAction::Redraw);
  ASSERT_FALSE(t.driver.screen.zoomed_view);
  // The measuring that follows snaps in the view the user clicks in.
  t.kit.key(27);
  EXPECT_EQ(pr_measure(t.s), 1);
  EXPECT_FALSE(t.driver.screen.zoomed_view);
}

TEST(WindowFit, TheRectangleIsFittedByItsTighterSide) {
  struct Case {
    int x1, y1, x2, y2;
    double f;
  };
  const std::vector<Case> cases{
      {100, 100, 300, 200, 4}, {300, 200, 100, 100, 4}, {0, 0, 400, 100, 2},
      {10, 10, 10, 110, 6},    {10, 10, 10, 10, 0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(window_fit(c.x1, c.y1, c.x2, c.y2, 800, 600), c.f) << c.x1 << " " << c.y2;
}

TEST_F(Viewing, AWindowOfTwoHundredByHundredPixelsZoomsByFour) {
  t.kit.click(1, 100, 100);
  t.kit.queue({MessageKind::MouseMove, 0, 0, 250, 150});
  t.kit.click(1, 300, 200);
  ASSERT_EQ(oska_window(t.s), 0);
  EXPECT_DOUBLE_EQ(t.driver.screen.zoom_factor, 4);
  expect_limits(t.driver.screen.zoomed[0], 100, 75, 300, 225, "window");
  EXPECT_TRUE(t.s.zoom.window_mode);
  // The rubber band was drawn and taken back by exclusive-or drawing.
  int bands = 0;
  for (const auto& item : t.kit.display)
    if (item.kind == plotdriver::kit::DisplayItem::Kind::Rectangle && item.exclusive_or) ++bands;
  EXPECT_EQ(bands, 3);
  EXPECT_EQ(t.kit.colour(), 0);  // the colour in force before
}

TEST_F(Viewing, AWindowOfOnePixelIsIgnored) {
  t.kit.click(1, 100, 100);
  t.kit.click(1, 100, 100);
  EXPECT_EQ(oska_window(t.s), 1);
  EXPECT_FALSE(t.driver.screen.zoomed_view);
  EXPECT_TRUE(t.driver.screen.zoomed.empty());
}

TEST_F(Viewing, BitmapOfTheWholeDrawingTakesTheProposedNameAndTypedCornersSetTheRegion) {
  t.s.selection.overlays[0].identifier = "PLOTKPTEST  ";
  constexpr int B = kBitmapDialog;
  t.kit.user_selects(B, 57, 0);
  t.kit.user_presses(B, 1);
  EXPECT_EQ(oska_bitmap(t.s), 1);
  EXPECT_EQ(t.kit.field(B, 52).text, folder.dir.file("work/") + "KPTEST.bmp");
  ASSERT_GE(t.kit.calls.size(), 2U);
  EXPECT_EQ(t.kit.calls[t.kit.calls.size() - 2], "igrsaveimage " + folder.dir.file("work/") + "KPTEST.bmp");
  // Where the bitmap went is told beside the next prompt.
  t.s.status("Select a menu item");
  EXPECT_EQ(t.kit.status_bar[1], "BITMAP written: " + folder.dir.file("work/") + "KPTEST.bmp");
  EXPECT_EQ(t.kit.status_bar[2], "Select a menu item");

  t.kit.user_selects(B, 51, 0);
  t.kit.user_types(B, 52, "/tmp/region.bmp");
  t.kit.user_types(B, 53, "400");
  t.kit.user_types(B, 54, "300");
  t.kit.user_types(B, 55, "200");
  t.kit.user_types(B, 56, "150");
  t.kit.user_presses(B, 1);
  EXPECT_EQ(oska_bitmap(t.s), 1);
  const auto& calls = t.kit.calls;
  const auto saved = std::find(calls.begin(), calls.end(), "igrsaveimage /tmp/region.bmp");
  ASSERT_NE(saved, calls.end());
  EXPECT_EQ(*(saved - 1), "igrviewport 0.25 0.25 0.5 0.5");
}

// The typed bitmap name is saved whole, not as its first 80 characters.
TEST_F(Viewing, TheBitmapIsSavedUnderTheWholeTypedName) {
  t.s.selection.overlays[0].identifier = "PLOTKPTURN  ";
  constexpr int B = kBitmapDialog;
  for (const std::size_t length : {119U, 120U, 121U, 200U}) {
    const std::string start = folder.dir.file("work/");
    const std::string name = start + std::string(length - start.size() - 4, 'b') + ".bmp";
    t.kit.user_selects(B, 57, 0);
    t.kit.user_types(B, 52, name);
    t.kit.user_presses(B, 1);
    (void)oska_bitmap(t.s);
    EXPECT_EQ(std::count(t.kit.calls.begin(), t.kit.calls.end(), "igrsaveimage " + name), 1) << length;
  }
}

// Drawing 1 of the test set, named on the command line, in the preview on
// the scripted kit.
struct CommandLinePreview {
  CommandLinePreview() {
    EXPECT_EQ(folder.write_sets(plotdriver_testing::kTestSet), "");
    t.s.settings = read_settings({});
    read_command_line({"kpTEST", "1", "1"}, t.s.selection);
  }
  // PRINT from the preview menu: the printer dialog confirmed, the "sent"
  // dialog ended by its timer.
  void print() {
    t.kit.menu(60005);
    t.kit.user_presses(102, 23);
    t.kit.queue({MessageKind::TimerExpired});
  }
  DriverFolder folder;
  TestSession t{folder};
};

// The whole run on the scripted kit: a drawing of the command line shown at
// once, zoomed, printed, redrawn and printed again.
TEST(PreviewRun, PlotAfterAZoomPrintsTheZoomedSheetAndAfterRedrawTheWholeSheet) {
  CommandLinePreview p;
  TestSession& t = p.t;
  t.kit.key(13);
  t.kit.menu(60002);
  t.kit.click(1, 210, 157.5);  // the middle of the window
  t.kit.key(27);
  p.print();
  t.kit.menu(60004);
  t.kit.key(13);
  p.print();
  t.kit.menu(60008);
  oz_run(t.s, kItemPreview);
  EXPECT_TRUE(t.kit.script_done());
  std::vector<std::string> sizes;
  for (const std::string& call : t.kit.calls)
    if (call.starts_with("igrhardcopyoptions 1 ") || call.starts_with("igrhardcopyoptions 2 "))
      sizes.push_back(call.substr(19));
  // Half the sheet's extent (420 by 315 mm in the window) and the 6 mm strip, in points.
  EXPECT_EQ(sizes, (std::vector<std::string>{"1 612", "2 446", "1 1207", "2 841"}));
  EXPECT_EQ(t.kit.pages(), 2);
  EXPECT_TRUE(t.kit.boxes.empty());
}

// The screen's picture, which dialogs are drawn over and taken from, is kept
// after every drawing pass, a print from the preview included.
TEST(PreviewRun, TheScreenIsKeptAgainAfterAPrint) {
  CommandLinePreview p;
  TestSession& t = p.t;
  t.kit.key(13);
  p.print();
  t.kit.menu(60008);
  oz_run(t.s, kItemPreview);
  EXPECT_TRUE(t.kit.script_done());
  std::vector<std::string> steps;
  for (const std::string& call : t.kit.calls)
    if (call.starts_with("igrsaveimage") || call == "igrkeepscreen" || call.starts_with("igrhardcopy "))
      steps.push_back(call);
  EXPECT_EQ(steps, (std::vector<std::string>{"igrkeepscreen", "igrhardcopy  ", "igrkeepscreen", "igrhardcopy S"}));
}

// BITMAP with WHOLE DRAWING after a WINDOW saves the whole drawing, drawn
// again in the limits of the first pass, once, under the name of the dialog;
// no other picture is written. The windowed view then comes back (below).
TEST(PreviewRun, ABitmapOfTheWholeDrawingAfterAWindowSavesTheWholeDrawing) {
  CommandLinePreview p;
  TestSession& t = p.t;
  t.kit.key(13);
  t.kit.menu(60003);
  t.kit.click(1, 100, 100);
  t.kit.click(1, 300, 200);
  t.kit.key(27);  // no further window: the windowed view stays
  t.kit.menu(60007);
  t.kit.user_selects(kBitmapDialog, 57, 0);
  t.kit.user_presses(kBitmapDialog, 1);
  t.kit.menu(60008);
  oz_run(t.s, kItemPreview);
  EXPECT_TRUE(t.kit.script_done());
  const std::string bitmap = "igrsaveimage " + p.folder.dir.file("work/") + "KPTEST.bmp";
  const auto& calls = t.kit.calls;
  ASSERT_EQ(std::count(calls.begin(), calls.end(), bitmap), 1);
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.starts_with("igrsaveimage"); }),
            1);
  const auto saved = std::find(calls.begin(), calls.end(), bitmap);
  const auto is_units = [](const std::string& call) { return call.starts_with("igrunits "); };
  // The limits of the first pass: the last set before its screen was kept.
  const auto first_image = std::find(calls.begin(), calls.end(), std::string("igrkeepscreen"));
  const auto whole = std::find_if(std::make_reverse_iterator(first_image), calls.rend(), is_units);
  ASSERT_NE(whole, calls.rend());
  const auto windowed = std::find_if(calls.begin(), saved, [&](const std::string& c) { return is_units(c) && c != *whole; });
  ASSERT_NE(windowed, saved);  // the window was shown in limits of its own
  const auto before = std::find_if(std::make_reverse_iterator(saved), calls.rend(), is_units);
  ASSERT_NE(before, calls.rend());
  EXPECT_EQ(*before, *whole);
  EXPECT_TRUE(t.kit.boxes.empty());
}

// BITMAP leaves the view as it found it, whatever the user chose: after a
// WINDOW the screen shows the windowed view again, in its limits, and a
// PLOT prints the window's sheet, as without the bitmap.
TEST(PreviewRun, AfterABitmapTheViewAndTheZoomAreAsBefore) {
  // The script after the window's Esc: BITMAP, the choice, and what it asks.
  const auto windowed_then = [](const std::function<void(plotdriver::kit::ScriptedKit&)>& bitmap,
                                std::vector<std::string>& calls, std::vector<std::string>& sizes) {
    CommandLinePreview p;
    TestSession& t = p.t;
    t.kit.key(13);
    t.kit.menu(60003);
    t.kit.click(1, 100, 100);
    t.kit.click(1, 300, 200);
    t.kit.key(27);
    bitmap(t.kit);
    p.print();
    t.kit.menu(60008);
    oz_run(t.s, kItemPreview);
    EXPECT_TRUE(t.kit.script_done());
    EXPECT_TRUE(t.kit.boxes.empty());
    calls = t.kit.calls;
    for (const std::string& call : calls)
      if (call.starts_with("igrhardcopyoptions 1 ") || call.starts_with("igrhardcopyoptions 2 "))
        sizes.push_back(call.substr(19));
  };
  // The world limits of the last drawing on the screen (kept as it ended) before the print.
  const auto shown_before_print = [](const std::vector<std::string>& calls) {
    const auto print = std::find(calls.begin(), calls.end(), std::string("igrhardcopy  "));
    const auto kept = std::find(std::make_reverse_iterator(print), calls.rend(), std::string("igrkeepscreen"));
    const auto units = std::find_if(kept, calls.rend(), [](const std::string& c) { return c.starts_with("igrunits "); });
    return units == calls.rend() ? std::string() : *units;
  };

  std::vector<std::string> plain_calls, plain_sizes;
  windowed_then([](plotdriver::kit::ScriptedKit&) {}, plain_calls, plain_sizes);
  const std::string windowed = shown_before_print(plain_calls);
  const auto first_kept = std::find(plain_calls.begin(), plain_calls.end(), std::string("igrkeepscreen"));
  const auto whole = std::find_if(std::make_reverse_iterator(first_kept), plain_calls.rend(),
                                  [](const std::string& c) { return c.starts_with("igrunits "); });
  ASSERT_NE(whole, plain_calls.rend());
  ASSERT_NE(windowed, *whole) << "the window is shown in limits of its own";

  const struct {
    const char* choice;
    std::function<void(plotdriver::kit::ScriptedKit&)> bitmap;
  } cases[] = {
      {"a rectangle of the screen",
       [](plotdriver::kit::ScriptedKit& kit) {
         kit.menu(60007);
         kit.user_presses(kBitmapDialog, 1);
         kit.click(1, 150, 120);
         kit.click(1, 250, 180);
       }},
      {"the whole drawing",
       [](plotdriver::kit::ScriptedKit& kit) {
         kit.menu(60007);
         kit.user_selects(kBitmapDialog, 57, 0);
         kit.user_presses(kBitmapDialog, 1);
       }},
      {"typed corners",
       [](plotdriver::kit::ScriptedKit& kit) {
         kit.menu(60007);
         kit.user_selects(kBitmapDialog, 51, 0);
         for (const auto& [field, text] : {std::pair{53, "150"}, {54, "100"}, {55, "250"}, {56, "200"}})
           kit.user_types(kBitmapDialog, field, text);
         kit.user_presses(kBitmapDialog, 1);
       }},
      {"cancelled", [](plotdriver::kit::ScriptedKit& kit) {
         kit.menu(60007);
         kit.user_presses(kBitmapDialog, 2);
       }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    std::vector<std::string> calls, sizes;
    windowed_then(c.bitmap, calls, sizes);
    EXPECT_EQ(shown_before_print(calls), windowed) << "the view on the screen before the PLOT";
    EXPECT_EQ(sizes, plain_sizes) << "the sheet printed";
  }
}

}  // namespace

/*
 * Drives whole drawings through the Plot fixture for the HP, T4663 and HI device families and
 * checks the exact device text in p.out and the operator messages. Each drawing is set up with
 * start_drawing, then start_area, then drawn, then ended with end_drawing. The sheet set-up lines
 * are written at start_drawing, so tests of later commands clear p.out before drawing. The last
 * test sends the same drawing through hp2xx in plain and encoded form and compares what it reads
 * back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tests/need_program.hpp"
#include "platform/tests/run_program.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/text_lines.hpp"
#include "plotlib/core/device_writer.hpp"
#include "plotlib/core/device_switch.hpp"
#include "plotlib/core/drawing_steps.hpp"
#include "plotlib/tests/plot_fixture.hpp"

using plotlib_testing::Plot;

namespace {

using testing_support::lines_of;
using testing_support::run_program;

// Used where a line's position in the output depends on set-up lines the test does not pin down.
bool has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

TEST(HpglPageSetUp, PlainPlotterScalesToTheSheetCentreAndEndsAtP1) {
  Plot p("HP");
  // A 200 x 150 mm sheet gives P1 and P2 at ±4000 and ±3000, so one millimetre is 40 plotter
  // units.
  plotlib::start_drawing(p.ctx, {1, 0, 200, 150});
  plotlib::start_area(p.ctx, {1, 0, 1000, 1000, 10, 10, 0, 100, 0, 2000});
  EXPECT_TRUE(plotlib::end_drawing(p.ctx));
  const auto lines = lines_of(p.out.str());
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], " IP   -4000,   -3000,    4000,    3000;");
  EXPECT_EQ(lines[1], " SC   -4000,    4000,   -3000,    3000;");
  EXPECT_EQ(lines[2], " IW;PU   -4000,   -3000;");
  EXPECT_EQ(lines[3], " SP1;");
  // The window of the area, held inside the sheet at the top.
  EXPECT_TRUE(has(lines, " IW   -3600,   -2600,     400,    3000;"));
  // The drawing ends with the pen lifted back to P1.
  EXPECT_EQ(lines.back(), "    PU   -4000,   -3000;");
  EXPECT_EQ(p.messages.lines, std::vector<std::string>{"Hit any key to continue"});
  // The window size kept in the context is the sheet in plotter units: 200 × 40 = 8000 and 150 ×
  // 40 = 6000.
  EXPECT_EQ(p.ctx.hplcom.window_width, 8000);
  EXPECT_EQ(p.ctx.hplcom.window_height, 6000);
}

TEST(HpglPageSetUp, Hpgl2PageSizeFollowsTheRotateOption) {
  const struct { int width, height; bool rotate; const char* line; } cases[] = {
      {200, 100, false, "PS  8200,  4000"},
      {200, 100, true, "PS  4000,  8200"},
      {100, 200, false, "PS  8000,  8000"},
      {100, 200, true, "PS  8000,  8040"},
  };
  // Each case gets a fresh Plot, because the PS line is only the first output line of a new
  // drawing.
  for (const auto& c : cases) {
    Plot p("HP");
    p.ctx.dev_flags.hpgl2 = 1;
    p.ctx.output.landscape = c.rotate;
    plotlib::start_drawing(p.ctx, {1, 0, c.width, c.height});
    EXPECT_EQ(lines_of(p.out.str()).at(0), c.line) << c.width << "x" << c.height << " " << c.rotate;
    // In HPGL/2 mode the set-up asks the operator nothing.
    EXPECT_TRUE(p.messages.lines.empty());
  }
}

TEST(HpglPageSetUp, LargeSheetsAreClippedOnSmallPlotters) {
  {
    Plot p("T4663");
    plotlib::start_drawing(p.ctx, {1, 0, 600, 400});
    // A sheet beyond the device limit is still written, and a clipping warning naming the limit is
    // given.
    EXPECT_EQ(lines_of(p.out.str()).at(0), " !AE!AAV       0,     595,       0,     400!ACM!AF;");
    EXPECT_EQ(p.messages.lines, std::vector<std::string>{"DRAWING IS BIGGER THAN 595*438, IT WILL BE CLIPPED"});
  }
  {
    Plot p("HP");
    p.ctx.dev_flags.a3_plotter = 1;
    plotlib::start_drawing(p.ctx, {1, 0, 420, 297});
    EXPECT_EQ(lines_of(p.out.str()).at(0), " IP       0,       0,   16158,   11040;");
    EXPECT_EQ(p.messages.lines, std::vector<std::string>{"DRAWING IS BIGGER THAN 404X276, IT WILL BE CLIPPED"});
  }
}

TEST(HpglPageSetUp, HoustonInstrumentWindowAndEnd) {
  Plot p("HI");
  plotlib::start_drawing(p.ctx, {1, 0, 100, 50});
  plotlib::start_area(p.ctx, {1, 0, 1000, 1000, 0, 0, 0, 10, 0, 10});
  EXPECT_TRUE(plotlib::end_drawing(p.ctx));
  const auto lines = lines_of(p.out.str());
  // The HI family has its own command set: a P1 start, a W window line with its four values given
  // twice, and an H end.
  EXPECT_EQ(lines.front(), " P1,ECN, ");
  EXPECT_TRUE(has(lines, " W   200,     0,  4200,  2000,   200,     0,  4200,  2000, "));
  EXPECT_EQ(lines.back(), " H ");
}

TEST(HpglPens, AutomaticPenChangeChoosesASlotAndTellsTheOperator) {
  const struct { const char* family; int code, ink; const char* line; const char* message; } cases[] = {
      {"HP", 35, 2, " SP5;", "CHANGE TO      RED        WET PEN 0.35 MM "},
      {"HP", 7, 1, " SP4;", "CHANGE TO     BLACK        WET PEN 0.7 MM "},
      {"HP", 99, 13, " SP7;", "CHANGE TO  INK TYPE  13    PEN TYPE   99  "},
      {"HI", 2, 5, " P8, ", "CHANGE TO     GREEN        WET PEN 0.2 MM "},
  };
  // A fresh Plot per case, so the output holds nothing but the select command.
  for (const auto& c : cases) {
    Plot p(c.family);
    plotlib::change_pen(p.ctx, c.code, c.ink);
    EXPECT_EQ(p.out.str(), std::string(c.line) + "\n") << c.family << " " << c.code << " " << c.ink;
    EXPECT_EQ(p.messages.lines, std::vector<std::string>{c.message});
  }
  // The 4663 gets no slot; pens changed by hand get the message only.
  Plot t("T4663");
  plotlib::change_pen(t.ctx, 35, 2);
  EXPECT_EQ(t.out.str(), "");
  Plot m("HP");
  // With 'M' (pens changed by hand) nothing is written, yet the operator still gets one message.
  m.ctx.output.pen_change = 'M';
  plotlib::change_pen(m.ctx, 35, 2);
  EXPECT_EQ(m.out.str(), "");
  EXPECT_EQ(m.messages.lines.size(), 1u);
}

TEST(HpglLabels, LabelIsWrittenBetweenMovesToItsStart) {
  Plot p("HP");
  p.ctx.cfgcom.terminator = '\x03';
  plotlib::start_drawing(p.ctx, {1, 0, 200, 150});
  plotlib::start_area(p.ctx, {1, 0, 1000, 1000, 0, 0, 0, 100, 0, 100});
  // Clears the set-up output so that only the label's lines are compared.
  p.out.str("");
  p.ctx.writer().hardware_text(p.ctx, {10, 20, 0, "AB"});
  // The terminator configured in cfgcom closes the LB text.
  EXPECT_EQ(p.out.str(), std::string(" PU   -3600,   -2200;\n DR 100.000,   0.000;\n LBAB") + '\x03' + "\n");
}

TEST(HpglMoves, WhatLiesMoreThanASheetOffTheSheetIsCutAway) {
  // Sheet 200 x 150 mm: P1 (-4000, -3000), P2 (4000, 3000); the reach goes a
  // sheet further each way, to x = +-12000 and y = +-9000.
  Plot p("HP");
  plotlib::start_drawing(p.ctx, {1, 0, 200, 150});
  plotlib::start_area(p.ctx, {1, 0, 1000, 1000, 0, 0, 0, 100, 0, 100});
  // Clears the set-up output so that only the moves below are compared.
  p.out.str("");
  plotlib::hpdraw(p.ctx, 10, 10, 1000, 10);    // leaves the reach at x = 12000
  plotlib::hpgplt(p.ctx, 2000, 2000, 3);        // a move out of reach waits ...
  plotlib::hpgplt(p.ctx, 20, 20, 2);            // ... for the line that comes back at (8000, 9000)
  plotlib::hpdraw(p.ctx, 30, 30, 250, 30);      // over the sheet's edge, within reach: whole
  EXPECT_EQ(lines_of(p.out.str()), (std::vector<std::string>{
                                       " PU   -3600,   -2600;",
                                       " PD   12000,   -2600;",
                                       " PU    8000,    9000;",
                                       " PD   -3200,   -2200;",
                                       " PU   -2800,   -1800;",
                                       " PD    6000,   -1800;",
                                   }));
  // A label that would start out of reach is left out.
  p.out.str("");
  // Its start, x = 5000, lies far beyond the reach, so nothing is written.
  p.ctx.writer().hardware_text(p.ctx, {5000, 20, 0, "FAR"});
  EXPECT_EQ(p.out.str(), "");
}

TEST(HpglMoves, EncodedPolylinesReadBackAsThePlainMoves) {
  NEED_PROGRAM("/usr/bin/hp2xx");
  testing_support::TempDir dir;
  // The same drawing as plain moves and in each encoding base, as hp2xx
  // reads it.
  std::vector<std::string> read;
  // Base 0 writes plain PU/PD moves; bases 32 and 64 write encoded polylines.
  for (const int base : {0, 32, 64}) {
    Plot p("HP");
    p.ctx.dev_flags.hpgl2 = 1;
    p.ctx.bufcom.encoding_base = base;
    plotlib::start_drawing(p.ctx, {1, 0, 200, 150});
    plotlib::start_area(p.ctx, {1, 0, 1000, 1000, 0, 0, 0, 200, 0, 150});
    plotlib::hpdraw(p.ctx, 10, 10, 190, 140);
    plotlib::hpgplt(p.ctx, 100, 5, 2);
    // Fractional coordinates must round in the encoded forms as in the plain moves, or the
    // read-back would differ.
    plotlib::hpgplt(p.ctx, 50.5, 120.25, 3);
    plotlib::hpgplt(p.ctx, 0, 0, 2);
    EXPECT_TRUE(plotlib::end_drawing(p.ctx));
    const std::string text = p.out.str();
    // Only the plain run may contain PD; the encoded runs carry their moves in PE.
    EXPECT_EQ(text.find(" PD") == std::string::npos, base != 0) << base;
    std::string name(1, 'b');
    name.append(std::to_string(base)).append(".hp");
    const std::string file = dir.file(name);
    dir.write(name, text);
    // hp2xx reads each file and writes it back out as HPGL into file.n, a form that can be
    // compared across the three runs.
    ASSERT_EQ(run_program({"/usr/bin/hp2xx", "-q", "-m", "hpgl", "-f", file + ".n", file}, dir.file("hp2xx.out")), 0)
        << base;
    read.push_back(testing_support::TempDir::read_file(file + ".n"));
  }
  // Equal but empty read-backs would prove nothing, so the plain run must yield some text.
  EXPECT_FALSE(read[0].empty());
  EXPECT_EQ(read[1], read[0]);
  EXPECT_EQ(read[2], read[0]);
}

#include "plotlib/text/hardware_text.hpp"

#include <gtest/gtest.h>

#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "plotlib/core/drawing_steps.hpp"
#include "plotlib/tests/plot_fixture.hpp"
#include "plotlib/text/text_state.hpp"

using plotlib::hpchrh;
using plotlib_testing::Plot;

namespace {

constexpr double kPi = std::numbers::pi;

// An HP-GL plotter with hardware text: 3 mm characters, scaling points
// 10000 by 7000 plotter units apart, ETX ending labels.
void hp_plotter(Plot& p) {
  p.area(1000);
  p.ctx.softch = 0;
  p.ctx.hplcom.window_width = 10000;
  p.ctx.hplcom.window_height = 7000;
  p.ctx.cfgcom.terminator = '\x03';
  plotlib::hptxen(p.ctx, 3, 1, 1, 1, 0, 2);
  p.out.str("");
}

// A drawing with one area at 1:500, its window 0 to 100 world units both
// ways, and hardware text 3 mm high and `width` mm wide.
void area_at_500(Plot& p, double width) {
  plotlib::start_drawing(p.ctx, {1, 0, 420, 297});
  p.area(500, 0, 100, 0, 100);
  p.ctx.softch = 0;
  plotlib::hptxen(p.ctx, 3, 1, 3, width, 0, 2);
  p.out.str("");
}

}  // namespace

TEST(HardwareText, HpglLabelsTheShiftedTextAfterItsDirection) {
  Plot p("HP");
  hp_plotter(p);
  hpchrh(p.ctx, "A&BC&D", 0, 0.1, 0.2);
  EXPECT_EQ(p.out.str(),
            " PU       4,       8;\n"
            " DR 100.000,   0.000;\n"
            " LBAbcD\x03\n");
  EXPECT_EQ(p.ctx.hplccm.case_shift, 'U');
}

TEST(HardwareText, TheCaseShiftCarriesOverToTheNextText) {
  Plot p("HP");
  hp_plotter(p);
  hpchrh(p.ctx, "A&BC", 0, 0, 0);
  EXPECT_EQ(p.ctx.hplccm.case_shift, 'L');
  p.out.str("");
  hpchrh(p.ctx, "DE", 0, 0, 0);
  EXPECT_EQ(p.out.str(), " DR 100.000,   0.000;\n LBde\x03\n");
}

TEST(HardwareText, MarksAloneWriteNothingButToggleTheShiftAndMoveTheLastPoint) {
  Plot p("HP");
  hp_plotter(p);
  hpchrh(p.ctx, "&&&", 0, 5, 6);
  EXPECT_EQ(p.out.str(), "");
  EXPECT_EQ(p.ctx.hplccm.case_shift, 'L');
  EXPECT_EQ(p.ctx.worka1.last_x, 5);
  EXPECT_EQ(p.ctx.worka1.last_y, 6);
}

TEST(HardwareText, TheTerminatorCannotEndALabelEarly) {
  Plot p("HP");
  hp_plotter(p);
  hpchrh(p.ctx, "A\x03PG;B", 0, 0, 0);
  EXPECT_EQ(p.out.str(), " DR 100.000,   0.000;\n LBAPG;B\x03\n");
}

TEST(HardwareText, HpglDirectionIsRunAndRiseOfTheScalingPointDiagonal) {
  const struct {
    double angle;
    const char* line;
  } cases[] = {
      {0, " DR 100.000,   0.000;"},
      {kPi, " DR-100.000,   0.000;"},
      {kPi / 2, " DR   0.000, 100.000;"},
      {-kPi / 2, " DR   0.000,-100.000;"},
      {kPi / 4, " DR  70.000, 100.000;"},  // past the diagonal of 10000 by 7000
      {0.5, " DR 100.000,  78.043;"},      // before it: 100 * 10000 * tan 0.5 / 7000
  };
  for (const auto& c : cases) {
    Plot p("HP");
    hp_plotter(p);
    hpchrh(p.ctx, "X", c.angle, 0, 0);
    EXPECT_EQ(p.out.str().substr(0, p.out.str().find('\n')), c.line) << c.angle;
  }
}

TEST(HardwareText, T4663QuotesTheTextAndSizesItAlongTheAngle) {
  Plot p("T4663");
  p.area(1000);
  p.ctx.softch = 0;
  p.ctx.tekfac.factors = {1, 1, 0, 0};
  plotlib::hptxen(p.ctx, 3, 1, 1, 1, 10, 2);
  EXPECT_EQ(p.out.str(), " !AE!ABG  10.000!AF;\n");
  p.out.str("");
  hpchrh(p.ctx, "IT'S", 0, 0, 0);
  EXPECT_EQ(p.out.str(),
            " !AE!AJ   0.000!ABZ   72.000,  120.000!AF;\n"
            " !AE!AP'IT'\"'\"'S'!AF;\n");
}

TEST(HardwareText, HoustonInstrumentSizesAreKeptBetweenOneAnd255) {
  const struct {
    double height;
    const char* line;
  } cases[] = {
      {3, " S(S 17, W 17,NI,X10000,Y    0,)A-B_ "},
      {0.05, " S(S  1, W  1,NI,X10000,Y    0,)A-B_ "},
      {50, " S(S255, W255,NI,X10000,Y    0,)A-B_ "},
  };
  for (const auto& c : cases) {
    Plot p("HI");
    p.area(1000);
    p.ctx.softch = 0;
    plotlib::hptxen(p.ctx, c.height, 1, 1, 1, 0, 2);
    p.out.str("");
    hpchrh(p.ctx, "A_B", 0, 0, 0);
    EXPECT_EQ(p.out.str(), std::string(c.line) + "\n") << c.height;
  }
}

TEST(HardwareText, TheScreenGetsTheTextWithItsMarks) {
  const struct {
    int print;
    const char* line;
  } cases[] = {
      {0, "prtext 10 20 3 1.570796 \"A&bc\""},
      {1, "prtext 8.5 20 3 1.570796 \"A&bc\""},  // printing: half a height across the baseline
  };
  for (const auto& c : cases) {
    Plot p("GKS");
    p.area(1000);
    p.ctx.softch = 0;
    p.ctx.pman.print = c.print;
    plotlib::hptxen(p.ctx, 3, 1, 1, 1, 0, 2);
    hpchrh(p.ctx, "A&bc", kPi / 2, 10, 20);
    ASSERT_EQ(p.calls("prtext").size(), 1u);
    EXPECT_EQ(p.calls("prtext")[0], c.line);
  }
}

TEST(HardwareTextDefaults, HpgetsSizeAndSlantOnlyOnceItHasScalingPoints) {
  Plot p("HP");
  p.area(1000);
  p.ctx.softch = 0;
  plotlib::hptxen(p.ctx, 3, 1, 1, 1, 0, 2);
  EXPECT_EQ(p.out.str(), "");  // no drawing start yet: no sizes to give
  hp_plotter(p);
  plotlib::hptxen(p.ctx, 3, 1, 1, 1, 45, 2);
  EXPECT_EQ(p.out.str(), " SR    0.720,    1.714;SL   1.000;\n");
  p.out.str("");
  p.ctx.softch = 1;  // stroke text: nothing for the plotter
  plotlib::hptxen(p.ctx, 3, 1, 1, 1, 45, 2);
  EXPECT_EQ(p.out.str(), "");
}

// DXF: a TEXT entity on the area's layer, as high as the characters at the
// drawing's base scale, with only the characters wholly inside the window.
TEST(HardwareText, DxfWritesTheVisibleRunAsOneTextOnTheAreasLayer) {
  Plot p("DXF");
  area_at_500(p, 1.5);  // characters 1.5 mm wide: 0.75 world units at 1:500
  hpchrh(p.ctx, "AB&cd&EF", 0, -1.4, 20);  // cells from -1.4: the third (c) is the first wholly inside
  std::istringstream in(p.out.str());
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_GE(lines.size(), 20u);
  EXPECT_EQ(lines[1], "TEXT");
  EXPECT_EQ(lines[2], "  8");
  EXPECT_EQ(lines[3], "01");
  auto item = [&](const std::string& code) {
    for (std::size_t i = 2; i + 1 < lines.size(); i += 2)
      if (lines[i] == code) return lines[i + 1];
    return std::string();
  };
  EXPECT_EQ(item(" 40"), "   1.5000");  // 3 mm x 500 / 1000
  EXPECT_EQ(item(" 41"), "   0.5000");
  EXPECT_EQ(item("  1"), "cdEF");
  EXPECT_EQ(p.ctx.hplccm.case_shift, 'U');
}

// The window edge falls inside the cell of "Ü", the second: the part of it
// within the window is no character, and is left out.
TEST(HardwareText, AWindowEdgeInsideACharacterLeavesItOut) {
  Plot p("DXF");
  area_at_500(p, 1.5);
  hpchrh(p.ctx, "A\xC3\x9C" "CDEF", 0, -1.4, 20);
  const std::string out = p.out.str();
  EXPECT_NE(out.find("\n  1\nCDEF\n"), std::string::npos) << out;
}

namespace {

// The value of the first group `code` of DXF entities (group code and
// value one line each).
std::string dxf_item(const std::string& dxf, const std::string& code) {
  std::istringstream in(dxf);
  for (std::string group, value; std::getline(in, group) && std::getline(in, value);)
    if (group == code) return value;
  return "(no " + code + ")";
}

std::string repeated(const std::string& piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

}  // namespace

// A character takes one cell of the window whatever its bytes: a text whose
// cells end on the window's edge is written whole, one a cell longer loses
// its last character only.
TEST(HardwareText, TheWindowCutsATextByCharactersNotBytes) {
  const std::string u = "\xC3\xBC", east = "\xE6\x9D\xB1";
  const struct {
    const char* what;
    std::string text;
    int cells;  // that fit between the start and the window's edge
    std::string written;
  } cases[] = {
      {"37 u-umlauts and an A", repeated(u, 37) + "A", 38, repeated("\\U+00FC", 37) + "A"},
      {"25 CJK characters", repeated(east, 25), 25, repeated("\\U+6771", 25)},
      {"26 CJK characters in 25 cells", repeated(east, 26), 25, repeated("\\U+6771", 25)},
      {"an A too many", repeated(u, 37) + "A", 37, repeated("\\U+00FC", 37)},
  };
  for (const auto& c : cases) {
    Plot p("DXF");
    area_at_500(p, 1.5);  // cells 0.75 world units wide
    hpchrh(p.ctx, c.text, 0, 100 - 0.75 * c.cells, 20);
    EXPECT_EQ(dxf_item(p.out.str(), "  1"), c.written) << c.what;
  }
}

// The plotters and DOGS write ASCII only: each character beyond it as its
// stand-in, in the window by the stand-in's cells.
TEST(HardwareText, AsciiDevicesGetTheStandInsOfCharactersBeyondAscii) {
  const std::string typed = "M\xC3\xBCller-Stra\xC3\x9F" "e \xE6\x9D\xB1\xF0\x9F\x9A\x9A Caf\xE9";
  {
    Plot p("HP");
    hp_plotter(p);
    hpchrh(p.ctx, typed, 0, 0, 0);
    EXPECT_EQ(p.out.str(), " DR 100.000,   0.000;\n LBMuller-Strasse ?? Cafe\x03\n");
  }
  {
    Plot p("DOGS");
    area_at_500(p, 3);
    hpchrh(p.ctx, typed, 0, 10, 20);
    EXPECT_NE(p.out.str().find("\nT=/Muller-Strasse ?? Cafe/\n"), std::string::npos) << p.out.str();
  }
}

// Stacked hardware text (type 0) is written a character at a time: a
// character of several bytes stays whole.
TEST(HardwareText, StackedTextStepsByCharacters) {
  Plot p("HP");
  hp_plotter(p);
  const std::string text = "A\xC3\xBC\xE6\x9D\xB1";
  plotlib::hptxst(p.ctx, 0, 0, 1, 0, 0, 0, 0, static_cast<int>(text.size()), text);
  std::vector<std::string> labels;
  std::istringstream in(p.out.str());
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(" LB")) labels.push_back(line);
  EXPECT_EQ(labels, (std::vector<std::string>{" LBA\x03", " LBu\x03", " LB?\x03"}));
}

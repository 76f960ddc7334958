#include "plotlib/text/stroke_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "plotlib/fonts/stroke_fonts.hpp"
#include "plotlib/tests/plot_fixture.hpp"
#include "plotlib/tests/text_trace.hpp"
#include "plotlib/text/text_state.hpp"

using plotlib::hpchrs;
using plotlib_testing::expect_moves;
using plotlib_testing::glyph_moves;
using plotlib_testing::Move;
using plotlib_testing::moves;
using plotlib_testing::Plot;

namespace {

constexpr int kA = 34, kB = 35, kC = 36, kBlank = 17;

// A plot at 1:1000 (a millimetre is a world unit) with 3 mm characters as
// wide as they are high, fonts `font` and `second`.
void set_text(Plot& p, int font = 1, int second = 2, double xmin = 0, double xmax = 1000) {
  p.area(1000, xmin, xmax, 0, 1000);
  plotlib::hptxen(p.ctx, 3, font, 1, 1, 0, second);
}

struct Placed {
  int font;
  int code;
  double offset;  // character widths from the text's start
};

std::vector<Move> expected_text(const std::vector<Placed>& chars, double x, double y, double w = 3) {
  std::vector<Move> out;
  for (const Placed& c : chars) {
    const auto g = glyph_moves(c.font, c.code, x + c.offset * w, y, w, 3);
    out.insert(out.end(), g.begin(), g.end());
  }
  return out;
}

}  // namespace

TEST(CaseMarks, SmallLetterRunsAreMarkedAndCapitalised) {
  const struct {
    const char* text;
    const char* working;
  } cases[] = {
      {"ABC", "ABC"},     {"Ab c", "A&B& &C"}, {"abc", "&ABC"}, {"a1b", "&A&1&B"},
      {"A&bc", "A&BC"},   {"&", "&"},          {"", ""},        {"x-Y", "&X&-Y"},
      // Beyond ASCII: the stand-ins, small letters marked as any other.
      {"M\xC3\xBCller-Stra\xC3\x9F" "e", "M&ULLER&-S&TRASSE"},
      {"\xC3\x9C" "1 \xE6\x9D\xB1\xF0\x9F\x9A\x9A", "U1 ??"},
      {"Caf\xE9", "C&AFE"},
  };
  for (const auto& c : cases) EXPECT_EQ(plotlib::mark_case_changes(c.text), c.working) << c.text;
}

// Each character starts where the advances of those before it put it:
// B (2000/3000 + 0.3) widths after A, C (1700/3000 + 0.3) after B.
TEST(StrokeText, CharactersStepByTheirAdvancesPlusTheGap) {
  const struct {
    const char* text;
    std::vector<Placed> chars;
  } cases[] = {
      {"ABC", {{1, kA, 0}, {1, kB, 2000.0 / 3000 + 0.3}, {1, kC, 2000.0 / 3000 + 1700.0 / 3000 + 0.6}}},
      // A backslash is not in the code string: a blank of font 1.
      {"A\\A", {{1, kA, 0}, {1, kBlank, 2000.0 / 3000 + 0.3}, {1, kA, 2000.0 / 3000 + 1500.0 / 3000 + 0.6}}},
      // Small letters come from the partner font and step by its advances.
      {"Ab c",
       {{1, kA, 0},
        {2, kB, 2000.0 / 3000 + 0.3},
        {1, kBlank, 2000.0 / 3000 + 1400.0 / 3000 + 0.6},
        {2, kC, 2000.0 / 3000 + 1400.0 / 3000 + 1500.0 / 3000 + 0.9}}},
      // A text holding "&" keeps its marks; its small letters are capitals.
      {"A&bC", {{1, kA, 0}, {2, kB, 2000.0 / 3000 + 0.3}, {2, kC, 2000.0 / 3000 + 1400.0 / 3000 + 0.6}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Plot p("GKS");
    set_text(p);
    hpchrs(p.ctx, c.text, 0, 10, 20);
    expect_moves(moves(p), expected_text(c.chars, 10, 20));
    EXPECT_EQ(p.ctx.txtinf.font, 1);  // the next text starts in font 1 again
  }
}

// The fonts hold ASCII only: a character beyond it is drawn as its
// stand-in, exactly where and as the stand-in typed would be, never blank.
TEST(StrokeText, CharactersBeyondAsciiAreDrawnAsTheirStandIns) {
  const struct {
    const char* typed;
    const char* drawn_as;
  } cases[] = {
      {"M\xC3\xBCller-Stra\xC3\x9F" "e", "Muller-Strasse"},
      {"\xC5\x9E\xC4\xB0\xC5\x9EL\xC4\xB0", "SISLI"},
      {"\xE6\x9D\xB1\xE4\xBA\xAC 1", "?? 1"},
      {"truck \xF0\x9F\x9A\x9A", "truck ?"},
      {"Caf\xE9", "Cafe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Plot typed("GKS"), ascii("GKS");
    set_text(typed);
    set_text(ascii);
    hpchrs(typed.ctx, c.typed, 0, 10, 20);
    hpchrs(ascii.ctx, c.drawn_as, 0, 10, 20);
    expect_moves(moves(typed), moves(ascii));
  }
  // The stand-in of a character no font holds is drawn, not a blank's move.
  Plot cjk("GKS");
  set_text(cjk);
  hpchrs(cjk.ctx, "\xE6\x9D\xB1", 0, 10, 20);
  const std::vector<Move> m = moves(cjk);
  EXPECT_TRUE(std::any_of(m.begin(), m.end(), [](const Move& move) { return move.pen == 2; }));
}

// A device that writes each character in the cell the fonts give it shows a
// character beyond ASCII as typed, in the cell of its stand-in ("ß" in that
// of "ss").
TEST(StrokeCells, CharactersBeyondAsciiKeepTheirFormInTheCellsOfTheirStandIns) {
  Plot p("GKS");
  set_text(p);
  const auto cells = plotlib::stroke_cells(p.ctx, "A\xC3\x9F\xE6\x9D\xB1" "b");
  const double a = 2000.0 / 3000 + 0.3;       // A of font 1
  const double s = 1600.0 / 3000 + 0.3;       // s of font 2
  const double question = 1800.0 / 3000 + 0.3;  // ? of font 1
  const double b = 1400.0 / 3000 + 0.3;       // b of font 2
  ASSERT_EQ(cells.size(), 4u);
  const struct {
    const char* shown;
    double start, step;
  } expected[] = {{"A", 0, a}, {"\xC3\x9F", a, 2 * s}, {"\xE6\x9D\xB1", a + 2 * s, question}, {"b", a + 2 * s + question, b}};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i].shown, expected[i].shown) << i;
    EXPECT_NEAR(cells[i].start, expected[i].start, 1e-12) << i;
    EXPECT_NEAR(cells[i].step, expected[i].step, 1e-12) << i;
  }
}

TEST(StrokeText, AnEmptyTextDrawsNothingAndKeepsTheLastPoint) {
  Plot p("GKS");
    set_text(p);
  p.ctx.worka1.last_x = 5;
  p.ctx.worka1.last_y = 6;
  hpchrs(p.ctx, "", 0, 10, 20);
  EXPECT_TRUE(moves(p).empty());
  EXPECT_EQ(p.ctx.worka1.last_x, 5);
  EXPECT_EQ(p.ctx.worka1.last_y, 6);
}

// Stacked: each character turned a quarter turn, one after another along
// the baseline 1.3 heights apart, the first one 1.3 heights from the start.
TEST(StrokeText, StackedTextTurnsEachCharacterAndStepsThemOnePointThreeHeightsApart) {
  Plot p("GKS");
    set_text(p);
  plotlib::hptxst(p.ctx, 10, 20, 50, 20, -1, 0, 0, 3, "AB1");
  std::vector<Move> expected;
  const int codes[] = {kA, kB, 2};
  for (int i = 0; i < 3; ++i) {
    const auto g = glyph_moves(1, codes[i], 10 + 1.3 * 3 * (i + 1), 20, 3, 3, true);
    expected.insert(expected.end(), g.begin(), g.end());
  }
  expect_moves(moves(p), expected);
}

// The window is 0 to 9 along X: the cells start at -6, -3.1, -0.2, 2.7 and
// 5.6; the far corners of the first two and of the last lie outside.
TEST(StrokeText, CharactersOutsideTheWindowAreSkippedAndTheRestStayInPlace) {
  Plot p("GKS");
    set_text(p, 1, 2, 0, 8.5);
  hpchrs(p.ctx, "AAAAA", 0, -6, 20);
  const double step = 2000.0 / 3000 + 0.3;
  expect_moves(moves(p), expected_text({{1, kA, 2 * step}, {1, kA, 3 * step}}, -6, 20));
}

// Script small letters join: a letter begins exactly at its cell's start
// and the next one follows it with no gap.
TEST(StrokeText, ScriptSmallLettersBeginAtTheirCellAndFollowWithoutGap) {
  Plot p("GKS");
    set_text(p, 9, 10);
  hpchrs(p.ctx, "Abc", 0, 10, 20);
  const std::vector<Move> m = moves(p);
  const auto a = plotlib::fonts::stroke_list(9, kA);
  const auto b = plotlib::fonts::stroke_list(10, kB);
  const auto c = plotlib::fonts::stroke_list(10, kC);
  const std::size_t b_first = glyph_moves(9, kA, 0, 0, 3, 3).size();
  const std::size_t c_first = b_first + glyph_moves(10, kB, 0, 0, 3, 3).size();
  ASSERT_GT(m.size(), c_first);
  (void)a;
  const double b_cell = 10 + (plotlib::fonts::advance(9, kA) / 3000.0 + 0.3) * 3;
  EXPECT_NEAR(m[b_first].x, b_cell, 2e-6);
  EXPECT_NEAR(m[b_first].y, 20 + b[3] * 3, 2e-6);
  const double c_cell = b_cell + plotlib::fonts::advance(10, kB) / 3000.0 * 3;
  EXPECT_NEAR(m[c_first].x, c_cell, 2e-6);
  EXPECT_NEAR(m[c_first].y, 20 + c[3] * 3, 2e-6);
}

TEST(StrokeText, LinesFollowTheSlantAndTheAngle) {
  Plot p("GKS");
    set_text(p);
  p.ctx.store.slant = static_cast<float>(std::numbers::pi / 4);
  hpchrs(p.ctx, "A", std::numbers::pi / 2, 10, 20);
  // A's apex (0.333, 1): leaning forward one height along the baseline (up),
  // and one height across it (to the left).
  const std::vector<Move> m = moves(p);
  ASSERT_EQ(m.size(), 5u);
  EXPECT_NEAR(m[1].x, 10 - 3, 1e-5);
  EXPECT_NEAR(m[1].y, 20 + 0.333 * 3 + 3, 1e-5);
}

TEST(QuadraticSection, ThreePointsOnALineAreOneLine) {
  Plot p("GKS");
    set_text(p);
  p.ctx.worka1.last_x = 0;
  p.ctx.worka1.last_y = 0;
  plotlib::hptxcv(p.ctx, 0, 0, 4, 2, 2, 1);
  expect_moves(moves(p), {{4, 2, 2}});
}

TEST(QuadraticSection, ACurveRunsOnTheSectionFromItsStartToItsEnd) {
  Plot p("GKS");
    set_text(p);
  plotlib::hptxcv(p.ctx, 0, 0, 10, 0, 5, 10);
  const std::vector<Move> m = moves(p);
  ASSERT_GE(m.size(), 5u);
  EXPECT_EQ(m.front().pen, 3);  // the pen was elsewhere
  EXPECT_NEAR(m.front().x, 0, 1e-9);
  EXPECT_NEAR(m.back().x, 10, 1e-9);
  double last_x = -1;
  for (std::size_t i = 1; i < m.size(); ++i) {
    EXPECT_EQ(m[i].pen, 2);
    // On B(T) = M + a T^2 + b (1 - T)^2: x = 10 - 10 T, y = 20 T (1 - T).
    const double t = (10 - m[i].x) / 10;
    EXPECT_NEAR(m[i].y, 20 * t * (1 - t), 1e-5);
    EXPECT_GT(m[i].x, last_x);
    last_x = m[i].x;
  }
}

TEST(QuadraticSection, StartsWithoutAMoveWhenThePenIsWithinItsTolerance) {
  const struct {
    double last_x;
    bool moves_first;
  } cases[] = {{0.002, false}, {0.004, true}};
  for (const auto& c : cases) {
    Plot p("GKS");
    set_text(p);
    p.ctx.worka1.last_x = c.last_x;
    p.ctx.worka1.last_y = 0;
    plotlib::hptxcv(p.ctx, 0, 0, 4, 0, 2, 0);
    EXPECT_EQ(moves(p).size(), c.moves_first ? 2u : 1u) << c.last_x;
  }
}

TEST(VisibleRun, FirstWhollyVisibleRunOfCharacterCells) {
  const struct {
    double x, xmax;
    int first, last;
    double xs;
  } cases[] = {
      {-4, 20, 3, 5, 2},   // runs into the window: from the first whole cell
      {-4, 10, 3, 4, 2},   // and out again: the run ends
      {0, 20, 1, 5, 0},    // a cell on the edge is inside
      {30, 25, 0, 0, 0},   // nothing visible
  };
  for (const auto& c : cases) {
    Plot p("GKS");
    set_text(p, 1, 2, 0, c.xmax);
    const plotlib::VisibleRun r = plotlib::clptxt(p.ctx, 5, 0, c.x, 20, 0, 3, 3);
    EXPECT_EQ(r.first, c.first) << c.x << " " << c.xmax;
    EXPECT_EQ(r.last, c.last) << c.x << " " << c.xmax;
    if (r.first > 0) {
      EXPECT_NEAR(r.xs, c.xs, 1e-9);
    }
  }
}

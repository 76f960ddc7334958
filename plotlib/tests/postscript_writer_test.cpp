/*
 * Tests PostScriptWriter through the text it writes to a bound string stream: psedit's escaping
 * and length cut, psline's moves, draws and batched strokes, pen width and colour on stroke, page
 * headers from psinit and psend, and the area clipping path that start_area writes through a plot
 * context. The Page helper binds a writer, starts a page with psinit and pscors, then empties the
 * stream, so each test reads only the lines its own calls produced.
 */
#include "plotlib/devices/postscript_writer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tests/text_lines.hpp"
#include "plotlib/core/drawing_steps.hpp"
#include "plotlib/tests/plot_fixture.hpp"

using namespace plotlib;

namespace {

using testing_support::lines_of;

// Counts whole-line matches, so a test can check a line appears exactly once, wherever it falls.
long count_of(const std::vector<std::string>& lines, const std::string& wanted) {
  return std::count(lines.begin(), lines.end(), wanted);
}

struct Page {
  std::ostringstream out;
  PostScriptWriter ps;
  Page() {
    ps.bind(&out);
    ps.psinit("HEADER", 100, 80, false, "", false);
    ps.pscors(0, 0, 0.0, 0.0, 100.0, 80.0, 1000.0, 1000.0, 1.0f);
    // Emptying the stream here drops the header and setup, so expected lines start at index 0.
    out.str("");
  }
  std::vector<std::string> lines() const { return lines_of(out.str()); }
};

}  // namespace

TEST(PostScriptText, EscapesBackslashesParenthesesAndControlCharacters) {
  const struct { std::string in, out; } cases[] = {
      {"A\\B(C)", "A\\\\B\\(C\\)"},
      {std::string("X\x01Y", 3), "X\\001Y"},
      {"\xf8", "\\370"},
      {"plain & text", "plain & text"},
      // The page's Courier has the characters of ISO 8859-1; any other
      // character is written as its stand-in.
      {"M\xC3\xBCller-Stra\xC3\x9F" "e", "M\\374ller-Stra\\337e"},
      {"\xC5\x9E\xC4\xB0\xC5\x9EL\xC4\xB0 \xE6\x9D\xB1\xF0\x9F\x9A\x9A", "SISLI ??"},
      {"Caf\xE9 \xC2\xB1" "2", "Caf\\351 \\261" "2"},
  };
  for (const auto& c : cases) EXPECT_EQ(PostScriptWriter::psedit(c.in), c.out) << c.in;
}

TEST(PostScriptText, LongEscapedTextIsCutBetweenEscapesOnly) {
  // 80 parentheses escape to 160 characters; 79 and a backslash would leave
  // a lone backslash at the cut if it could fall inside an escape.
  for (const std::string& text : {std::string(80, ')'), std::string(79, 'a') + "\\" + std::string(5, ')'),
                                 std::string(70, '\\') + "((((("}) {
    const std::string body = PostScriptWriter::psedit(text);
    EXPECT_LE(body.size(), 160u);
    size_t trailing = 0;
    while (trailing < body.size() && body[body.size() - 1 - trailing] == '\\') ++trailing;
    // An odd count would leave the final backslash escaping the string's closing parenthesis.
    EXPECT_EQ(trailing % 2, 0u) << body;
    // Every escape is whole: each backslash is followed by its partner.
    for (size_t i = 0; i < body.size(); ++i) {
      if (body[i] != '\\') continue;
      ASSERT_LT(i + 1, body.size());
      EXPECT_TRUE(body[i + 1] == '\\' || body[i + 1] == '(' || body[i + 1] == ')') << body;
      ++i;
    }
  }
}

TEST(PostScriptText, TextLineCarriesTheFontMatrixAndTheEscapedString) {
  Page p;
  p.ps.pstext(0.01, 0.02, "A\\B(C)   ", 2.0, 0.0, false);
  const auto lines = p.lines();
  // Trailing blanks of the text are dropped: the shown string ends at the escaped ")" with no
  // spaces before ") S".
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "       0.0100        0.0200 M");
  EXPECT_EQ(lines[3], "/Courier findfont [  2.8600   0.0000   0.0000   3.7000 0 0] makefont setfont");
  EXPECT_EQ(lines[4], "(A\\\\B\\(C\\)) S");
  EXPECT_EQ(lines[5], "grestore");
}

TEST(PostScriptPath, CloseMovesWriteOneMoveAndLongPathsAreStrokedInBatches) {
  Page p;
  // Pen 3 is a move; a second move 0.0004 away still leaves a single M line.
  p.ps.psline(0.0, 0.0, 3);
  p.ps.psline(0.0004, 0.0, 3);
  EXPECT_EQ(count_of(p.lines(), "       0.0000        0.0000 M"), 1);
  EXPECT_EQ(p.lines().size(), 1u);

  // Pen 2 draws: 101 draws reach the batch limit, so the path is stroked and reopened with a move
  // to the last point, 0.101.
  for (int i = 1; i <= 101; ++i) p.ps.psline(0.001 * i, 0.0, 2);
  const auto lines = p.lines();
  const auto stroke = std::find(lines.begin(), lines.end(), "stroke");
  ASSERT_NE(stroke, lines.end());
  // The 101st line is written, then the path is stroked and restarted there.
  EXPECT_EQ(std::count_if(lines.begin(), stroke, [](const std::string& l) { return l.ends_with(" L"); }), 101);
  EXPECT_EQ(lines.back(), "       0.1010        0.0000 M");
  // After the restart a draw continues the new path with an L line, not another move.
  p.ps.psline(0.2, 0.0, 2);
  EXPECT_EQ(p.lines().back(), "       0.2000        0.0000 L");
}

TEST(PostScriptPath, ADrawWithNoCurrentPointStartsThePathWithAMove) {
  Page p;
  p.ps.psline(0.01, 0.01, 2);
  p.ps.psline(0.02, 0.01, 2);
  const auto lines = p.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "       0.0100        0.0100 M");
  EXPECT_EQ(lines[1], "       0.0200        0.0100 L");
}

TEST(PostScriptPen, WidthScalesWithTheAreaFactorClampedAndColourFollowsTheInkTable) {
  std::ostringstream out;
  PostScriptWriter ps;
  ps.bind(&out);
  ColourTable colours;
  colours.count = 8;
  colours.colours[6] = {0.5f, 0.25f, 1.0f};  // colour 7, the colour of ink 3
  ps.set_colours(colours);
  ps.psinit("", 100, 80, false, "", false);
  ps.pscors(0, 0, 0, 0, 1, 1, 1000, 1000, 2.0f);
  ps.pssetl(103, 3);
  ps.psline(0, 0, 3);
  ps.psline(0.01, 0, 2);
  out.str("");
  ps.stroke();
  const auto lines = lines_of(out.str());
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[2], "   0.354 setlinewidth");  // 0.25 x 1.414
  EXPECT_EQ(lines[3], "0.500  0.250  1.000   setrgbcolor ");
}

TEST(PostScriptPage, PagesAreCountedAndCopiesBelowOneCountAsOne) {
  std::ostringstream out;
  PostScriptWriter ps;
  ps.bind(&out);
  // The first page asks for 0 copies, which is written as 1; its text of paper names is padded to
  // 80 characters, as "a4 a4 a3" plus 72 blanks shows.
  ps.psinit("", 100, 80, false, "a3 a3 a3", false);
  ps.psend(0);
  // A second psinit on the same writer continues the page count, giving "%%Page: 2".
  ps.psinit("", 100, 80, true, "a3", true);
  ps.psend(3);
  const auto lines = lines_of(out.str());
  EXPECT_EQ(count_of(lines, "%%Page:   1"), 1);
  EXPECT_EQ(count_of(lines, "%%Page:   2"), 1);
  EXPECT_EQ(count_of(lines, "/#copies    1 def"), 1);
  EXPECT_EQ(count_of(lines, "/#copies    3 def"), 1);
  // Not A3: the first two "a3" become "a4"; A3 keeps them.
  EXPECT_EQ(count_of(lines, "a4 a4 a3" + std::string(72, ' ')), 1);
  EXPECT_EQ(count_of(lines, "a3" + std::string(78, ' ')), 1);
  EXPECT_EQ(count_of(lines, "       289.0000          7.0000 translate  %bottom left corner of plot^"), 1);
  EXPECT_EQ(count_of(lines, "90.0 rotate  %for landscape"), 1);
}

// The sheet is 420 by 297 mm and the area starts at 20, 10, so room is 400 by 287 mm: a larger
// area's top-right corner is held there, written in world units at its scale (0.4, 0.287 at 1:1).
TEST(PostScriptArea, TheClippingPathEndsAtTheSheetsEdge) {
  // A3 sheet; the area's corner 20 mm right of and 10 mm above the sheet's.
  const struct {
    double scale, width, height;
    const char* top_right;
  } cases[] = {
      {1000, 400, 287, "     400.0000      287.0000 L"},  // fits the sheet: as the record gives it
      {1000, 300, 100, "     300.0000      100.0000 L"},
      {1, 420, 297, "       0.4000        0.2870 L"},   // 420 m at 1:1 reaches far past the sheet
  };
  for (const auto& c : cases) {
    plotlib_testing::Plot p("PSCRI");
    plotlib::start_drawing(p.ctx, {1, 0, 420, 297});
    // Clearing after start_drawing leaves only what start_area writes to be searched.
    p.out.str("");
    plotlib::start_area(p.ctx, {1, 0, c.scale, c.scale, 20, 10, 0, c.width, 0, c.height});
    const auto lines = lines_of(p.out.str());
    const auto path = std::find(lines.begin(), lines.end(), "/areapath");
    // At least six lines from "/areapath" on must exist before path[4] is read as the top-right
    // corner.
    ASSERT_GE(lines.end() - path, 6) << c.scale;
    EXPECT_EQ(path[4], c.top_right) << c.scale << " " << c.width;
  }
}

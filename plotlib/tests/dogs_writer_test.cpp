/*
 * Checks the DOGS macro text that DogsWriter writes for lines, text, scales, styles, arcs and
 * best-fit curves. A Macro binds a writer to a string stream, and each call to lines() returns the
 * new text and clears the stream. A line starts with an LNn word and an absolute X=/Y= point, and
 * each later point follows as an increment from the previous one. Text goes out between slashes
 * with each slash doubled, in parts of at most 75 escaped bytes.
 */
#include "plotlib/devices/dogs_writer.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/tests/text_lines.hpp"

using namespace plotlib;

namespace {

using testing_support::lines_of;

// lines() empties the stream after reading it, so each check sees only what the calls since the
// last check wrote.
struct Macro {
  std::ostringstream out;
  DogsWriter dogs;
  Macro() { dogs.bind(&out); }
  std::vector<std::string> lines() {
    auto l = lines_of(out.str());
    out.str("");
    return l;
  }
};

using Lines = std::vector<std::string>;

}  // namespace

// Pen 3 moves and pen 2 draws. A draw to the point already reached writes nothing, and a move to
// the current end leaves the line open, so the next draw only adds the increment (0, 1).
TEST(DogsLines, RepeatedDrawsWriteOneIncrementAndAMoveToTheEndKeepsTheLineOpen) {
  Macro m;
  m.dogs.dplot(1, 2, 3);
  m.dogs.dplot(2, 2, 2);
  m.dogs.dplot(2, 2, 2);
  m.dogs.dplot(2, 2, 3);
  m.dogs.dplot(2, 3, 2);
  EXPECT_EQ(m.lines(), (Lines{"LN1", "X=      1.0000 ,Y=      2.0000", "X=      1.0000 ,Y=      0.0000",
                              "X=      0.0000 ,Y=      1.0000"}));
  // A move elsewhere ends the line: the next draw starts a new one.
  m.dogs.dplot(5, 5, 3);
  m.dogs.dplot(6, 5, 2);
  EXPECT_EQ(m.lines(), (Lines{"LN1", "X=      5.0000 ,Y=      5.0000", "X=      1.0000 ,Y=      0.0000"}));
}

// Pen 5 draws as well but writes the line type before the line is opened; the negative pen draws
// its last increment and then closes the line with FA2 and the absolute end point.
TEST(DogsLines, LineTypePensWriteTheTypeOnceAndNegativePensEndTheLine) {
  Macro m;
  m.dogs.dplot(0, 0, 3);
  m.dogs.dplot(1, 0, 5);
  m.dogs.dplot(2, 0, 5);
  m.dogs.dplot(3, 0, -2);
  EXPECT_EQ(m.lines(), (Lines{"LT 3", "LN1", "X=      0.0000 ,Y=      0.0000", "X=      1.0000 ,Y=      0.0000",
                              "X=      1.0000 ,Y=      0.0000", "X=      1.0000 ,Y=      0.0000", "FA2",
                              "X=      3.0000 ,Y=      0.0000"}));
}

// The first draw has no start point, so it opens the line at its own point instead of drawing to
// it.
TEST(DogsLines, ADrawWithNoPointToStartFromDrawsNothing) {
  Macro m;
  m.dogs.dpen("LT10");
  m.dogs.dplot(1, 1, 2);
  m.dogs.dplot(2, 1, 2);
  EXPECT_EQ(m.lines(), (Lines{"LT10", "LN1", "X=      1.0000 ,Y=      1.0000", "X=      1.0000 ,Y=      0.0000"}));
}

// Slashes are doubled before splitting. With 74 A's and a slash, the pair would start at byte 75,
// so the first part stops at 74; with 73 A's the pair ends at 75 and fits. A 3-byte character
// after 73 A's would reach byte 76, so it goes whole into the second part.
TEST(DogsText, LongTextIsWrittenInTwoPartsWithoutSplittingADoubledSlashOrACharacter) {
  const struct { std::string text; size_t first, second; } cases[] = {
      {std::string(80, 'A'), 75, 5},
      {std::string(74, 'A') + "/" + "BCDE", 74, 6},  // the 75th escaped character opens a pair
      {std::string(73, 'A') + "/" + "BCDE", 75, 4},  // the pair ends at the 75th
      {std::string(73, 'A') + "\xE6\x9D\xB1" "BC", 73, 5},  // "東" would not fit whole in the first part
      {std::string(71, 'A') + "\xE6\x9D\xB1" "/" "BC", 74, 4},  // the pair after it stays whole too
  };
  for (const auto& c : cases) {
    Macro m;
    m.dogs.dsymbl(0, 0, 2.5f, c.text, 0, static_cast<int>(c.text.size()));
    const auto lines = m.lines();
    std::vector<std::string> parts;
    // Only the text lines are kept, with their leading "T=/" and closing slash removed.
    for (const auto& l : lines)
      if (l.starts_with("T=/")) parts.push_back(l.substr(3, l.size() - 4));
    ASSERT_EQ(parts.size(), 2u) << c.text;
    EXPECT_EQ(parts[0].size(), c.first) << c.text;
    EXPECT_EQ(parts[1].size(), c.second) << c.text;
    std::string doubled;
    // Joining the two parts must give back the text with its slashes doubled, so the split loses
    // and repeats nothing.
    for (const char ch : c.text) doubled += ch == '/' ? "//" : std::string(1, ch);
    EXPECT_EQ(parts[0] + parts[1], doubled);
  }
}

// The size 3.0 is written as 0.0030000; 0.01 would give 0.00001, which is raised to 0.0001. TE21
// and the angle appear only when the angle changes.
TEST(DogsText, SizeAngleAndSlantWords) {
  Macro m;
  m.dogs.dsymbl(1, 2, 3.0f, "A/B", 90.0f, -3);
  EXPECT_EQ(m.lines(), (Lines{"TE21", "N=     90.0000", "TE8", "N=6", "N=   0.0030000", "TE6", "TE10", "TE17",
                              "X=      1.0000 ,Y=      2.0000", "T=/A//B/"}));
  m.dogs.dsymbl(1, 2, 0.01f, "A", 90.0f, 1);  // same angle: no TE21; the size at least 0.0001
  EXPECT_EQ(m.lines(), (Lines{"TE8", "N=6", "N=   0.0001000", "TE6", "TE9 ", "TE17", "X=      1.0000 ,Y=      2.0000",
                              "T=/A/"}));
}

// Each scale ends the output with VS28 and then its scale text, whose slash is doubled.
TEST(DogsAreas, SetScaleLines) {
  const struct { float scale; const char* line; } cases[] = {
      {500, "T=/100//   50000/"},
      {2500, "T=/1//  2500/"},
  };
  for (const auto& c : cases) {
    Macro m;
    m.dogs.dplots("3.2   ");
    m.dogs.dscale(0, c.scale, 0, 1, true, true);
    const auto lines = m.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "VS28");
    EXPECT_EQ(lines.back(), c.line);
  }
}

// A style found in the table writes its name; one not found, such as (3, 35, 2), writes the title
// with its blanks trimmed.
TEST(DogsStyles, StyleNamesComeFromTheTableWithSlashesDoubled) {
  Macro m;
  DogsStyleTable table;
  table.title = " DEFAULT ";
  table.entries = {{1, 35, 2, "KERB/EDGE"}, {2, 35, 2, "DASHED"}};
  m.dogs.set_styles(table);
  m.dogs.dstyle(1, 35, 2);
  m.dogs.dstyle(3, 35, 2);
  EXPECT_EQ(m.lines(), (Lines{"LST1", "T=/KERB//EDGE/", "LST1", "T=/DEFAULT/"}));
}

// The 270 degree arc writes LN5 with its points and the angle, and the three-point arc writes LN6
// with the first point absolute and the others as increments.
TEST(DogsArcs, ArcsAndBestFitCurves) {
  Macro m;
  m.dogs.dogarc(2, 1, 1, 1, 270.0f, 1, 0);
  m.dogs.darc3p(0, 0, 1, 1, 2, 0);
  EXPECT_EQ(m.lines(), (Lines{"LN5", "X=      1.0000 ,Y=      1.0000", "X=      1.0000 ,Y=      0.0000",
                              "A= 270.0000000", "LN6", "X=      0.0000 ,Y=      0.0000",
                              "X=      1.0000 ,Y=      1.0000", "X=      1.0000 ,Y=     -1.0000"}));
  std::vector<std::array<double, 2>> points;
  for (int i = 0; i <= 101; ++i) points.push_back({i * 0.01, 0.0});
  // The inserted point lies 0.002 past the one before it and writes no increment; the next
  // increment, 0.008, is measured from it.
  points.insert(points.begin() + 2, {0.012, 0.0});  // 0.002 on: no increment
  m.dogs.dogfit(1, points);
  m.dogs.dogfit_end();
  const auto lines = m.lines();
  EXPECT_EQ(lines[0], "LN34");
  EXPECT_EQ(lines[1], "X=      0.00000 ,Y=      0.00000");
  EXPECT_EQ(lines[2], "X=      0.01000 ,Y=      0.00000");
  EXPECT_EQ(lines[3], "X=      0.00800 ,Y=      0.00000");
  // After 99 increments the curve starts again from its last point.
  ASSERT_GE(lines.size(), 106u);
  EXPECT_EQ(lines[101], "AC");
  EXPECT_EQ(lines[102], "LN34");
  EXPECT_EQ(lines.back(), "AC");
}

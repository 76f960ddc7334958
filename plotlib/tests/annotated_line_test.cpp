#include "plotlib/text/annotated_line.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "plotlib/core/device_switch.hpp"
#include "plotlib/tests/plot_fixture.hpp"
#include "plotlib/text/text_state.hpp"

using plotlib::hpdlin;
using plotlib_testing::Plot;

namespace {

const double kPitch = 2.5 * static_cast<double>(1.414f);     // c for 2.5 mm characters
const double kHalfDiagonal = kPitch / 2 * std::cos(static_cast<double>(0.785398f));

struct Call {
  std::string name;
  std::vector<double> values;
  std::string text;
};

// The screen calls after the area start: plain lines and the characters.
std::vector<Call> screen_calls(const Plot& p) {
  std::vector<Call> out;
  for (const std::string& line : p.log.lines) {
    std::istringstream in(line);
    Call c;
    in >> c.name;
    if (c.name != "prline" && c.name != "prtext") continue;
    for (int i = 0; i < 4; ++i) {
      double v = 0;
      in >> v;
      c.values.push_back(v);
    }
    if (c.name == "prtext") {
      in >> c.text;
      c.text = c.text.substr(1, c.text.size() - 2);
    }
    out.push_back(c);
  }
  return out;
}

// Hardware text on the screen at 1:1000, so that plain runs show as lines
// and characters as texts; text along lines of 2.5 mm characters every 20 mm.
void annotated(Plot& p, double height = 2.5, double spacing = 20, const char* text = "ABC") {
  p.area(1000, -1000, 1000, -1000, 1000);
  p.ctx.softch = 0;
  plotlib::hptxln(p.ctx, height, spacing, static_cast<int>(std::strlen(text)), text);
}

void expect_line(const Call& c, double x1, double x2) {
  ASSERT_EQ(c.name, "prline");
  EXPECT_NEAR(c.values[0], x1, 1e-5);
  EXPECT_NEAR(c.values[2], x2, 1e-5);
}

}  // namespace

// 20 mm of plain line, the three characters on chords of 1.414 heights,
// 20 mm plain, the text again, ...; the plain end counts towards the next.
TEST(AnnotatedLine, PlainRunsAlternateWithTheTextAlongAStraightLine) {
  Plot p("GKS");
  annotated(p);
  hpdlin(p.ctx, 0, 0, 100, 0);
  const std::vector<Call> calls = screen_calls(p);
  ASSERT_EQ(calls.size(), 13u);
  const double text_length = 3 * kPitch;
  double x = 0;
  for (std::size_t run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    expect_line(calls[4 * run], x, x + 20);
    x += 20;
    for (std::size_t k = 0; k < 3; ++k) {
      const Call& c = calls[4 * run + 1 + k];
      ASSERT_EQ(c.name, "prtext");
      EXPECT_EQ(c.text, std::string(1, "ABC"[k]));
      EXPECT_NEAR(c.values[0], x + (static_cast<double>(k) + 0.5) * kPitch - kHalfDiagonal, 1e-5);
      EXPECT_NEAR(c.values[1], -kHalfDiagonal, 1e-5);
      EXPECT_NEAR(c.values[3], 0, 1e-6);
    }
    x += text_length;
  }
  expect_line(calls[12], x, 100);
  EXPECT_NEAR(p.ctx.store.text_line.distance, 20 - (100 - x), 1e-9);
}

// A character of several bytes is laid as one, in the place of one.
TEST(AnnotatedLine, ACharacterBeyondAsciiTakesOneCell) {
  Plot ascii("GKS"), typed("GKS");
  annotated(ascii, 2.5, 20, "ABC");
  annotated(typed, 2.5, 20, "A\xC3\x9C" "B");
  hpdlin(ascii.ctx, 0, 0, 100, 0);
  hpdlin(typed.ctx, 0, 0, 100, 0);
  const std::vector<Call> expected = screen_calls(ascii);
  const std::vector<Call> calls = screen_calls(typed);
  ASSERT_EQ(calls.size(), expected.size());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].name, expected[i].name) << i;
    for (std::size_t v = 0; v < 4; ++v) EXPECT_NEAR(calls[i].values[v], expected[i].values[v], 1e-9) << i;
  }
  EXPECT_EQ(calls[2].text, "\xC3\x9C");
}

TEST(AnnotatedLine, RightToLeftTheCharactersComeInReverseAndTurnedAHalfTurn) {
  Plot p("GKS");
  annotated(p);
  hpdlin(p.ctx, 100, 0, 60, 0);
  const std::vector<Call> calls = screen_calls(p);
  ASSERT_EQ(calls.size(), 5u);
  expect_line(calls[0], 100, 80);
  for (std::size_t k = 0; k < 3; ++k) {
    const Call& c = calls[1 + k];
    EXPECT_EQ(c.text, std::string(1, "CBA"[k]));
    // The cell's lower left corner, turned a half turn, is ahead along the line.
    EXPECT_NEAR(c.values[0], 80 - (static_cast<double>(k) + 0.5) * kPitch - kHalfDiagonal, 1e-5);
    EXPECT_NEAR(c.values[3], 6.283185, 1e-6);
  }
  expect_line(calls[4], 80 - 3 * kPitch, 60);
}

TEST(AnnotatedLine, ALineThatDoesNotContinueTheHeldOneFlushesItPlain) {
  Plot p("GKS");
  annotated(p);
  hpdlin(p.ctx, 0, 0, 25, 0);   // long enough to start holding, too short for a text
  EXPECT_TRUE(screen_calls(p).empty());
  hpdlin(p.ctx, 0, 50, 10, 50);  // elsewhere: the held line is drawn plain
  const std::vector<Call> calls = screen_calls(p);
  ASSERT_EQ(calls.size(), 2u);
  expect_line(calls[0], 0, 25);
  expect_line(calls[1], 0, 10);
  EXPECT_NEAR(p.ctx.store.text_line.distance, 10, 1e-9);
}

TEST(AnnotatedLine, ASmallCircleGetsNoTextAndIsDrawnPlainAtTheEnd) {
  Plot p("GKS");
  annotated(p);
  hpdlin(p.ctx, -50, 0, -35, 0);  // plain: 5 mm left before the next text
  const int chords = 16;
  for (int i = 0; i < chords; ++i) {
    const double a1 = 2 * M_PI * i / chords;
    const double a2 = 2 * M_PI * (i + 1) / chords;
    hpdlin(p.ctx, 2 * std::cos(a1), 2 * std::sin(a1), 2 * std::cos(a2), 2 * std::sin(a2));
  }
  const std::size_t before_end = screen_calls(p).size();
  EXPECT_LT(before_end, static_cast<std::size_t>(1 + chords));  // the chords after the first 5 mm are held
  plotlib::hptxln(p.ctx, 0, 0, 0, "");  // switching off ends the line
  const std::vector<Call> calls = screen_calls(p);
  EXPECT_EQ(calls.size(), static_cast<std::size_t>(1 + chords));
  for (const Call& c : calls) EXPECT_EQ(c.name, "prline");
  EXPECT_EQ(p.ctx.store.annotated_line, 0);
}

TEST(AnnotatedLine, TheEndSignalWithNothingHeldChangesNothing) {
  Plot p("GKS");
  annotated(p);
  hpdlin(p.ctx, 0, 0, 5, 0);
  p.log.lines.clear();
  plotlib::hpanlt(p.ctx, -999.0, 0, 0, 0, 0);
  EXPECT_TRUE(screen_calls(p).empty());
  EXPECT_NEAR(p.ctx.store.text_line.distance, 15, 1e-9);
}

// No height: the line is plain; no spacing: the texts follow one another.
// Neither lays texts without end.
TEST(AnnotatedLine, HeightOrSpacingZeroEnds) {
  Plot p("GKS");
  annotated(p, 0, 0);
  hpdlin(p.ctx, 0, 0, 100, 0);
  const std::vector<Call> plain = screen_calls(p);
  ASSERT_EQ(plain.size(), 1u);
  expect_line(plain[0], 0, 100);

  Plot q("GKS");
  annotated(q, 2.5, 0);
  hpdlin(q.ctx, 0, 0, 100, 0);
  int texts = 0;
  for (const Call& c : screen_calls(q)) texts += c.name == "prtext" ? 1 : 0;
  EXPECT_EQ(texts, 3 * static_cast<int>(100 / (3 * kPitch)));
}

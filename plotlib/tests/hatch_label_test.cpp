#include "plotlib/text/hatch_label.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "plotlib/drawing/hatching.hpp"
#include "plotlib/tests/plot_fixture.hpp"
#include "plotlib/text/text_state.hpp"

using plotlib_testing::Plot;

TEST(HatchLabel, ValueCutToItsDecimalsThenTheAxisLetter) {
  const struct {
    double value;
    int decimals, axis;
    const char* label;
  } cases[] = {
      {1200, 0, 0, "1200N"}, {1200, 0, 1, "1200E"},  {-0.5, 1, 1, "-0.5E"},   {2.25, 1, 0, "2.2N"},
      {100.1, 1, 0, "100.1N"}, {0.05, 2, 0, "0.05N"}, {-1234.567, 0, 2, "-1234E"}, {0.333, 3, 0, "0.333N"},
  };
  for (const auto& c : cases) EXPECT_EQ(plotlib::hatch_label(c.value, c.decimals, c.axis), c.label) << c.value;
}

namespace {

// A labelled hatch line from (x1, y1) to (x2, y2) at 1:1000 on the screen
// with hardware text, label characters 2 world units apart.
std::vector<std::string> labelled_line(double x1, double y1, double x2, double y2, double spacing = 10) {
  Plot p("GKS");
  p.area(1000, -1000, 1000, -1000, 1000);
  p.ctx.softch = 0;
  p.ctx.worka1.x1 = x1;
  p.ctx.worka1.y1 = y1;
  p.ctx.worka1.x2 = x2;
  p.ctx.worka1.y2 = y2;
  p.ctx.worka2.decimals = 0;
  p.ctx.worka2.char_step_x = 2;
  p.ctx.worka2.char_step_y = 2;
  plotlib::hpangr(p.ctx, 1, 0, 500, spacing, 0, 0);
  std::vector<std::string> out;
  for (const std::string& l : p.log.lines)
    if (l.starts_with("prline") || l.starts_with("prtext")) out.push_back(l);
  return out;
}

}  // namespace

// "500N" is 4 characters: the label room is 2 * (4 + 3) = 14.
TEST(HatchLabel, LabelNearTheStartAndASecondOneOnlyOnALongEnoughLine) {
  const struct {
    double length;
    std::vector<std::string> calls;
  } cases[] = {
      {13, {"prline 0 0 13 0"}},                                                              // too short
      {37.9, {"prtext 8 2 3 0 \"500N\"", "prline 0 0 37.9 0"}},                               // below 2 * 14 + 10
      {38, {"prtext 8 2 3 0 \"500N\"", "prline 0 0 38 0", "prtext 24 2 3 0 \"500N\""}},        // at it
  };
  for (const auto& c : cases) EXPECT_EQ(labelled_line(0, 0, c.length, 0), c.calls) << c.length;
}

TEST(HatchLabel, ALineDrawnLeftwardsIsLabelledToReadFromLeftToRight) {
  EXPECT_EQ(labelled_line(38, 0, 0, 0),
            (std::vector<std::string>{"prtext 24 2 3 6.283185 \"500N\"", "prline 38 0 0 0", "prtext 8 2 3 6.283185 \"500N\""}));
}

// Kind 4 labels its lines in 3 mm characters, "N" along the lines of equal
// Y and "E" along those of equal X, and puts the text state back afterwards.
TEST(GridLabels, LabelledGridLabelsEachFamilyAndRestoresTheTextState) {
  Plot p("GKS");
  p.area(1000, 0, 1000, 0, 700);
  p.ctx.softch = 0;
  plotlib::hptxen(p.ctx, 5, 3, 2, 1, 10, 4);
  plotlib::hpgrid(p.ctx, {100, 100, 4, 1});
  int north = 0, east = 0;
  for (const std::string& l : p.calls("prtext")) {
    north += l.ends_with("N\"") ? 1 : 0;
    east += l.ends_with("E\"") ? 1 : 0;
  }
  EXPECT_GT(north, 0);
  EXPECT_GT(east, 0);
  EXPECT_EQ(p.calls("prtext").size(), static_cast<std::size_t>(north + east));
  EXPECT_EQ(p.ctx.store.char_height, 5.0F);
  EXPECT_EQ(p.ctx.store.char_width, 2.5F);
  EXPECT_EQ(p.ctx.txtinf.font, 3);
}

TEST(GridLabels, TheSheetLabelGoesUpTheLeftEdge) {
  Plot p("GKS");
  p.area(1000);
  p.ctx.softch = 0;
  plotlib::hpbord(p.ctx, "KPDEMO", 420, 297, 1);
  ASSERT_EQ(p.calls("prtext").size(), 1u);
  EXPECT_EQ(p.calls("prtext")[0], "prtext -1 10 3 1.570796 \"KPDEMO" + std::string(74, ' ') + "\"");
  EXPECT_EQ(p.ctx.store.char_height, 3.0F);
}

/*
 * Checks read_settings on value lines, read_settings on an empty list for the defaults,
 * oz_configure on the installed settings file copied by DriverFolder, and read_command_line
 * filling a Selection.
 */
#include "plotdriver/core/app/settings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plotdriver/tests/app_fixture.hpp"

namespace {

using plotdriver::app::read_settings;
using plotdriver::app::Settings;

// The value lines up to the description count.
std::vector<std::string> head() {
  // Comment lines and blank lines are skipped, and text after a value is ignored. So "3   *
  // palette" gives palette 3, and "N" and "M" become hardware_characters and mode_letter.
  return {"* settings", "", "plpthnam.ini", "3   * palette", "15", "tz.hp", "WHITE", "GREEN", "RED",
          "N", "M", "640", "480"};
}

std::vector<std::string> with(std::vector<std::string> lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

TEST(PlotDriverSettings, ValuesAreReadInTheirOrderPastCommentsAndBlankLines) {
  // One description follows, then the zoom step "  4*zoom" read as 4, the pen count 2, and two
  // pens with a comment line between them.
  const Settings s = read_settings(with(head(), {"1", "PREV  (a device)", "  4*zoom", "2", "7 0.5", "* a pen",
                                                 "25 -1"}));
  EXPECT_EQ(s.palette, 3);
  EXPECT_EQ(s.hardware_characters, 'N');
  EXPECT_EQ(s.mode_letter, 'M');
  EXPECT_EQ(s.zoom_step, 4);
  ASSERT_EQ(s.pens.size(), 2U);
  EXPECT_EQ(s.pens[0].pen, 7);
  // The width is scaled by 28.346458, so 0.5 gives about 14.17.
  EXPECT_DOUBLE_EQ(s.pens[0].width, 0.5 * 28.346458);
  EXPECT_EQ(s.pens[1].pen, 25);
  EXPECT_DOUBLE_EQ(s.pens[1].width, 5.0);  // a negative width
}

TEST(PlotDriverSettings, EdgeCases) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int zoom_step;
    std::size_t pens;
  };
  // 25 pens are listed but only 20 are kept, the first 20 in order: pens[19].pen is 19.
  std::vector<std::string> pens25 = with(head(), {"1", "PREV", "2", "25"});
  for (int k = 0; k < 25; ++k) pens25.push_back(std::to_string(k) + " 1");
  // The "3" after 22 descriptions is read as the zoom step, so every description is consumed
  // first.
  std::vector<std::string> descriptions22 = with(head(), {"22"});
  for (int k = 0; k < 22; ++k) descriptions22.push_back(std::string(1, 'D').append(std::to_string(k)));
  descriptions22.push_back("3");
  // A missing file, a list ending early or a zoom step of 0 all keep zoom 2 and 20 pens; a
  // negative pen count gives no pens.
  const std::vector<Case> cases{
      {"no file", {}, 2, 20},
      {"ends after the descriptions", with(head(), {"1", "PREV"}), 2, 20},
      {"zoom step 0", with(head(), {"1", "PREV", "0"}), 2, 20},
      {"25 pens read as 20", pens25, 2, 20},
      {"22 descriptions keep the zoom step in place", descriptions22, 3, 20},
      {"negative pen count", with(head(), {"1", "PREV", "2", "-4"}), 2, 0},
  };
  for (const Case& c : cases) {
    const Settings s = read_settings(c.lines);
    EXPECT_EQ(s.zoom_step, c.zoom_step) << c.name;
    EXPECT_EQ(s.pens.size(), c.pens) << c.name;
  }
  const Settings defaults = read_settings({});
  EXPECT_EQ(defaults.hardware_characters, 'Y');
  EXPECT_EQ(defaults.pens[2].pen, 25);
  EXPECT_DOUBLE_EQ(defaults.pens[3].width, 9.921260);
  EXPECT_EQ(read_settings(pens25).pens[19].pen, 19);
}

TEST(PlotDriverSettings, TheInstalledSettingsFileGivesTheDefaults) {
  const plotdriver_testing::DriverFolder folder;
  const Settings s = plotdriver::app::oz_configure(folder.dir.path());
  EXPECT_EQ(s.palette, 0);
  EXPECT_EQ(s.zoom_step, 2);
  EXPECT_EQ(s.descriptions[0].substr(0, 34), "PREV  (Preview Graphics on screen)");
  EXPECT_EQ(s.pens.size(), 20U);
}

TEST(PlotDriverCommandLine, WordsFillTheSelectionTable) {
  struct Case {
    std::vector<std::string> args;
    bool named, drawing, areas;
    std::string identifier, drawing_text, area_list;
  };
  // The identifier is "PLOT" plus the upper-cased first word, cut or padded to 12 ("kpLONGNAME9"
  // gives "PLOTKPLONGNA"). The drawing is padded to 3, and later words are joined into a 33-wide
  // area list.
  const std::vector<Case> cases{
      {{}, false, false, false, std::string(12, ' '), "   ", std::string(33, ' ')},
      {{"kpTEST", "1"}, true, true, false, "PLOTKPTEST  ", "1  ", std::string(33, ' ')},
      {{"kpLONGNAME9", "100"}, true, true, false, "PLOTKPLONGNA", "100", std::string(33, ' ')},
      {{"kpTEST", "1", "2", "7"}, true, true, true, "PLOTKPTEST  ", "1  ", "2 7" + std::string(30, ' ')},
  };
  for (const Case& c : cases) {
    plotdriver::app::Selection sel;
    plotdriver::app::read_command_line(c.args, sel);
    EXPECT_EQ(sel.named, c.named);
    EXPECT_EQ(sel.drawing_given, c.drawing);
    EXPECT_EQ(sel.area_list_given, c.areas);
    EXPECT_EQ(sel.overlays[0].identifier, c.identifier);
    // The drawing text is checked on overlay 9, so it reaches beyond the first overlay.
    EXPECT_EQ(sel.overlays[9].drawing, c.drawing_text);
    EXPECT_EQ(sel.overlays[0].areas, c.area_list);
  }
}

}  // namespace

#include "tools/plotscript/plot_script.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "plotfiles/tests/test_program.hpp"

using plotfiles_testing::Program;

namespace {

const char* const kOneLine = R"(# drawing 1 with one area holding one line
open PLOTPSJOB1
header 123 "SITE PLAN"
drawing 1 0 840 594
area 1 0 1 1 0 0 0 840 0 594
line 0 0 840 594
endarea 1
close
)";

}  // namespace

TEST(PlotScript, ScriptWritesTheSetByteForByte) {
  Program p;
  ASSERT_EQ(plotscript::run_plot_script(kOneLine, p.io), "");
  EXPECT_EQ(p.dir.read("plots/PSJOB1.HDR"),
            "  31   1000123      SITE PLAN" + std::string(71, ' ') + "04/ 12/26   08: 05: 09  \n");
  const std::string index = p.dir.read("plots/PSJOB1.IDX");
  EXPECT_EQ(index.substr(0, 101), "1" + std::string(99, '0') + "\n");
  EXPECT_TRUE(index.ends_with("\n   1   6  11   1   0 840 594\n"));
  EXPECT_EQ(p.dir.read("plots/PSJOB1.011"),
            "  23  21   1       0     100     100   0   0       00000     8400000       00000     5940000\n"
            "  15 101   2       00000       00000     8400000     5940000\n"
            "   3  22   1\n");

  ASSERT_EQ(plotscript::run_plot_script("open PLOTPSJOB1\ndrawing 2 0 420 297\narea 1 0 1 1 0 0 0 1 0 1\n"
                                        "endarea 1\nclose\n",
                                        p.io),
            "");
  EXPECT_FALSE(std::filesystem::exists(p.dir.file("plots/PSJOB1.011")));
  EXPECT_TRUE(std::filesystem::exists(p.dir.file("plots/PSJOB1.021")));
}

TEST(PlotScript, EveryRecordCommandWritesItsRecord) {
  Program p;
  const std::string script = R"(open PLOTPSJOB2
drawing 3 1 420 297
area 2 0.5 500 500 10 10 0 400 0 100
note "NOTE"
window 2 0.5 500 500 10 10 0 400 0 100
refpoint 1 2 0.25
pen 1 2 3 1 1
line 0 0 1 1 2 2
symbolline 0 0 5 1 1 6
arc 1 0 0 1 0 0 1 1
curve 0 0 2 0 1 1 0.5
bestfit 0 90 1 0 0 1 1
parabola 0 0 2 0 1 1
spiral 0 90 0 0 1 1 2 2 1 -1
textstyle 2.5 1 1 1 0 2 1 1 0 1
text 0 0 1 0 1 2.5 0 "ROAD 1"
linetext 1.5 2 "CH 100"
symbol 1 1 17 45
grid 10 10 1 0.5
arrow 0.5 2.5 1 1 0 0 2 2
hatchcircle 0.1 1.5 1 2 3 4 5 6 7 8 9 1 2
linevalues 7 8 9 0 0 1 1
tenvalues 1 2 3 4 5 6 7 8 9 10 12
record "   3  22   2"
close
)";
  ASSERT_EQ(plotscript::run_plot_script(script, p.io), "");
  const std::string area = p.dir.read("plots/PSJOB2.032");
  std::vector<std::string> codes;
  for (size_t at = 0; at < area.size(); at = area.find('\n', at) + 1) codes.push_back(area.substr(at + 4, 4));
  EXPECT_EQ(codes, (std::vector<std::string>{"  21", "   5", "  32", "  25", "  31", " 101", " 111", " 201", " 211",
                                             " 221", " 231", " 241", " 301", " 311", " 321", " 401", " 501", " 511",
                                             " 521", "1101", "1201", "  22"}));
}

TEST(PlotScript, ALineThatFailsStopsTheScriptWithItsNumber) {
  const struct { const char* script; const char* error; } cases[] = {
      {"open PLOTPSJOB1\nfrobnicate 1\n", "line 2: unknown command frobnicate"},
      {"open PLOTPSJOB1\ndrawing 1 0 840\n", "line 2: missing an integer"},
      {"open PLOTPSJOB1\ndrawing 1 0 840 x\n", "line 2: expected an integer, not x"},
      {"open PLOTPSJOB1\ndrawing 1 0 840 594 7\n", "line 2: too many items"},
      {"open PLOTPSJOB1\nheader 1 \"TITLE\n", "line 2: text without its closing quote"},
      {"open PLOTPSJOB1\nline 0 0 1\n", "line 2: the points are not complete"},
      {"open\n", "line 1: expected one plot identifier"},
      {"open PLOTPSJOB1\nendarea 1\n", "line 2: PLOTWR status 5"},
      {"open PLOTPSJOB1\n\n# comment\ndrawing 101 0 840 594\n", "line 4: PLOTWR status 5"},
      {"open PLOTPSJOB1\ndrawing 1 0 840 594\ndrawing 1 0 840 594\n", "line 3: PLOTWR status 6"},
      {"open PLOTPSJOB1\nlinetext 1 1 \"THIRTEEN CHAR\"\n", "line 2: more points or characters than the record holds"},
  };
  for (const auto& c : cases) {
    Program p;
    EXPECT_EQ(plotscript::run_plot_script(c.script, p.io), c.error) << c.script;
  }
}

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <cstdlib>
#include <filesystem>

#include "platform/tests/run_program.hpp"
#include "platform/tests/temp_dir.hpp"
#include "plotfiles/message_sink.hpp"
#include "plotlib/core/recording_screen.hpp"
#include "tools/pltscript/plt_script.hpp"

namespace {

struct ScriptResult {
  std::string error;
  std::string device_file;
  plotfiles::CapturingSink log;
};

void run(ScriptResult& r, std::string_view script) {
  plotlib::RecordingScreen screen(r.log);
  plotlib::PlotContext ctx(r.log, &screen);
  ctx.trace = &r.log;
  std::ostringstream out;
  ctx.set_device_output(&out);
  r.error = pltscript::run_plt_script(script, ctx);
  r.device_file = out.str();
}

int count(const plotfiles::CapturingSink& log, std::string_view start) {
  int n = 0;
  for (const std::string& l : log.lines) n += l.starts_with(start);
  return n;
}

TEST(FigureCalls, EveryFigureCallDraws) {
  const struct {
    const char* call;
  } cases[] = {
      {"arc 60 50 50 50 50 60 1"},
      {"circle 50 50 10"},
      {"chatch 0 2 0 0 60 50 40 50 50 50 10 1 1"},
      {"symbol 5 50 50 90"},
      {"symline 10 10 0 50 10 5 90 10 0"},
      {"grid 10 10 2 1"},
      {"border 420 297 0 \"\""},
      {"arrow 0 0.5 10 10 10 10 20 15 10 20"},
      {"curve 60 50 50 60 50 50 5"},
      {"bestfit 90 90 10 10 30 12 60 10"},
      {"parabola 40 50 60 50 50 40"},
      {"spiral 0 0 50 20 0 0 100 50 1 1"},
  };
  for (const auto& c : cases) {
    ScriptResult r;
    run(r, std::string("family GKS\narea 1 0 1000 1000 0 0 0 100 0 100\n") + c.call + "\n");
    EXPECT_EQ(r.error, "") << c.call;
    EXPECT_GT(count(r.log, "prline "), 0) << c.call;
  }
}

TEST(FigureCalls, HpglCircleIsOneArcCommand) {
  ScriptResult r;
  run(r, "family HP\narea 1 0 1000 1000 0 0 0 100 0 100\ncircle 50 50 10\narc 60 50 50 50 50 40 -1\n");
  ASSERT_EQ(r.error, "");
  EXPECT_NE(r.device_file.find(" AA        2000,        2000, 360.000,1;\n"), std::string::npos);
  EXPECT_NE(r.device_file.find(" AA        2000,        2000, -90.000,1;\n"), std::string::npos);
}

TEST(FigureCalls, Hp2xxReadsTheArcs) {
  if (!std::filesystem::exists("/usr/bin/hp2xx")) {
    if (std::getenv("CI") != nullptr) FAIL() << "hp2xx is needed";
    GTEST_SKIP() << "hp2xx is not installed";
  }
  testing_support::TempDir dir;
  dir.write("arcs.pls",
            "family HP\narea 1 0 1000 1000 0 0 0 100 0 100\n"
            "circle 50 50 10\narc 60 50 50 50 50 40 -1\narc 50 40 50 50 40 50 1\n");
  const std::string hp = dir.file("arcs.hp");
  ASSERT_EQ(testing_support::run_program({PLTSCRIPT_PROGRAM, "-o", hp, dir.file("arcs.pls")}, dir.file("out")), 0);
  ASSERT_EQ(testing_support::run_program({"/usr/bin/hp2xx", "-q", "-m", "hpgl", "-f", dir.file("arcs.n"), hp},
                                         dir.file("hp2xx.out")),
            0);
  // hp2xx turns each arc into its own chords.
  const std::string chords = testing_support::TempDir::read_file(dir.file("arcs.n"));
  std::size_t count = 0;
  for (std::size_t at = chords.find("PD"); at != std::string::npos; at = chords.find("PD", at + 2)) ++count;
  EXPECT_GT(count, 300u);
}

TEST(FigureCalls, MissingItemsStopTheScript) {
  ScriptResult r;
  run(r, "family GKS\narc 1 2 3\n");
  EXPECT_NE(r.error.find("line 2"), std::string::npos);
}

}  // namespace

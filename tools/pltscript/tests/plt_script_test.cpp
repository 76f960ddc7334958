#include "tools/pltscript/plt_script.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tests/run_program.hpp"
#include "platform/tests/temp_dir.hpp"
#include "plotfiles/message_sink.hpp"
#include "plotlib/recording_screen.hpp"

namespace {

struct ScriptRun {
  std::string error;
  std::string device_file;
  std::vector<std::string> lines;  // messages, trace and screen calls
};

ScriptRun run(std::string_view script) {
  plotfiles::CapturingSink log;
  plotlib::RecordingScreen screen(log);
  plotlib::PlotContext ctx(log, &screen);
  ctx.trace = &log;
  std::ostringstream out;
  ctx.hplcom.output = &out;
  ScriptRun r;
  r.error = pltscript::run_plt_script(script, ctx);
  r.device_file = out.str();
  r.lines = log.lines;
  return r;
}

// The real program with an argument list, its standard output in a file.
int run_program(std::vector<std::string> args, const std::string& stdout_file) {
  args.insert(args.begin(), PLTSCRIPT_PROGRAM);
  return testing_support::run_program(args, stdout_file);
}

}  // namespace

TEST(PltScript, HpScriptWritesOneMoveAndTwoDraws) {
  const ScriptRun r = run(
      "family HP\n"
      "area 1 0 1000 1000 0 0 0 100 0 100\n"
      "move 1 1\nmove 1 1\ndraw 2 1\ndraw 2 1\n");
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.device_file, " PU      40,      40;\n PD      80,      40;\n PD      80,      40;\n");
}

TEST(PltScript, CallsReachTheScreenThroughTheDrawingSteps) {
  const ScriptRun r = run(
      "family GKS   # the screen\n"
      "drawing 1 0 420 297\n"
      "area 1 0 1000 1000 5 6 0 100 0 50\n"
      "pen 35 2 1 1 1\n"
      "line 0 0 10 0 10 10\n"
      "enddrawing\n"
      "error 30\n");
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.lines, (std::vector<std::string>{
                         "prcors 5 6 1000 1000 0 100 0 50 420 297 1",
                         "prenvr 35 2",
                         "hpgplt 0 0 3",
                         "hpgplt 10 0 2",
                         "prline 0 0 10 0",
                         "hpgplt 10 10 2",
                         "prline 10 0 10 10",
                         "predra",
                         " NO LINES C-HATCHED",
                     }));
}

TEST(PltScript, AFaultyLineStopsTheScriptWithItsNumber) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"family GKS\nfly 1 2\ndraw 1 1\n", "line 2: unknown call fly"},
      {"family GKS\n\n# note\ndraw 1\n", "line 4: missing a number"},
      {"draw 1 x\n", "line 1: expected a number, not x"},
      {"move 1 2 3\n", "line 1: too many items"},
      {"line 0 0 1\n", "line 1: the points are not complete"},
      {"family \"HP\n", "line 1: text without its closing quote"},
  };
  for (const auto& c : cases) {
    const ScriptRun r = run(c.script);
    EXPECT_EQ(r.error, c.error) << c.script;
    for (const auto& l : r.lines) EXPECT_FALSE(l.starts_with("hpgplt")) << c.script;
  }
}

TEST(PltScriptProgram, TracesTheScreenFamilyAndWritesTheDeviceFile) {
  testing_support::TempDir dir;
  dir.write("screen.pls",
            "family GKS\n"
            "area 1 0 1000 1000 0 0 0 100 0 100\n"
            "move 1 1\nmove 1 1\ndraw 2 1\ndraw 2 1\n");
  ASSERT_EQ(run_program({"--trace", dir.file("screen.pls")}, dir.file("trace.txt")), 0);
  EXPECT_EQ(dir.read("trace.txt"),
            "prcors 0 0 1000 1000 0 100 0 100 0 0 1\n"
            "hpgplt 1 1 3\n"
            "hpgplt 1 1 3\n"
            "hpgplt 2 1 2\n"
            "prline 1 1 2 1\n"
            "hpgplt 2 1 2\n");

  dir.write("hp.pls", "family HP\narea 1 0 1000 1000 0 0 0 100 0 100\nmove 1 1\ndraw 2 1\n");
  ASSERT_EQ(run_program({dir.file("hp.pls"), "-o", dir.file("out.hp")}, dir.file("stdout.txt")), 0);
  EXPECT_EQ(dir.read("out.hp"), " PU      40,      40;\n PD      80,      40;\n");
  EXPECT_EQ(dir.read("stdout.txt"), "");

  dir.write("bad.pls", "family HP\nfly\n");
  EXPECT_EQ(run_program({dir.file("bad.pls")}, dir.file("stdout.txt")), 1);
  EXPECT_EQ(run_program({"--nonsense"}, dir.file("stdout.txt")), 1);
}

// Each fixture script's trace equals its .trace file beside it; the plot
// driver's tests may run the same scripts.
TEST(PltScriptProgram, FixtureScriptsGiveTheirTraces) {
  testing_support::TempDir dir;
  const std::filesystem::path fixtures = std::filesystem::path(KURVO_SOURCE_DIR) / "tools/pltscript/tests/fixtures";
  int scripts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
    if (entry.path().extension() != ".pls") continue;
    ++scripts;
    std::filesystem::path expected = entry.path();
    expected.replace_extension(".trace");
    ASSERT_EQ(run_program({"--trace", entry.path().string()}, dir.file("trace.txt")), 0) << entry.path();
    EXPECT_EQ(dir.read("trace.txt"), testing_support::TempDir::read_file(expected.string())) << entry.path();
  }
  EXPECT_GT(scripts, 0);
}

#include "tools/pltscript/plt_script.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tests/run_program.hpp"
#include "platform/tests/temp_dir.hpp"
#include "plotfiles/message_sink.hpp"
#include "plotlib/core/recording_screen.hpp"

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
  ctx.set_device_output(&out);
  ScriptRun r;
  r.error = pltscript::run_plt_script(script, ctx);
  r.device_file = out.str();
  r.lines = log.lines;
  return r;
}

// The real program with an argument list, its standard output in a file.
int run_pltscript(std::vector<std::string> args, const std::string& stdout_file) {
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
  ASSERT_EQ(run_pltscript({"--trace", dir.file("screen.pls")}, dir.file("trace.txt")), 0);
  EXPECT_EQ(dir.read("trace.txt"),
            "prcors 0 0 1000 1000 0 100 0 100 0 0 1\n"
            "hpgplt 1 1 3\n"
            "hpgplt 1 1 3\n"
            "hpgplt 2 1 2\n"
            "prline 1 1 2 1\n"
            "hpgplt 2 1 2\n"
            "prline 2 1 2 1\n");

  dir.write("hp.pls", "family HP\narea 1 0 1000 1000 0 0 0 100 0 100\nmove 1 1\ndraw 2 1\n");
  ASSERT_EQ(run_pltscript({dir.file("hp.pls"), "-o", dir.file("out.hp")}, dir.file("stdout.txt")), 0);
  EXPECT_EQ(dir.read("out.hp"), " PU      40,      40;\n PD      80,      40;\n");
  EXPECT_EQ(dir.read("stdout.txt"), "");

  dir.write("bad.pls", "family HP\nfly\n");
  EXPECT_EQ(run_pltscript({dir.file("bad.pls")}, dir.file("stdout.txt")), 1);
  EXPECT_EQ(run_pltscript({"--nonsense"}, dir.file("stdout.txt")), 1);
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
    ASSERT_EQ(run_pltscript({"--trace", entry.path().string()}, dir.file("trace.txt")), 0) << entry.path();
    EXPECT_EQ(dir.read("trace.txt"), testing_support::TempDir::read_file(expected.string())) << entry.path();
  }
  EXPECT_GT(scripts, 0);
}

namespace {

// The index of each wanted line in `lines`, in order; -1 for one not found
// after the one before it.
std::vector<int> find_in_order(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
  std::vector<int> at;
  std::size_t from = 0;
  for (const std::string& w : wanted) {
    int found = -1;
    for (std::size_t i = from; i < lines.size(); ++i) {
      if (lines[i] == w) {
        found = static_cast<int>(i);
        from = i + 1;
        break;
      }
    }
    at.push_back(found);
  }
  return at;
}

}  // namespace

// A, B and C start where the advances put them: B (2000/3000 + 0.3) x 3 mm
// after A, C (1700/3000 + 0.3) x 3 mm after B; each begins with a move to
// the first point of its strokes (A at its cell's corner, B at the top of
// its stem, C at the end of its upper arc).
TEST(PltScript, StrokeTextCharactersStartWhereTheAdvancesPutThem) {
  const ScriptRun r = run(
      "family GKS\n"
      "area 1 0 1000 1000 0 0 0 100 0 100\n"
      "textdef 3 1 1 1 0 2\n"
      "text 10 20 30 20 1 0 0 \"ABC\"\n");
  ASSERT_EQ(r.error, "");
  const std::vector<int> at =
      find_in_order(r.lines, {"hpgplt 10 20 3", "hpgplt 12.9 23 3", "hpgplt 17.399 22.286 3"});
  for (int i : at) EXPECT_GE(i, 0);
}

TEST(PltScript, HardwareTextAndTextAlongLines) {
  const ScriptRun r = run(
      "family GKS\n"
      "area 1 0 1000 1000 0 0 0 100 0 100\n"
      "softch 0\n"
      "textdef 3 1 1 1 0 2\n"
      "text 10 20 10 20 1 0 0 \"A&bc\"\n"
      "textline 2.5 20 3 \"ABC\"\n"
      "line 0 50 40 50\n"
      "textline 0 0 0 \"\"\n"
      "number 1 0 500 0 0 38 0 0 2 2 10 0 0\n");
  ASSERT_EQ(r.error, "");
  const std::vector<int> at = find_in_order(
      r.lines, {"prtext 10 20 3 0 \"A&bc\"", "prline 0 50 20 50", "prtext 20.517689 48.750191 2.5 0 \"A\"",
                "prtext 8 2 3 0 \"500N\""});
  for (int i : at) EXPECT_GE(i, 0);
}

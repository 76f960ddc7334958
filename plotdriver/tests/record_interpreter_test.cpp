#include "plotdriver/core/record_interpreter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "plotdriver/core/output_setup.hpp"
#include "plotfiles/tests/test_program.hpp"
#include "plotlib/core/recording_screen.hpp"
#include "tools/plotscript/plot_script.hpp"

namespace {

using plotdriver::PlotRun;
using testing_support::TempDir;

// A set of one drawing: area 1 with the given records between its pen
// record and its end; area 2 with one line.
std::string one_area(const std::string& records, bool area_end = true) {
  return "open PLOTKPTEST\nheader 7 \"TEST\"\ndrawing 1 0 420 297\n"
         "area 1 0 1000 1000 0 0 0 420 0 297\npen 1 2 0 1 1\n" +
         records + (area_end ? "\nendarea 1\n" : "\n") +
         "area 2 0 1000 1000 0 0 0 420 0 297\nline 5 5 6 6\nendarea 2\nclose\n";
}

struct Snaps : plotdriver::SnapStore {
  void oz_snap_point(plotdriver::SnapKind kind, std::span<const double> values) override {
    kinds.push_back(static_cast<int>(kind));
    sizes.push_back(values.size());
  }
  std::vector<int> kinds;
  std::vector<std::size_t> sizes;
};

struct Interpreter : plotfiles_testing::Program {
  explicit Interpreter(const std::string& script, const std::string& family = "GKS")
      : Program(plotfiles::BuildProfile::PlotDriver) {
    writer_io.set_current_folder(dir.path());
    std::string name(6, ' ');
    (void)writer_io.init(-1, name);
    EXPECT_EQ(plotscript::run_plot_script(script, writer_io), "");
    EXPECT_EQ(init("", 1), plotfiles::OskaioStatus::Done);
    ctx.set_family(family);
    EXPECT_EQ(plotdriver::open_plot_set(driver, {io, sink}, "PLOTKPTEST"), plotdriver::ReaderStatus::Done);
  }
  int plot(const std::string& selection, Snaps* snaps = nullptr) {
    PlotRun run{driver, ctx, io, sink};
    run.snap = snaps;
    int status = -1;
    int newfile = 1;
    plotdriver::oz_plot(run, outname, selection, newfile, status);
    return status;
  }
  [[nodiscard]] std::vector<std::string> calls(std::string_view name) const {
    std::vector<std::string> out;
    for (const std::string& line : screen_log.lines)
      if (line.rfind(name, 0) == 0) out.push_back(line);
    return out;
  }

  plotfiles::CapturingSink writer_sink;
  platform::FixedClock writer_clock{plotfiles_testing::kRunTime};
  plotfiles::Oskaio writer_io{plotfiles::BuildProfile::Engine, writer_sink, writer_clock};
  plotfiles::CapturingSink screen_log;
  plotlib::RecordingScreen screen{screen_log};
  plotlib::PlotContext ctx{sink, &screen};
  plotdriver::DriverState driver;
  std::string outname = std::string(120, ' ');
};

TEST(RecordInterpreter, ALineReachesTheScreenInItsArea) {
  Interpreter p(one_area("line 0 0 420 297"));
  EXPECT_EQ(p.plot("1 1"), 0);
  EXPECT_EQ(p.sink.lines, std::vector<std::string>{});
  EXPECT_EQ(p.calls("prcors").size(), 1U);
  EXPECT_EQ(p.calls("prline"), std::vector<std::string>{"prline 0 0 420 297"});
  EXPECT_EQ(p.calls("predra").size(), 1U);
  EXPECT_FALSE(p.driver.set_open);  // the next run opens the set again
}

// The strip along the sheet's edge: the set's name and title, then the
// drawing number, the date and the time, with none of a long title's
// letters left between them or after them.
TEST(RecordInterpreter, TheTitleStripShowsNoTitleLettersBesideTheDrawingNumberAndTime) {
  const std::string title = "A 15 m right turn of a long WB-15 semi-trailer into Main Street from the byp";
  ASSERT_EQ(title.size(), 76U);
  std::string script = one_area("line 0 0 420 297");
  script.replace(script.find("\"TEST\""), 6, '"' + title + '"');
  Interpreter p(script);
  const std::string before(p.driver.reader.header.data() + 8, 41);
  ASSERT_EQ(before.substr(before.size() - 5), "ong W");  // the title runs on under the drawing number
  ASSERT_EQ(p.plot("1 1"), 0);
  EXPECT_EQ(p.ctx.output.header, before + " DRAWING  1  04/12/26  08:05:09" + std::string(8, ' '));
}

TEST(RecordInterpreter, RecordsThatDrawNothingLeaveTheScreenAsItWas) {
  Interpreter plain(one_area("line 0 0 420 297"));
  ASSERT_EQ(plain.plot("1 1"), 0);
  Interpreter extra(one_area("note \"A NOTE\"\nrecord \"   29999\"\n"
                             "line 0 0 420 297\ntenvalues 1 2 3 4 5 6 7 8 9 10 11\n"
                             "linevalues 1 2 3 0 0 5 5"));
  // A code-1 record, which the set writer keeps out of area files, after the area start.
  std::string area = TempDir::read_file(extra.dir.file("plots/KPTEST.011"));
  area.insert(area.find('\n') + 1, "   3   1   7\n");
  extra.dir.write("plots/KPTEST.011", area);
  ASSERT_EQ(extra.plot("1 1"), 0);
  EXPECT_EQ(extra.sink.lines, std::vector<std::string>{});
  EXPECT_EQ(extra.screen_log.lines, plain.screen_log.lines);
}

// The message names the area file, the record (the fourth: after the area
// start, the pen and a line), its code, the field and why.
TEST(RecordInterpreter, FieldsThatCannotBeReadStopThePlot) {
  const struct {
    const char* record;
    const char* why;
  } cases[] = {
      // a coordinate that is no number
      {"record \"   9 101   1       10000    12A40000\"", "(CODE 101): FIELD \"    12A40000\" AT COLUMN 25 IS NOT A NUMBER"},
      // two points, room for one
      {"record \"   9 101   2       10000       10000\"",
       "(CODE 101): A COUNT OF 2 ITEMS THAT LIE BEYOND THE RECORD'S 9 WORDS"},
      {"record \"   9 101  -1       10000       10000\"", "(CODE 101): A COUNT OF -1"},  // a negative count
      // a pen record cut short
      {"record \"   4  31   1   2\"", "(CODE 31): A FIELD OF 4 CHARACTERS AT COLUMN 17 LIES BEYOND THE RECORD'S 4 WORDS"},
      // a text record cut short
      {"record \"   5 311       10000\"",
       "(CODE 311): A FIELD OF 12 CHARACTERS AT COLUMN 21 LIES BEYOND THE RECORD'S 5 WORDS"},
      // a record read and not used
      {"record \"   51201      1AB0  \"", "(CODE 1201): FIELD \"      1AB0  \" AT COLUMN 9 IS NOT A NUMBER"},
      // an unknown code
      {"record \"   61234    XXXXXXXXXXXX\"", "(CODE 1234): FIELD \"XXXXXXXXXXXX\" AT COLUMN 13 IS NOT A NUMBER"},
  };
  for (const auto& c : cases) {
    Interpreter p(one_area(std::string("line 0 0 1 1\n") + c.record));
    EXPECT_EQ(p.plot("1 1"), 1) << c.record;
    EXPECT_EQ(p.sink.lines, std::vector<std::string>{" INPUT FILE CORRUPT: " + p.dir.file("plots/KPTEST.011") +
                                                     ", RECORD 4 " + c.why})
        << c.record;
    EXPECT_EQ(p.calls("prline").size(), 1U) << c.record;  // what came before is drawn
  }
}

TEST(RecordInterpreter, SelectionsThatNameNothingAreRefused) {
  struct Case {
    const char* selection;
    const char* message;
  };
  const Case cases[] = {
      // Nothing ticked in the selection dialog, or a drawing without its areas.
      {"", "ILLEGAL DRAWING OR AREA: TICK A DRAWING AND ITS AREAS IN THE SELECTION DIALOG"},
      {"1", "ILLEGAL DRAWING OR AREA: TICK A DRAWING AND ITS AREAS IN THE SELECTION DIALOG"},
      {"1 X", "ILLEGAL DRAWING OR AREA: TICK A DRAWING AND ITS AREAS IN THE SELECTION DIALOG"},
      {"0 0", "INVALID COMMAND 3.2: DRAWING 0 (EVERY DRAWING) ON A DEVICE THAT DRAWS ONE DRAWING AT A TIME: CHOOSE ONE "
              "DRAWING"},
      // The drawing or areas asked for, and the set ("@" its folder).
      {"1 3", "NO AREA: SET @KPTEST.*, DRAWING 1 AREA 3"},
      {"1 3 5", "NO AREA: SET @KPTEST.*, DRAWING 1 AREAS 3 5"},
      {"4 0", "NO DRAWING: SET @KPTEST.*, DRAWING 4"},
  };
  for (const Case& c : cases) {
    Interpreter p(one_area("line 0 0 1 1"));
    std::string message = c.message;
    if (const std::size_t at = message.find('@'); at != std::string::npos) message.replace(at, 1, p.dir.file("plots/"));
    EXPECT_EQ(p.plot(c.selection), 1) << c.selection;
    EXPECT_EQ(p.sink.lines, std::vector<std::string>{message}) << c.selection;
    EXPECT_TRUE(p.calls("prline").empty()) << c.selection;
  }
  Interpreter closed(one_area("line 0 0 1 1"));
  closed.driver.set_open = false;
  EXPECT_EQ(closed.plot("1 1"), 1);
  EXPECT_EQ(closed.sink.lines, std::vector<std::string>{"NO PLOT FILE OPEN"});
}

TEST(RecordInterpreter, TwoIdenticalPenRecordsChangeThePenOnce) {
  const std::string records = "pen 3 5 21 1 1\nline 0 0 1 1\npen 3 5 21 1 1\nline 1 1 2 2\npen 3 2 0 1 1";
  Interpreter automatic(one_area(records));
  ASSERT_EQ(automatic.plot("1 1"), 0);
  EXPECT_EQ(automatic.calls("prenvr"),
            (std::vector<std::string>{"prenvr 1 2", "prenvr 3 5", "prenvr 3 2"}));

  Interpreter ignored(one_area("pen 3 5 21 1 1"));
  ignored.driver.settings.pen_change = 'I';
  ASSERT_EQ(ignored.plot("1 1"), 0);
  EXPECT_TRUE(ignored.calls("prenvr").empty());
  EXPECT_EQ(ignored.ctx.store.line_type, 27);
}

// An area file cut short after its last record (no area end) is no whole
// area: the drawing stops there, saying which file, and is not ended; the
// next area is not drawn.
TEST(RecordInterpreter, AnAreaWithoutItsEndStopsTheDrawing) {
  for (const char* selection : {"1 1", "1 0"}) {
    Interpreter p(one_area("line 0 0 1 1", /*area_end=*/false));
    ASSERT_EQ(p.plot(selection), 1) << selection;
    EXPECT_EQ(p.calls("prline"), std::vector<std::string>{"prline 0 0 1 1"}) << selection;
    EXPECT_TRUE(p.calls("predra").empty()) << selection;
    const std::string plots = p.dir.file("plots/");
    EXPECT_EQ(p.sink.lines, (std::vector<std::string>{
                                "PLOT FILE READ ERROR =     -1: " + plots +
                                    "KPTEST.011: IT ENDS AFTER RECORD 3, CODE 101, WITHOUT AN AREA END (CODE 22): THE "
                                    "FILE IS CUT SHORT",
                                "FILE ERROR: SET " + plots +
                                    "KPTEST.*, DRAWING 1 AREA 1 (READER STATUS 3: A FILE OF THE SET FAILED TO OPEN OR "
                                    "READ)"}))
        << selection;
  }
}

TEST(RecordInterpreter, MeasuringCollectsInsteadOfDrawing) {
  Interpreter p(one_area("line 0 0 1 1 2 2\nsymbol 5 5 3 0\nparabola 0 0 10 0 5 5\ntext 1 1 2 1 0 3 0 \"AB\""));
  Snaps snaps;
  ASSERT_EQ(p.plot("1 1", &snaps), 0);
  EXPECT_EQ(snaps.kinds, (std::vector<int>{1, 7, 5}));
  EXPECT_EQ(snaps.sizes, (std::vector<std::size_t>{6, 4, 6}));
  EXPECT_TRUE(p.calls("prenvr").empty());
  EXPECT_TRUE(p.calls("prtext").empty());
  EXPECT_FALSE(p.calls("prline").empty());  // the parabola is drawn as well
}

TEST(RecordInterpreter, EveryRecordKindReachesTheLibrary) {
  Interpreter p(one_area("refpoint 1 1 0\nline 0 0 100 100\nsymbolline 10 10 3 20 20 0\n"
                         "arc 200 100 200 100 150 100 50 2\ncurve 0 0 100 0 50 50 0.5\n"
                         "bestfit 45 135 1 0 0 10 10 20 0\nparabola 0 0 100 0 50 50\n"
                         "spiral 0 90 0 0 100 100 50 100 1 1\ntextstyle 3 1 1 1 0 1 0 0 0 0\n"
                         "text 10 10 20 10 1 0 0 \"AB\"\nlinetext 2 10 \"X\"\nsymbol 5 5 3 0\n"
                         "grid 100 100 2 1\narrow 45 2 0 0 0 0 10 0 10 10\n"
                         "hatchcircle 45 2 0 0 60 50 40 50 50 50 10 1 1"));
  ASSERT_EQ(p.plot("1 1"), 0);
  EXPECT_EQ(p.sink.lines, std::vector<std::string>{});
  EXPECT_GT(p.calls("prline").size(), 100U);
}

TEST(RecordInterpreter, FileFamiliesWriteTheirFileAndFlushIt) {
  Interpreter p(one_area("line 0 0 420 297"), "DXF");
  p.outname = p.dir.file("out/");
  std::filesystem::create_directory(p.dir.file("out"));
  ASSERT_EQ(p.plot("1 0"), 0);
  std::ifstream in(p.dir.file("out/KPTEST.DXF"));
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("LINE"), std::string::npos);
  EXPECT_NE(text.str().find("EOF"), std::string::npos);
  EXPECT_FALSE(p.driver.output.is_open());  // closed after the drawing

  Interpreter blocked(one_area("line 0 0 1 1"), "DXF");
  blocked.outname = "/nonexistent/folder/";
  EXPECT_EQ(blocked.plot("1 0"), 1);
  ASSERT_EQ(blocked.sink.lines.size(), 1U);
  EXPECT_EQ(blocked.sink.lines[0], "CAN NOT OPEN /nonexistent/folder/KPTEST.DXF: No such file or directory");

  // The message shows the name's first 67 bytes, which here end inside "ü".
  Interpreter long_name(one_area("line 0 0 1 1"), "DXF");
  const std::string shown = "/nonexistent/" + std::string(53, 'a');
  long_name.outname = shown + "\xC3\xBC/";
  EXPECT_EQ(long_name.plot("1 0"), 1);
  ASSERT_EQ(long_name.sink.lines.size(), 1U);
  EXPECT_EQ(long_name.sink.lines[0], "CAN NOT OPEN " + shown + ": No such file or directory");
}

}  // namespace

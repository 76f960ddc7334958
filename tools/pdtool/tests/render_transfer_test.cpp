// pdtool render and transfer: a set drawn on the screen family into a PNG,
// and transferred to DXF, PostScript and DOGS files read back by their
// own readers.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/tests/need_program.hpp"
#include "platform/tests/run_program.hpp"
#include "plotfiles/tests/test_program.hpp"
#include "tools/plotscript/plot_script.hpp"

namespace {

using testing_support::run_program;
using testing_support::TempDir;

// Drawing 1: a line across the sheet, a full circle, a text and a symbol;
// drawing 2: two lines of three and two points in areas 1 and 2.
const char* const kSet = R"(open PLOTKPTEST
header 7 "TEST SET"
drawing 1 0 420 297
area 1 0 1000 1000 0 0 0 420 0 297
pen 3 2 0 1 1
line 0 0 420 297
arc 300 100 300 100 250 100 50 2
text 50 200 100 200 1 0 0 "A&BC&D"
symbol 100 100 3 0
endarea 1
drawing 2 0 420 297
area 1 0 1000 1000 0 0 0 200 0 297
pen 3 1 0 1 1
line 10 10 100 10 100 100
endarea 1
area 2 0 1000 1000 200 0 0 200 0 297
line 10 10 150 150
endarea 2
close
)";

struct RenderFolder : plotfiles_testing::Program {
  RenderFolder() : Program(plotfiles::BuildProfile::Engine) { EXPECT_EQ(plotscript::run_plot_script(kSet, io), ""); }
  // pdtool's exit status; its standard error in `errors`.
  int pdtool(const std::vector<std::string>& args) {
    std::vector<std::string> all{PDTOOL, "-C", dir.path()};
    all.insert(all.end(), args.begin(), args.end());
    const int status = run_program(all, dir.file("pdtool.out"), dir.file("pdtool.err"));
    errors = TempDir::read_file(dir.file("pdtool.err"));
    return status;
  }
  std::string errors;
};

// Any pixel within one of (x, y) (from the top-left) that `is` accepts.
template <typename Test>
bool near(const QImage& image, int x, int y, Test is) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int px = x + dx, py = y + dy;
      if (px >= 0 && py >= 0 && px < image.width() && py < image.height() && is(QColor(image.pixel(px, py))))
        return true;
    }
  return false;
}

bool red(const QColor& c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; }
bool ink(const QColor& c) { return c.red() > 100 || c.green() > 100 || c.blue() > 100; }
bool dark(const QColor& c) { return !ink(c); }

TEST(PdtoolRender, TheSheetAndItsLineLieWhereTheFitPutsThem) {
  RenderFolder f;
  const std::string artifacts = KURVO_ARTIFACTS_DIR;
  std::filesystem::create_directories(artifacts);
  const std::string png = artifacts + "/render.png";
  ASSERT_EQ(f.pdtool({"render", "PLOTKPTEST", "1 0", "800", "600", png}), 0) << f.errors;
  QImage image(QString::fromStdString(png));
  ASSERT_EQ(image.width(), 800);
  ASSERT_EQ(image.height(), 600);
  // A 420 x 297 sheet in 800 x 600 fills the width and V = 0.943 of the
  // height: the frame's top edge on row 599 - 0.943 x 599 = 34.
  for (const int x : {100, 400, 700}) {
    EXPECT_TRUE(near(image, x, 34, ink)) << x;
    EXPECT_TRUE(dark(QColor(image.pixel(x, 20)))) << x;
  }
  // The line from the sheet's corner (0, 0) to (420, 297), in ink 2.
  EXPECT_TRUE(near(image, 0, 599, red));
  EXPECT_TRUE(near(image, 400, 317, red));
  EXPECT_TRUE(near(image, 799, 34, red));
  // The circle about (250, 100) with radius 50: its top at (250, 150).
  EXPECT_TRUE(near(image, 476, 314, red));
}

TEST(PdtoolRender, SelectionsAndFieldsThatCannotBeDrawnGiveTheirMessages) {
  RenderFolder f;
  // Drawing 2, area 1: a line whose coordinate is no number before the area end.
  std::string area = TempDir::read_file(f.dir.file("plots/KPTEST.021"));
  area.insert(area.rfind('\n', area.size() - 2) + 1, "   9 101   1       10000    12A40000\n");
  f.dir.write("plots/KPTEST.021", area);
  struct Case {
    const char* selection;
    const char* message;
  };
  for (const Case& c : {Case{"1", "ILLEGAL DRAWING OR AREA: TICK A DRAWING AND ITS AREAS IN THE SELECTION DIALOG"},
                        Case{"0 0", "INVALID COMMAND 3.2: DRAWING 0 (EVERY DRAWING) ON A DEVICE THAT DRAWS ONE DRAWING "
                                    "AT A TIME: CHOOSE ONE DRAWING"},
                        Case{"2 1", " INPUT FILE CORRUPT: "}}) {
    EXPECT_EQ(f.pdtool({"render", "PLOTKPTEST", c.selection, "80", "60", f.dir.file("x.png")}), 1) << c.selection;
    EXPECT_NE(f.errors.find(std::string(c.message)), std::string::npos) << c.selection << f.errors;
  }
}

TEST(PdtoolTransfer, DxfLayersAreTheAreasAndEveryLineIsThere) {
  NEED_EZDXF();
  RenderFolder f;
  f.dir.write("DXF.CFG", "out/\n0 59\n\nDXF\n");
  const std::string dxf = f.dir.file("KPTEST.DXF");
  ASSERT_EQ(f.pdtool({"transfer", "DXF", "PLOTKPTEST", "2 0", dxf}), 0) << f.errors;
  f.dir.write("count.py",
              "import sys, ezdxf\n"
              "doc = ezdxf.readfile(sys.argv[1])\n"
              "m = doc.modelspace()\n"
              "print(len(doc.audit().errors), len(m.query('LINE')))\n"
              "print(*sorted(e.dxf.layer for e in m.query('LINE')))\n");
  ASSERT_EQ(run_program({"/usr/bin/python3", f.dir.file("count.py"), dxf}, f.dir.file("count.out")), 0);
  EXPECT_EQ(TempDir::read_file(f.dir.file("count.out")), "0 3\n1 1 2\n");
}

TEST(PdtoolTransfer, PostScriptHasAPageForEveryDrawingUsed) {
  NEED_PROGRAM("/usr/bin/gs");
  RenderFolder f;
  f.dir.write("PSC.CFG", "out/\nPOSTSCRIPT\n%!\nPSCRI\n0\n");
  const std::string ps = f.dir.file("KPTEST.PS");
  ASSERT_EQ(f.pdtool({"transfer", "PSC", "PLOTKPTEST", "0 0", ps}), 0) << f.errors;
  ASSERT_EQ(run_program({"/usr/bin/gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=bbox", ps},
                        f.dir.file("gs.out"), f.dir.file("gs.err")),
            0);
  const std::string boxes = TempDir::read_file(f.dir.file("gs.err"));
  std::size_t pages = 0;
  for (std::size_t at = boxes.find("%%BoundingBox"); at != std::string::npos; at = boxes.find("%%BoundingBox", at + 1))
    ++pages;
  EXPECT_EQ(pages, 2U) << boxes;
}

TEST(PdtoolTransfer, DogsWithoutItsLineStyleFileTakesTheOlderVersion) {
  RenderFolder f;
  f.dir.write("DOGS.CFG", "out/\n0 59\n\nDOGS\n");
  const std::string dog = f.dir.file("KPTEST.DOG");
  ASSERT_EQ(f.pdtool({"transfer", "DOGS", "PLOTKPTEST", "2 0", dog}), 0) << f.errors;
  EXPECT_EQ(f.errors, "NO DOGS LINE STYLE FILE PRESENT - OSKA LINE STYLES ASSUMED\n");
  const std::string macro = TempDir::read_file(dog);
  EXPECT_NE(macro.find("3.2"), std::string::npos) << macro;
  EXPECT_EQ(macro.find("4.3"), std::string::npos) << macro;
}

struct TransferCase {
  const char* device;
  const char* device_file;
  const char* output;
};
constexpr TransferCase kFileDevices[] = {
    {"DXF", "out/\n0 59\n\nDXF\n", "KPTEST.DXF"},
    {"PSC", "out/\nPOSTSCRIPT\n%!\nPSCRI\n0\n", "KPTEST.PS"},
    {"HPC", "out/\n27 3\n\nHP\nHPGL2\n0\n", "KPTEST.HP"},
};

// A transfer onto the file an earlier transfer wrote; what the output
// folder holds afterwards is compared with what it held before.
struct Retransfer : RenderFolder {
  explicit Retransfer(const TransferCase& c) : device(c.device), file(dir.file(std::string("out/") + c.output)) {
    std::filesystem::create_directory(dir.file("out"));
    dir.write(device + ".CFG", c.device_file);
    EXPECT_EQ(pdtool({"transfer", device, "PLOTKPTEST", "1 0", file}), 0) << errors;
    before = TempDir::files_in(dir.file("out"));
    EXPECT_EQ(before.size(), 1U);
  }
  int again(const std::vector<std::string>& shell_prefix = {}) {
    std::vector<std::string> all = shell_prefix;
    all.insert(all.end(), {PDTOOL, "-C", dir.path(), "transfer", device, "PLOTKPTEST", "1 0", file});
    const int status = run_program(all, dir.file("pdtool.out"), dir.file("pdtool.err"));
    errors = TempDir::read_file(dir.file("pdtool.err"));
    return status;
  }
  std::string device;
  std::string file;
  std::map<std::string, std::string> before;
};

// The lines of a file, each with its newline.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    const std::size_t next = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(at, next - at));
    at = next;
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t k = from; k < to && k < lines.size(); ++k) text += lines[k];
  return text;
}

// Damaged sets: drawing 1's area file cut at a record boundary (no area
// end), empty while the index marks it used, without its area start, or
// with one bit flipped in a coordinate, and an index cut before its last
// entry. dump, render, a transfer to every file device and the plot driver
// drawing it from its command line each end 1 and say which file is damaged
// and how; a transfer leaves the file an earlier one wrote as it was, with no
// temporary file beside it.
TEST(PdtoolDamagedSets, EveryReaderEndsNonZeroNamingTheFileAndATransferKeepsTheEarlierFile) {
  struct SetDamage {
    const char* what;
    const char* file;  // under plots/
    // The file's new contents from its old; and what the message says
    // after the plot folder ("@" stands for the file's old contents'
    // flipped field).
    std::string (*damage)(const std::string&);
    std::string said;
  };
  // Bit 6 of the last character of record 3 (the line): a digit becomes a letter.
  const auto flip = [](const std::string& area) {
    std::vector<std::string> lines = lines_of(area);
    std::string& line = lines[2];
    line[line.size() - 2] = static_cast<char>(line[line.size() - 2] ^ 0x40);
    return joined(lines, 0, lines.size());
  };
  const SetDamage cases[] = {
      {"cut at a record boundary", "KPTEST.011", [](const std::string& area) { return joined(lines_of(area), 0, 3); },
       "KPTEST.011: IT ENDS AFTER RECORD 3, CODE 101, WITHOUT AN AREA END (CODE 22): THE FILE IS CUT SHORT"},
      {"empty drawing file", "KPTEST.011", [](const std::string&) { return std::string(); },
       "KPTEST.011: THE FILE IS EMPTY, YET THE INDEX MARKS DRAWING 1 AREA 1 USED"},
      {"no area start", "KPTEST.011",
       [](const std::string& area) { return joined(lines_of(area), 1, lines_of(area).size()); },
       "KPTEST.011, RECORD 1: IT BEGINS WITH CODE 31, NOT AN AREA START (CODE 21): THE FILE IS DAMAGED"},
      {"flipped bit", "KPTEST.011", flip, "KPTEST.011, RECORD 3 (CODE 101): FIELD \"@\" AT COLUMN 49 IS NOT A NUMBER"},
      {"cut index", "KPTEST.IDX",
       [](const std::string& index) { return joined(lines_of(index), 0, lines_of(index).size() - 1); },
       "KPTEST.IDX: THE INDEX HOLDS NO ENTRY FOR DRAWING 2, WHICH ITS FLAGS MARK USED: IT IS CUT SHORT"},
  };
  for (const SetDamage& c : cases) {
    SCOPED_TRACE(c.what);
    const auto damage = [&](const RenderFolder& f) {
      const std::string old = TempDir::read_file(f.dir.file(std::string("plots/") + c.file));
      f.dir.write(std::string("plots/") + c.file, c.damage(old));
      std::string said = f.dir.file("plots/") + c.said;
      if (const std::size_t at = said.find('@'); at != std::string::npos)
        said.replace(at, 1, lines_of(c.damage(old))[2].substr(48, 12));
      return said;
    };
    {
      RenderFolder f;
      const std::string said = damage(f);
      EXPECT_EQ(f.pdtool({"dump", "PLOTKPTEST"}), 1);
      EXPECT_NE(f.errors.find(said), std::string::npos) << "dump: " << f.errors;
      EXPECT_EQ(f.pdtool({"render", "PLOTKPTEST", "1 0", "80", "60", f.dir.file("x.png")}), 1);
      EXPECT_NE(f.errors.find(said), std::string::npos) << "render: " << f.errors;
      EXPECT_FALSE(std::filesystem::exists(f.dir.file("x.png")));
      // The plot driver as the launcher starts it, with the drawing and its
      // area: its message boxes go to standard error where no one answers them.
      std::filesystem::copy_file(KURVO_SOURCE_DIR "/plotdriver/data/PREV.CFG", f.dir.file("PREV.CFG"));
      f.dir.write("no-user.script", "");
      EXPECT_EQ(run_program({"/usr/bin/env", "KURVO_NONINTERACTIVE=1", OSKAPLOT_SCRIPTED, "-C", f.dir.path(),
                             "--script", f.dir.file("no-user.script"), "kpTEST", "1", "1"},
                            f.dir.file("driver.out"), f.dir.file("driver.err")),
                1);
      const std::string boxes = TempDir::read_file(f.dir.file("driver.err"));
      EXPECT_NE(boxes.find(said), std::string::npos) << "plot driver: " << boxes;
    }
    for (const TransferCase& d : kFileDevices) {
      Retransfer t(d);
      const std::string said = damage(t);
      EXPECT_EQ(t.again(), 1) << d.device;
      EXPECT_NE(t.errors.find(said), std::string::npos) << d.device << ": " << t.errors;
      EXPECT_EQ(TempDir::files_in(t.dir.file("out")), t.before) << d.device;
    }
  }
}

// A file system that refuses the writes (here a limit on the size of a
// file): the message names the file and the system's reason, and the file
// stays as the earlier transfer left it.
TEST(PdtoolTransfer, AWriteTheSystemRefusesLeavesTheEarlierFileAndSaysWhy) {
  for (const TransferCase& c : kFileDevices) {
    Retransfer t(c);
    ASSERT_GT(t.before.begin()->second.size(), 512U) << c.device;
    // Files of at most one block of 512 bytes; the signal that would end
    // the program at the limit is ignored, so the write fails instead.
    EXPECT_EQ(t.again({"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 1; exec \"$@\"", "sh"}), 1) << c.device;
    EXPECT_EQ(t.errors, "CAN NOT WRITE " + t.file + ": File too large\n") << c.device;
    EXPECT_EQ(TempDir::files_in(t.dir.file("out")), t.before) << c.device;
  }
}

TEST(PdtoolTransfer, APlotterConnectedDirectlyIsWrittenAtItsPort) {
  RenderFolder f;
  const std::string port = f.dir.file("plotter");
  f.dir.write("HP.CFG", port + "\n27 3\nIN;\nHP\n");
  ASSERT_EQ(f.pdtool({"transfer", "HP", "PLOTKPTEST", "2 0", f.dir.file("unused.hp")}), 0) << f.errors;
  const std::string written = TempDir::read_file(port);
  EXPECT_TRUE(written.starts_with(" IN;" + std::string(77, ' ') + "\n CT1;DT\x03\n IP")) << written.substr(0, 120);
  EXPECT_FALSE(std::filesystem::exists(f.dir.file("unused.hp")));
  f.dir.write("HP.CFG", f.dir.file("no-such-folder/plotter") + "\n27 3\nIN;\nHP\n");
  EXPECT_EQ(f.pdtool({"transfer", "HP", "PLOTKPTEST", "2 0", f.dir.file("unused.hp")}), 1);
  EXPECT_EQ(f.errors, "PLOTTER CANNOT BE ACCESSED, PLEASE CHECK CONNECTION.\n");
}

TEST(PdtoolTransfer, AnOutputFileThatCannotBeOpenedIsReported) {
  RenderFolder f;
  f.dir.write("DXF.CFG", "out/\n0 59\n\nDXF\n");
  EXPECT_EQ(f.pdtool({"transfer", "DXF", "PLOTKPTEST", "2 0", "/nonexistent/KPTEST.DXF"}), 1);
  EXPECT_EQ(f.errors, "CAN NOT OPEN /nonexistent/KPTEST.DXF: No such file or directory\n");
  EXPECT_EQ(f.pdtool({"transfer", "HPC", "PLOTKPTEST", "2 0", f.dir.file("x.hp")}), 1);
  EXPECT_EQ(f.errors, "CONFIGURATION FILE DOES NOT EXIST: " + f.dir.file("HPC.CFG") + "\n");
}

}  // namespace

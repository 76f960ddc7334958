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
  for (const Case& c : {Case{"1", "ILLEGAL DRAWING OR AREA: TICK A DRAWING AND ITS AREAS IN THE SELECTION DIALOG"}, Case{"0 0", "INVALID COMMAND 3.2"},
                        Case{"2 1", " INPUT FILE CORRUPT"}}) {
    EXPECT_EQ(f.pdtool({"render", "PLOTKPTEST", c.selection, "80", "60", f.dir.file("x.png")}), 1) << c.selection;
    EXPECT_NE(f.errors.find(std::string(c.message) + "\n"), std::string::npos) << c.selection << f.errors;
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

// A damaged set: the transfer fails with the reader's message and the file
// stays as the earlier transfer left it, with no temporary file beside it.
TEST(PdtoolTransfer, ADamagedSetLeavesTheEarlierFileAsItWas) {
  for (const TransferCase& c : kFileDevices) {
    Retransfer t(c);
    // Drawing 1: a line whose coordinate is no number, after the others.
    std::string area = TempDir::read_file(t.dir.file("plots/KPTEST.011"));
    area.insert(area.rfind('\n', area.size() - 2) + 1, "   9 101   1       10000    12A40000\n");
    t.dir.write("plots/KPTEST.011", area);
    EXPECT_EQ(t.again(), 1) << c.device;
    EXPECT_EQ(t.errors, " INPUT FILE CORRUPT\n") << c.device;
    EXPECT_EQ(TempDir::files_in(t.dir.file("out")), t.before) << c.device;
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

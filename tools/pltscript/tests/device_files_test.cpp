// Whole device files written by pltscript, read back by the independent
// readers: hp2xx, ghostscript, ezdxf and plotutils' tek2plot.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tests/need_program.hpp"
#include "platform/tests/run_program.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/text_lines.hpp"

using testing_support::run_program;
using testing_support::TempDir;

namespace {

const std::string kFixtures = std::string(KURVO_SOURCE_DIR) + "/tools/pltscript/tests/device_files/";

struct Written {
  TempDir dir;
  std::string file;
  int status = -1;
  // Runs pltscript on a fixture (or on a script text) into `name`.
  Written(const std::string& script, const std::string& name, bool text = false) {
    std::string path = kFixtures + script;
    if (text) {
      dir.write("script.pls", script);
      path = dir.file("script.pls");
    }
    file = dir.file(name);
    status = run_program({PLTSCRIPT_PROGRAM, "-o", file, path}, dir.file("pltscript.out"));
  }
  std::string bytes() const { return TempDir::read_file(file); }
  // What a python script prints that has the written file read by ezdxf as
  // `doc`; "" when the script fails.
  std::string ezdxf_reads(const std::string& body) {
    dir.write("read.py", "import sys, ezdxf\ndoc = ezdxf.readfile(sys.argv[1])\n" + body);
    const std::string out = dir.file("read.out");
    if (run_program({"/usr/bin/python3", dir.file("read.py"), file}, out) != 0) return "";
    return TempDir::read_file(out);
  }
};

using testing_support::lines_of;

// Every (x, y) pair after PU, PD or PA in an HP-GL text.
std::vector<std::pair<double, double>> hpgl_points(const std::string& hpgl) {
  std::vector<std::pair<double, double>> points;
  static const std::regex command("(PU|PD|PA)([-0-9., ]*)");
  for (auto it = std::sregex_iterator(hpgl.begin(), hpgl.end(), command); it != std::sregex_iterator(); ++it) {
    std::string numbers = (*it)[2];
    std::replace(numbers.begin(), numbers.end(), ',', ' ');
    std::istringstream in(numbers);
    for (double x = 0, y = 0; in >> x >> y;) points.emplace_back(x, y);
  }
  return points;
}

// A picture of a device file for a person to look at.
std::string artifact(const std::string& name) {
  std::filesystem::create_directories(KURVO_ARTIFACTS_DIR);
  return std::string(KURVO_ARTIFACTS_DIR) + "/" + name;
}

bool holds_point(const std::vector<std::pair<double, double>>& points, double x, double y, double tolerance) {
  return std::any_of(points.begin(), points.end(), [&](const auto& p) {
    return std::fabs(p.first - x) <= tolerance && std::fabs(p.second - y) <= tolerance;
  });
}

}  // namespace

TEST(Hpgl2File, SquareWithPensAndLabelReadsInHp2xx) {
  NEED_PROGRAM("/usr/bin/hp2xx");
  Written w("square_hpgl2.pls", "SQUARE.HP");
  ASSERT_EQ(w.status, 0);
  const std::string hp = w.bytes();
  const auto lines = lines_of(hp);
  // Initialisation, palette of eight colours, the pen of each pen record.
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(lines[1], std::string(" CT1;DT") + '\x03');
  EXPECT_EQ(lines[2], "NP8CR0,1,0,1,0,1");
  EXPECT_EQ(lines[3], "PC  0,0.000,0.000,0.000");
  EXPECT_EQ(lines[4], "PC  1,1.000,0.000,0.000");
  EXPECT_EQ(lines[10], "PC  7,0.500,0.500,0.500");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "PW0.350SP1"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "PW0.250SP3"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(" LBSQUARE") + '\x03'), lines.end());
  // Three copies: the page is replotted twice.
  EXPECT_TRUE(hp.ends_with("    PU     200,       0;\nPUSP0PGRP2;\n"));

  const std::string normalised = w.dir.file("square.n");
  ASSERT_EQ(run_program({"/usr/bin/hp2xx", "-q", "-m", "hpgl", "-f", normalised, w.file}, w.dir.file("hp2xx.out")),
            0);
  const auto points = hpgl_points(TempDir::read_file(normalised));
  ASSERT_FALSE(points.empty());
  // hp2xx scales the plot to its own frame: the sheet's right edge (plotter
  // unit 8200) is its largest X.
  const double largest = std::max_element(points.begin(), points.end())->first;
  const double s = largest / 8200.0;
  for (const auto& [x, y] : {std::pair{1000.0, 800.0}, {4200.0, 800.0}, {4200.0, 4000.0}, {1000.0, 4000.0}})
    EXPECT_TRUE(holds_point(points, x * s, y * s, 0.01)) << x << "," << y;
  EXPECT_EQ(run_program({"/usr/bin/hp2xx", "-q", "-m", "png", "-f", artifact("square_hpgl2.png"), w.file},
                        w.dir.file("hp2xx.out")),
            0);
}

TEST(PostScriptFile, EachDrawingIsAPageInsideTheSheetOfPaper) {
  NEED_PROGRAM("/usr/bin/gs");
  Written w("square_ps.pls", "SQUARE.PS");
  ASSERT_EQ(w.status, 0);
  const auto lines = lines_of(w.bytes());
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "%%Page:   1"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "%%Page:   2"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "showpage"), 2);

  const std::string boxes = w.dir.file("bbox.txt");
  ASSERT_EQ(run_program({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=bbox", w.file},
                        w.dir.file("gs.out"), boxes),
            0);
  int pages = 0;
  for (const std::string& line : lines_of(TempDir::read_file(boxes))) {
    if (!line.starts_with("%%BoundingBox:")) continue;
    ++pages;
    std::istringstream in(line.substr(14));
    int x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    in >> x1 >> y1 >> x2 >> y2;
    EXPECT_TRUE(x1 >= 0 && y1 >= 0 && x2 <= 595 && y2 <= 842 && x1 < x2 && y1 < y2) << line;
  }
  EXPECT_EQ(pages, 2);

  // The texts come back: the title strip of each page and the label.
  const std::string text = w.dir.file("text.txt");
  ASSERT_EQ(run_program({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=txtwrite",
                         "-sOutputFile=" + text, w.file},
                        w.dir.file("gs.out")),
            0);
  const std::string shown = TempDir::read_file(text);
  EXPECT_NE(shown.find("A\\B(C) ok"), std::string::npos) << shown;
  EXPECT_NE(shown.find("KPSQUARE  A square on two drawings"), std::string::npos) << shown;
  EXPECT_EQ(run_program({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-r60",
                         "-sOutputFile=" + artifact("square_ps_page%d.png"), w.file},
                        w.dir.file("gs.out")),
            0);
}

TEST(PostScriptFile, TextsWithEscapesAndControlCharactersAndLongPathsRender) {
  NEED_PROGRAM("/usr/bin/gs");
  std::string script =
      "family PSCRI\n"
      "init \"<< /PageSize [595 842] >> setpagedevice\"\n"
      "setup\n"
      "drawing 1 0 180 250\n"
      "area 1 0 1000 1000 10 10 0 100 0 100\n"
      "pen 35 1 1 1 1\n";
  // A text whose escapes would be cut in two at the length limit.
  script += "devtext 10 90 0 3 2 0 \"" + std::string(60, ')') + "\"\n";
  script += "devtext 10 80 0 3 2 0 \"tab\there \x01 A\\B(C) end\"\n";
  // A path of 150 elements.
  script += "move 10 10\n";
  for (int i = 1; i < 150; ++i) script += "draw " + std::to_string(10 + 0.5 * i) + " " + (i % 2 ? "20" : "10") + "\n";
  script += "enddrawing\n";
  Written w(script, "TEXT.PS", true);
  ASSERT_EQ(w.status, 0);
  const auto lines = lines_of(w.bytes());
  EXPECT_GE(std::count(lines.begin(), lines.end(), "stroke"), 3);  // corner marks, then the path in two batches

  const std::string text = w.dir.file("text.txt");
  ASSERT_EQ(run_program({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=txtwrite",
                         "-sOutputFile=" + text, w.file},
                        w.dir.file("gs.out")),
            0);
  const std::string shown = TempDir::read_file(text);
  EXPECT_NE(shown.find("A\\B(C) end"), std::string::npos) << shown;
  EXPECT_NE(shown.find(std::string(60, ')')), std::string::npos) << shown;
  EXPECT_EQ(run_program({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=bbox", w.file},
                        w.dir.file("gs.out")),
            0);
}

TEST(DxfFile, SquareTextAndCirclesReadInEzdxf) {
  NEED_EZDXF();
  Written w("square_dxf.pls", "SQUARE.DXF");
  ASSERT_EQ(w.status, 0);
  EXPECT_TRUE(w.bytes().ends_with("  0\nENDSEC\n  0\nEOF\n"));
  const std::string read = w.ezdxf_reads(
      "m = doc.modelspace()\n"
      "print(len(doc.audit().errors), *[len(m.query(t)) for t in ('LINE', 'CIRCLE', 'ARC', 'TEXT')])\n"
      "print(*doc.header['$LIMMIN'], *doc.header['$LIMMAX'])\n"
      "print(*sorted({e.dxf.layer for e in m}))\n");
  // No audit errors; the square's four lines, the circle inside kept whole,
  // the circles across an edge and across a corner as arcs, the one outside
  // dropped; the sheet's corners 10 mm beyond the window at 1:1000.
  EXPECT_EQ(read, "0 4 1 2 1\n-10.0 -10.0 190.0 140.0\n01 1\n");
}

// A text with the device's characters that starts left of the window: one
// TEXT entity on the area's layer, as high as the characters at the area's
// scale, holding the characters from the first one wholly inside.
TEST(DxfFile, HardwareTextReadsInEzdxf) {
  NEED_EZDXF();
  Written w(
      "family DXF\n"
      "setup\n"
      "drawing 1 0 200 150\n"
      "area 3 0 500 500 10 10 0 100 0 100\n"
      "pen 25 3 1 1 1\n"
      "softch 0\n"
      "textdef 3 1 2 1 0 2\n"  // 3 mm high, half as wide
      "text -1.4 20 10 20 1 0 0 \"AB&cd&EF\"\n"
      "enddrawing\n",
      "TEXT.DXF", true);
  ASSERT_EQ(w.status, 0);
  const std::string read = w.ezdxf_reads(
      "print(len(doc.audit().errors))\n"
      "for t in doc.modelspace().query('TEXT'):\n"
      "    print(t.dxf.layer, t.dxf.text, '%.4f %.4f %.4f %.4f %.4f' % (t.dxf.height, t.dxf.width,\n"
      "          t.dxf.insert[1], t.dxf.rotation, t.dxf.oblique))\n");
  // 3 mm at 1:500 is 1.5 m; the two characters cut by the window's left
  // edge are left out, the case marks applied.
  EXPECT_EQ(read, "0\n03 cdEF 1.5000 0.5000 20.0000 0.0000 0.0000\n");
}

TEST(TektronixFile, SquareReadsInTek2plot) {
  NEED_PROGRAM("/usr/bin/tek2plot");
  NEED_PROGRAM("/usr/bin/plot");
  Written w("square_tek.pls", "SQUARE.TEK");
  ASSERT_EQ(w.status, 0);
  const std::string bytes = w.bytes();
  // Records: the three-NUL prefix, at most 81 characters, US at the end;
  // the last one ends with CR and US.
  const auto records = lines_of(bytes);
  ASSERT_FALSE(records.empty());
  for (const std::string& r : records) {
    EXPECT_LE(r.size(), 81u);
    EXPECT_EQ(r.substr(0, 3), std::string(3, '\0'));
    EXPECT_EQ(r.back(), '\x1f');
  }
  EXPECT_TRUE(records.back().ends_with("\r\x1f"));

  const std::string meta = w.dir.file("square.meta");
  ASSERT_EQ(run_program({"/usr/bin/tek2plot", "-T", "meta", w.file}, meta), 0);
  const std::string hpgl = w.dir.file("square.hpgl");
  ASSERT_EQ(run_program({"/usr/bin/plot", "-T", "hpgl", meta}, hpgl), 0);
  const auto points = hpgl_points(TempDir::read_file(hpgl));
  // plot maps the 4096 addresses to 10000 units; the first point, the
  // corner tick at the sheet's origin, gives the vertical offset of its page.
  ASSERT_FALSE(points.empty());
  const double s = 10000.0 / 4096.0;
  ASSERT_EQ(points.front().first, 0.0);
  const double y0 = points.front().second;
  // 50 and 150 mm on the 4014 (11.11 addresses a mm) are addresses 556 and 1667.
  for (const auto& [x, y] : {std::pair{556.0, 556.0}, {1667.0, 556.0}, {1667.0, 1667.0}, {556.0, 1667.0}})
    EXPECT_TRUE(holds_point(points, x * s, y * s + y0, 2.0)) << x << "," << y;
  EXPECT_EQ(run_program({"/usr/bin/plot", "-T", "png", meta}, artifact("square_tek.png")), 0);
}

TEST(DogsFile, MacroMatchesItsGoldenFileWithAndWithoutTheStyleTable) {
  {
    Written w("dogs.pls", "PLAIN.DOG");
    ASSERT_EQ(w.status, 0);
    EXPECT_EQ(w.bytes(), TempDir::read_file(kFixtures + "dogs_plain.dog"));
  }
  {
    std::string script = TempDir::read_file(kFixtures + "dogs.pls");
    script.replace(script.find("setup\n"), 6, "dogline " + kFixtures + "DOGLINE.CFG\nsetup\n");
    Written w(script, "STYLES.DOG", true);
    ASSERT_EQ(w.status, 0);
    EXPECT_EQ(w.bytes(), TempDir::read_file(kFixtures + "dogs_styles.dog"));
  }
}

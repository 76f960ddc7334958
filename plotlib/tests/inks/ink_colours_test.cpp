// The inks of a plot-file set as the shipped colour devices print them:
// inks 1 to 12 drawn as bands, transferred with PSC.CFG and HPC.CFG as
// installed, rendered by ghostscript and hp2xx, and each band's colour read
// back from the pictures (left in build/artifacts/plotlib/).

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/tests/need_program.hpp"
#include "platform/tests/run_program.hpp"
#include "plotdriver/tests/device_run.hpp"

namespace {

using testing_support::run_program;

struct Ink {
  int ink;
  const char* name;
  QColor colour;
};

// Each ink in the colour its name says.
const std::vector<Ink> kInks = {
    {1, "black", {0, 0, 0}},          {2, "red", {255, 0, 0}},
    {3, "orange", {255, 140, 0}},     {4, "light blue", {102, 204, 255}},
    {5, "green", {0, 153, 0}},        {6, "dark blue", {0, 0, 140}},
    {7, "violet", {140, 0, 204}},     {8, "brown", {153, 89, 25}},
    {9, "yellow", {255, 255, 0}},     {10, "special violet", {217, 115, 255}},
    {11, "special blue", {0, 115, 217}}, {12, "special red", {178, 0, 51}},
};

// Drawing 1 at 1:1000: for ink k a band 4 mm wide around y = 10k mm, drawn
// as nine lines of a 1 mm pen.
std::string ink_set() {
  std::string s = "open PLOTKPINKS\nheader 1 \"INKS 1 TO 12\"\ndrawing 1 0 200 150\n"
                  "area 1 0 1000 1000 0 0 0 200 0 150\n";
  for (const Ink& i : kInks) {
    s += "pen 10 " + std::to_string(i.ink) + " 1 1 1\n";
    for (int j = 0; j < 9; ++j) {
      const std::string y = std::to_string(10 * i.ink - 2 + j / 2) + (j % 2 == 0 ? ".0" : ".5");
      s += "line 20 " + y + " 180 " + y + "\n";
    }
  }
  return s + "endarea 1\nclose\n";
}

// The plot driver in a folder holding the shipped device files.
struct Transfer : plotdriver_testing::DeviceRun {
  Transfer() : DeviceRun(ink_set(), "PLOTKPINKS") {
    for (const char* device : {"HPC.CFG", "PSC.CFG"})
      std::filesystem::copy_file(std::string(KURVO_SOURCE_DIR) + "/plotdriver/data/" + device, dir.file(device));
  }
  // Transfers drawing 1 to `device` into the file `name` of the folder.
  std::string transfer(const std::string& device, int dialog, const std::string& name) {
    kit.user_types(dialog, plotdriver::kFieldFileName, dir.file(name));
    kit.user_presses(dialog, plotdriver::kButtonOk);
    EXPECT_EQ(run(device, "  1 0"), 0) << sink.text();
    return dir.file(name);
  }
};

std::string artifact(const std::string& name) {
  std::filesystem::create_directories(KURVO_ARTIFACTS_DIR);
  return std::string(KURVO_ARTIFACTS_DIR) + "/" + name;
}

// The colours of the bands met along the picture's middle column, from the
// bottom up; white is paper.
std::vector<QColor> bands(const QImage& image) {
  std::vector<QColor> found;
  const int x = image.width() / 2;
  int start = -1;
  for (int y = image.height() - 1; y >= -1; --y) {
    const bool paper = y < 0 || image.pixelColor(x, y) == QColor(255, 255, 255);
    if (!paper && start < 0) start = y;
    if (paper && start >= 0) {
      found.push_back(image.pixelColor(x, (start + y + 1) / 2));
      start = -1;
    }
  }
  return found;
}

void expect_named_colours(const std::vector<QColor>& found, const std::string& reader) {
  ASSERT_EQ(found.size(), kInks.size()) << reader;
  for (std::size_t k = 0; k < kInks.size(); ++k) {
    const QColor& want = kInks[k].colour;
    const QColor& got = found[k];
    EXPECT_TRUE(std::abs(got.red() - want.red()) <= 2 && std::abs(got.green() - want.green()) <= 2 &&
                std::abs(got.blue() - want.blue()) <= 2)
        << reader << ": ink " << kInks[k].ink << " (" << kInks[k].name << ") prints as " << got.red() << ","
        << got.green() << "," << got.blue();
  }
}

TEST(InkColours, PostScriptPrintsEachInkInItsNamedColour) {
  NEED_PROGRAM("/usr/bin/gs");
  Transfer t;
  const std::string ps = t.transfer("PSC", 103, "INKS.PS");
  const std::string picture = artifact("inks_postscript.png");
  ASSERT_EQ(run_program({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-r50",
                         "-sOutputFile=" + picture, ps},
                        t.dir.file("gs.out")),
            0);
  expect_named_colours(bands(QImage(QString::fromStdString(picture))), "ghostscript");
}

// The palette gives pen 0 the black of ink 1. hp2xx takes pen 0 for the
// paper unless it is told to draw pen 0's lines as another pen: the pen
// numbers wrap at the palette's twelve pens, so pen 12 is pen 0 drawn.
TEST(InkColours, HpglTwoPrintsEachInkInItsNamedColour) {
  NEED_PROGRAM("/usr/bin/hp2xx");
  Transfer t;
  const std::string hp = t.transfer("HPC", 104, "INKS.HP");
  const std::string picture = artifact("inks_hpgl2.png");
  ASSERT_EQ(run_program({"/usr/bin/hp2xx", "-q", "-m", "png", "-M", "12", "-f", picture, hp}, t.dir.file("hp2xx.out")),
            0);
  expect_named_colours(bands(QImage(QString::fromStdString(picture))), "hp2xx");
}

}  // namespace

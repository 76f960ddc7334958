// Whatever the records of a set hold, a transfer writes a file its reader
// opens (ghostscript for PostScript, hp2xx for HP-GL/2, ezdxf for DXF), or
// refuses the drawing with a message. The sets are those of faults found in
// use: an area at 1:1 with a window of 420 m, one at 1:0.01, an index entry
// that names another drawing (so that the drawing its flags mark has none),
// and a drawing whose area file holds no record.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/tests/need_program.hpp"
#include "platform/tests/run_program.hpp"
#include "plotdriver/tests/device_run.hpp"

namespace {

using testing_support::run_program;
using testing_support::TempDir;

// One drawing of one area at 1:SCALE over WINDOW metres, with a line across
// and beyond the window, an arc, a whole circle and a text.
std::string area_set(const std::string& scale, const std::string& width, const std::string& height) {
  return "open PLOTKPTEST\nheader 7 \"TEST SET\"\ndrawing 1 0 420 297\n"
         "area 1 0 " + scale + " " + scale + " 0 0 0 " + width + " 0 " + height + "\n"
         "pen 3 2 1 1 1\n"
         "line 0 0 " + width + " " + height + "\n"
         "line -1000 -1000 5000 5000\n"
         "arc 10 150 410 150 210 150 200 1\n"
         "arc 10 10 10 10 200 150 240 2\n"
         "textstyle 3 1 1 0.8 0 2 0 0 0 0\n"
         "text 1 1 2 1 1 0 0 \"SITE\"\n"
         "endarea 1\nclose\n";
}

// The drawing's index entry names drawing 2 instead of 1.
void entry_of_another_drawing(const TempDir& dir) {
  const std::string index = dir.file("plots/KPTEST.IDX");
  std::string text = TempDir::read_file(index);
  const std::size_t at = text.rfind("\n   1   6  11");
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at + 1, 4, "   2");
  std::ofstream(index, std::ios::binary | std::ios::trunc) << text;
}

// The area file is there, with no record in it.
void area_without_records(const TempDir& dir) {
  std::ofstream(dir.file("plots/KPTEST.011"), std::ios::binary | std::ios::trunc);
}

struct Damage {
  const char* what;
  std::string set;
  std::function<void(const TempDir&)> damage;  // applied to the written set before it is opened again
  // The messages that refuse the set or the drawing, "@" for the plot
  // folder; none when it is drawn.
  std::vector<std::string> refusal;
};

std::vector<std::string> in_folder(std::vector<std::string> lines, const TempDir& dir) {
  for (std::string& line : lines)
    for (std::size_t at; (at = line.find('@')) != std::string::npos;) line.replace(at, 1, dir.file("plots/"));
  return lines;
}

void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

struct Device {
  const char* name;
  int dialog;
  const char* file;
};

// Whether the reader of the device's format opens the file; its complaint otherwise.
std::string reader_says(const Device& device, const TempDir& dir, const std::string& file) {
  const std::string out = dir.file("reader.out"), err = dir.file("reader.err");
  int status = -1;
  if (std::string(device.name) == "PSC") {
    status = run_program({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=bbox", file}, out, err);
  } else if (std::string(device.name) == "HPC") {
    status = run_program({"/usr/bin/hp2xx", "-q", "-m", "hpgl", "-f", dir.file("normalised.hp"), file}, out, err);
  } else {
    dir.write("read.py",
              "import sys, ezdxf\n"
              "doc = ezdxf.readfile(sys.argv[1])\n"
              "assert doc.header is not None\n"
              "print(len(doc.modelspace()))\n");
    status = run_program({"/usr/bin/python3", dir.file("read.py"), file}, out, err);
  }
  if (status == 0) return "";
  return "exit " + std::to_string(status) + ": " + TempDir::read_file(err).substr(0, 400);
}

class TransferReaders : public testing::TestWithParam<Damage> {};

TEST_P(TransferReaders, EveryFileOpensInItsReaderOrTheDrawingIsRefused) {
  NEED_PROGRAM("/usr/bin/gs");
  NEED_PROGRAM("/usr/bin/hp2xx");
  NEED_EZDXF();
  const Damage& c = GetParam();
  const std::vector<Device> devices = {{"PSC", 103, "OUT.PS"}, {"HPC", 104, "OUT.HP"}, {"DXF", 105, "OUT.DXF"}};
  for (const Device& d : devices) {
    plotdriver_testing::DeviceRun r(c.set);
    if (c.damage) {
      c.damage(r.dir);
      if (plotdriver::open_plot_set(r.driver, {r.io, r.sink}, "PLOTKPTEST") != plotdriver::ReaderStatus::Done) {
        EXPECT_EQ(r.sink.lines, in_folder(c.refusal, r.dir)) << d.name;
        continue;
      }
    }
    for (const char* cfg : {"PSC.CFG", "HPC.CFG", "DXF.CFG"})
      std::filesystem::copy_file(std::string(KURVO_SOURCE_DIR) + "/plotdriver/data/" + cfg, r.dir.file(cfg));
    const std::string file = r.dir.file(d.file);
    r.kit.user_types(d.dialog, plotdriver::kFieldFileName, file);
    r.kit.user_presses(d.dialog, plotdriver::kButtonOk);
    const int status = r.run(d.name, "  1 0");
    if (!c.refusal.empty()) {
      EXPECT_EQ(status, 1) << d.name;
      EXPECT_EQ(r.sink.lines, in_folder(c.refusal, r.dir)) << d.name;
      continue;
    }
    ASSERT_EQ(status, 0) << d.name << ": " << r.sink.text();
    EXPECT_EQ(reader_says(d, r.dir, file), "") << d.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    FaultsFoundInUse, TransferReaders,
    testing::Values(
        Damage{"AreaAtOneToOneOver420Metres", area_set("1", "420", "297"), nullptr, {}},
        Damage{"AreaAtOneToAHundredth", area_set("0.01", "4.2", "2.97"), nullptr, {}},
        Damage{"IndexEntryNamingAnotherDrawing", area_set("1000", "420", "297"), entry_of_another_drawing,
               {"DRAWING INDEX READ ERROR =     -1: @KPTEST.IDX: THE INDEX HOLDS NO ENTRY FOR DRAWING 1, WHICH ITS "
                "FLAGS MARK USED: IT IS CUT SHORT"}},
        Damage{"AreaWithoutRecords", area_set("1000", "420", "297"), area_without_records,
               {"PLOT FILE READ ERROR =     -1: @KPTEST.011: THE FILE IS EMPTY, YET THE INDEX MARKS DRAWING 1 AREA 1 "
                "USED",
                "FILE ERROR: SET @KPTEST.*, DRAWING 1 AREA 1 (READER STATUS 3: A FILE OF THE SET FAILED TO OPEN OR "
                "READ)"}}),
    [](const testing::TestParamInfo<Damage>& c) { return std::string(c.param.what); });

}  // namespace

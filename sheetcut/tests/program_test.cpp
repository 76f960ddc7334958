#include "sheetcut/program.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/tests/temp_dir.hpp"
#include "sheetcut/tests/raw_files.hpp"

using sheetcut::RawPlotRecord;
using sheetcut_test::line_record;
using testing_support::TempDir;

namespace {

// A program folder with its path table, and work, plot and system folders.
struct Job {
  TempDir dir;
  plotfiles::CapturingSink console;
  platform::FixedClock clock{{2026, 12, 14, 9, 30, 5, 0}};

  Job() {
    for (const char* f : {"work", "plots", "sys"}) std::filesystem::create_directory(dir.file(f));
    dir.write("PLPTHNAM.INI", dir.file("work/") + "\n" + dir.file("plots/") + "\n" + dir.file("sys/") + "\n");
  }
  void input(const std::string& name, const std::vector<RawPlotRecord>& records) const {
    sheetcut_test::write_raw(dir.file("work/" + name), records);
  }
  int run(const std::string& command_line) { return sheetcut::MAIN(command_line, dir.path(), console, clock); }
  [[nodiscard]] std::string report() const { return dir.read("work/OZSTDOUT.123"); }
  [[nodiscard]] std::set<std::string> files(const std::string& folder) const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.file(folder))) names.insert(e.path().filename());
    return names;
  }
};

std::vector<RawPlotRecord> one_area(std::vector<RawPlotRecord> lines) {
  std::vector<RawPlotRecord> v{RawPlotRecord(0, 0, 0, 1).add_int(123),
                               RawPlotRecord(1, 0, 0, 11).add_int(1).add_int(0).add_int(420).add_int(297)};
  RawPlotRecord start(1, 1, 0, 21);
  start.add_int(1).add_real(0).add_real(500).add_real(500).add_int(0).add_int(0);
  start.add_real(0).add_real(400).add_real(0).add_real(100);
  v.push_back(start);
  v.insert(v.end(), lines.begin(), lines.end());
  v.push_back(RawPlotRecord(1, 1, 9999999, 22).add_int(1));
  return v;
}

}  // namespace

TEST(Sheetcut, AnUnknownSubsystemKeepsTheInputAndMakesNoSet) {
  Job job;
  job.input("CALXSR.123", one_area({line_record(1, 1, 1)}));
  EXPECT_EQ(job.run("000123 CALXSR000123"), 1);
  EXPECT_EQ(job.report(), " UNKNOWN NAME OF CALX\n");
  EXPECT_EQ(job.files("work"), (std::set<std::string>{"CALXSR.123", "OZSTDOUT.123"}))
      << "the input kept, LOGFIL and SWITCH deleted";
  EXPECT_TRUE(job.files("plots").empty());
}

TEST(Sheetcut, ABreakupOutputWithoutALogicalNameFailsCleanly) {
  Job job;
  job.input("LNLNDG.123", one_area({line_record(1, 1, 1)}));
  EXPECT_EQ(job.run("000123 LNLNDG000123"), 1);
  EXPECT_EQ(job.report(), " OSKAIO: FILE NAME NOT FOUND= LNLN\n");
  EXPECT_EQ(job.files("work"), (std::set<std::string>{"LNLNDG.123", "LOGFIL.123", "OZSTDOUT.123"}));
  EXPECT_TRUE(job.files("plots").empty());
}

TEST(Sheetcut, AFailedBreakupKeepsItsInputAndOutput) {
  Job job;
  // No drawing start before the area start.
  auto records = one_area({line_record(1, 1, 1)});
  records.erase(records.begin() + 1);
  job.input("CALCDG.123", records);
  EXPECT_EQ(job.run("000123 CALCDG000123"), 1);
  EXPECT_NE(job.report().find(" \n***** BREAKUP PROGRAM HAS FAILED *****\n"), std::string::npos) << job.report();
  EXPECT_EQ(job.files("work"), (std::set<std::string>{"CALCDG.123", "CALCPF.123", "LOGFIL.123", "OZSTDOUT.123"}));
  EXPECT_TRUE(job.files("plots").empty());
}

TEST(Sheetcut, AFailedSortKeepsItsInputAndTheLog) {
  Job job;
  job.input("CALCSR.123", one_area({line_record(1, 1, 1)}));
  job.dir.write("work/CALCSR.123", job.dir.read("work/CALCSR.123") + std::string("\x04\0\0\0\0\0\0\0\x04\0\0\0", 12));
  EXPECT_EQ(job.run("000123 CALCSR000123"), 1);
  EXPECT_EQ(job.report(), "  SORT COMMENCES\n \n******* SORT HAS FAILED *******\n");
  EXPECT_EQ(job.dir.read("work/LOGFIL.123"), "  ERROR IN READ FROM 82\n");
  const auto left = job.files("work");
  EXPECT_TRUE(left.count("CALCSR.123") && left.count("LOGFIL.123"));
  for (const char* gone : {"SORT1.123", "SORT2.123", "SORT3.123", "SORT4.123", "SWITCH.123"})
    EXPECT_FALSE(left.count(gone)) << gone;
}

TEST(Sheetcut, TheSwitchFileIsReadAndDeleted) {
  const struct {
    const char* what;
    std::string contents;
    bool read_error;
  } cases[] = {
      {"empty", "", false},
      {"blanks read as 0", "   \n", false},
      {"not a digit", "x00\n", true},
  };
  for (const auto& c : cases) {
    Job job;
    job.dir.write("work/SWITCH.123", c.contents);
    EXPECT_EQ(job.run("000123 CALCSR000123"), 1) << c.what << ": there is no input";
    if (c.read_error) {
      EXPECT_EQ(job.report(), " ERROR READING SWITCH FILE\n") << c.what;
    } else {
      EXPECT_FALSE(job.dir.exists("work/SWITCH.123")) << c.what;
      EXPECT_TRUE(job.dir.exists("work/LOGFIL.123")) << c.what << ": kept when the input cannot be opened";
    }
  }
}

TEST(Sheetcut, WithoutAPathTableNothingIsWritten) {
  Job job;
  std::filesystem::remove(job.dir.file("PLPTHNAM.INI"));
  EXPECT_EQ(job.run("000123 CALCSR000123"), 1);
  EXPECT_EQ(job.console.text(), " OSKAIO: ERROR OPENING PATHNAME FILE PLPTHNAM.INI\n");
  EXPECT_TRUE(job.files("work").empty());
}

#include "sheetcut/sort_output.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/tests/temp_dir.hpp"
#include "sheetcut/tests/raw_files.hpp"

using sheetcut::RawPlotRecord;
using sheetcut::SortOutputStatus;
using sheetcut_test::line_record;
using testing_support::TempDir;

namespace {

// The logical-file service of a sheetcut run over a fresh folder, with the
// sorted records written to PLTSRT.
struct Output {
  TempDir dir;
  plotfiles::CapturingSink console, out, log;
  platform::FixedClock clock{{2026, 12, 14, 9, 30, 5, 0}};
  plotfiles::Oskaio io{plotfiles::BuildProfile::Sheetcut, console, clock};

  Output() {
    for (const char* f : {"work", "plots"}) std::filesystem::create_directory(dir.file(f));
    dir.write("PLPTHNAM.INI", dir.file("work/") + "\n" + dir.file("plots/") + "\n" + dir.file("work/") + "\n");
    io.set_current_folder(dir.path());
    io.set_command_line("000123 CALCSR000123");
    std::string name(20, ' ');
    (void)io.init(0, name);
  }
  SortOutputStatus run(const std::vector<RawPlotRecord>& sorted, bool trace = false) {
    sheetcut_test::write_raw(dir.file("work/PLTSRT.123"), sorted);
    int unit = 0;
    if (io.open("PLTSRT", unit) != plotfiles::OskaioStatus::Done) return SortOutputStatus::Failed;
    return sheetcut::plrccv(io, "PLOTPS000123", trace, sheetcut::Reports{&out, &log}, unit);
  }
  [[nodiscard]] std::set<std::string> set_files() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.file("plots"))) names.insert(e.path().filename());
    return names;
  }
};

std::vector<RawPlotRecord> one_drawing(std::vector<RawPlotRecord> middle) {
  std::vector<RawPlotRecord> v{RawPlotRecord(0, 0, 0, 1).add_int(123).add_int(0).add_text(std::string(80, 'T')),
                               RawPlotRecord(1, 0, 0, 11).add_int(1).add_int(0).add_int(420).add_int(297)};
  RawPlotRecord start(1, 1, 0, 21);
  start.add_int(1).add_real(0).add_real(500).add_real(500).add_int(0).add_int(0);
  start.add_real(0).add_real(400).add_real(0).add_real(100);
  v.push_back(start);
  v.insert(v.end(), middle.begin(), middle.end());
  v.push_back(RawPlotRecord(1, 1, 9999999, 22).add_int(1));
  return v;
}

}  // namespace

TEST(SortOutput, ASortedDrawingBecomesASet) {
  Output o;
  ASSERT_EQ(o.run(one_drawing({line_record(1, 1, 1, 12.5, -0.0001, 3, 4)})), SortOutputStatus::Done);
  EXPECT_EQ(o.set_files(), (std::set<std::string>{"PS000123.HDR", "PS000123.IDX", "PS000123.011", "PS000123.LCK"}));
  EXPECT_EQ(o.dir.read("plots/PS000123.HDR"),
            "  31   1000123      " + std::string(80, 'T') + "14/ 12/26   09: 30: 05  \n");
  EXPECT_EQ(o.dir.read("plots/PS000123.011"),
            "  23  21   1       0   50000   50000   0   0       00000     4000000       00000     1000000\n"
            "  15 101   2      125000      -00001       30000       40000\n"
            "   3  22   1\n");
  EXPECT_EQ(o.out.text(), " PROCESSING DRAWING  1\n PROCESSING AREA  1\n");
  EXPECT_EQ(o.log.text(), "");
}

TEST(SortOutput, NotesAndHardCopySelectionsLeaveNoTraceInTheSet) {
  Output o;
  RawPlotRecord note(1, 1, 2, 5);
  note.add_int(4).add_text("NOTE");
  RawPlotRecord selection(1, 1, 3, 3011);
  selection.add_int(0).add_int(1).add_int(2).add_int(0).add_int(0);
  ASSERT_EQ(o.run(one_drawing({note, selection})), SortOutputStatus::Done);
  EXPECT_EQ(o.dir.read("plots/PS000123.011"),
            "  23  21   1       0   50000   50000   0   0       00000     4000000       00000     1000000\n"
            "   3  22   1\n");
  EXPECT_EQ(o.log.text(), "");
}

TEST(SortOutput, RecordsThatCannotBeEncodedAreLoggedAndSkipped) {
  Output o;
  RawPlotRecord unknown(1, 1, 2, 777);
  RawPlotRecord short_line(1, 1, 3, 101);
  short_line.add_int(3).add_real(1).add_real(2);
  RawPlotRecord too_many_arrow_points(1, 1, 4, 511);
  too_many_arrow_points.add_real(0).add_real(0).add_real(0).add_real(0).add_int(11);
  for (int i = 0; i < 11; ++i) too_many_arrow_points.add_real(i).add_real(i);
  // A coordinate beyond the 12 columns of its field.
  const RawPlotRecord too_far = line_record(1, 1, 6, 1.0e9, 0, 3, 4);
  ASSERT_EQ(o.run(one_drawing({unknown, short_line, too_many_arrow_points, line_record(1, 1, 5), too_far})),
            SortOutputStatus::Done);
  EXPECT_EQ(o.log.text(),
            "RECODE NOT VALID    777 RECORD NUMBER        2\n"
            "RECODE NOT VALID    101 RECORD NUMBER        3\n"
            "RECODE NOT VALID    511 RECORD NUMBER        4\n"
            "RECODE NOT VALID    101 RECORD NUMBER        6 VALUE TOO LARGE FOR ITS FIELD\n");
  const std::string area = o.dir.read("plots/PS000123.011");
  EXPECT_NE(area.find("  15 101   2"), std::string::npos);
  EXPECT_EQ(area.find('*'), std::string::npos) << area;
}

TEST(SortOutput, ARecordTheWriterRefusesStopsTheOutput) {
  Output o;
  auto records = one_drawing({});
  records.insert(records.begin() + 2, RawPlotRecord(101, 0, 0, 11).add_int(101).add_int(0).add_int(420).add_int(297));
  EXPECT_EQ(o.run(records), SortOutputStatus::Refused);
  EXPECT_EQ(o.log.text(), "PLOTWR REPLY    5 RECODE     11 RECORD NUMBER        0\n");
  EXPECT_FALSE(o.dir.exists("plots/PS000123.IDX")) << "the set is not closed";
}

// An index without a header is no set the plot driver can read.
TEST(SortOutput, AnEmptyInputWritesNoSet) {
  Output o;
  EXPECT_EQ(o.run({}), SortOutputStatus::Refused);
  EXPECT_EQ(o.set_files(), std::set<std::string>{});
  EXPECT_EQ(o.out.text(), " NO HEADER RECORD - NO PLOT FILE SET WRITTEN\n");
}

TEST(SortOutput, ADamagedSortedFileIsAReadError) {
  Output o;
  sheetcut_test::write_raw(o.dir.file("work/PLTSRT.123"), one_drawing({}));
  o.dir.write("work/PLTSRT.123", o.dir.read("work/PLTSRT.123") + "\x10");
  int unit = 0;
  ASSERT_EQ(o.io.open("PLTSRT", unit), plotfiles::OskaioStatus::Done);
  EXPECT_EQ(sheetcut::plrccv(o.io, "PLOTPS000123", false, sheetcut::Reports{&o.out, &o.log}, unit),
            SortOutputStatus::Failed);
  EXPECT_EQ(o.log.text().substr(0, 39), "ERROR READING FILE PLOTPS000123 IOSTAT ");
}

TEST(SortOutput, TheTraceWritesEveryRecordsWords) {
  Output o;
  ASSERT_EQ(o.run({RawPlotRecord(1, 1, 7, 22).add_int(1)}, true), SortOutputStatus::Refused);
  EXPECT_EQ(o.log.lines.front(), " RECORD  6 1 1 7 22 1");
}

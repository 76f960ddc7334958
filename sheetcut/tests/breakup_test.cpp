/*
 * Runs the breakup, sheetcut::temp, end to end on small inputs and checks its results. Builder
 * helpers make raw plot records. run_breakup writes them to a binary file in a fresh folder, runs
 * temp into a second file with capturing report and log sinks, and reads the written records back.
 * Each output record's drawing number is the box it was sent to, so Result::in_box picks out what
 * one sheet received. The tests cover which boxes elements reach, what each sheet carries, the
 * grid's limits, how bad records are logged and dropped, and how a failing input ends the run.
 */
#include "sheetcut/breakup.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/tests/temp_dir.hpp"
#include "sheetcut/tests/raw_files.hpp"

using platform::Form;
using platform::Intent;
using platform::RecordFile;
using sheetcut::BreakupStatus;
using sheetcut::RawPlotRecord;
using sheetcut_test::line_record;
using testing_support::TempDir;

namespace {

RawPlotRecord drawing_start(int width_mm, int height_mm) {
  // A code 11 record whose words 6 to 9 hold 1, 0 and the sheet's width and height in mm. In the
  // output, word 6 holds each box's number instead, as the first test checks.
  return RawPlotRecord(0, 0, 0, 11).add_int(1).add_int(0).add_int(width_mm).add_int(height_mm);
}

// An area start whose Y scale is `y_scale` when that is given, else `scale`.
RawPlotRecord area_start(int area, double scale, double xmin, double xmax, double ymin, double ymax,
                         double y_scale = 0) {
  // Lays out words 6 to 22 as the area-start encoder reads them. Word 6 is the area, reals sit at
  // 7, 9 (X scale) and 11 (Y scale), and words 13 and 14 are zero. The window's xmin, xmax, ymin
  // and ymax follow at 15, 17, 19 and 21, each real taking two words.
  RawPlotRecord r(0, area, 0, 21);
  r.add_int(area).add_real(0.0).add_real(scale).add_real(y_scale != 0 ? y_scale : scale).add_int(0).add_int(0);
  r.add_real(xmin).add_real(xmax).add_real(ymin).add_real(ymax);
  return r;
}

// Code 22 carries its area number in word 6.
RawPlotRecord area_end(int area) { return RawPlotRecord(0, area, 0, 22).add_int(area); }

RawPlotRecord symbol(int area, double x, double y) {
  // Code 401 holds x and y reals at words 6 and 8, the integer 3 at word 10 and a zero real at
  // word 11, twelve words in all.
  return RawPlotRecord(0, area, 0, 401).add_real(x).add_real(y).add_int(3).add_real(0.0);
}

RawPlotRecord pen(int area, int pen_code) {
  // Code 31 holds the pen code in word 6, then 1, 0 and two reals of 1.0, twelve words in all.
  return RawPlotRecord(0, area, 0, 31).add_int(pen_code).add_int(1).add_int(0).add_real(1.0).add_real(1.0);
}

// A drawing of 420 x 297 mm at scale 500 over the window x 0 to 400,
// y 0 to 100: boxes of 210 m x 148.5 m from (-5, -5), two along X.
std::vector<RawPlotRecord> two_box_drawing(std::vector<RawPlotRecord> elements) {
  // The widened window is 410 m along X, which needs two boxes of 210 m. It is 110 m along Y,
  // which fits in one box of 148.5 m. The header (code 1, word 6 = 123) comes first and the area
  // end last.
  std::vector<RawPlotRecord> v{RawPlotRecord(0, 0, 0, 1).add_int(123), drawing_start(420, 297),
                               area_start(1, 500, 0, 400, 0, 100)};
  v.insert(v.end(), elements.begin(), elements.end());
  v.push_back(area_end(1));
  return v;
}

// Holds what one breakup run left behind: its status, the records read back from the output, the
// report and log texts, and whether read_raw could read the whole output.
struct Result {
  BreakupStatus status;
  std::vector<RawPlotRecord> records;
  std::string out, log;
  bool output_readable = true;

  // The records written to box b with the given code.
  std::vector<RawPlotRecord> in_box(int box, int code) const {
    std::vector<RawPlotRecord> v;
    for (const auto& r : records) {
      if (r.drawing() == box && r.code() == code) v.push_back(r);
    }
    return v;
  }
};

// The log and report are rewritten with the input's path shown as @IN, so the expected messages do
// not depend on the temporary folder.
Result run_breakup(const std::vector<RawPlotRecord>& input, bool trace = false, const std::string& raw_bytes = "") {
  TempDir dir;
  sheetcut_test::write_raw(dir.file("IN"), input);
  // Appends bytes after the well-formed records, which lets a test end the input with a damaged
  // record.
  if (!raw_bytes.empty()) dir.write("IN", dir.read("IN") + raw_bytes);
  RecordFile in, out;
  (void)in.open(dir.file("IN"), Form::Binary, Intent::Read);
  (void)out.open(dir.file("OUT"), Form::Binary, Intent::Update);
  plotfiles::CapturingSink report, log;
  Result res;
  res.status = sheetcut::temp(in, out, trace, sheetcut::Reports{&report, &log});
  res.records = sheetcut_test::read_raw(out, &res.output_readable);
  // The input's name, which goes with the folder, as "@IN".
  const auto named = [&](std::string text) {
    // The search starts again from the beginning after each replacement. This ends because @IN
    // cannot contain the path.
    for (std::size_t at; (at = text.find(dir.file("IN"))) != std::string::npos;) text.replace(at, dir.file("IN").size(), "@IN");
    return text;
  };
  res.out = named(report.text());
  res.log = named(log.text());
  return res;
}

void expect_window(const RawPlotRecord& area_start, double xmin, double xmax, double ymin, double ymax) {
  // In an area start, words 15, 17, 19 and 21 hold the window's xmin, xmax, ymin and ymax.
  EXPECT_NEAR(area_start.real(15), xmin, 1e-9);
  EXPECT_NEAR(area_start.real(17), xmax, 1e-9);
  EXPECT_NEAR(area_start.real(19), ymin, 1e-9);
  EXPECT_NEAR(area_start.real(21), ymax, 1e-9);
}

}  // namespace

TEST(Breakup, ALineAcrossTwoSheetsGoesToBoth) {
  // The line runs from x 100 to x 300 at y 50 and crosses the boxes' shared edge at x 205. The
  // report counts five records read: header, drawing start, area start, line and area end.
  const Result r = run_breakup(two_box_drawing({line_record(0, 1, 0, 100, 50, 300, 50)}));
  ASSERT_EQ(r.status, BreakupStatus::Done);
  EXPECT_EQ(r.out,
            " THIS JOB HAS THE FOLLOWING DRAWINGS GENERATED\n"
            "   2 DRAWINGS ALONG THE X AXIS\n"
            "   1 DRAWINGS ALONG THE Y AXIS\n"
            " GIVING A TOTAL OF   2 DRAWINGS FOR THE JOB\n"
            " ALL      5 RECORDS PROCESSED\n");
  EXPECT_EQ(r.log, "");
  for (int box : {1, 2}) {
    SCOPED_TRACE(box);
    const auto lines = r.in_box(box, 101);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].number(), 4) << "a record number of 0 becomes the record's count";
    // The first x stays 100 even in box 2, so the line's coordinates are passed on as they are
    // rather than cut at the box edge.
    EXPECT_DOUBLE_EQ(lines[0].real(7), 100);

    const auto drawing = r.in_box(box, 11);
    ASSERT_EQ(drawing.size(), 1u);
    EXPECT_EQ(drawing[0].count(), 9);
    // Word 6 of each sheet's drawing start holds its box number, 1 or 2, in place of the input's
    // 1.
    EXPECT_EQ(drawing[0].word(6), box);
    EXPECT_EQ(drawing[0].area(), 0);
    EXPECT_EQ(drawing[0].number(), 0);

    const auto start = r.in_box(box, 21);
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].count(), 22);
    EXPECT_EQ(start[0].area(), 1);
    EXPECT_EQ(start[0].number(), 0);
    // Box 1 spans x -5 to 205 and box 2 spans 205 to 415. Both span y -5 to 143.5, which is -5
    // plus 148.5.
    const double x0 = -5 + 210.0 * (box - 1);
    expect_window(start[0], x0, x0 + 210, -5, 143.5);

    const auto end = r.in_box(box, 22);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].count(), 6);
    // The area end takes number 9999999, so in key order of drawing, area and number it follows
    // every element of its area.
    EXPECT_EQ(end[0].number(), 9999999);
    EXPECT_EQ(end[0].word(6), 1);
  }
  // The header goes out once with drawing, area and number all 0, which puts it ahead of every
  // sheet in key order.
  const auto header = r.in_box(0, 1);
  ASSERT_EQ(header.size(), 1u) << "the header passes through once";
  EXPECT_EQ(header[0].area(), 0);
  EXPECT_EQ(header[0].number(), 0);
  EXPECT_EQ(r.records.size(), 9u) << "the header, two lines and three records for each sheet";
}

TEST(Breakup, ASymbolOnTheSharedEdgeOfTwoSheetsAppearsInBoth) {
  // x 205 is both box 1's right edge and box 2's left edge, so that symbol goes to both sheets.
  // The symbol at x 100 goes only to box 1.
  const Result r = run_breakup(two_box_drawing({symbol(1, 205, 50), symbol(1, 100, 50)}));
  ASSERT_EQ(r.status, BreakupStatus::Done);
  ASSERT_EQ(r.in_box(1, 401).size(), 2u);
  ASSERT_EQ(r.in_box(2, 401).size(), 1u);
  EXPECT_DOUBLE_EQ(r.in_box(2, 401)[0].real(6), 205);
}

TEST(Breakup, ElementsGoOnlyToTheSheetsTheyTouch) {
  // An arc (clockwise quarter circle about (300, 50)) lies in box 2 only; a
  // closed arrowhead and a text in box 1 only; a line outside the grid nowhere.
  RawPlotRecord arc(0, 1, 0, 201);
  // The arc starts at (300, 60), ends at (310, 50), is centred on (300, 50) with radius 10 and
  // direction -1. It stays within x 290 to 310, all in box 2.
  arc.add_real(300).add_real(60).add_real(310).add_real(50).add_real(300).add_real(50).add_real(10).add_int(-1);
  RawPlotRecord arrow(0, 1, 0, 511);
  // Words 6 to 13 hold two reals and two zeros, and word 14 holds the point count 3. The points
  // (10, 10), (20, 10) and (15, 20) all lie in box 1.
  arrow.add_real(0.5).add_real(1.0).add_real(0).add_real(0).add_int(3);
  arrow.add_real(10).add_real(10).add_real(20).add_real(10).add_real(15).add_real(20);
  RawPlotRecord text(0, 1, 0, 311);
  // The text runs from (50, 50) to (80, 50). Word 19 holds its character count 4, and the
  // characters of ROAD start at word 20.
  text.add_real(50).add_real(50).add_real(80).add_real(50).add_int(1).add_real(2.5).add_real(0).add_int(4);
  text.add_text("ROAD");
  const Result r = run_breakup(
      two_box_drawing({arc, arrow, text, line_record(0, 1, 0, 500, 500, 600, 600)}));
  ASSERT_EQ(r.status, BreakupStatus::Done);
  EXPECT_EQ(r.in_box(1, 201).size(), 0u);
  EXPECT_EQ(r.in_box(2, 201).size(), 1u);
  EXPECT_EQ(r.in_box(1, 511).size(), 1u);
  EXPECT_EQ(r.in_box(2, 511).size(), 0u);
  EXPECT_EQ(r.in_box(1, 311).size(), 1u);
  EXPECT_EQ(r.in_box(2, 311).size(), 0u);
  // The line from (500, 500) to (600, 600) lies beyond x 415 and y 143.5, so no sheet gets it.
  EXPECT_TRUE(r.in_box(1, 101).empty() && r.in_box(2, 101).empty());
}

TEST(Breakup, AWindowThatFitsOneBoxSendsEveryElementToIt) {
  // A symbol far outside the window still goes to the one drawing.
  const Result r = run_breakup({drawing_start(420, 297), area_start(1, 500, 0, 100, 0, 100), symbol(1, 5000, 5000),
                                area_end(1)});
  // Widened to -5..105, the window is 110 m each way and fits inside one 210 by 148.5 m box. With
  // a single box, the symbol at (5000, 5000) is sent to it all the same.
  ASSERT_EQ(r.status, BreakupStatus::Done);
  EXPECT_NE(r.out.find(" GIVING A TOTAL OF   1 DRAWINGS FOR THE JOB"), std::string::npos);
  EXPECT_EQ(r.in_box(1, 401).size(), 1u);
  EXPECT_EQ(r.in_box(1, 11).size(), 1u);
}

TEST(Breakup, AWindowOfExactlyTwoBoxWidthsGivesTwoColumns) {
  // 1000 mm at scale 1: boxes of 1 m; the window widened by 0.01 on each side
  // is 2 m wide.
  const Result r = run_breakup({drawing_start(1000, 1000), area_start(1, 1, 0, 1.98, 0, 0.5), area_end(1)});
  ASSERT_EQ(r.status, BreakupStatus::Done);
  // A 2 m width over 1 m boxes is exactly 2, so a width that is an exact multiple adds no third
  // column.
  EXPECT_NE(r.out.find("   2 DRAWINGS ALONG THE X AXIS"), std::string::npos) << r.out;
}

TEST(Breakup, StateRecordsReachEverySheetInUseWhileTheyWereInForce) {
  // Pen 1, a line in box 1, pen 2, a line in box 2, then an element of area 3
  // (no pen kept for area 3).
  const Result r = run_breakup(two_box_drawing({pen(1, 1), line_record(0, 1, 0, 10, 10, 20, 20), pen(1, 2),
                                                line_record(0, 1, 0, 300, 10, 310, 20), symbol(3, 300, 10)}));
  ASSERT_EQ(r.status, BreakupStatus::Done);
  // Pen 1 is input record 4, so its copy in box 1 keeps number 4. The second line is what moves
  // use into box 2, after pen 2 took over.
  const auto pens1 = r.in_box(1, 31);
  ASSERT_EQ(pens1.size(), 2u) << "the first pen when it was replaced, the last at the area end";
  EXPECT_EQ(pens1[0].word(6), 1);
  EXPECT_EQ(pens1[0].number(), 4);
  EXPECT_EQ(pens1[1].word(6), 2);
  EXPECT_EQ(pens1[1].count(), 12);
  const auto pens2 = r.in_box(2, 31);
  ASSERT_EQ(pens2.size(), 1u) << "box 2 was not in use while pen 1 was in force";
  EXPECT_EQ(pens2[0].word(6), 2);
  for (const auto& p : r.records) {
    if (p.code() == 31) {
      EXPECT_EQ(p.area(), 1) << "no pen record for area 3";
    }
  }
  // Area 3 was never started: it gets no area start or end of its own.
  for (const auto& s : r.in_box(2, 21)) EXPECT_EQ(s.area(), 1);
}

TEST(Breakup, EveryAreaStartedGetsItsStartAndEndInEverySheet) {
  // Area 2 starts with scale 1 and a zero window. Its line crosses x 205, so both sheets must
  // carry area 2's own start and end.
  auto records = two_box_drawing({area_start(2, 1, 0, 0, 0, 0), line_record(0, 2, 0, 100, 50, 300, 50)});
  const Result r = run_breakup(records);
  ASSERT_EQ(r.status, BreakupStatus::Done);
  for (int box : {1, 2}) {
    const auto starts = r.in_box(box, 21);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].area(), 1);
    EXPECT_EQ(starts[1].area(), 2);
    EXPECT_EQ(starts[1].word(6), 2);
    EXPECT_DOUBLE_EQ(starts[1].real(9), 500) << "every area shares the first area's scale";
  }
}

TEST(Breakup, MoreThanOneHundredSheetsAbandonTheJob) {
  // Boxes of 210 m x 148.5 m over a window of 2310 m x 1410 m once widened.
  const Result r = run_breakup(
      {drawing_start(420, 297), area_start(1, 500, 0, 2300, 0, 1400), line_record(0, 1, 0), area_end(1)});
  // Widened, the window is 2310 m by 1410 m. That gives 2310 / 210 = 11 columns and 1410 / 148.5
  // rounded up = 10 rows, 110 boxes in all, over the limit of 100.
  EXPECT_EQ(r.status, BreakupStatus::Abandoned);
  EXPECT_EQ(r.out,
            " THIS JOB HAS THE FOLLOWING DRAWINGS GENERATED\n"
            "  11 DRAWINGS ALONG THE X AXIS\n"
            "  10 DRAWINGS ALONG THE Y AXIS\n"
            " GIVING A TOTAL OF 110 DRAWINGS FOR THE JOB\n"
            "  NO. OF DRAWINGS > 100. JOB ABANDONED\n"
            " ALL      2 RECORDS PROCESSED\n");
  // Nothing is written. The report counts only the two records read up to the area start.
  EXPECT_TRUE(r.records.empty());
}

TEST(Breakup, AGridThatCannotBeLaidIsABreakupFailure) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    std::vector<RawPlotRecord> input;
    std::string_view message;
  } cases[] = {
      {"area start before any drawing start", {area_start(1, 500, 0, 400, 0, 100), area_end(1)},
       sheetcut::kNoDrawingStart},
      {"zero sheet width", {drawing_start(0, 297), area_start(1, 500, 0, 400, 0, 100), area_end(1)},
       sheetcut::kBadSheet},
      {"negative scale", {drawing_start(420, 297), area_start(1, -500, 0, 400, 0, 100), area_end(1)},
       sheetcut::kBadSheet},
      {"inverted window", {drawing_start(420, 297), area_start(1, 500, 400, 0, 0, 100), area_end(1)},
       sheetcut::kBadWindow},
      {"window that is not a number", {drawing_start(420, 297), area_start(1, 500, 0, nan, 0, 100), area_end(1)},
       sheetcut::kBadWindow},
      {"a window so large that its box count overflows an integer",
       {drawing_start(1, 1), area_start(1, 1, 0, 1e300, 0, 1e300), area_end(1)}, {}},
      // A point within the tolerance of such a grid lies more boxes away
      // than an integer counts.
      {"a sheet below the point tolerance along X at its scale",
       {drawing_start(420, 297), area_start(1, 5.1e-222, 0, 2.2e-306, 0, 200, 500), symbol(1, 5e-5, 10), area_end(1)},
       sheetcut::kSheetTooSmall},
      {"a sheet below the point tolerance along Y at its scale",
       {drawing_start(420, 297), area_start(1, 500, 0, 400, 0, 1e-300, 1e-200), symbol(1, 10, 5e-5), area_end(1)},
       sheetcut::kSheetTooSmall},
  };
  // Every case must abandon the job and write no record. Where a message is given, the report must
  // hold it in list-directed form and the log its text. The overflow case has no message, so only
  // its status and empty output are checked.
  for (const auto& c : cases) {
    const Result r = run_breakup(c.input);
    EXPECT_EQ(r.status, BreakupStatus::Abandoned) << c.what;
    if (!c.message.empty()) {
      EXPECT_NE(r.out.find(sheetcut::list_directed(c.message)), std::string::npos) << c.what << r.out;
      EXPECT_NE(r.log.find(c.message), std::string::npos) << c.what;
    }
    EXPECT_TRUE(r.records.empty()) << c.what;
  }
}

TEST(Breakup, RecordsTheBuffersCannotHoldAreLoggedAndDropped) {
  // This record is one word longer than the breakup's limit.
  RawPlotRecord too_long = line_record(0, 1, 0, 100, 50, 300, 50);
  too_long.resize(sheetcut::kMaxBreakupWords + 1);
  RawPlotRecord many_points(0, 1, 0, 101);
  many_points.add_int(22);
  for (int i = 0; i < 22; ++i) many_points.add_real(100 + i).add_real(50);
  RawPlotRecord no_points(0, 1, 0, 101);
  no_points.add_int(0);
  RawPlotRecord short_of_points(0, 1, 0, 101);
  short_of_points.add_int(3).add_real(100).add_real(50).add_real(300).add_real(50);
  RawPlotRecord short_arc(0, 1, 0, 201);
  short_arc.add_real(300).add_real(60);
  RawPlotRecord pen_area_11 = pen(11, 1);
  RawPlotRecord area_0 = area_start(0, 500, 0, 400, 0, 100);
  RawPlotRecord not_a_number = symbol(1, std::numeric_limits<double>::infinity(), 50);
  RawPlotRecord long_line_text(0, 1, 0, 321);
  long_line_text.add_real(2.5).add_real(0).add_int(13).add_text("THIRTEEN CHRS");
  // The nine bad records are input records 4 to 12. Each is logged with its code and number and
  // then dropped, and the good line after them still reaches the sheets.
  const Result r = run_breakup(two_box_drawing(
      {too_long, many_points, no_points, short_of_points, short_arc, pen_area_11, area_0, not_a_number,
       long_line_text, line_record(0, 1, 0, 100, 50, 300, 50)}));
  ASSERT_EQ(r.status, BreakupStatus::Done);
  EXPECT_EQ(r.log,
            " INVALID RECORD, CODE    101 RECNO        4\n"
            " INVALID RECORD, CODE    101 RECNO        5\n"
            " INVALID RECORD, CODE    101 RECNO        6\n"
            " INVALID RECORD, CODE    101 RECNO        7\n"
            " INVALID RECORD, CODE    201 RECNO        8\n"
            " INVALID RECORD, CODE     31 RECNO        9\n"
            " INVALID RECORD, CODE     21 RECNO       10\n"
            " INVALID RECORD, CODE    401 RECNO       11\n"
            " INVALID RECORD, CODE    321 RECNO       12\n");
  EXPECT_EQ(r.in_box(1, 101).size(), 1u) << "only the good line";
  EXPECT_EQ(r.in_box(1, 21).size(), 1u) << "area 0 was not added";
}

// Every 100th record read is counted on STDOUT, a dropped one as well.
TEST(Breakup, EveryHundredthRecordIsCountedOnTheReport) {
  RawPlotRecord damaged = symbol(1, 100, 50);
  damaged.set_word(1, 99);  // a word count its record does not have
  std::vector<RawPlotRecord> elements(96, symbol(1, 100, 50));  // records 4 to 99
  elements.push_back(damaged);                                   // record 100
  elements.insert(elements.end(), 100, symbol(1, 300, 50));      // records 101 to 200
  const Result r = run_breakup(two_box_drawing(elements));
  ASSERT_EQ(r.status, BreakupStatus::Done);
  // Progress lines appear at records 100 and 200, the dropped record 100 included. The total of
  // 201 counts the area end.
  EXPECT_NE(r.out.find(" FOR THE JOB\n 100  RECORDS PROCESSED\n 200  RECORDS PROCESSED\n ALL    201 RECORDS PROCESSED\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.log, " INVALID RECORD, CODE    401 RECNO      100\n");
}

TEST(Breakup, UnknownCodesAreLoggedAndDroppedAndCode32IsDroppedSilently) {
  // Both records carry only their header words. 777 is logged by its code alone, while 32 is
  // dropped without any line.
  const Result r = run_breakup(two_box_drawing({RawPlotRecord(0, 1, 0, 777), RawPlotRecord(0, 1, 0, 32)}));
  ASSERT_EQ(r.status, BreakupStatus::Done);
  EXPECT_EQ(r.log, " INVALID RECORD CODE    777\n");
  for (const auto& rec : r.records) EXPECT_NE(rec.code(), 32);
}

TEST(Breakup, Record1201IsAssignedByItsTwoDefinedPoints) {
  // Direction 1: from (R4, R5) = (100, 50) to (R1, R2) = (300, 50).
  RawPlotRecord r1201(0, 1, 0, 1201);
  // R1, R2 = (300, 50) and R4, R5 = (100, 50) span both boxes. The third point, (999, 999), would
  // lie outside the grid, yet the record reaches both sheets.
  for (double v : {300.0, 50.0, 0.0, 100.0, 50.0, 0.0, 999.0, 999.0, 0.0, 5.0}) r1201.add_real(v);
  r1201.add_int(1);
  const Result r = run_breakup(two_box_drawing({r1201}));
  ASSERT_EQ(r.status, BreakupStatus::Done);
  EXPECT_EQ(r.in_box(1, 1201).size(), 1u);
  EXPECT_EQ(r.in_box(2, 1201).size(), 1u);
}

// The log and the report after the system-error banner say what went
// wrong with the input, naming it and the record.
TEST(Breakup, AnInputThatFailsKeepsItsStatusAndMessage) {
  const struct {
    const char* what;
    std::vector<RawPlotRecord> input;
    std::string tail;
    BreakupStatus status;
    std::string said;
  } cases[] = {
      {"no area end", {drawing_start(420, 297), area_start(1, 500, 0, 400, 0, 100)}, "", BreakupStatus::NoAreaEnd,
       "NO END OF AREA RECORD HAS BEEN FOUND: @IN ENDS AFTER RECORD 2 WITHOUT AN AREA END (CODE 22)"},
      {"an empty input", {}, "", BreakupStatus::NoAreaEnd, "NO END OF AREA RECORD HAS BEEN FOUND: @IN IS EMPTY"},
      {"a record cut short", {drawing_start(420, 297)}, std::string("\x24\0\0\0\x09\0", 6), BreakupStatus::ReadError,
       "*** ERROR IN READING INPUT FILE: @IN, RECORD 2: ITS LENGTH FRAME IS BROKEN (THE RECORD IS CUT SHORT, OR ITS "
       "TWO LENGTH WORDS DIFFER)"},
  };
  // The inputs end wrongly in three ways: with an area still open, with no record at all, or with
  // a well-formed drawing start followed by bytes that begin a second record and stop inside its
  // frame.
  for (const auto& c : cases) {
    const Result r = run_breakup(c.input, false, c.tail);
    EXPECT_EQ(r.status, c.status) << c.what;
    // The log holds the message once after a fixed prefix. The report holds it on the line after
    // the system-error banner.
    EXPECT_EQ(r.log, "0          " + c.said + "\n") << c.what;
    EXPECT_NE(r.out.find("..SYSTEM ERROR..*****************\n " + c.said + "\n"), std::string::npos)
        << c.what << r.out;
  }
}

TEST(Breakup, TheTraceLogsEveryRecordAndEveryWrite) {
  // With trace on, the log shows the line's fields as read, a line for its write, and the grid's
  // counts: 2 along X and 1 along Y.
  const Result r = run_breakup(two_box_drawing({line_record(0, 1, 0, 100, 50, 300, 50)}), true);
  ASSERT_EQ(r.status, BreakupStatus::Done);
  EXPECT_NE(r.log.find(" RECNUM        4 RECCOD  101 RECNO        4 ANUM  2"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("  RECNO= 4  RECCOD= 101  DNUM= 2"), std::string::npos);
  EXPECT_NE(r.log.find("     XNOS =   2     YNOS =   1"), std::string::npos);
}

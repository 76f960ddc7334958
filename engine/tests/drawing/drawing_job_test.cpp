// Whole jobs that draw their swept paths: the files they leave, read back as
// a CAD program reads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/engine_services.hpp"
#include "engine/tests/engine_support.hpp"
#include "engine/tests/output_test_host.hpp"

namespace {

using engine_test::Ran;
using engine_test::TempDir;

// The engine's own services, keeping the sheet and the swept box that the
// run worked out for its drawing.
class SheetKeepingServices final : public engine::Services {
 public:
  engine::JobState drawn;  // the job as it stood when the drawing started

  // Each override except `PSTART` only forwards to the engine's own services with the same
  // arguments, so the run draws exactly as it would without this class.
  void SWPATH(engine::Engine& run, bool tabulate) override { real_.SWPATH(run, tabulate); }
  void POPEN(engine::Engine& run, const std::string& name, const std::string& rest) override { real_.POPEN(run, name, rest); }
  void PCLOSE(engine::Engine& run) override { real_.PCLOSE(run); }
  void AUTOSHEET(engine::Engine& run, float radius) override { real_.AUTOSHEET(run, radius); }
  void DEFPENS(engine::Engine& run) override { real_.DEFPENS(run); }
  // Copying `run.job` before forwarding means `drawn` does not hold any change that the real
  // `PSTART` makes to the job; the tests read the sheet origin, its size, `STANG` and the swept
  // record count from it.
  void PSTART(engine::Engine& run) override {
    drawn = run.job;
    real_.PSTART(run);
  }
  void DRAWPATH(engine::Engine& run) override { real_.DRAWPATH(run); }
  void OUTLINES(engine::Engine& run) override { real_.OUTLINES(run); }
  void PCOLOR(engine::Engine& run, int pen, int ink, int mode) override { real_.PCOLOR(run, pen, ink, mode); }
  void PLABEL(engine::Engine& run) override { real_.PLABEL(run); }
  void PTCODES(engine::Engine& run) override { real_.PTCODES(run); }
  void PLTPTS(engine::Engine& run) override { real_.PLTPTS(run); }
  void PENDA(engine::Engine& run) override { real_.PENDA(run); }

 private:
  // Held by value; every override delegates to it.
  engine::EngineServices real_;
};

// Runs a whole job in its constructor. Members are built in declaration order, so `dir` and
// `services` exist before the body uses them, and `ran` is default-built and then assigned.
struct DrawingRun {
  TempDir dir;
  SheetKeepingServices services;
  Ran ran;

  explicit DrawingRun(const std::string& commands) {
    engine_test::prepare(dir);
    // Plot-file sets go to plots/.
    for (const char* f : {"plots", "sys"}) std::filesystem::create_directory(dir.file(f));
    // The three directories go one per line, each ending in a slash: work/, plots/ and sys/.
    // `area_records` and the demonstration test later look for set files under plots/.
    dir.write("PLPTHNAM.INI", dir.file("work/") + "\n" + dir.file("plots/") + "\n" + dir.file("sys/") + "\n");
    dir.write("JOB.DAT", commands);
    // The input is JOB.DAT, the listing is JOB.LST and the status file is STATUS. `ran` then holds
    // the result, the screen text and the listing.
    ran = engine_test::run_kurvo(dir, {"-I" + dir.file("JOB.DAT"), "-O" + dir.file("JOB.LST"), "-X" + dir.file("STATUS")},
                                 {}, &services);
  }
};

// A DXF file as ezdxf reads it: the audit, the header extents, every
// POLYLINE (vertices, bulged vertices, first and last vertex), CIRCLE and
// TEXT, and the box around every point of every entity.
struct DxfSeen {
  // Stays -1 when Python fails or prints no audit line, so a check against 0 fails instead of
  // passing on a file that was never read.
  int audit_errors = -1;
  double extmin_x = 0, extmin_y = 0, extmax_x = 0, extmax_y = 0;
  // One per POLYLINE: all its vertices, how many have a bulge above 1e-9, its first vertex (x0,
  // y0) and its last vertex (x1, y1).
  struct Poly {
    int vertices = 0, bulged = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  std::vector<Poly> polys;
  int circles = 0;
  std::vector<std::string> texts;
  // Covers polyline vertices, circle centres, line ends and text insertion points only; circle
  // radii and text extents are not included.
  double box_xmin = 0, box_ymin = 0, box_xmax = 0, box_ymax = 0;
};

// Writes a Python script beside the job, runs it on the DXF with its output captured in
// dxf_seen.out, then fills the fields from one tagged line per fact.
DxfSeen read_dxf(const TempDir& scratch, const std::string& dxf) {
  scratch.write("dxf_seen.py",
                "import sys, ezdxf\n"
                "doc = ezdxf.readfile(sys.argv[1])\n"
                "print('audit', len(doc.audit().errors))\n"
                "a, b = doc.header['$EXTMIN'], doc.header['$EXTMAX']\n"
                "print('ext', a[0], a[1], b[0], b[1])\n"
                "pts = []\n"
                "for e in doc.modelspace():\n"
                "    t = e.dxftype()\n"
                "    if t == 'POLYLINE':\n"
                "        v = [x.dxf.location for x in e.vertices]\n"
                "        bulged = sum(1 for x in e.vertices if abs(x.dxf.bulge) > 1e-9)\n"
                "        print('poly', len(v), bulged, v[0][0], v[0][1], v[-1][0], v[-1][1])\n"
                "        pts += v\n"
                "    elif t == 'CIRCLE':\n"
                "        print('circle')\n"
                "        pts.append(e.dxf.center)\n"
                "    elif t == 'LINE':\n"
                "        pts += [e.dxf.start, e.dxf.end]\n"
                "    elif t == 'TEXT':\n"
                "        print('text', e.dxf.text)\n"
                "        pts.append(e.dxf.insert)\n"
                "print('box', min(p[0] for p in pts), min(p[1] for p in pts), max(p[0] for p in pts), max(p[1] for p in pts))\n");
  const std::string out = scratch.file("dxf_seen.out");
  DxfSeen seen;
  // A nonzero exit returns the defaults, so `audit_errors` is -1 and the caller's audit check
  // fails.
  if (testing_support::run_program({"/usr/bin/python3", scratch.file("dxf_seen.py"), dxf}, out) != 0) return seen;
  std::istringstream lines(TempDir::read_file(out));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string what;
    in >> what;
    // The first word picks the field; lines with any other first word are skipped.
    if (what == "audit") in >> seen.audit_errors;
    else if (what == "ext") in >> seen.extmin_x >> seen.extmin_y >> seen.extmax_x >> seen.extmax_y;
    else if (what == "poly") {
      DxfSeen::Poly p;
      in >> p.vertices >> p.bulged >> p.x0 >> p.y0 >> p.x1 >> p.y1;
      seen.polys.push_back(p);
    } else if (what == "circle") ++seen.circles;
    else if (what == "text") seen.texts.push_back(line.substr(5));
    else if (what == "box") in >> seen.box_xmin >> seen.box_ymin >> seen.box_xmax >> seen.box_ymax;
  }
  return seen;
}

// A path-frame point as the drawing places it on the site.
std::pair<double, double> on_site(const engine::JobState& job, double x, double y) {
  // Rotates by `STANG` counter-clockwise, then shifts by the start position. For example, with
  // `STANG` = π/2 and start (1000, 2000), the point (1, 0) lands at (1000, 2001).
  const double b = job.STANG;
  return {x * std::cos(b) - y * std::sin(b) + job.STARTX, x * std::sin(b) + y * std::cos(b) + job.STARTY};
}

TEST(DrawingJob, SemiTrailerRightTurnIntoADxfFile) {
  if (!testing_support::ezdxf_available()) GTEST_SKIP() << "python3-ezdxf is not installed";
  DrawingRun job("$JOB SEMI-TRAILER AT THE MAIN STREET CORNER\n"
          "PLOT/FILE SEMI.DXF\n"
          "START/POSITION 1000 2000 30\n"
          "STANDARD/VEHICLE WB-15\n"
          "PLOT/VEHICLE 10\n"
          "PLOT/LABEL RIGHT TURN INTO MAIN ST\n"
          "STEERING/PATH 1 R 0.6\n"
          "STEERING/SEGMENT 15 90 10\n"
          "PLOT/SWEPT/PATH\n"
          "$END\n");
  ASSERT_EQ(job.ran.result.status, 0) << job.ran.screen;
  const engine::JobState& drawn = job.services.drawn;
  const DxfSeen dxf = read_dxf(job.dir, job.dir.file("SEMI.DXF"));
  EXPECT_EQ(dxf.audit_errors, 0);

  // The steering path: one polyline, lead-in, arc and exit tangent, the arc a bulged vertex.
  std::vector<DxfSeen::Poly> path, outlines, points;
  // Sorts the polylines: any bulged vertex marks the steering path, exactly seven unbulged
  // vertices mark a unit outline, and anything else is a traced point.
  for (const DxfSeen::Poly& p : dxf.polys) {
    if (p.bulged > 0) path.push_back(p);
    else if (p.vertices == 7) outlines.push_back(p);
    else points.push_back(p);
  }
  ASSERT_EQ(path.size(), 1u);
  EXPECT_EQ(path[0].bulged, 1);
  EXPECT_EQ(path[0].vertices, 4);
  // The path's first vertex lies one vehicle length back from the frame origin along its negative
  // y axis, placed on the site.
  const auto [sx, sy] = on_site(drawn, 0, -drawn.vehicle.VEHLEN);
  EXPECT_NEAR(path[0].x0, sx, 1e-3);
  EXPECT_NEAR(path[0].y0, sy, 1e-3);

  // Two units drawn at 0, 10, 20 and 30 m of the 33.6 m path; one coupling circle each time.
  EXPECT_EQ(outlines.size(), 8u);
  // Each outline is closed: its last vertex repeats its first.
  for (const auto& o : outlines) {
    EXPECT_NEAR(o.x0, o.x1, 1e-9);
    EXPECT_NEAR(o.y0, o.y1, 1e-9);
  }
  EXPECT_EQ(dxf.circles, 4);

  // Right turn: unit 1's outer (left) front corner and the trailer's inner offtrack point.
  ASSERT_EQ(points.size(), 2u);
  // A traced point's polyline has one vertex per swept record.
  EXPECT_EQ(points[0].vertices, drawn.swept.records);
  // The path is the outer edge of the left front tyre: the front axle centre starts DKP + DT to its right.
  const auto [cx, cy] = on_site(drawn, drawn.vehicle.DKP + drawn.vehicle.DT - 1.3, 0.9);
  EXPECT_NEAR(points[0].x0, cx, 1e-3);
  EXPECT_NEAR(points[0].y0, cy, 1e-3);
  EXPECT_EQ(points[1].vertices, drawn.swept.records);

  // Compared whole, leading blanks included, because `read_dxf` keeps each text verbatim.
  EXPECT_EQ(dxf.texts, (std::vector<std::string>{
                           "RIGHT TURN INTO MAIN ST",
                           "VEHICLE: INTERMEDIATE SEMI-TRAILER WB-15 (16.8 M LONG, 2.6 M WIDE)",
                           " RADIUS   ANGLE OF TURN   EXIT TANGENT    C.OF FRICTION    SCALE",
                           "   15.0        90.0           10.00            0.60        1: 250",
                       }));

  // The extents are the sheet the engine worked out, placed on the site, and hold the drawing.
  EXPECT_NEAR(dxf.extmin_x, drawn.ORGX + 1000, 1e-3);
  EXPECT_NEAR(dxf.extmin_y, drawn.ORGY + 2000, 1e-3);
  // The 0.25 turns sheet millimetres into site metres at 1:250. A 420 mm wide sheet, for example,
  // spans 105 m.
  EXPECT_NEAR(dxf.extmax_x, drawn.ORGX + 1000 + 0.25 * drawn.DRWX, 1e-3);
  EXPECT_NEAR(dxf.extmax_y, drawn.ORGY + 2000 + 0.25 * drawn.DRWY, 1e-3);
  // Every drawn point must lie inside the header extents.
  EXPECT_GE(dxf.box_xmin, dxf.extmin_x);
  EXPECT_GE(dxf.box_ymin, dxf.extmin_y);
  EXPECT_LE(dxf.box_xmax, dxf.extmax_x);
  EXPECT_LE(dxf.box_ymax, dxf.extmax_y);
  // The 30-degree start is stored as 2π minus 30/57.29578 rad, that is 6.2831853 − 0.5235988 ≈
  // 5.7595865, turning the other way round.
  EXPECT_NEAR(drawn.STANG, 2 * 3.14159265 - 30 / 57.29578, 1e-5);
}

TEST(DrawingJob, LabelOffLeavesNoTextAndTheListingShowsNoStationeryForACadFile) {
  DrawingRun job("$JOB NO LABEL\n"
          "PLOT/FILE BARE.DXF\n"
          "STANDARD/VEHICLE SU\n"
          "PLOT/LABEL OFF\n"
          "STEERING/PATH 1 L 0.6\n"
          "STEERING/SEGMENT -12 90 5\n"
          "PLOT/SWEPT/PATH\n"
          "$END\n");
  ASSERT_EQ(job.ran.result.status, 0) << job.ran.screen;
  const std::string dxf = job.dir.read("BARE.DXF");
  // A DXF entity name stands on its own line, so searching for it between newlines finds entities
  // and not words inside text.
  EXPECT_EQ(dxf.find("\nTEXT\n"), std::string::npos);
  EXPECT_NE(dxf.find("\nPOLYLINE\n"), std::string::npos);
  EXPECT_EQ(job.ran.listing.find("STATIONERY"), std::string::npos);
}

// The plot records of drawing 1, area 1 of a set: code and fields by columns.
struct PlotRecord {
  // Column 4 holds the record code in four columns; the fields follow in 12-column slots from
  // column 8. For example, `field(2)` reads columns 32 to 43.
  std::string line;
  int code() const { return std::stoi(line.substr(4, 4)); }
  // The n-th 12-column field right after the code (n from 0).
  long long field(int n) const { return std::stoll(line.substr(8 + 12 * static_cast<std::size_t>(n), 12)); }
};

std::vector<PlotRecord> area_records(const TempDir& dir, const std::string& set) {
  std::vector<PlotRecord> records;
  // Reads the area file of drawing 1 of the set, plots/KP<set>.011, one record per line.
  for (const std::string& line : engine_test::lines_of(dir.read("plots/KP" + set + ".011"))) records.push_back({line});
  return records;
}

// Chains of line records, each starting where the one before ended.
int line_chains(const std::vector<PlotRecord>& records) {
  // Counts chains of code-101 line records. Any other code ends the current chain. A record
  // starting more than 2 units from the previous end in x or y begins a new chain: after an end at
  // (100, 200), a start at (101, 202) continues the chain, but (104, 200) starts a new one.
  int chains = 0;
  long long x = 0, y = 0;
  bool open = false;
  for (const PlotRecord& r : records) {
    if (r.code() != 101) {
      open = false;
      continue;
    }
    // "  15 101   2", then x1, y1, x2, y2 in 12 columns each.
    const long long x1 = std::stoll(r.line.substr(12, 12)), y1 = std::stoll(r.line.substr(24, 12));
    if (!open || std::llabs(x1 - x) > 2 || std::llabs(y1 - y) > 2) ++chains;
    x = std::stoll(r.line.substr(36, 12));
    y = std::stoll(r.line.substr(48, 12));
    open = true;
  }
  return chains;
}

TEST(DrawingJob, TemplateIntoAPlotFileSetTracesSixCurvesPerPoint) {
  DrawingRun job("$JOB TEMPLATE TEST\n"
          "PLOT/FILE TMPL\n"
          "STANDARD/VEHICLE WB-15\n"
          "TP 15 0.5\n"
          "$END\n");
  ASSERT_EQ(job.ran.result.status, 0) << job.ran.screen;
  const std::vector<std::string> listed = engine_test::lines_of(job.ran.listing);
  // The default stationery record must be the line right after this heading; its tail is the fixed
  // pens " 25 2 25 1".
  const auto heading = std::find(listed.begin(), listed.end(), "NO STATIONERY SPECIFIED. DEFAULT PARAMETERS ARE:");
  ASSERT_NE(heading, listed.end()) << job.ran.listing;
  EXPECT_TRUE((heading + 1)->starts_with("***** STATIONERY 2 "));
  EXPECT_TRUE((heading + 1)->ends_with(" 25 2 25 1"));

  const std::vector<PlotRecord> records = area_records(job.dir, "TMPL");
  // After the loop these hold the index of the last 301 record and the last 311 record.
  std::size_t last_text = 0, style = 0;
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i].code() == 301) style = i;
    if (records[i].code() == 311) {
      last_text = i;
      // Column 68 is where a 311 record's text begins.
      texts.push_back(records[i].line.substr(68));  // the text after its length
    }
  }
  // Requires a 301 record somewhere after the first record.
  ASSERT_GT(style, 0u);
  EXPECT_EQ(records[style].line, "  13 301  25 1  1000  1000   0 2  1000  1000   01000");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1], "RADIUS =   15.0    ANGLES OF TURN = 30,60,90,120,150,180");
  // The traced points of a right turn: unit 1's left front corner and the
  // trailer's right offtrack point, each in six curves.
  const std::vector<PlotRecord> traced(records.begin() + static_cast<std::ptrdiff_t>(last_text) + 1, records.end());
  // Two traced points times six angles of turn gives 12 chains.
  EXPECT_EQ(line_chains(traced), 12);
  EXPECT_EQ(records.back().line, "   3  22   1");
}

TEST(DrawingJob, ZeroDegreeSegmentGivesNoArcRecordThatEndsWhereItStarts) {
  DrawingRun job("$JOB ZERO DEGREES\n"
          "PLOT/FILE ZERO\n"
          "STANDARD/VEHICLE SU\n"
          "STEERING/PATH 3 R 0.6\n"
          "STEERING/SEGMENT 15 90 5\n"
          "STEERING/SEGMENT 20 0 5\n"
          "STEERING/SEGMENT -20 45 5\n"
          "PLOT/SWEPT/PATH\n"
          "$END\n");
  ASSERT_EQ(job.ran.result.status, 0) << job.ran.screen;
  // The path has three segments but the middle one turns 0 degrees, so only two arc records may
  // appear.
  int arcs = 0;
  for (const PlotRecord& r : area_records(job.dir, "ZERO")) {
    if (r.code() != 201) continue;
    ++arcs;
    // Fields 0–1 and 2–3 are compared as two coordinate pairs; any record where both pairs are
    // equal fails.
    EXPECT_FALSE(r.field(0) == r.field(2) && r.field(1) == r.field(3)) << r.line;
  }
  EXPECT_EQ(arcs, 2);
}

TEST(DrawingJob, DefaultSheetLargerThanThePlotterIsRefusedAndNothingDrawn) {
  DrawingRun job("$JOB TOO BIG\n"
          "PLOT/FILE BIG\n"
          "PLOTTER/SIZE 150 150\n"
          "STANDARD/VEHICLE SU\n"
          "STEERING/PATH 1 R 0.6\n"
          "STEERING/SEGMENT 15 90 5\n"
          "PLOT/SWEPT/PATH\n"
          "$END\n");
  // A refusal gives status 1, where a finished job gives 0.
  EXPECT_EQ(job.ran.result.status, 1);
  // Turned a quarter turn the sheet is still 185 mm wide.
  EXPECT_NE(job.ran.listing.find("DRAWING WILL NOT FIT ON   150.0X  150.0 PLOTTER"), std::string::npos) << job.ran.listing;
  EXPECT_NE(job.ran.screen.find("DRAWING WILL NOT FIT ON"), std::string::npos);
  // No area file is left for a refused drawing.
  EXPECT_FALSE(job.dir.exists("plots/KPBIG.011"));
}

TEST(DrawingJob, LabelOffLeavesNoTextInAPlotFileSet) {
  DrawingRun job("$JOB NO LABEL\n"
          "PLOT/FILE NOLAB\n"
          "STANDARD/VEHICLE SU\n"
          "PLOT/LABEL OFF\n"
          "STEERING/PATH 1 R 0.6\n"
          "STEERING/SEGMENT 15 90 5\n"
          "PLOT/SWEPT/PATH\n"
          "$END\n");
  ASSERT_EQ(job.ran.result.status, 0) << job.ran.screen;
  const std::vector<PlotRecord> records = area_records(job.dir, "NOLAB");
  ASSERT_FALSE(records.empty());
  for (const PlotRecord& r : records) {
    // With the label off there is neither a text record (311) nor a text-style record (301).
    EXPECT_NE(r.code(), 311);
    EXPECT_NE(r.code(), 301);
  }
}

TEST(DrawingJob, DemonstrationJobsLeaveACleanDxfFileAndAPlotFileSet) {
  // The example path is built by joining the source-directory macro to a literal.
  DrawingRun dxf_job(TempDir::read_file(KURVO_SOURCE_DIR "/examples/demo.job"));
  ASSERT_EQ(dxf_job.ran.result.status, 0) << dxf_job.ran.screen;
  const engine::JobState& drawn = dxf_job.services.drawn;
  // Only the DXF reading depends on ezdxf; the plot-file set checks below always run.
  if (testing_support::ezdxf_available()) {
    const DxfSeen dxf = read_dxf(dxf_job.dir, dxf_job.dir.file("DEMO.DXF"));
    EXPECT_EQ(dxf.audit_errors, 0);
    EXPECT_NEAR(dxf.extmin_x, drawn.ORGX + drawn.STARTX, 1e-3);
    EXPECT_NEAR(dxf.extmin_y, drawn.ORGY + drawn.STARTY, 1e-3);
    // At 0.5 m per sheet millimetre, a 420 mm sheet spans 210 m from the origin shifted to the
    // start position.
    EXPECT_NEAR(dxf.extmax_x, drawn.ORGX + drawn.STARTX + 0.5 * drawn.DRWX, 1e-3);
    EXPECT_NEAR(dxf.extmax_y, drawn.ORGY + drawn.STARTY + 0.5 * drawn.DRWY, 1e-3);
    EXPECT_GE(dxf.box_xmin, dxf.extmin_x);
    EXPECT_GE(dxf.box_ymin, dxf.extmin_y);
    EXPECT_LE(dxf.box_xmax, dxf.extmax_x);
    EXPECT_LE(dxf.box_ymax, dxf.extmax_y);
    EXPECT_EQ(dxf.texts.size(), 5u);
  }

  DrawingRun set_job(TempDir::read_file(KURVO_SOURCE_DIR "/examples/demo-plot.job"));
  ASSERT_EQ(set_job.ran.result.status, 0) << set_job.ran.screen;
  // A plot-file set is the header, index and area-1 files together.
  for (const char* file : {"plots/KPDEMO.HDR", "plots/KPDEMO.IDX", "plots/KPDEMO.011"})
    EXPECT_TRUE(set_job.dir.exists(file)) << file;
  // More than 10 separate line chains must be drawn.
  EXPECT_GT(line_chains(area_records(set_job.dir, "DEMO")), 10);
}

}  // namespace

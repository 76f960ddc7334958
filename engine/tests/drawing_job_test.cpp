// Whole jobs that draw their swept paths: the files they leave, read back as
// a CAD program reads them.

#include <gtest/gtest.h>

#include <cmath>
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

  void SWPATH(engine::Engine& run, bool tabulate) override { real_.SWPATH(run, tabulate); }
  void POPEN(engine::Engine& run, const std::string& name, const std::string& rest) override { real_.POPEN(run, name, rest); }
  void PCLOSE(engine::Engine& run) override { real_.PCLOSE(run); }
  void AUTOSHEET(engine::Engine& run, float radius) override { real_.AUTOSHEET(run, radius); }
  void DEFPENS(engine::Engine& run) override { real_.DEFPENS(run); }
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
  engine::EngineServices real_;
};

struct Job {
  TempDir dir;
  SheetKeepingServices services;
  Ran ran;

  explicit Job(const std::string& commands) {
    engine_test::prepare(dir);
    dir.write("JOB.DAT", commands);
    ran = engine_test::run_kurvo(dir, {"-I" + dir.file("JOB.DAT"), "-O" + dir.file("JOB.LST"), "-X" + dir.file("STATUS")},
                                 {}, &services);
  }
};

// A DXF file as ezdxf reads it: the audit, the header extents, every
// POLYLINE (vertices, bulged vertices, first and last vertex), CIRCLE and
// TEXT, and the box around every point of every entity.
struct DxfSeen {
  int audit_errors = -1;
  double extmin_x = 0, extmin_y = 0, extmax_x = 0, extmax_y = 0;
  struct Poly {
    int vertices = 0, bulged = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  std::vector<Poly> polys;
  int circles = 0;
  std::vector<std::string> texts;
  double box_xmin = 0, box_ymin = 0, box_xmax = 0, box_ymax = 0;
};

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
  if (testing_support::run_program({"/usr/bin/python3", scratch.file("dxf_seen.py"), dxf}, out) != 0) return seen;
  std::istringstream lines(TempDir::read_file(out));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string what;
    in >> what;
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
  const double b = job.STANG;
  return {x * std::cos(b) - y * std::sin(b) + job.STARTX, x * std::sin(b) + y * std::cos(b) + job.STARTY};
}

TEST(DrawingJob, SemiTrailerRightTurnIntoADxfFile) {
  if (!testing_support::ezdxf_available()) GTEST_SKIP() << "python3-ezdxf is not installed";
  Job job("$JOB SEMI-TRAILER AT THE MAIN STREET CORNER\n"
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
  for (const DxfSeen::Poly& p : dxf.polys) {
    if (p.bulged > 0) path.push_back(p);
    else if (p.vertices == 7) outlines.push_back(p);
    else points.push_back(p);
  }
  ASSERT_EQ(path.size(), 1u);
  EXPECT_EQ(path[0].bulged, 1);
  EXPECT_EQ(path[0].vertices, 4);
  const auto [sx, sy] = on_site(drawn, 0, -drawn.vehicle.VEHLEN);
  EXPECT_NEAR(path[0].x0, sx, 1e-3);
  EXPECT_NEAR(path[0].y0, sy, 1e-3);

  // Two units drawn at 0, 10, 20 and 30 m of the 33.6 m path; one coupling circle each time.
  EXPECT_EQ(outlines.size(), 8u);
  for (const auto& o : outlines) {
    EXPECT_NEAR(o.x0, o.x1, 1e-9);
    EXPECT_NEAR(o.y0, o.y1, 1e-9);
  }
  EXPECT_EQ(dxf.circles, 4);

  // Right turn: unit 1's outer (left) front corner and the trailer's inner offtrack point.
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].vertices, drawn.swept.records);
  // The path is the outer edge of the left front tyre: the front axle centre starts DKP + DT to its right.
  const auto [cx, cy] = on_site(drawn, drawn.vehicle.DKP + drawn.vehicle.DT - 1.3, 0.9);
  EXPECT_NEAR(points[0].x0, cx, 1e-3);
  EXPECT_NEAR(points[0].y0, cy, 1e-3);
  EXPECT_EQ(points[1].vertices, drawn.swept.records);

  EXPECT_EQ(dxf.texts, (std::vector<std::string>{
                           "RIGHT TURN INTO MAIN ST",
                           "VEHICLE: INTERMEDIATE SEMI-TRAILER WB-15 (16.8 M LONG, 2.6 M WIDE)",
                           " RADIUS   ANGLE OF TURN   EXIT TANGENT    C.OF FRICTION    SCALE",
                           "   15.0        90.0           10.00            0.60        1: 250",
                       }));

  // The extents are the sheet the engine worked out, placed on the site, and hold the drawing.
  EXPECT_NEAR(dxf.extmin_x, drawn.ORGX + 1000, 1e-3);
  EXPECT_NEAR(dxf.extmin_y, drawn.ORGY + 2000, 1e-3);
  EXPECT_NEAR(dxf.extmax_x, drawn.ORGX + 1000 + 0.25 * drawn.DRWX, 1e-3);
  EXPECT_NEAR(dxf.extmax_y, drawn.ORGY + 2000 + 0.25 * drawn.DRWY, 1e-3);
  EXPECT_GE(dxf.box_xmin, dxf.extmin_x);
  EXPECT_GE(dxf.box_ymin, dxf.extmin_y);
  EXPECT_LE(dxf.box_xmax, dxf.extmax_x);
  EXPECT_LE(dxf.box_ymax, dxf.extmax_y);
  EXPECT_NEAR(drawn.STANG, 2 * 3.14159265 - 30 / 57.29578, 1e-5);
}

TEST(DrawingJob, LabelOffLeavesNoTextAndTheListingShowsNoStationeryForACadFile) {
  Job job("$JOB NO LABEL\n"
          "PLOT/FILE BARE.DXF\n"
          "STANDARD/VEHICLE SU\n"
          "PLOT/LABEL OFF\n"
          "STEERING/PATH 1 L 0.6\n"
          "STEERING/SEGMENT -12 90 5\n"
          "PLOT/SWEPT/PATH\n"
          "$END\n");
  ASSERT_EQ(job.ran.result.status, 0) << job.ran.screen;
  const std::string dxf = job.dir.read("BARE.DXF");
  EXPECT_EQ(dxf.find("\nTEXT\n"), std::string::npos);
  EXPECT_NE(dxf.find("\nPOLYLINE\n"), std::string::npos);
  EXPECT_EQ(job.ran.listing.find("STATIONERY"), std::string::npos);
}

}  // namespace

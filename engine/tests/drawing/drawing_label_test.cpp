// The label block: its lines, their place on the sheet and the forms each
// output kind takes them in.

#include "engine/drawing/drawing_label.hpp"
#include "plotfiles/fields.hpp"

#include "engine/commands/steering_commands.hpp"
#include "engine/tests/output_test_host.hpp"
#include "engine/tests/recording_output.hpp"
#include "engine/tests/swept_support.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace swept_test;
using engine_test::Drawn;
using engine_test::RecordingOutput;
using testing_support::RecordingHost;

namespace {

// A job at 1:200 whose sheet origin lies at (-12, -45) on a 420 mm sheet.
JobState job_on(const SteeringPath& path) {
  JobState job;
  job.path = path;
  job.vehicle = tractor_semi();
  job.LABTIT = "SITE 4 ACCESS   ";
  job.SCALN = 200;
  job.SCFAC = 5;
  job.DRWX = 420;
  job.ORGX = -12;
  job.ORGY = -45;
  return job;
}

struct Labelled {
  RecordingHost host;
  RecordingOutput out;
  explicit Labelled(OutputKind kind, double startx = 0, double starty = 0) : out(kind, host) {
    DrawingStart start;
    start.STARTX = startx;
    start.STARTY = starty;
    out.PSTART(start);
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> t;
    for (const Drawn& d : out.of(Drawn::Text)) t.push_back(d.text);
    return t;
  }
};

SteeringPath three_segments() { return make_path({{15, 90, 10}, {-25, 45, 20}, {100, 7.5f, 0}}); }

SteeringPath turning_template(float radius) {
  SteeringPath p;
  EXPECT_TRUE(engine::set_up_template(p, radius, 0.6f, true, 20).errors.empty());
  return p;
}

TEST(Label, SteeringPathBlockStandsAboveTheOriginOneLineEvery5mm) {
  Labelled l(OutputKind::Dxf, 1000, 2000);
  engine::PLABEL(l.out, job_on(three_segments()));
  EXPECT_EQ(l.texts(), (std::vector<std::string>{
                           "SITE 4 ACCESS",
                           "VEHICLE: TEST VEHICLE",
                           " RADIUS   ANGLE OF TURN   EXIT TANGENT    C.OF FRICTION    SCALE",
                           "   15.0        90.0           10.00            0.60        1: 200",
                           "  -25.0        45.0           20.00",
                           "  100.0         7.5            0.00",
                       }));
  const auto texts = l.out.of(Drawn::Text);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Top line 35 mm above the origin, 15 mm in from the sheet's left edge, site offset added.
    EXPECT_NEAR(texts[i].a.x, -12 + 3 + 1000, 1e-9);
    EXPECT_NEAR(texts[i].a.y, -45 + 7 - static_cast<double>(i) + 2000, 1e-9);
    EXPECT_NEAR(texts[i].radius, 0.5, 1e-12);  // 2.5 mm high
    EXPECT_NEAR(texts[i].angle, 29, 1e-12);    // a baseline of 145 mm
    EXPECT_EQ(texts[i].word, i < 3 ? std::string("LAB") + char('4' + i) : (i == 3 ? "LAB7" : "LAB8"));
  }
  EXPECT_EQ(l.out.drawn[1].kind, Drawn::LabelHeading);
  ASSERT_EQ(l.out.drawn.back().kind, Drawn::LabelTrailer);
  EXPECT_NEAR(l.out.drawn.back().a.x, -12, 1e-9);  // the drawing origin in path metres
  EXPECT_NEAR(l.out.drawn.back().a.y, -45, 1e-9);
}

TEST(Label, BlankTitleIsLeftOutAndLabelOffWritesNothing) {
  JobState job = job_on(three_segments());
  job.LABTIT = "   ";
  Labelled blank(OutputKind::Script);
  engine::PLABEL(blank.out, job);
  ASSERT_EQ(blank.texts().size(), 5u);
  EXPECT_EQ(blank.texts().front(), "VEHICLE: TEST VEHICLE");

  job.LABON = false;
  for (const OutputKind kind : {OutputKind::Oska, OutputKind::Dxf, OutputKind::Script, OutputKind::Lisp, OutputKind::Moss}) {
    Labelled off(kind);
    engine::PLABEL(off.out, job);
    EXPECT_EQ(off.out.drawn.size(), 1u);  // the drawing start only
  }
}

TEST(Label, TemplateBlockAndItsSideOfTheSheet) {
  for (const float radius : {15.0f, -15.0f}) {
    Labelled l(OutputKind::Dxf);
    engine::PLABEL(l.out, job_on(turning_template(radius)));
    const std::string r = radius > 0 ? "   15.0" : "  -15.0";
    EXPECT_EQ(l.texts(), (std::vector<std::string>{"VEHICLE: TEST VEHICLE",
                                                   "RADIUS =" + r + "    ANGLES OF TURN = 30,60,90,120,150,180",
                                                   "C.OF FRICTION = 0.60        SCALE = 1: 200"}));
    const auto texts = l.out.of(Drawn::Text);
    ASSERT_EQ(texts.size(), 3u);
    // 20 mm above the origin; a left turn starts 235 mm into a 420 mm sheet, a right one 15 mm.
    EXPECT_NEAR(texts[0].a.y, -45 + 4, 1e-9);
    EXPECT_NEAR(texts[2].a.y, -45 + 2, 1e-9);
    EXPECT_NEAR(texts[0].a.x, -12 + (radius > 0 ? 3 : 47), 1e-9);
    EXPECT_EQ(texts[1].word, "LAB2");
    EXPECT_NE(l.out.drawn.back().kind, Drawn::LabelTrailer);
  }
}

TEST(Label, MossTakesShortenedLines) {
  Labelled path(OutputKind::Moss);
  engine::PLABEL(path.out, job_on(three_segments()));
  const auto texts = path.texts();
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[2], " RADIUS   ANGLE OF TURN   EXIT TANGENT   C/F");
  EXPECT_EQ(texts[3], "   15.0        90.0           10.00     0.60");
  EXPECT_EQ(texts[4], "  -25.0        45.0           20.00");

  Labelled tmpl(OutputKind::Moss);
  engine::PLABEL(tmpl.out, job_on(turning_template(-15)));
  EXPECT_EQ(tmpl.texts()[1], "RADIUS =  -15.0 ANGLES= 30,60,90,120,150,180");
}

// A number too wide for its field in the label (a radius of 10 km to the left
// or 100 km to the right, a tangent of 100 km, a scale of 1:10000) is written
// whole after a blank in every output kind; the fields that fit keep their
// columns.
TEST(Label, NumbersTooWideForTheirFieldsAreWrittenWholeInEveryKind) {
  const struct {
    const char* what;
    Segment segment;
    float scale;
    const char* line;       // the segment's line, MOSS apart
    const char* moss_line;
  } cases[] = {
      {"left 10 km", {-10000, 5, 20}, 200, " -10000.0         5.0           20.00            0.60        1: 200",
       " -10000.0       5.0           20.00     0.60"},
      {"right 100 km", {100000, 1, 0}, 200, " 100000.0         1.0            0.00            0.60        1: 200",
       " 100000.0       1.0            0.00     0.60"},
      {"right 99999.9 m", {99999.9f, 1, 0}, 200, "99999.9         1.0            0.00            0.60        1: 200",
       "99999.9         1.0            0.00     0.60"},
      {"tangent 100 km", {15, 90, 100000}, 200, "   15.0        90.0         100000.00            0.60        1: 200",
       "   15.0        90.0       100000.00     0.60"},
      {"tangent 10 km", {15, 90, 10000}, 200, "   15.0        90.0        10000.00            0.60        1: 200",
       "   15.0        90.0        10000.00     0.60"},
      {"scale 1:10000", {15, 90, 10}, 10000, "   15.0        90.0           10.00            0.60        1: 10000",
       "   15.0        90.0           10.00     0.60"},
      {"scale 1:9999", {15, 90, 10}, 9999, "   15.0        90.0           10.00            0.60        1:9999",
       "   15.0        90.0           10.00     0.60"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    JobState job = job_on(make_path({c.segment}));
    job.SCALN = c.scale;
    for (const OutputKind kind : {OutputKind::Oska, OutputKind::Dxf, OutputKind::Script, OutputKind::Lisp,
                                  OutputKind::Moss}) {
      Labelled l(kind);
      engine::PLABEL(l.out, job);
      ASSERT_EQ(l.texts().size(), 4u);
      EXPECT_EQ(l.texts()[3], kind == OutputKind::Moss ? c.moss_line : c.line) << int(kind);
    }
  }

  // A template's scale the same way.
  JobState job = job_on(turning_template(15));
  job.SCALN = 25000;
  Labelled l(OutputKind::Dxf);
  engine::PLABEL(l.out, job);
  EXPECT_EQ(l.texts()[2], "C.OF FRICTION = 0.60        SCALE = 1: 25000");
}

// A line of numbers that has grown past what a MOSS or plot-file text holds
// is refused with the drawing rather than cut short of its digits; until
// then a MOSS line takes the room of a grown number from the blanks after it.
TEST(Label, ALineOfNumbersLongerThanTheKindHoldsRefusesTheDrawing) {
  JobState job = job_on(make_path({{-1.0e30f, 1, 1.0e14f}}));
  Labelled moss(OutputKind::Moss);
  try {
    engine::PLABEL(moss.out, job);
    ADD_FAILURE() << "drawn";
  } catch (const plotfiles::FieldTooWide& e) {
    EXPECT_STREQ(e.what(), "LABEL LINE OF 63 CHARACTERS");
  }
  Labelled dxf(OutputKind::Dxf);
  engine::PLABEL(dxf.out, job);
  EXPECT_EQ(dxf.texts()[3].substr(0, 35), " -1000000015047466219876688855040.0");
}

TEST(Label, PlotFileSetLinesStepInWholeRecordUnits) {
  JobState job = job_on(three_segments());
  job.SCALN = 333.3f;  // 5 mm is 1.6665 m
  job.ORGY = -45.12345f;
  Labelled l(OutputKind::Oska, 1000, 2000);
  engine::PLABEL(l.out, job);
  const auto texts = l.out.of(Drawn::Text);
  ASSERT_EQ(texts.size(), 6u);
  const double top = std::round(10000.0 * texts[0].a.y);
  EXPECT_NEAR(10000.0 * texts[0].a.y, top, 1e-6);
  for (std::size_t i = 1; i < texts.size(); ++i)
    EXPECT_NEAR(10000.0 * texts[i].a.y, top - static_cast<double>(i) * std::round(10000.0 * 0.005 * job.SCALN), 1e-6);
  EXPECT_NEAR(texts[0].a.x, -12 + 0.015 * job.SCALN, 1e-4);  // no site offset for a plot-file set
}

}  // namespace

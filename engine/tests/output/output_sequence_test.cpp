// One sequence of drawing calls written in every CAD kind, compared byte for
// byte with the files in golden/outputs/.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/output/output_files.hpp"
#include "engine/tests/output_test_host.hpp"
#include "platform/tests/temp_dir.hpp"

namespace {

using engine::DrawingStart;
using engine::Output;
using engine::TextLine;
using testing_support::RecordingHost;
using testing_support::TempDir;

using testing_support::kGoldenOutputs;

engine::OutputPlaces sequence_places(const TempDir& dir) {
  engine::OutputPlaces p;
  p.DXFDIR = p.SCRDIR = p.MOSDIR = dir.path();
  p.DATDIR = dir.path();
  p.RUNDAT = "14/12/2026";
  p.RUNTIM = "08:30:00";
  p.TITLE = "GOLDEN SEQUENCE";
  return p;
}

// Start, colour 300, a zero-length and a real line, two joined polyline
// pieces, a polyline with an arc, a polyline of a three-quarter turn, arcs
// both ways, a full circle and a text with a double quote and a backslash.
void draw_sequence(Output& out) {
  DrawingStart start;
  start.STCODE = 0;
  start.DRWX = 420;
  start.DRWY = 297;
  start.ORGX = -10;
  start.ORGY = -5;
  start.SCALE = 200;
  out.PSTART(start);
  out.PCOLOR(4, 300, 1);
  out.PSEG(1, 1, 1, 1);
  out.PSEG(0, 0, 10, 0);
  out.PPOLY('L', 0, 10, 5, 10, "vo");
  out.PPOLY('L', 5, 10, 5, 15, "vo");
  out.PPOLY('E', 0, 0, 0, 0, "vo");
  out.PPOLYA('L', 0, -10, 0, 0, 0, 0, 0, 0, 0);
  out.PPOLYA('A', 0, 0, 10, 10, 10, 0, 10, -1, 1.5707963267948966);
  out.PPOLYA('L', 10, 10, 20, 10, 0, 0, 0, 0, 0);
  out.PPOLYA('E', 0, 0, 0, 0, 0, 0, 0, 0, 0);
  out.PPOLYA('A', 40, 0, 50, -10, 50, 0, 10, -1, 1.5 * 3.14159265358979);  // three quarters: one element
  out.PPOLYA('E', 0, 0, 0, 0, 0, 0, 0, 0, 0);
  out.PARC(15, 0, 10, 5, 10, 0, 5, 1);
  out.PARC(10, 5, 15, 0, 10, 0, 5, -1);
  out.PARC(0, 0, 0, 0, 30, 30, 2.5, 2);
  TextLine text;
  text.text = "SAY \"HI\" TO C:\\KURVO";
  text.x = -7;
  text.y = 12.5;
  text.baseline = 29;
  text.height = 0.5;
  text.word = "LAB4";
  out.TEXTLN(text);
  out.PENDA();
}

class GoldenSequence : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenSequence, MatchesTheGoldenFile) {
  TempDir dir;
  RecordingHost host;
  const std::string name = std::string("SEQ") + GetParam();
  auto out = engine::POPEN(host, name, "", sequence_places(dir));
  ASSERT_NE(out, nullptr);
  draw_sequence(*out);
  engine::PCLOSE(*out);

  const std::string written = dir.read(name);
  const std::string golden_path = kGoldenOutputs + "sequence" + GetParam();
  if (std::getenv("KURVO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden_path, std::ios::binary) << written;
  EXPECT_EQ(written, TempDir::read_file(golden_path));
  if (std::string(GetParam()) == ".DXF" && testing_support::ezdxf_available()) {
    // The joined pieces are one polyline of three vertices; the polyline with an arc has four; the
    // three-quarter turn is one arc element of two vertices.
    EXPECT_EQ(testing_support::dxf_summary(dir, golden_path), "AC1009 0 [3, 4, 2]\n");
    // Each bulge as the arc it draws: centre, radius, sweep in degrees (clockwise negative).
    EXPECT_EQ(testing_support::dxf_bulge_arcs(dir, golden_path),
              "10.0 0.0 10.0 -90.0\n50.0 0.0 10.0 -270.0\n");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryCadKind, GoldenSequence, ::testing::Values(".DXF", ".SCR", ".LSP", ".TXT"),
                         [](const auto& test) { return std::string(test.param).substr(1); });

}  // namespace

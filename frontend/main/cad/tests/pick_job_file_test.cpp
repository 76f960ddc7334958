/*
 * Checks the job text that WriteAutoCADPathJob and WriteAutoCADTemplateJob write, by reading back
 * the whole file from a temporary folder. Each case starts from path_pick, which fills every field
 * the writers read and picks the straight, quarter-arc, straight polyline, and then changes only
 * what the case is about. Blanks and line breaks in names come out as '?', and numbers are written
 * with six decimals.
 */
#include "frontend/main/cad/pick_job_file.hpp"

#include <gtest/gtest.h>

#include "frontend/main/cad/tests/fake_entity.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/user_locale.hpp"

namespace fecad {
namespace {

using testing::FakeEntity;
using testing_support::TempDir;

PickSettings path_pick(PathDirection dir) {
  PickSettings pick;
  pick.picked = std::make_shared<FakeEntity>(testing::straight_arc_straight());
  pick.direction = dir;
  // A steering side of 2 is written as r in the steering/path line, and a side of 1 as l.
  pick.steering_side = 2;
  pick.vehicle_name = "WB-15";
  pick.coefficient_of_friction = 0.3;
  pick.layer_name = "Road Edge";
  pick.drawing_name = "site.dxf";
  return pick;
}

TEST(PickJobFile, APolylinePickedAtEitherEndGivesItsSteeringPath) {
  TempDir dir;
  // Forward, the job starts at the arc's start, 10,0, heading east, which is written as 90. The
  // segment line gives -20 for the left turn of radius 20, then 90 degrees, then the 15 m exit
  // straight. Reversed, the job starts at 30,20 written as -180, the turn is +20, and the exit
  // straight is 10.
  ASSERT_TRUE(WriteAutoCADPathJob(path_pick(PathDirection::Forward), dir.file("KurvoInt"), "/d/PLOT/KurvoInt.DXF"));
  EXPECT_EQ(dir.read("KurvoInt"),
            "$job zelvo for AutoCAD drawing site\n"
            "plot/file /d/PLOT/KurvoInt.DXF Road?Edge\n"
            "plotter/size 10000 10000\n"
            "standard/vehicle WB-15\n"
            "start/position 10.000000 0.000000 90.000000\n"
            "steering/path 1 r 0.300000\n"
            "steering/segment -20.000000 90.000000 15.000000\n"
            "plot/label off\n"
            "plot/swept/path\n"
            "$end\n");

  // Setting an interval of 12.5 and turning the label on writes plot/vehicle 12.500000, and no
  // plot/label off line.
  PickSettings back = path_pick(PathDirection::Reversed);
  back.steering_side = 1;
  back.nominal_plot_interval = 12.5;
  back.include_label = true;
  ASSERT_TRUE(WriteAutoCADPathJob(back, dir.file("KurvoInt"), "/d/my plots/KurvoInt.DXF"));
  EXPECT_EQ(dir.read("KurvoInt"),
            "$job zelvo for AutoCAD drawing site\n"
            "plot/file /d/my?plots/KurvoInt.DXF Road?Edge\n"
            "plotter/size 10000 10000\n"
            "standard/vehicle WB-15\n"
            "start/position 30.000000 20.000000 -180.000000\n"
            "steering/path 1 l 0.300000\n"
            "steering/segment 20.000000 90.000000 10.000000\n"
            "plot/vehicle 12.500000\n"
            "plot/swept/path\n"
            "$end\n");
}

TEST(PickJobFile, TheSameJobInEveryLocale) {
  if (!testing_support::user_locales_available()) GTEST_SKIP() << "de_DE, fr_FR or tr_TR is missing (make deps)";
  TempDir dir;
  PickSettings pick = path_pick(PathDirection::Reversed);
  pick.nominal_plot_interval = 12.5;
  // The job is first written in the starting locale as the reference, and each user locale must
  // then write the very same bytes.
  ASSERT_TRUE(WriteAutoCADPathJob(pick, dir.file("c"), "/d/PLOT/KurvoInt.DXF"));
  for (const char* name : testing_support::kUserLocales) {
    const testing_support::UserLocale locale(name);
    ASSERT_TRUE(WriteAutoCADPathJob(pick, dir.file(name), "/d/PLOT/KurvoInt.DXF"));
    EXPECT_EQ(dir.read(name), dir.read("c")) << name;
  }
}

// Each arc of radius 10 is written as its own segment with a 0 exit straight.
TEST(PickJobFile, ArcsInARowAndPathsWithoutAnArc) {
  TempDir dir;
  PickSettings pick = path_pick(PathDirection::Forward);
  // Two left quarter turns in a row: the first has no exit straight.
  pick.picked = std::make_shared<FakeEntity>(
      FakeEntity::polyline({{0, 0, 0.414213562373095}, {10, 10, 0.414213562373095}, {0, 20}}));
  ASSERT_TRUE(WriteAutoCADPathJob(pick, dir.file("KurvoInt"), "/p/KurvoInt.DXF"));
  const std::string two = dir.read("KurvoInt");
  EXPECT_NE(two.find("steering/path 2 r 0.300000\n"
                     "steering/segment -10.000000 90.000000 0.000000\n"
                     "steering/segment -10.000000 90.000000 0.000000\n"),
            std::string::npos)
      << two;

  pick.picked = std::make_shared<FakeEntity>(FakeEntity::polyline({{0, 0}, {10, 0}}));
  // A polyline with no arc is refused, but by then the first four lines of the job have already
  // been written to the file.
  EXPECT_FALSE(WriteAutoCADPathJob(pick, dir.file("KurvoInt"), "/p/KurvoInt.DXF"));
  EXPECT_EQ(dir.read("KurvoInt"),
            "$job zelvo for AutoCAD drawing site\n"
            "plot/file /p/KurvoInt.DXF Road?Edge\n"
            "plotter/size 10000 10000\n"
            "standard/vehicle WB-15\n");
}

// A line from 5,6 heading east starts at 90, and one heading west starts at -90. An interval of 0
// leaves out plot/vehicle, and the radius and friction are written on the template line.
TEST(PickJobFile, ATemplateLineGivesItsBearingAndTheDialogValues) {
  struct Case {
    Point3 start;
    Point3 end;
    double interval;
    std::string position;
  };
  const Case cases[] = {
      {{5, 6, 0}, {15, 6, 0}, 20.0, "start/position 5.000000 6.000000 90.000000\nplot/vehicle 20.000000\n"},
      {{5, 6, 0}, {-15, 6, 0}, 0.0, "start/position 5.000000 6.000000 -90.000000\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    PickSettings pick = path_pick(PathDirection::Forward);
    pick.picked = std::make_shared<FakeEntity>(FakeEntity::line(c.start, c.end));
    pick.radius = -12.5;
    pick.nominal_plot_interval = c.interval;
    ASSERT_TRUE(WriteAutoCADTemplateJob(pick, dir.file("KurvoInt"), "/p/KurvoInt.LSP"));
    EXPECT_EQ(dir.read("KurvoInt"), "$job zelvo for AutoCAD drawing site\n"
                                    "plot/file /p/KurvoInt.LSP Road?Edge\n"
                                    "plotter/size 10000 10000\n"
                                    "standard/vehicle WB-15\n" +
                                        c.position +
                                        "plot/label off\n"
                                        "template -12.500000 0.300000\n"
                                        "$end\n");
  }
}

// The CR and the LF in the layer name each become '?', so the layer name stays on the plot/file
// line.
TEST(PickJobFile, NamesFromTheDrawingCannotAddLinesOrLoseCharacters) {
  TempDir dir;
  PickSettings pick = path_pick(PathDirection::Forward);
  pick.layer_name = "Kerb\r\nplot/file /etc/passwd";
  pick.drawing_name = "ab";  // shorter than an extension
  ASSERT_TRUE(WriteAutoCADPathJob(pick, dir.file("KurvoInt"), "/p/KurvoInt.DXF"));
  const std::string text = dir.read("KurvoInt");
  // Compares just the first two lines of the file.
  EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1),
            "$job zelvo for AutoCAD drawing ab\n"
            "plot/file /p/KurvoInt.DXF Kerb??plot/file?/etc/passwd\n");
}

}  // namespace
}  // namespace fecad

/*
 * Checks the job model. A plot file name sets its kind, and setting a kind rewrites the name.
 * Steering paths, their vehicles and each vehicle's plot details sit in lists numbered from 1 that
 * ignore numbers outside them. A change mark rises from any level to the job and is cleared or set
 * on every level at once, and a copied job shares nothing with its source. Scale defaults come
 * from a callable handed to the constructor, and it is read again on Initialize.
 */
#include "frontend/core/jobs/job_data.hpp"

#include <gtest/gtest.h>

using namespace fecore;

// A bare name of at most six characters is the Oska kind: "ABCDEF" is, "ABCDEFG" is not. The
// extension picks the other kinds without regard to case (".Crd" and ".txt" both give Moss), and a
// dot in a folder name is no extension. "MÜLLER" counts six characters though its UTF-8 takes
// seven bytes.
TEST(JobModel, ThePlotFileKindFollowsTheName) {
  struct Case {
    const char* name;
    std::int16_t kind;
  } cases[] = {
      {"KP1", kPlotFileOska},          {"ABCDEF", kPlotFileOska},   {"ABCDEFG", kPlotFileOther},
      {"/jobs/KP1", kPlotFileOska},    {"plan.dxf", kPlotFileDxf},  {"plan.Crd", kPlotFileMoss},
      {"plan.txt", kPlotFileMoss},     {"a.scr", kPlotFileScript},  {"a.LSP", kPlotFileLisp},
      {"plan.doc", kPlotFileOther},    {"", kPlotFileOther},        {"/jobs.v2/KP1", kPlotFileOska},
      // Characters, not bytes.
      {"MÜLLER", kPlotFileOska},       {"MÜLLERS", kPlotFileOther}, {"شارع", kPlotFileOska},
  };
  for (const Case& c : cases) {
    KurvoDataObject job;
    job.SetPlotFileName(c.name);
    EXPECT_EQ(job.PlotFileNameType(), c.kind) << c.name;
  }
}

TEST(JobModel, SettingTheKindRewritesTheName) {
  struct Case {
    const char* name;
    std::int16_t kind;
    const char* expected;
  } cases[] = {
      {"/jobs/roundabout.dxf", kPlotFileOska, "/jobs/rounda"},
      {"x.crd", kPlotFileMoss, "x.TXT"},
      {"x", kPlotFileScript, "x.SCR"},
      {"/jobs/x.lsp", kPlotFileOther, "/jobs/x"},
      {"/jobs/x.lsp", kPlotFileDxf, "/jobs/x.DXF"},
      {"ŞİŞLİLER.dxf", kPlotFileOska, "ŞİŞLİL"},
  };
  // The Oska kind drops the extension and cuts the title to six characters ("roundabout" to
  // "rounda"). The other kinds put an upper-case extension in place of the old one, and Other
  // drops it.
  for (const Case& c : cases) {
    KurvoDataObject job;
    job.SetPlotFileName(c.name);
    job.SetPlotFileNameType(c.kind);
    EXPECT_EQ(job.PlotFileName(), c.expected) << c.name;
  }
  KurvoDataObject job;
  job.SetPlotFileName("/jobs/plan.dxf");
  // The prefix is the name less its extension, or the whole name when it has none.
  EXPECT_EQ(job.PlotFileNamePrefix(), "/jobs/plan");
  job.SetPlotFileName("plan");
  EXPECT_EQ(job.PlotFileNamePrefix(), "plan");
}

TEST(JobModel, ListOperationsOutsideTheListChangeNothing) {
  KurvoDataObject job;
  for (int i = 1; i <= 3; ++i) {
    job.AddSteeringPath();
    job.SteeringPath(i)->SetStartPosition_X(i);
  }
  job.SetDataChanged(false);
  // Number 0 and one past the last are outside the list, so deleting them leaves the change mark
  // off.
  job.DeleteSteeringPath(0);
  job.DeleteSteeringPath(4);
  EXPECT_FALSE(job.DataChanged());
  EXPECT_EQ(job.SteeringPath(4), nullptr);
  // Deleting path 1 moves the others down, so the path that started at x 2 is now number 1.
  job.DeleteSteeringPath(1);
  EXPECT_EQ(job.NoOfSteeringPaths(), 2);
  EXPECT_EQ(job.SteeringPath(1)->StartPosition_X(), 2);

  SteeringPathObject& path = *job.SteeringPath(1);
  // Seeded with 5, so a failed call can be seen to leave its outputs alone.
  double r = 5, a = 5, l = 5;
  EXPECT_FALSE(path.SP_GetSegment(1, r, a, l));
  EXPECT_EQ(r, 5);
  EXPECT_EQ(path.VehicleName(1), "");
  EXPECT_EQ(path.NoofVehicleUnits(1), 0);
  EXPECT_EQ(path.PlotDetails(1), nullptr);
}

TEST(JobModel, VehiclesOfAPath) {
  SteeringPathObject path([] { return 500.0; });
  path.InsertVehicle("A", 3);
  path.InsertVehicle("A", 1);
  path.InsertVehicle("B", 2);
  // Vehicle 1 has three plot points, one for each unit of the first "A", and front, back and
  // middle are all 0.
  const PlotDetailsObject& details = *path.PlotDetails(1);
  ASSERT_EQ(details.NoOfPlotPoints(), 3);
  std::int16_t f = 9, b = 9, m = 9;
  EXPECT_TRUE(details.MANUALPSP_GetVehicleUnitPSP(3, f, b, m));
  EXPECT_EQ(f + b + m, 0);
  EXPECT_EQ(details.AUTOPS_ScaleFactor(), 500) << "the scale comes from the injected source";

  // Deleting by name compares exactly and removes every match: "a" removes nothing, while "A"
  // removes both A entries and leaves B with its two units.
  path.DeleteVehicleByName("a");
  EXPECT_EQ(path.NoOfVehicles(), 3) << "names are compared exactly";
  path.DeleteVehicleByName("A");
  ASSERT_EQ(path.NoOfVehicles(), 1);
  EXPECT_EQ(path.VehicleName(1), "B");
  EXPECT_EQ(path.NoofVehicleUnits(1), 2);
}

TEST(JobModel, AChangeAnywhereBelowMarksTheJobAndClearingClearsEveryLevel) {
  KurvoDataObject job;
  job.AddSteeringPath();
  job.SteeringPath(1)->InsertVehicle("WB-12", 2);
  job.SetDataChanged(false);
  EXPECT_FALSE(job.DataChanged());

  job.SteeringPath(1)->PlotDetails(1)->SetPlotOptions_PlotVehicle(60);  // the same value still marks
  EXPECT_TRUE(job.DataChanged());
  EXPECT_TRUE(job.SteeringPath(1)->DataChanged());
  job.SetDataChanged(false);
  EXPECT_FALSE(job.SteeringPath(1)->PlotDetails(1)->DataChanged());
  EXPECT_FALSE(job.DataChanged());

  job.SetDataChanged(true);
  EXPECT_TRUE(job.SteeringPath(1)->PlotDetails(1)->DataChanged()) << "setting True marks every level";
}

TEST(JobModel, ADeepCopySharesNothingWithItsSource) {
  KurvoDataObject job([] { return 250.0; });
  job.SetJobDescription("Junction");
  job.SetPlotFileName("KP1");
  job.AddSteeringPath();
  SteeringPathObject& path = *job.SteeringPath(1);
  path.SetTypeOfPath(1);
  path.SP_InsertSegment(15, 90, 20);
  path.InsertVehicle("SU", 1);
  // Inserting the vehicle already gave it a plot point, so that point is removed before the single
  // point (1, 2, 3) is added.
  path.PlotDetails(1)->MANUALPSP_RemoveAllVehicleUnitPSP();
  path.PlotDetails(1)->MANUALPSP_AddVehicleUnitPSP(1, 2, 3);
  path.PlotDetails(1)->SetPlotOptions_PlotLabel("Turn");
  job.SetDataChanged(false);

  KurvoDataObject copy;
  copy.AddSteeringPath();
  // The target held one empty path before the copy and holds only the source's path after it, so
  // CopyDataTo replaces what the target had. The copy comes out marked as changed.
  job.CopyDataTo(copy);
  EXPECT_TRUE(copy.DataChanged());
  ASSERT_EQ(copy.NoOfSteeringPaths(), 1);
  SteeringPathObject& cp = *copy.SteeringPath(1);
  double r = 0, a = 0, l = 0;
  ASSERT_TRUE(cp.SP_GetSegment(1, r, a, l));
  EXPECT_EQ(r, 15);
  EXPECT_EQ(cp.PlotDetails(1)->PlotOptions_PlotLabel(), "Turn");
  std::int16_t f = 0, b = 0, m = 0;
  ASSERT_EQ(cp.PlotDetails(1)->NoOfPlotPoints(), 1);
  ASSERT_TRUE(cp.PlotDetails(1)->MANUALPSP_GetVehicleUnitPSP(1, f, b, m));
  EXPECT_EQ(m, 3);

  // Each change made to the copy is checked against the source, which keeps its segment, vehicle,
  // point and label and stays unmarked.
  cp.SP_RemoveAllSegments();
  cp.InsertVehicle("P", 1);
  cp.PlotDetails(1)->MANUALPSP_AddVehicleUnitPSP(0, 0, 0);
  cp.PlotDetails(1)->SetPlotOptions_PlotLabel("Changed");
  EXPECT_EQ(path.SP_NoOfSegments(), 1);
  EXPECT_EQ(path.NoOfVehicles(), 1);
  EXPECT_EQ(path.PlotDetails(1)->NoOfPlotPoints(), 1);
  EXPECT_EQ(path.PlotDetails(1)->PlotOptions_PlotLabel(), "Turn");
  EXPECT_FALSE(job.DataChanged());
}

TEST(PlotDetailsModel, DefaultsTakeTheScaleOfTheMoment) {
  double scale = 250;
  // The scale is captured by reference, so a later change to it is taken at the next Initialize.
  PlotDetailsObject details([&scale] { return scale; });
  EXPECT_EQ(details.NoOfPlotPoints(), 0);
  EXPECT_EQ(details.PlotSettingType(), 1);
  EXPECT_EQ(details.PlotSweptPathType(), 1);
  EXPECT_EQ(details.PlotOptions_PlotVehicle(), 60);
  EXPECT_EQ(details.AUTOPS_ScaleFactor(), 250);
  EXPECT_EQ(details.MANUALPS_ScaleFactor(), 250);
  double x = 0, y = 0, angle = 9;
  details.MANUALPS_GetSizeOfDrawingArea(x, y);
  EXPECT_EQ(x, 420);
  EXPECT_EQ(y, 297);
  details.MANUALPS_GetStartTangentPoint(x, y, angle);
  EXPECT_EQ((std::vector<double>{x, y, angle}), (std::vector<double>{210, 148, 0}));
  EXPECT_EQ(details.MANUALPS_SteeringPathPenType(), 25);
  EXPECT_EQ(details.MANUALPS_VehiclePathPenType(), 25);
  EXPECT_EQ(details.MANUALPS_SteeringPathInkType(), 2);
  EXPECT_EQ(details.MANUALPS_VehiclePathInkType(), 1);
  EXPECT_FALSE(details.DataChanged());

  scale = 1000;
  details.Initialize();
  EXPECT_EQ(details.AUTOPS_ScaleFactor(), 1000);

  std::int16_t f = 7, b = 7, m = 7;
  // Number 0, and any number while the list is empty, is refused: the outputs keep 7 and nothing
  // is marked.
  EXPECT_FALSE(details.MANUALPSP_GetVehicleUnitPSP(0, f, b, m));
  EXPECT_FALSE(details.MANUALPSP_UpdateVehicleUnitPSP(1, 1, 1, 1));
  EXPECT_FALSE(details.DataChanged());
  EXPECT_EQ(f, 7);
  details.MANUALPSP_AddVehicleUnitPSP(1, 0, 0);
  details.MANUALPSP_AddVehicleUnitPSP(2, 0, 0);
  details.MANUALPSP_AddVehicleUnitPSP(3, 0, 0);
  // Points are numbered from 1 in the order they were added: the third has front 3, and there is
  // no fourth.
  EXPECT_TRUE(details.MANUALPSP_GetVehicleUnitPSP(3, f, b, m));
  EXPECT_EQ(f, 3);
  EXPECT_FALSE(details.MANUALPSP_GetVehicleUnitPSP(4, f, b, m));
  details.SetDataChanged(false);
  details.MANUALPSP_RemoveAllVehicleUnitPSP();
  EXPECT_EQ(details.NoOfPlotPoints(), 0);
  EXPECT_TRUE(details.DataChanged());
}

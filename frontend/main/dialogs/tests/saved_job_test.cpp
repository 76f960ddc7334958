// What the wizard leaves in the job, seen as the job file the front end
// saves: the text a user's job becomes.

#include <gtest/gtest.h>

#include <string>

#include "frontend/core/jobs/job_file_writer.hpp"
#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/main/dialogs/steering_path_wizard.hpp"
#include "frontend/main/dialogs/tests/fixtures.hpp"
#include "platform/tests/temp_dir.hpp"

namespace fedialogs {
namespace {

// Each test builds the job either directly or through the wizard, then reads the job file that
// `saved()` writes. The library holds WB-15 (2 units, 19.0) and SU (1 unit, 17.0).
class SavedJob : public ::testing::Test {
 protected:
  SavedJob() { testing::fill_library(library, {{"WB-15", 2, 19.0}, {"SU", 1, 17.0}}); }

  // Every call writes the same job.dat with the fixture's library and returns the whole file. Two
  // calls in one test therefore compare two successive saves of the job.
  std::string saved() {
    fecore::RecordingStatusLine status;
    fecore::SaveJobFile(dir.file("job.dat"), job, library, "", ui, status);
    return dir.read("job.dat");
  }
  // The search restarts one character past each hit, so overlapping hits are counted: "aa" in
  // "aaa" counts 2.
  static int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  // Selects every entry whose name matches, so with duplicates the last match stays selected. With
  // no match nothing is selected and the wizard's current choice stands.
  void select(SteeringPathWizard& w, const std::string& name) {
    for (std::size_t i = 0; i < w.available().size(); ++i) {
      if (w.available()[i] == name) w.SelectAvailable(static_cast<int>(i));
    }
  }

  testing_support::TempDir dir;
  fecore::KurvoDataObject job;
  fecore::VehicleListObject library;
  fecore::ScriptedMessageUi ui;
  testing::RecordingPlotDetails plot_details;
};

// The first AddVehicle takes WB-15, which is listed and selected first. Next opens data set 2,
// where SU is chosen, so each data set must be saved as its own path in wizard order.
TEST_F(SavedJob, TwoVehiclesOnTwoDataSetsGiveTwoPaths) {
  SteeringPathWizard w(job, library, ui, plot_details, QLocale::c());
  w.AddVehicle();
  w.Next();
  select(w, "SU");
  w.AddVehicle();
  ASSERT_TRUE(w.Finish());
  const std::string text = saved();
  // The trailing "\n" makes a name match only at the end of its line, so one vehicle's name cannot
  // count inside another's line.
  EXPECT_EQ(count(text, "START/POSITION "), 2) << text;
  EXPECT_EQ(count(text, "STANDARD/VEHICLE WB-15\n"), 1) << text;
  EXPECT_EQ(count(text, "STANDARD/VEHICLE SU\n"), 1) << text;
  EXPECT_LT(text.find("WB-15"), text.find("STANDARD/VEHICLE SU")) << text;
}

// Deletes and an added vehicle made before Cancel must leave no trace in the job, down to the byte
// of the saved text.
TEST_F(SavedJob, CancelAfterDeleteLeavesTheSavedTextIdentical) {
  for (int i = 1; i <= 3; ++i) {
    job.AddSteeringPath();
    job.SteeringPath(i)->SetStartPosition_X(10.0 * i);
    job.SteeringPath(i)->InsertVehicle("SU", 1);
  }
  const std::string before = saved();
  SteeringPathWizard w(job, library, ui, plot_details, QLocale::c());
  w.Delete();
  w.Delete();
  w.AddVehicle();
  ASSERT_TRUE(w.Cancel());
  EXPECT_EQ(saved(), before);
}

TEST_F(SavedJob, PlotDetailsOfAVehicleAppliedTwiceReachTheRightVehicle) {
  job.AddSteeringPath();
  job.SteeringPath(1)->InsertVehicle("SU", 1);
  job.SteeringPath(1)->InsertVehicle("SU", 1);
  job.SteeringPath(1)->InsertVehicle("WB-15", 2);
  SteeringPathWizard w(job, library, ui, plot_details, QLocale::c());
  // Selecting the first SU and removing it takes both SU entries, so the wizard's PlotDetails call
  // opens the one remaining entry, WB-15. Its edited value 7 must show up in the saved text.
  w.SelectApplied(0);
  w.RemoveVehicle();
  plot_details.edit = [](fecore::PlotDetailsObject& d) { d.SetPlotOptions_PlotVehicle(7); };
  w.PlotDetails();
  ASSERT_TRUE(w.Finish());
  const std::string text = saved();
  EXPECT_EQ(count(text, "STANDARD/VEHICLE SU\n"), 0) << text;
  EXPECT_NE(text.find("STANDARD/VEHICLE WB-15\n"), std::string::npos) << text;
  EXPECT_NE(text.find("PLOT/VEHICLE 7\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace fedialogs

// A new job built through the dialogs, as a user would: the job data dialog,
// the steering-path wizard opened from it with a WB-15 on a 15 m right turn,
// and a DXF plot file. The job file it gives is run by the real kurvo and
// the drawing it writes is read by ezdxf.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "frontend/core/jobs/job_file_writer.hpp"
#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "frontend/main/dialogs/job_data_dialog.hpp"
#include "frontend/main/dialogs/steering_path_dialog.hpp"
#include "frontend/main/dialogs/tests/qt_support.hpp"
#include "platform/processes/process.hpp"
#include "platform/tests/temp_dir.hpp"

namespace fedialogs {
namespace {

using testing::application;
using testing::click;
using testing::show;
using testing::type_into;

// The wizard as the user fills it in: WB-15 applied, one segment of 15 m
// radius turning 90 degrees with a 10 m exit tangent, swept path on the right.
class UserInWizard : public WizardOpener {
 public:
  explicit UserInWizard(fecore::MessageUi& ui) : ui_(ui) {}
  void ShowWizard(fecore::KurvoDataObject& job, const fecore::VehicleListObject& vehicles) override {
    SteeringPathDialog d(job, vehicles, ui_);
    show(d);
    const auto found = d.available()->findItems(QStringLiteral("WB-15"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    d.available()->setCurrentItem(found[0]);
    click(d.button(SteeringPathDialog::kAddVehicle));
    type_into(d.field(kSegmentRadius), "15");
    type_into(d.field(kSegmentAngle), "90");
    type_into(d.field(kSegmentLength), "10");
    click(d.button(SteeringPathDialog::kAddSegment));
    click(d.side_option(1));
    click(d.button(SteeringPathDialog::kFinish));
    EXPECT_FALSE(d.isVisible());
  }

 private:
  fecore::MessageUi& ui_;
};

TEST(EndToEnd, JobBuiltThroughTheDialogsRunsAndItsDrawingReadsClean) {
  application();
  testing_support::TempDir dir;
  fecore::ScriptedMessageUi ui;
  fecore::RecordingStatusLine status;
  fecore::VehicleListObject library;
  bool unexpected = false;
  fecore::LoadVehicleFile(KURVO_SOURCE_DIR "/engine/data/VEHICLES.STD", library, fecore::kStandardList, unexpected,
                          ui, status);
  ASSERT_GT(library.NoOfStdVehicles(), 0);

  fecore::KurvoDataObject job;
  UserInWizard wizard(ui);
  JobDataDialog d(job, library, ui, nullptr, &wizard);
  show(d);
  type_into(d.field(kJobDescription), "Right turn");
  type_into(d.field(kPlotFileName), "rt.dxf");
  type_into(d.field(kPlotterSizeX), "840");
  type_into(d.field(kPlotterSizeY), "594");
  click(d.data_sets_button());
  click(d.ok_button());
  EXPECT_TRUE(ui.shown.empty()) << ui.shown[0].text;
  ASSERT_EQ(job.PlotFileName(), "rt.DXF");
  ASSERT_EQ(job.NoOfSteeringPaths(), 1);
  ASSERT_EQ(job.SteeringPath(1)->VehicleName(1), "WB-15");

  fecore::SaveJobFile(dir.file("job.dat"), job, library, "", ui, status);
  // The engine's settings file, naming this folder for everything.
  const std::string f = dir.path();
  dir.write("KURVO.INI", "q\nf\n" + f + "\nn\n" + f + "kpout.out\nn\n" + f + "work/\n" + f + "VEHICLES.STD\n" + f +
                             "HELP.TXT\n" + f + "\n" + f + "\n" + f +
                             "\nDefault X Dimension of plotter = 840  Default Y dimension = 594\n"
                             "Default plot Scale = 250\nRED BLACK\n");
  std::filesystem::create_directory(dir.file("work"));
  std::filesystem::copy_file(KURVO_SOURCE_DIR "/engine/data/VEHICLES.STD", dir.file("VEHICLES.STD"));
  ::setenv("KURVO_APPS_DIR", dir.file("fixed-folder").c_str(), 1);

  platform::SpawnOptions options;
  options.quiet = true;
  options.working_folder = dir.path();
  const platform::Spawned kurvo =
      platform::spawn_program({KURVO_BIN_DIR "/kurvo", "-Ijob.dat", "-Ojob.out", "-Xjob.end"}, options);
  ASSERT_TRUE(kurvo) << kurvo.error;
  const int wait_status = platform::wait_for_exit(kurvo.pid);
  ASSERT_TRUE(WIFEXITED(wait_status));
  EXPECT_EQ(WEXITSTATUS(wait_status), 0) << dir.read("job.out");
  ASSERT_TRUE(dir.exists("rt.DXF")) << dir.read("job.out");

  const platform::Spawned check = platform::spawn_program(
      {"/usr/bin/python3", "-c",
       "import sys, ezdxf\n"
       "doc = ezdxf.readfile(sys.argv[1])\n"
       "auditor = doc.audit()\n"
       "n = len(doc.modelspace())\n"
       "sys.exit(1 if auditor.has_errors or n == 0 else 0)\n",
       dir.file("rt.DXF")},
      options);
  ASSERT_TRUE(check);
  const int check_status = platform::wait_for_exit(check.pid);
  EXPECT_TRUE(WIFEXITED(check_status) && WEXITSTATUS(check_status) == 0);
}

}  // namespace
}  // namespace fedialogs

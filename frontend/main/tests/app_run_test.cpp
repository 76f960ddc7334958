// The main window's commands over the program's own settings, job-file
// reader and writer, and the real engine, in a scratch installation.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "frontend/core/application/app_settings.hpp"
#include "frontend/core/jobs/job_file_writer.hpp"
#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/main/app_settings_source.hpp"
#include "frontend/main/main_commands.hpp"
#include "frontend/main/tests/test_bench.hpp"
#include "platform/tests/temp_dir.hpp"

namespace femain {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

TEST(AppRun, TheEngineRunsTheLoadedJobAndWritesItsFilesInTheWorkFolder) {
  testing::Installation i;
  MainCommands m(i.services());
  m.Open();
  fs::create_directories(i.dir.file("jobs"));
  fs::copy_file(KURVO_SOURCE_DIR "/examples/demo-plot.job", i.dir.file("jobs/demo plot.job"));
  i.desktop.open_answers.push_back(i.dir.file("jobs/demo plot.job"));
  m.LoadJob();
  ASSERT_TRUE(i.ui.shown.empty()) << i.ui.shown[0].text;
  ASSERT_EQ(m.TempCommandFileName(), i.work("00000.tmp"));
  m.RunKurvo();
  EXPECT_TRUE(i.ui.shown.empty());
  EXPECT_TRUE(fs::exists(i.work("demo plot.out")));
  EXPECT_EQ(TempDir::read_file(i.work("status.log")).substr(0, 4), "   0")
      << TempDir::read_file(i.work("status.log"));
  const std::string& shown = i.output.text();
  EXPECT_NE(shown.find("Z E L V O"), std::string::npos) << shown;
  EXPECT_EQ(shown.find('\x1b'), std::string::npos) << "no screen sequence is shown";
  EXPECT_TRUE(fs::exists(i.dir.file("home/Kurvo/PLOT/KPDEMO.HDR")));

  // The preview: the launcher finds its path table and starts the plot
  // driver (here a stand-in that records how) with the plot's name.
  fs::copy_file(OSKALAUNCH, i.dir.file("install/OSKA/OskaLaunch"));
  fs::copy_file(FAKE_OSKAPLOT, i.dir.file("install/OSKA/oskaplot"));
  ::setenv("KURVO_NONINTERACTIVE", "1", 1);
  EXPECT_TRUE(m.PreviewPlotEnabled());
  m.PreviewPlot();
  EXPECT_TRUE(i.ui.shown.empty());
  const std::string record = i.dir.file("install/OSKA/oskaplot.record");
  for (int n = 0; n < 30000 && !fs::exists(record); ++n) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(TempDir::read_file(record), i.dir.file("install/OSKA") + "\n2\nkpDEMO\n1\n");
  // The stand-in ends once released, before its folder goes with the test.
  i.dir.write("install/OSKA/oskaplot.release", "");
  const std::string done = i.dir.file("install/OSKA/oskaplot.done");
  for (int n = 0; n < 30000 && !fs::exists(done); ++n) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(fs::exists(done));
}

// A plot file name with a blank ("A?B" in the job file) names no set that
// could be found again: the engine refuses it with its message and writes no
// files with a "?" in their names, and the preview finds nothing to show.
TEST(AppRun, APlotFileNameWithABlankMakesNoSetThatThePreviewCannotFind) {
  testing::Installation i;
  MainCommands m(i.services());
  m.Open();
  std::string job = TempDir::read_file(KURVO_SOURCE_DIR "/examples/demo-plot.job");
  job.replace(job.find("PLOT/FILE DEMO"), 14, "PLOT/FILE A?B");
  fs::create_directories(i.dir.file("jobs"));
  i.dir.write("jobs/blank.job", job);
  i.desktop.open_answers.push_back(i.dir.file("jobs/blank.job"));
  m.LoadJob();
  ASSERT_EQ(m.Job().PlotFileName(), "A B");
  EXPECT_NE(TempDir::read_file(m.TempCommandFileName()).find("\nPLOT/FILE A?B "), std::string::npos)
      << TempDir::read_file(m.TempCommandFileName());
  m.RunKurvo();
  EXPECT_NE(i.output.text().find("ERROR: INVALID PLOT FILE NAME"), std::string::npos) << i.output.text();
  EXPECT_TRUE(fs::is_empty(i.dir.file("home/Kurvo/PLOT")));

  fs::copy_file(OSKALAUNCH, i.dir.file("install/OSKA/OskaLaunch"));
  i.ui.shown.clear();
  m.PreviewPlot();
  ASSERT_EQ(i.ui.shown.size(), 1u);
  EXPECT_EQ(i.ui.shown[0].text, kNoPlotFiles);
}

TEST(AppRun, TheCommandFileIsTheJobAsTheWriterWritesIt) {
  testing::Installation i;
  MainCommands m(i.services());
  m.Open();
  fs::create_directories(i.dir.file("jobs"));
  fs::copy_file(KURVO_SOURCE_DIR "/examples/demo.job", i.dir.file("jobs/demo.job"));
  i.desktop.open_answers.push_back(i.dir.file("jobs/demo.job"));
  m.LoadJob();
  EXPECT_EQ(m.Caption(), "Kurvo - " + i.dir.file("jobs/demo.job"));
  EXPECT_FALSE(m.Job().DataChanged());
  fecore::SaveJobFile(i.dir.file("expected.job"), m.Job(), m.GetVehicleList(),
                      i.settings->GetCustomVehFile(), i.ui, i.status);
  EXPECT_EQ(TempDir::read_file(i.work("00000.tmp")), TempDir::read_file(i.dir.file("expected.job")));
}

std::vector<std::string> custom_names(fecore::VehicleListObject& list) {
  std::vector<std::string> names;
  for (int n = 1; n <= list.NoOfCustomVehicles(); ++n) names.push_back(list.CustomVehicle(n)->VehicleName());
  return names;
}

// A custom vehicle file of one single-unit vehicle.
std::string one_vehicle_library(const std::string& name) {
  return name + "\nVEHICLE/IDENT " + name +
         "\nVEHICLE/TYPE 1 1 0.15\nVEHICLE/UNIT 1.2 1.2 1.15 8 0 6.1 0 0 0 63000 0 0 0 9000 0 0 0\n"
         "END-OF-VEHICLES\n";
}

// The vehicle lists are always those of the data folder in use, and the user
// is told where the previous folder's custom vehicles stay.
TEST(AppRun, AChangedDataFolderShowsItsOwnCustomVehicles) {
  testing::Installation i;
  const std::string home = i.dir.file("home/Kurvo");
  i.dir.write("home/Kurvo/VEHICLES.CUS", one_vehicle_library("HOME-TRUCK"));
  fs::create_directories(i.dir.file("site b"));
  i.dir.write("site b/VEHICLES.CUS", one_vehicle_library("SITE-BUS"));
  fs::create_directories(i.dir.file("empty"));
  MainCommands m(i.services());
  m.Open();
  ASSERT_EQ(custom_names(m.GetVehicleList()), std::vector<std::string>{"HOME-TRUCK"});
  const int standard = m.GetVehicleList().NoOfStdVehicles();
  ASSERT_GT(standard, 0);

  struct Step {
    std::string folder;
    std::vector<std::string> custom;  // the custom vehicles shown afterwards
    std::string told;                 // the file named as keeping the previous ones; empty: nothing said
  };
  const Step steps[] = {
      {i.dir.file("site b"), {"SITE-BUS"}, home + "/VEHICLES.CUS"},
      {home, {"HOME-TRUCK"}, i.dir.file("site b/VEHICLES.CUS")},
      {i.dir.file("empty"), {}, home + "/VEHICLES.CUS"},
      {i.dir.file("site b"), {"SITE-BUS"}, ""},  // the empty folder had none to keep
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.folder);
    i.ui.shown.clear();
    i.desktop.folder_answers.push_back(step.folder);
    m.ChooseDataFolder();
    EXPECT_EQ(m.GetDataDir_AutoCAD(), step.folder);
    EXPECT_EQ(custom_names(m.GetVehicleList()), step.custom);
    EXPECT_EQ(m.GetVehicleList().NoOfStdVehicles(), standard);
    EXPECT_FALSE(m.GetVehicleList().DataChanged());
    if (step.told.empty()) {
      EXPECT_TRUE(i.ui.shown.empty());
      continue;
    }
    ASSERT_EQ(i.ui.shown.size(), 1u);
    EXPECT_EQ(i.ui.shown[0].title, "Kurvo: select data folder");
    EXPECT_EQ(i.ui.shown[0].text, "The custom vehicles of the previous data folder stay in its file:\r\n" +
                                      step.told + "\r\n\r\nThe vehicle lists now hold the custom vehicles of:\r\n" +
                                      step.folder + "/VEHICLES.CUS");
  }
  // The previous folders keep their custom vehicles.
  EXPECT_NE(TempDir::read_file(home + "/VEHICLES.CUS").find("HOME-TRUCK"), std::string::npos);
}

TEST(AppRun, ASaveIntoAFolderThatCannotBeWrittenIsReported) {
  testing::Installation i;
  MainCommands m(i.services());
  m.Open();
  m.Job().SetJobDescription("changed");
  std::string folder = "/proc";
  if (::geteuid() != 0) {
    folder = i.dir.file("locked");
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0555);
  }
  i.desktop.save_answers.push_back(folder + "/job.dat");
  EXPECT_FALSE(m.SaveJob());
  ASSERT_FALSE(i.ui.shown.empty());
  EXPECT_EQ(i.ui.shown.back().text.rfind("Error in SaveJob:\r\n", 0), 0u) << i.ui.shown.back().text;
  EXPECT_TRUE(m.Job().DataChanged());
  i.ui.answers = {fecore::Answer::Cancel};
  EXPECT_FALSE(m.Close());
  EXPECT_EQ(i.ui.shown.back().text, std::string(kChangedPrompt));
}

}  // namespace
}  // namespace femain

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
  for (int n = 0; n < 1000 && !fs::exists(record); ++n) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(TempDir::read_file(record), i.dir.file("install/OSKA") + "\n2\nkpDEMO\n1\n");
  i.dir.write("install/OSKA/oskaplot.release", "");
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

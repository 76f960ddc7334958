// The plot driver started by the launcher as a user's front end starts it:
// the engine writes the demonstration's plot-file set, the launcher in the
// plot-system folder is started with "kpDEMO 1", and the plot driver beside
// it (here its scripted form, named "oskaplot") opens the set in preview.

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/tests/program_runs.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/time_left.hpp"

namespace fs = std::filesystem;

namespace {

TEST(LaunchedPlotDriver, TheLauncherStartsThePlotDriverOnTheDemonstrationSet) {
  const testing_support::TempDir dir;
  for (const char* folder : {"run/work", "run/plot", "run/data", "oska"}) fs::create_directories(dir.file(folder));
  const std::string run = dir.file("run/");
  const std::string oska = dir.file("oska/");

  // The engine's demonstration run, as make run makes it.
  dir.write("run/KURVO.INI", "* demonstration settings\nq\nf\n" + run + "data/\nn\n" + run + "work/kpout.out\nn\n" +
                                 run + "work/\n" KURVO_BIN_DIR "/VEHICLES.STD\n" KURVO_SOURCE_DIR
                                 "/engine/data/kurvo-help.txt\n" + run + "data/\n" + run + "data/\n" + run + "data/\n"
                                 "Default X Dimension of plotter = 840  Default Y dimension = 594\n"
                                 "Default plot Scale = 250\nRED BLACK\n");
  dir.write("run/PLPTHNAM.INI", run + "work/\n" + run + "plot/\n\n");
  const std::string engine = "cd " + run + " && " KURVO_BIN_DIR "/kurvo -I" KURVO_SOURCE_DIR
                             "/examples/demo-plot.job -O" + run + "work/demo.out -X" + run + "work/demo.end >" +
                             run + "work/console.txt 2>&1";
  ASSERT_EQ(std::system(engine.c_str()), 0) << dir.read("run/work/console.txt");
  ASSERT_TRUE(fs::exists(run + "plot/KPDEMO.HDR"));

  // The plot-system folder: the launcher, the plot driver with its files, the path table.
  fs::copy_file(KURVO_BIN_DIR "/OSKA/OskaLaunch", oska + "OskaLaunch");
  fs::copy_file(OSKAPLOT_SCRIPTED, oska + "oskaplot");
  for (const auto& entry : fs::directory_iterator(KURVO_SOURCE_DIR "/plotdriver/data"))
    fs::copy_file(entry.path(), oska + entry.path().filename().string());
  dir.write("oska/PLPTHNAM.INI", run + "work/\n" + run + "plot/\n" + oska + "\n");
  const std::string shot = dir.file("launched.png");
  // The selection comes up with the set and drawing 1 chosen; OK draws it.
  dir.write("script.txt", "press 101 23\nsnapshot " + shot + "\nkey 13\nmenu 60008\nmenu 40008\n");

  const std::string launch = "cd " + dir.path() + " && KURVO_NONINTERACTIVE=1 KURVO_OSKAPLOT_SCRIPT=" +
                             dir.file("script.txt") + " " + oska + "OskaLaunch kpDEMO 1 2>" + dir.file("launch.txt");
  ASSERT_EQ(std::system(launch.c_str()), 0) << dir.read("launch.txt");
  // The picture comes whole, under its name only once it is written; the
  // plot driver, started on its own, ends after the script's last step.
  ASSERT_TRUE(testing_support::PollUntil([&] { return fs::exists(shot); })) << "no picture of the drawing came";
  EXPECT_TRUE(testing_support::PollUntil([&] { return !testing_support::ProgramRuns(oska + "oskaplot"); }))
      << "the plot driver did not end";
  // It leaves no picture of its screen in the work folder.
  EXPECT_FALSE(fs::exists(run + "work/KPDEMOFRONT.bmp"));

  const QImage image(QString::fromStdString(shot));
  ASSERT_FALSE(image.isNull());
  fs::create_directories(KURVO_ARTIFACTS_DIR);
  image.save(KURVO_ARTIFACTS_DIR "/launched_kpdemo_1.png");
  const QRgb background = image.pixel(0, 0);
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) drawn += image.pixel(x, y) != background ? 1 : 0;
  EXPECT_GT(drawn, 1000);
}

}  // namespace

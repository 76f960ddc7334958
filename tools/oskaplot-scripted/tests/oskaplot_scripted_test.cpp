// The plot driver program on its Qt windows, run without a display through
// its scripted form.

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "plotdriver/tests/app_fixture.hpp"

namespace {

using plotdriver_testing::DriverFolder;

struct Outcome {
  // Stays -1 when the program did not exit normally, for example when a signal ended it.
  int status = -1;
  std::string errors;  // standard error
};

// The program in `folder` with the script's lines and the program's arguments.
Outcome run(const DriverFolder& folder, const std::string& script, const std::string& arguments,
        const std::string& options = "") {
  folder.dir.write("script.txt", script);
  // The command goes through the shell. -C names the folder, the options come before --script, the
  // program's arguments come last, and standard error goes to stderr.txt for the test to read.
  const std::string command = std::string(OSKAPLOT_SCRIPTED) + " -C " + folder.dir.path() + " " + options +
                              " --script " + folder.dir.file("script.txt") + " " + arguments + " 2>" +
                              folder.dir.file("stderr.txt");
  Outcome r;
  const int raw = std::system(command.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.errors = folder.dir.read("stderr.txt");
  return r;
}

TEST(OskaplotScripted, WithoutArgumentsTheMenuEndsOnExitWithStatusZero) {
  DriverFolder folder;
  // The script is a single menu step, and the program must end with status 0 and print no "ERROR"
  // on standard error.
  const Outcome r = run(folder, "menu 40008\n", "");
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.errors.find("ERROR"), std::string::npos) << r.errors;
}

TEST(OskaplotScripted, APlotNameDrawingAndAreaShowTheDrawingAtOnce) {
  DriverFolder folder;
  ASSERT_EQ(folder.write_sets(plotdriver_testing::kTestSet), "");
  const std::string shot = folder.dir.file("shot.png");
  // With "kpTEST 1 1" the drawing shows at once. The script takes a snapshot, presses a key, then
  // chooses from the menu.
  const Outcome r = run(folder, "snapshot " + shot + "\nkey 13\nmenu 60008\n", "kpTEST 1 1");
  ASSERT_EQ(r.status, 0) << r.errors;
  const QImage image(QString::fromStdString(shot));
  ASSERT_FALSE(image.isNull());
  std::filesystem::create_directories(KURVO_ARTIFACTS_DIR);
  image.save(KURVO_ARTIFACTS_DIR "/kptest_1_1.png");
  // The sheet's frame is the outermost drawn row and column; the drawing lies inside it.
  const QRgb background = image.pixel(image.width() / 2, image.height() - 5);
  int top = 0;
  while (top < image.height() && image.pixel(image.width() / 2, top) == background) ++top;
  int inside = 0;
  // The margin of 3 pixels keeps the frame lines out of the count. If top is 10, rows 13 to height
  // - 4 are counted.
  for (int y = top + 3; y < image.height() - 3; ++y)
    for (int x = 3; x < image.width() - 3; ++x) inside += image.pixel(x, y) != background ? 1 : 0;
  EXPECT_GT(top, 0);
  EXPECT_GT(inside, 500);
}

TEST(OskaplotScripted, AScriptThatRunsOutWhileTheProgramWaitsFailsAtOnce) {
  DriverFolder folder;
  // A script with only a comment runs out while the program waits. That raises the
  // exhausted-script error, exit status 3.
  const Outcome r = run(folder, "# nothing\n", "");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.errors.find("the program waits for a message the script does not hold"), std::string::npos);
}

TEST(OskaplotScripted, WithoutTheScreenDeviceFilePreviewSaysSoAndTheMenuComesBack) {
  DriverFolder folder;
  // Removing PREV.CFG makes the preview choice fail with its message, and the next menu step is
  // still answered.
  std::filesystem::remove(folder.dir.file("PREV.CFG"));
  const Outcome r = run(folder, "menu 40001\nmenu 40008\n", "");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.errors.find("ERROR: CONFIGURATION FILE DOES NOT EXIST"), std::string::npos) << r.errors;
}

TEST(OskaplotScripted, ABitmapThatCannotBeSavedIsReported) {
  DriverFolder folder;
  ASSERT_EQ(folder.write_sets(plotdriver_testing::kTestSet), "");
  // The first save names a folder that does not exist. The second save types no name, and the test
  // expects its bitmap at work/KPTEST.bmp.
  const std::string script =
      "snapshot " + folder.dir.file("shot.png") +
      "\nkey 13\nmenu 60007\npress 110 57\ntype 110 52 /nonexistent/folder/x.bmp\npress 110 1\n"
      "menu 60007\npress 110 57\npress 110 1\nmenu 60008\n";
  const Outcome r = run(folder, script, "kpTEST 1 1");
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.errors.find("ERROR: CANNOT SAVE BITMAP /nonexistent/folder/x.bmp"), std::string::npos) << r.errors;
  const QImage whole(QString::fromStdString(folder.dir.file("work/KPTEST.bmp")));
  // The saved bitmap must have the same size as the snapshot.
  EXPECT_EQ(whole.size(), QImage(QString::fromStdString(folder.dir.file("shot.png"))).size());
  EXPECT_FALSE(whole.isNull());
}

TEST(OskaplotScripted, PlotAfterAZoomPrintsTheZoomedSheet) {
  DriverFolder folder;
  ASSERT_EQ(folder.write_sets(plotdriver_testing::kTestSet), "");
  const std::string pdf = folder.dir.file("zoomed.pdf");
  // The drawing surface is sized first: the sheet of 420 by 297 mm then
  // spans 420 by 315 mm of it. The key after the print closes the "sent" notice before its timer does.
  const std::string script =
      "resize 800 600\nkey 13\nmenu 60002\nmouse 1 210 157.5\nkey 27\nmenu 60005\npress 102 23\nkey 13\n"
      "menu 60008\n";
  const Outcome r = run(folder, script, "kpTEST 1 1", "--pdf " + pdf);
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string info = folder.dir.file("info.txt");
  // pdfinfo must be on the path. A nonzero status from it fails the test before the page size is
  // checked.
  ASSERT_EQ(std::system(("pdfinfo " + pdf + " >" + info).c_str()), 0);
  EXPECT_NE(folder.dir.read("info.txt").find("Page size:       612 x 446 pts"), std::string::npos)
      << folder.dir.read("info.txt");
}

}  // namespace

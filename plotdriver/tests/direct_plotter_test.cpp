// Plotters and terminals connected directly: the device file names their
// port (a device node, a pipe or a file) on its first line; the port is
// opened when the device is chosen and takes the plotter's start, then the
// drawing.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tests/text_lines.hpp"
#include "plotdriver/tests/device_run.hpp"
#include "plotdriver/tests/test_set.hpp"

namespace {

using testing_support::lines_of;
using testing_support::TempDir;

// A device file: the port, escape 27 and terminator 3, "IN;" to start, the family.
std::string device_file(const std::string& port, const std::string& family) {
  return port + "\n27 3\nIN;\n" + family + "\n";
}

TEST(DirectPlotter, ThePortTakesTheInitialisationAndTheLabelTerminatorThenTheDrawing) {
  const std::string init = " IN;" + std::string(77, ' ');
  const struct {
    const char* device;
    const char* family;
    std::vector<std::string> start;
  } cases[] = {
      {"HP", "HP", {init, std::string(" CT1;DT") + '\x03'}},
      {"HP7475", "HP", {init, std::string(" DT") + '\x03'}},
      {"ALPHA", "ALPHA", {init, std::string(" DT") + '\x03'}},
      {"T4663", "T4663", {init}},
      {"HI", "HI", {init}},
  };
  for (const auto& c : cases) {
    plotdriver_testing::DeviceRun r(plotdriver_testing::kTestSet);
    const std::string port = r.dir.file("port");
    // The device file is named by the device's first five characters.
    r.dir.write(std::string(c.device).substr(0, 5) + ".CFG", device_file(port, c.family));
    ASSERT_EQ(r.run(c.device, "  1 0"), 0) << c.device << ": " << r.sink.text();
    const auto lines = lines_of(TempDir::read_file(port));
    ASSERT_GT(lines.size(), c.start.size() + 2) << c.device;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(c.start.size())), c.start)
        << c.device;
    // Then the drawing: the plotter's window at the drawing start.
    EXPECT_TRUE(lines[c.start.size()].starts_with(" IP") || lines[c.start.size()].starts_with(" !AE!AAV") ||
                lines[c.start.size()].starts_with(" P1,ECN"))
        << c.device << ": " << lines[c.start.size()];
  }
}

TEST(DirectPlotter, APortThatCannotBeOpenedIsReportedBeforeAnythingIsDrawn) {
  plotdriver_testing::DeviceRun r(plotdriver_testing::kTestSet);
  const std::string unread_pipe = r.dir.file("pipe");
  ASSERT_EQ(::mkfifo(unread_pipe.c_str(), 0600), 0);
  for (const std::string& port : {r.dir.file("no-such-folder/port"), unread_pipe, std::string()}) {
    r.sink.lines.clear();
    r.dir.write("HP.CFG", device_file(port, "HP"));
    EXPECT_EQ(r.run("HP", "  1 0"), 1) << port;
    EXPECT_EQ(r.sink.lines, std::vector<std::string>{std::string(plotdriver::kPlotterNotAccessible)}) << port;
  }
}

TEST(DirectPlotter, APipeWithAPlotterReadingItTakesTheWholeDrawing) {
  plotdriver_testing::DeviceRun r(plotdriver_testing::kTestSet);
  const std::string pipe = r.dir.file("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The plotter listens; the small drawing fits the pipe's buffer, so it is
  // read once the run has ended.
  const int plotter = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(plotter, 0);
  r.dir.write("HP.CFG", device_file(pipe, "HP"));
  ASSERT_EQ(r.run("HP", "  1 0"), 0) << r.sink.text();
  std::string got;
  char buffer[4096];
  for (ssize_t n = 0; (n = ::read(plotter, buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<std::size_t>(n));
  ::close(plotter);
  const auto lines = lines_of(got);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], std::string(" CT1;DT") + '\x03');
  EXPECT_EQ(lines.back(), "    PU   -8400,   -5940;");
}

TEST(DirectPlotter, TerminalsDrawTextWithTheStrokeFontsInModeY) {
  plotdriver_testing::DeviceRun r(plotdriver_testing::kTestSet);
  r.dir.write("T4014.CFG", device_file(r.dir.file("terminal"), "T4014"));
  int status = -1;
  plotdriver::oz_plot_config(r.plot_run, "T4014", r.outline, status);
  ASSERT_EQ(status, 0) << r.sink.text();
  EXPECT_EQ(r.driver.settings.hardware_characters, 'N');
  EXPECT_EQ(r.driver.settings.pen_change, 'Y');
  plotdriver::close_output(r.plot_run);
}

}  // namespace

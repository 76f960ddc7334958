// The oskaplot program itself, started where no one can answer it.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/tests/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Without a display, or when told it runs without a person, the program ends
// at once with its reason on standard error, whatever it was asked to show.
TEST(OskaplotProgram, WithoutADisplayItSaysSoAndEndsInsteadOfWaiting) {
  const struct {
    const char* environment;
    const char* arguments;
    int status;
  } cases[] = {
      {"env -u DISPLAY -u WAYLAND_DISPLAY -u KURVO_NONINTERACTIVE", "", 0},
      {"env -u DISPLAY -u WAYLAND_DISPLAY -u KURVO_NONINTERACTIVE", "kpTEST 1 1", 1},
      {"env DISPLAY=:99 KURVO_NONINTERACTIVE=1", "kpTEST 1", 1},
      {"env -u DISPLAY WAYLAND_DISPLAY=wayland-9 KURVO_NONINTERACTIVE=1", "", 0},
  };
  for (const auto& c : cases) {
    const TempDir dir;
    fs::create_directories(dir.file("work"));
    dir.write("PLPTHNAM.INI", dir.file("work/") + "\n" + dir.file("work/") + "\n" + dir.path() + "\n");
    for (const auto& entry : fs::directory_iterator(KURVO_SOURCE_DIR "/plotdriver/data"))
      fs::copy_file(entry.path(), dir.file(entry.path().filename().string()));
    // The time limit turns a program that waits into a failure here rather than a hung test.
    const std::string command = "cd " + dir.path() + " && " + c.environment + " timeout 30 " OSKAPLOT " " +
                                c.arguments + " >" + dir.file("out.txt") + " 2>" + dir.file("err.txt");
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << c.environment;
    EXPECT_EQ(WEXITSTATUS(raw), c.status) << c.environment << " " << c.arguments;
    EXPECT_EQ(dir.read("err.txt"), "oskaplot: no display, so the plot driver's window does not open.\n");
    EXPECT_EQ(dir.read("out.txt"), "");
  }
}

}  // namespace

// The shell checks of fecore-tool, run on the real program.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/process.hpp"
#include "platform/tests/read_fd.hpp"
#include "platform/tests/temp_dir.hpp"

using testing_support::TempDir;

namespace {

struct Result {
  int exit_code = -1;
  std::string output;  // standard output and standard error together
};

Result tool(std::vector<std::string> args) {
  args.insert(args.begin(), FECORE_TOOL);
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return {};
  platform::SpawnOptions options;
  options.output_fd = fds[1];
  const auto started = platform::spawn_program(args, options);
  ::close(fds[1]);
  Result r;
  r.output = testing_support::read_to_end(fds[0]);
  ::close(fds[0]);
  if (!started) return r;
  const int status = platform::wait_for_exit(started.pid);
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace

TEST(FecoreTool, IniSetChangesOnlyTheValueLineAndAddsWhatIsMissing) {
  TempDir dir;
  const std::string before =
      "; my own notes\r\n"
      "[Other]\r\n"
      "x = 1\r\n"
      "[Path]\r\n"
      "Data_Default=/old\r\n"
      "Mine = kept\r\n";
  dir.write("KPMENU.INI", before);
  const std::string file = dir.file("KPMENU.INI");

  ASSERT_EQ(tool({"ini-set", file, "path", "DATA_DEFAULT", "/home/a/Kurvo"}).exit_code, 0);
  std::string expected = before;
  expected.replace(expected.find("Data_Default=/old"), 17, "DATA_DEFAULT=/home/a/Kurvo");
  EXPECT_EQ(dir.read("KPMENU.INI"), expected);

  ASSERT_EQ(tool({"ini-set", file, "Help", "HelpFileName", "/opt/kurvo/Kurvo.html"}).exit_code, 0);
  expected += "[Help]\nHelpFileName=/opt/kurvo/Kurvo.html\n";
  EXPECT_EQ(dir.read("KPMENU.INI"), expected);

  EXPECT_EQ(tool({"ini-get", file, "PATH", "data_default", "zz"}).output, "/home/a/Kurvo\n");
  EXPECT_EQ(tool({"ini-get", file, "Other", "X", "zz"}).output, "1\n");
  EXPECT_EQ(tool({"ini-get", file, "Path", "Missing", "zz"}).output, "zz\n");
  EXPECT_EQ(tool({"ini-get", dir.file("none.ini"), "Path", "Data_Default", "zz"}).output, "zz\n");
}

TEST(FecoreTool, RunKeepsTheEndOfALongOutputWithinTheLimit) {
  const Result r = tool({"run", "--", FAKE_CHILD, "--lines", "3000", "--width", "60"});
  ASSERT_EQ(r.exit_code, 0);
  EXPECT_LE(r.output.size(), 50000u);
  EXPECT_EQ(r.output.front(), 'L') << "the kept text starts at a line start";
  const std::string last = "L3000" + std::string(55, 'x') + "\n";
  ASSERT_GE(r.output.size(), last.size());
  EXPECT_EQ(r.output.substr(r.output.size() - last.size()), last);
  EXPECT_EQ(r.output[r.output.size() - last.size() - 1], '\n') << "the last line starts a line";

  EXPECT_EQ(tool({"run", "--", FAKE_CHILD, "--lines", "1", "--stderr"}).output, "L1xxxxxxxx\n")
      << "standard error is captured too";
}

TEST(FecoreTool, RunOfAMissingProgramGivesTheStartFailure) {
  const Result r = tool({"run", "--", "/nonexistent/kurvo"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.output, "Kurvo: CreateProcess failed. Error: 2\n");
}

TEST(FecoreTool, LockTryIsRefusedWhileAnotherHoldsTheLock) {
  TempDir dir;
  ::setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);

  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  platform::SpawnOptions options;
  options.output_fd = fds[1];
  const auto holder = platform::spawn_program({FECORE_TOOL, "lock-hold", "30"}, options);
  ::close(fds[1]);
  ASSERT_TRUE(holder);
  std::string line;
  char c;
  while (::read(fds[0], &c, 1) == 1 && c != '\n') line.push_back(c);
  EXPECT_EQ(line, "holding " + dir.file("kurvomnu.lock"));

  const Result refused = tool({"lock-try"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.output, "Kurvo - Previous Instance: Kurvo is already running.\n");

  ::kill(holder.pid, SIGKILL);
  (void)platform::wait_for_exit(holder.pid);
  ::close(fds[0]);
  const Result free = tool({"lock-try"});
  EXPECT_EQ(free.exit_code, 0);
  EXPECT_EQ(free.output, "free " + dir.file("kurvomnu.lock") + "\n");
  ::unsetenv("XDG_RUNTIME_DIR");
}

TEST(FecoreTool, ClassifyPrintsTheCodeAndTheArgument) {
  struct Case {
    const char* line;
    const char* output;
  } cases[] = {
      {"sp 3 l 0.5", "7|3 l 0.5\n"},
      {"HELP", "0|\n"},
      {"\t", "26|\t\n"},
      {"SV names", "1|\n"},
      {"PLOT/FILE my?plot layer?1", "14|my?plot layer?1\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(tool({"classify", c.line}).output, c.output) << c.line;
}

TEST(FecoreTool, TheShippedStandardFileRoundTripsAndTheEngineRunsEveryVehicleOfIt) {
  TempDir dir;
  const std::string shipped = KURVO_SOURCE_DIR "/engine/data/VEHICLES.STD";
  const Result first = tool({"veh-roundtrip", shipped, dir.file("a.std"), "--kind", "std"});
  EXPECT_EQ(first.exit_code, 0);
  EXPECT_EQ(first.output, "") << "no message";
  const Result second = tool({"veh-roundtrip", dir.file("a.std"), dir.file("b.std"), "--kind", "std"});
  EXPECT_EQ(second.exit_code, 0);
  EXPECT_EQ(second.output, "");
  ASSERT_EQ(dir.read("a.std"), dir.read("b.std"));

  // The engine reads the written library and takes each of its vehicles
  // through a turn without a rejected command.
  std::vector<std::string> names;
  {
    const std::string text = dir.read("a.std");
    std::size_t at = 0;
    while ((at = text.find("\nVEHICLE/IDENT ", at)) != std::string::npos) {
      const std::size_t start = text.rfind('\n', at - 1) + 1;
      names.push_back(text.substr(start, at - start));
      ++at;
    }
  }
  ASSERT_GE(names.size(), 7u);
  const std::string d = dir.path();
  dir.write("KURVO.INI", "* Settings of the engine for a test run.\nq\nf\n" + d + "\nn\n" + d + "kpout.out\nn\n" + d +
                             "\n" + d + "a.std\n" KURVO_SOURCE_DIR "/examples/help.txt\n" + d + "\n" + d + "\n" + d +
                             "\nDefault X Dimension of plotter = 840  Default Y dimension = 594\n"
                             "Default plot Scale = 250\nRED BLACK\n");
  dir.write("PLPTHNAM.INI", d + "\n" + d + "\n\n");
  std::string job = "$JOB Every vehicle of the written library\nPLOT/FILE TURNS.DXF\nSCALE 250\n";
  for (const std::string& name : names) {
    job += "STANDARD/VEHICLE " + name + "\n";
    if (&name == &names.front()) job += "STEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 20\n";
    job += "PRINT\nPLOT/SWEPT/PATH\n";
  }
  job += "$END\n";
  dir.write("turns.job", job);

  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  platform::SpawnOptions options;
  options.output_fd = fds[1];
  options.working_folder = d;
  const auto engine = platform::spawn_program(
      {KURVO_BIN_DIR "/kurvo", "-I" + d + "turns.job", "-O" + d + "turns.out", "-X" + d + "turns.end"}, options);
  ::close(fds[1]);
  ASSERT_TRUE(engine) << engine.error;
  const std::string screen = testing_support::read_to_end(fds[0]);
  ::close(fds[0]);
  const int status = platform::wait_for_exit(engine.pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << screen;
  const std::string listing = dir.read("turns.out");
  EXPECT_EQ(listing.find("ERROR"), std::string::npos) << listing;
  for (const std::string& name : names) EXPECT_NE(listing.find(name), std::string::npos) << name;
}

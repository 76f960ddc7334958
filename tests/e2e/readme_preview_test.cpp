// The README's job by hand on a real X server, as a new user follows it: in
// a checkout whose run/ `make run` has just made, the section's shell blocks
// as they stand in the README run one after the other; the plot driver they
// start previews the set the job wrote, is left by its preview menu's
// QUIT, transfers the set to DXF in run/ and ends by the run-mode menu's
// Exit, after which the blocks run on to their end. The preview is kept in build/artifacts/tests/e2e/.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/processes/process.hpp"
#include "platform/tests/captured_run.hpp"
#include "platform/tests/temp_dir.hpp"
#include "tests/display/x_display.hpp"
#include "tests/e2e/preview_on_screen.hpp"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

std::size_t Count(const std::string& text, const std::string& line) {
  std::size_t n = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
  return n;
}

TEST(ReadmeOnScreen, TheJobByHandIsPreviewedAsTheReadmeSays) {
  NEED_X_SERVER();
  displaytest::Application();
  // A checkout of the user's own: this build's programs as build/bin, and
  // run/ as make run leaves it.
  TempDir checkout;
  fs::create_directories(checkout.file("build"));
  fs::create_symlink(KURVO_BIN_DIR, checkout.file("build/bin"));
  fs::create_directories(checkout.file("runtime"));
  fs::permissions(checkout.file("runtime"), fs::perms::owner_all);
  ::setenv("XDG_RUNTIME_DIR", checkout.file("runtime").c_str(), 1);
  ::setenv("KURVO_RUN_DIR", checkout.file("run").c_str(), 1);
  ::setenv("KURVO_BIN_DIR", KURVO_BIN_DIR, 1);
  ::setenv("KURVO_PDTOOL", PDTOOL, 1);
  // The plot driver is ended through its menus; what Qt keeps for the
  // program's life is not this test's concern.
  ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  const testing_support::CapturedRun made =
      testing_support::run_captured({"bash", KURVO_SOURCE_DIR "/tools/run-demo.sh"});
  ASSERT_EQ(made.exit_code, 0) << made.output;

  const testing_support::CapturedRun blocks = testing_support::run_captured(
      {"bash", KURVO_SOURCE_DIR "/tests/e2e/readme_blocks.sh", KURVO_SOURCE_DIR "/README.md", "A first job by hand"});
  ASSERT_EQ(blocks.exit_code, 0) << blocks.output;
  ASSERT_NE(blocks.output.find("oskaplot"), std::string::npos) << "the README starts no preview:\n" << blocks.output;
  checkout.write("by-hand.sh", blocks.output);

  const int output = ::open(checkout.file("by-hand.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(output, 0);
  platform::SpawnOptions options;
  options.output_fd = output;
  options.working_folder = checkout.path();
  options.own_session = true;
  const platform::Spawned script = platform::spawn_program({"bash", checkout.file("by-hand.sh")}, options);
  ::close(output);
  ASSERT_TRUE(script);
  struct EndAll {
    pid_t group;
    ~EndAll() {
      if (::kill(-group, 0) == 0) ::kill(-group, SIGKILL);
      (void)platform::wait_for_exit(group);
    }
  } end_all{script.pid};
  const auto said = [&] { return checkout.read("by-hand.txt"); };

  // The selection stands on the set the job wrote: OK draws it.
  const displaytest::WindowId selection = displaytest::WaitForWindow("^SELECT PLOT FILE$", 0, 120000);
  ASSERT_NE(selection, 0u) << said();
  const QImage asked = displaytest::WaitForPainted(selection);
  const displaytest::WindowId main = displaytest::WaitForWindow("^PLOT DRIVER.* KPTURN$");
  ASSERT_NE(main, 0u) << said();
  const QImage empty = displaytest::ReadWindow(main);
  displaytest::Click(selection, asked.width() - 138, asked.height() - 23);
  const QImage drawn = WaitForRedraw(main, empty);
  displaytest::SaveArtifact(drawn, KURVO_ARTIFACTS_DIR, "readme_preview.png");
  EXPECT_GT(CountOf(drawn, kRed), 500) << "no swept path drawn: see readme_preview.png";

  // A key brings the preview menu, QUIT the run-mode menu.
  displaytest::Focus(main);
  displaytest::Keys("space");
  ASSERT_TRUE(Choose(main, "q")) << "the preview menu did not come or go";

  // Runmode / TRANSFER TO / DXF, as the README goes on: the set's one
  // drawing comes ticked, OK, then OK to the proposed name, which is
  // written into run/, where the plot driver runs.
  displaytest::Focus(main);
  // PREVIEW, PLOT, TRANSFER TO: its first item is DXF.
  displaytest::Keys("alt+r Down Down Right Return");
  const displaytest::WindowId select_again = displaytest::WaitForWindow("^SELECT PLOT FILE$", 0, 60000);
  ASSERT_NE(select_again, 0u) << "TRANSFER TO DXF showed no selection\n" << said();
  const QImage asked_again = displaytest::WaitForPainted(select_again);
  displaytest::Click(select_again, asked_again.width() - 138, asked_again.height() - 23);
  const displaytest::WindowId parameters = displaytest::WaitForWindow("^Data Transfer Parameters$", 0, 60000);
  ASSERT_NE(parameters, 0u) << "no Data Transfer Parameters: a device file missing in run/?\n" << said();
  displaytest::SaveArtifact(displaytest::WaitForPainted(parameters), KURVO_ARTIFACTS_DIR, "readme_transfer.png");
  displaytest::Focus(parameters);
  displaytest::Keys("Return");
  EXPECT_TRUE(displaytest::WaitUntil([&] { return fs::exists(checkout.file("run/KPTURN.DXF")); }, 60000))
      << "the transfer wrote no run/KPTURN.DXF\n" << said();

  // Exit ends the plot driver.
  displaytest::Focus(main);
  displaytest::Keys("alt+x");
  int status = -1;
  EXPECT_TRUE(displaytest::WaitUntil(
      [&] { return (status = platform::exit_status_if_ended(script.pid)) != -1; }, 60000))
      << "the plot driver did not end at Exit\n" << said();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said();
  const std::string text = said();
  EXPECT_EQ(Count(text, "\nexit code 0\n"), 2u) << text;
  EXPECT_NE(text.find("PLOT/FILE name"), std::string::npos) << "HELP listed no commands\n" << text;
  EXPECT_TRUE(fs::exists(checkout.file("run/plot/KPTURN.HDR")));
}

}  // namespace
}  // namespace e2e

// Kurvomnu as a user starts it on an X server without a window manager: every
// window and dialog that its menus and the vehicle editor's menus open is
// read back from the server and must show what the program drew, not one
// colour. Pictures of them in build/artifacts/frontend/app/.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/processes/process.hpp"
#include "platform/tests/read_fd.hpp"
#include "platform/tests/temp_dir.hpp"
#include "tests/display/x_display.hpp"

namespace {

namespace fs = std::filesystem;
using displaytest::WindowId;
using testing_support::TempDir;

// Kurvomnu in a scratch installation with a home of its own, started with
// the arguments given, on the Qt platform given (none: Qt's default).
class RunningKurvomnu {
 public:
  explicit RunningKurvomnu(const std::vector<std::string>& arguments = {}, const char* qt_platform = nullptr) {
    fs::create_directories(dir_.file("install/OSKA"));
    fs::copy_file(KURVOMNU, dir_.file("install/Kurvomnu"));
    fs::copy_file(KURVO_BIN_DIR "/VEHICLES.STD", dir_.file("install/VEHICLES.STD"));
    for (const char* f : {"home", "run"}) fs::create_directories(dir_.file(f));
    ::setenv("HOME", dir_.file("home").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", dir_.file("run").c_str(), 1);
    ::setenv("KURVO_APPS_DIR", dir_.file("apps").c_str(), 1);
    ::unsetenv("KURVO_NONINTERACTIVE");
    if (qt_platform != nullptr) ::setenv("QT_QPA_PLATFORM", qt_platform, 1);
    else ::unsetenv("QT_QPA_PLATFORM");
    // The program is ended from outside; its leak check would only report Qt's.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    platform::SpawnOptions options;
    options.quiet = true;
    std::vector<std::string> argv{dir_.file("install/Kurvomnu")};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    started_ = platform::spawn_program(argv, options);
    ::unsetenv("QT_QPA_PLATFORM");
  }
  ~RunningKurvomnu() {
    if (started_) {
      ::kill(started_.pid, SIGKILL);
      (void)platform::wait_for_exit(started_.pid);
    }
  }
  RunningKurvomnu(const RunningKurvomnu&) = delete;
  RunningKurvomnu& operator=(const RunningKurvomnu&) = delete;

  [[nodiscard]] long pid() const { return started_.pid; }
  [[nodiscard]] bool started() const { return static_cast<bool>(started_); }
  [[nodiscard]] std::string file(const std::string& name) const { return dir_.file(name); }

 private:
  TempDir dir_;
  platform::Spawned started_;
};

bool Gone(long pid, WindowId window) {
  return displaytest::WaitUntil([&] {
    const std::vector<WindowId> now = displaytest::FindWindows(".", pid);
    return std::find(now.begin(), now.end(), window) == now.end();
  });
}

// Dismisses a new user's first-start box and waits for the main window.
WindowId MainWindowOf(const RunningKurvomnu& k) {
  const WindowId first = displaytest::WaitForWindow("^Kurvo: initialise file settings", k.pid(), 30000);
  if (first == 0) return 0;
  displaytest::Focus(first);
  displaytest::Keys("Return");
  if (!displaytest::WaitUntil(
          [&] {
            return displaytest::FindWindows("^Zelvo Way$", k.pid()).empty() &&
                   !displaytest::FindWindows("^Kurvo$", k.pid()).empty();
          },
          30000))
    return 0;
  return displaytest::WaitForWindow("^Kurvo$", k.pid());
}

// Gives the keys to `owner`, waits for the window titled `title` (a regular
// expression) to open, reads it back and keeps its picture; the window is
// left open.
WindowId ExpectPaintedWindow(long pid, WindowId owner, const std::string& keys, const std::string& title,
                             const std::string& picture) {
  displaytest::Focus(owner);
  displaytest::Keys(keys);
  const WindowId opened = displaytest::WaitForWindow(title, pid, 15000);
  EXPECT_NE(opened, 0u) << keys << " opened no window titled " << title;
  if (opened == 0) return 0;
  const QImage shown = displaytest::WaitForPainted(opened);
  displaytest::SaveArtifact(shown, KURVO_ARTIFACTS_DIR, picture);
  // A painted dialog has at least its face, its frame lines and its text.
  EXPECT_GE(displaytest::ColourCount(shown), 3) << title << " shows one colour (" << picture << ")";
  return opened;
}

// As above, then closes the window with Esc.
void ExpectPaintedDialog(long pid, WindowId owner, const std::string& keys, const std::string& title,
                         const std::string& picture) {
  const WindowId opened = ExpectPaintedWindow(pid, owner, keys, title, picture);
  if (opened == 0) return;
  displaytest::Focus(opened);
  displaytest::Keys("Escape");
  EXPECT_TRUE(Gone(pid, opened)) << title << " did not close on Esc";
}

TEST(KurvomnuWindows, EveryWindowTheMenusOpenIsPaintedAlsoOverTheVehicleEditor) {
  NEED_X_SERVER();
  displaytest::Application();
  RunningKurvomnu k;
  ASSERT_TRUE(k.started());

  // A new user's first start says where the data goes; then the splash
  // window stands until the main window has opened.
  const WindowId main = MainWindowOf(k);
  ASSERT_NE(main, 0u);
  const QImage main_shown = displaytest::WaitForPainted(main);
  displaytest::SaveArtifact(main_shown, KURVO_ARTIFACTS_DIR, "main_window.png");
  EXPECT_GE(displaytest::ColourCount(main_shown), 3);

  struct Step {
    const char* keys;
    const char* title;
    const char* picture;
  };
  const Step main_menus[] = {
      {"alt+h a", "^About Kurvo$", "about.png"},
      {"alt+f l", "^Load Kurvo File$", "load_job.png"},
      {"alt+f a", "^Save Kurvo File$", "save_job_as.png"},
      {"alt+e d", "^Kurvo Data$", "job_data.png"},
      {"alt+o o", "^ Warning $", "no_output_file.png"},
      {"alt+o Up Right Return", "^Select Kurvo Data Folder$", "data_folder.png"},
      {"alt+o Up Right Down Return", "^Kurvo Settings.$", "settings.png"},
  };
  for (const Step& s : main_menus) {
    SCOPED_TRACE(s.keys);
    ExpectPaintedDialog(k.pid(), main, s.keys, s.title, s.picture);
  }

  // The editor covers the main window; what opens over it must be painted too.
  const WindowId editor = ExpectPaintedWindow(k.pid(), main, "alt+e v", "^Kurvo - Vehicle Editor$", "editor.png");
  ASSERT_NE(editor, 0u);
  const Step editor_menus[] = {
      {"alt+h a", "^About Kurvo$", "editor_about.png"},
      {"alt+v Return", "Select the source file", "editor_import.png"},
  };
  for (const Step& s : editor_menus) {
    SCOPED_TRACE(s.keys);
    ExpectPaintedDialog(k.pid(), editor, s.keys, s.title, s.picture);
  }
}

// Started with Qt's own options, on a platform that shows nothing unless the
// command line's "-platform xcb" is taken: Kurvomnu opens its main window on
// the X server, the options not read as a command-line mode.
TEST(KurvomnuWindows, QtsOwnOptionsOpenTheMainWindowOnThePlatformTheyName) {
  NEED_X_SERVER();
  displaytest::Application();
  RunningKurvomnu k({"-platform", "xcb", "-style", "fusion"}, "offscreen");
  ASSERT_TRUE(k.started());
  const WindowId main = MainWindowOf(k);
  ASSERT_NE(main, 0u) << "no main window came up";
  const QImage shown = displaytest::WaitForPainted(main);
  displaytest::SaveArtifact(shown, KURVO_ARTIFACTS_DIR, "main_window_platform_xcb.png");
  EXPECT_GE(displaytest::ColourCount(shown), 3);
}

// A command-line mode started from a shell while the window is open (the
// same user, the same display): it opens no window and waits on nobody, says
// on standard error that Kurvo runs already, and ends with its exit code.
TEST(KurvomnuWindows, ACommandLineModeBesideTheOpenWindowEndsWithItsCodeAndItsMessageOnStandardError) {
  NEED_X_SERVER();
  displaytest::Application();
  RunningKurvomnu k;
  ASSERT_TRUE(k.started());
  ASSERT_NE(MainWindowOf(k), 0u);

  const struct {
    std::vector<std::string> arguments;
    int exit_code;
  } cases[] = {
      {{"-s" + k.file("report.txt")}, 1},
      {{"-I" + k.file("job.dat"), "-O" + k.file("job.out"), "-X" + k.file("job.end")}, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    int out[2];
    ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
    platform::SpawnOptions options;
    options.output_fd = out[1];
    std::vector<std::string> argv{k.file("install/Kurvomnu")};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const platform::Spawned second = platform::spawn_program(argv, options);
    ::close(out[1]);
    ASSERT_TRUE(second);
    int status = -1;
    bool window_seen = false;
    // The limit only keeps a mode that waits on a box from holding the test.
    const bool ended = displaytest::WaitUntil(
        [&] {
          window_seen = window_seen || !displaytest::FindWindows(".", second.pid).empty();
          status = platform::exit_status_if_ended(second.pid);
          return status != -1;
        },
        120000);
    if (!ended) {
      const std::vector<WindowId> boxes = displaytest::FindWindows(".", second.pid);
      if (!boxes.empty())
        displaytest::SaveArtifact(displaytest::ReadWindow(boxes.front()), KURVO_ARTIFACTS_DIR,
                                  "command_line_mode_waiting.png");
      ::kill(second.pid, SIGKILL);
      (void)platform::wait_for_exit(second.pid);
    }
    const std::string said = testing_support::read_to_end(out[0]);
    ::close(out[0]);
    ASSERT_TRUE(ended) << "the mode is still running, waiting on a window";
    EXPECT_FALSE(window_seen) << "the mode opened a window";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.exit_code);
    EXPECT_EQ(said, "Kurvo - Previous Instance\n  Kurvo is already running.\n");
  }
  EXPECT_FALSE(std::filesystem::exists(k.file("report.txt")));
  // The window that was open stays open.
  EXPECT_FALSE(displaytest::FindWindows("^Kurvo$", k.pid()).empty());
}

}  // namespace

/*
 * Tests runs_interactive, which decides from DISPLAY, WAYLAND_DISPLAY, KURVO_NONINTERACTIVE,
 * QT_QPA_PLATFORM and what note_window_system was last given whether a program may wait on a user.
 * Each case sets all four variables through ScopedEnv, a null pointer standing for a variable that
 * is not set, and states the answer expected.
 */
#include "platform/processes/interactive.hpp"

#include <gtest/gtest.h>

#include "platform/tests/scoped_env.hpp"

namespace {

using testing_support::ScopedEnv;

}  // namespace

TEST(Interactive, DisplayPlatformAndSwitchDecideWhetherAProgramMayWait) {
  const struct {
    const char* display;
    const char* wayland;
    const char* noninteractive;
    const char* qt_platform;
    // Across the rows: a non-empty DISPLAY or WAYLAND_DISPLAY makes the run interactive;
    // KURVO_NONINTERACTIVE=1 overrides both, but 0 cannot supply a display on its own; the
    // platform counts by its first name only, ahead of any ':' or ';', so "minimal;xcb" refuses
    // while "xcb;offscreen" does not, and an empty platform changes nothing.
    bool interactive;
  } cases[] = {
      {nullptr, nullptr, nullptr, nullptr, false},
      {"", "", nullptr, nullptr, false},
      {":0", nullptr, nullptr, nullptr, true},
      {nullptr, "wayland-0", nullptr, nullptr, true},
      {":0", "wayland-0", "1", nullptr, false},
      {":0", nullptr, "0", nullptr, true},
      {nullptr, nullptr, "0", nullptr, false},
      // A platform that shows nothing is no display, whatever DISPLAY says.
      {":0", nullptr, nullptr, "offscreen", false},
      {":0", "wayland-0", nullptr, "minimal", false},
      {":0", nullptr, nullptr, "offscreen:fontengine=freetype", false},
      {":0", nullptr, nullptr, "minimal;xcb", false},
      {":0", nullptr, nullptr, "xcb", true},
      {":0", nullptr, nullptr, "xcb;offscreen", true},
      {nullptr, "wayland-0", nullptr, "wayland", true},
      {":0", nullptr, nullptr, "", true},
      {nullptr, nullptr, nullptr, "xcb", false},
  };
  for (const auto& c : cases) {
    // The four ScopedEnv objects live in the loop body, so each case's settings end with its
    // iteration and do not reach the next case.
    ScopedEnv d("DISPLAY", c.display);
    ScopedEnv w("WAYLAND_DISPLAY", c.wayland);
    ScopedEnv n("KURVO_NONINTERACTIVE", c.noninteractive);
    ScopedEnv q("QT_QPA_PLATFORM", c.qt_platform);
    EXPECT_EQ(platform::runs_interactive(), c.interactive)
        << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " "
        << (c.noninteractive ? c.noninteractive : "-") << " " << (c.qt_platform ? c.qt_platform : "-");
  }
}

// What the command line names for Qt counts before the environment: the
// platform in place of QT_QPA_PLATFORM, the display beside DISPLAY.
TEST(Interactive, ThePlatformAndDisplayOfTheCommandLineCountFirst) {
  const struct {
    const char* display;
    const char* qt_platform;
    const char* named_platform;
    const char* named_display;
    // A non-empty named platform replaces QT_QPA_PLATFORM, as the first two rows show in both
    // directions; a named display counts beside DISPLAY, so ":7" alone is enough; an empty name
    // leaves the environment to decide.
    bool interactive;
  } cases[] = {
      {":0", "offscreen", "xcb", "", true},
      {":0", "xcb", "offscreen", "", false},
      {":0", nullptr, "minimal:x", "", false},
      {nullptr, nullptr, "", ":7", true},
      {nullptr, "offscreen", "xcb", ":7", true},
      {nullptr, nullptr, "xcb", "", false},
      {":0", "offscreen", "", "", false},
  };
  for (const auto& c : cases) {
    ScopedEnv d("DISPLAY", c.display);
    ScopedEnv w("WAYLAND_DISPLAY", nullptr);
    ScopedEnv n("KURVO_NONINTERACTIVE", nullptr);
    ScopedEnv q("QT_QPA_PLATFORM", c.qt_platform);
    // The noted names persist after the call, so each case overwrites those of the one before.
    platform::note_window_system(c.named_platform, c.named_display);
    EXPECT_EQ(platform::runs_interactive(), c.interactive)
        << (c.display ? c.display : "-") << " " << (c.qt_platform ? c.qt_platform : "-") << " -platform "
        << c.named_platform << " -display " << c.named_display;
  }
  // The noted names are cleared so that later tests in the process are decided by the environment
  // alone.
  platform::note_window_system("", "");
}

#include "platform/processes/command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/processes/interactive.hpp"
#include "platform/tests/scoped_env.hpp"

namespace {

using testing_support::ScopedEnv;
using Words = std::vector<std::string>;

std::string joined(const Words& words) {
  std::string text;
  for (const std::string& w : words) text += "[" + w + "]";
  return text;
}

// Qt's options taken, the program's left in their order, as Qt 6 takes them
// on the platform it starts from (QT_QPA_PLATFORM, or the session's).
TEST(CommandLine, QtsOptionsAreSetApartAsQtTakesThem) {
  const struct {
    const char* qt_platform;  // QT_QPA_PLATFORM
    const char* session;      // XDG_SESSION_TYPE
    Words words;
    Words arguments;
    const char* platform;
    const char* display;
  } cases[] = {
      {nullptr, nullptr, {"-platform", "xcb", "kpJOB", "1"}, {"kpJOB", "1"}, "xcb", ""},
      {"offscreen", nullptr, {"kpJOB", "--platform", "xcb", "1", "1 2"}, {"kpJOB", "1", "1 2"}, "xcb", ""},
      {nullptr, nullptr, {"-s", "report.txt", "-style", "fusion"}, {"-s", "report.txt"}, "", ""},
      {nullptr, nullptr, {"-i", "-style=fusion", "job.job"}, {"-i", "job.job"}, "", ""},
      // Written otherwise, a word is the program's.
      {nullptr, nullptr, {"-platform=xcb", "-PLATFORM", "xcb", "---platform", "-sessionx"},
       {"-platform=xcb", "-PLATFORM", "xcb", "---platform", "-sessionx"}, "", ""},
      {nullptr, nullptr, {"--", "-platform", "offscreen", "b"}, {"--", "b"}, "offscreen", ""},
      // A last option without its value: some are dropped, some are the program's.
      {nullptr, nullptr, {"a", "-platform"}, {"a"}, "", ""},
      {nullptr, nullptr, {"a", "-plugin"}, {"a"}, "", ""},
      {nullptr, nullptr, {"a", "-session"}, {"a", "-session"}, "", ""},
      {nullptr, nullptr, {"a", "-style"}, {"a", "-style"}, "", ""},
      {nullptr, nullptr, {"a", "-display"}, {"a", "-display"}, "", ""},
      // The platform's options first, the application's last.
      {nullptr, nullptr, {"a", "-style", "-platform", "xcb", "b"}, {"a"}, "xcb", ""},
      {nullptr, nullptr, {"a", "-qwindowtitle", "-platform", "xcb", "b"}, {"a", "xcb", "b"}, "", ""},
      {nullptr, nullptr, {"a", "-qmljsdebugger", "-style", "x", "b"}, {"a", "x", "b"}, "", ""},
      {nullptr, nullptr, {"a", "-style", "-qmljsdebugger", "x", "b"}, {"a"}, "", ""},
      {nullptr, nullptr, {"a", "-reverse", "--widgetcount", "-testability", "-nograb", "x"}, {"a", "x"}, "", ""},
      // The X options on xcb, and only there.
      {nullptr, nullptr, {"-geometry", "10x10", "-name", "n", "-display", ":5", "b"}, {"b"}, "", ":5"},
      {"xcb;offscreen", nullptr, {"-title", "t", "-visual", "v", "b"}, {"b"}, "", ""},
      {"offscreen", nullptr, {"-geometry", "10x10", "-name", "n", "-display", ":5", "b"},
       {"-geometry", "10x10", "-name", "n", "-display", ":5", "b"}, "", ""},
      {"offscreen", nullptr, {"-platform", "xcb", "-geometry", "1", "-display", ":5", "b"}, {"b"}, "xcb", ":5"},
      {"offscreen", nullptr, {"-geometry", "1", "-platform", "xcb", "b"}, {"-geometry", "1", "b"}, "xcb", ""},
      {nullptr, nullptr, {"-geometry", "1", "-platform", "offscreen", "-name", "n"}, {"-name", "n"}, "offscreen", ""},
      {nullptr, "wayland", {"-geometry", "1", "b"}, {"-geometry", "1", "b"}, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(joined(c.words) + " on " + (c.qt_platform ? c.qt_platform : "the default platform"));
    ScopedEnv q("QT_QPA_PLATFORM", c.qt_platform);
    ScopedEnv s("XDG_SESSION_TYPE", c.session);
    ScopedEnv w("WAYLAND_DISPLAY", nullptr);
    const platform::CommandLine line = platform::split_command_line(c.words);
    EXPECT_EQ(joined(line.arguments), joined(c.arguments));
    EXPECT_EQ(line.platform, c.platform);
    EXPECT_EQ(line.display, c.display);
  }
}

// The program's start: its name is not an argument, and what the line names
// for Qt decides whether windows may open.
TEST(CommandLine, TheStartNotesThePlatformTheLineNames) {
  ScopedEnv d("DISPLAY", ":0");
  ScopedEnv q("QT_QPA_PLATFORM", "offscreen");
  ScopedEnv n("KURVO_NONINTERACTIVE", nullptr);
  const char* argv[] = {"oskaplot", "-platform", "xcb", "kpJOB", "1", nullptr};
  const platform::CommandLine line = platform::take_command_line(5, argv);
  EXPECT_EQ(joined(line.arguments), "[kpJOB][1]");
  EXPECT_TRUE(platform::runs_interactive());
  const char* plain[] = {"oskaplot", "kpJOB", nullptr};
  EXPECT_EQ(joined(platform::take_command_line(2, plain).arguments), "[kpJOB]");
  EXPECT_FALSE(platform::runs_interactive());
}

}  // namespace

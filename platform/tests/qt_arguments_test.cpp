// split_command_line against Qt itself, on the offscreen platform (the X
// options are the program's there; the display group holds them to Qt on
// xcb).

#include <gtest/gtest.h>

#include "platform/tests/qt_arguments.hpp"
#include "platform/tests/scoped_env.hpp"

namespace {

TEST(CommandLineAsQtReadsIt, QtLeavesWhatTheSplitLeaves) {
  // With offscreen set and the Wayland and session variables cleared, the helper's Qt starts the
  // same way wherever the tests run.
  testing_support::ScopedEnv q("QT_QPA_PLATFORM", "offscreen");
  testing_support::ScopedEnv w("WAYLAND_DISPLAY", nullptr);
  testing_support::ScopedEnv s("XDG_SESSION_TYPE", nullptr);
  // The lines try Qt's options in their double-dash and "=" forms, and spellings close to them
  // such as "-PLATFORM" and "-sessionx". They also try a "--" word, options left at the end with
  // no value, and an option followed by another option. For each line, the split must leave
  // exactly the words the helper printed.
  testing_support::ExpectSplitAsQtLeaves(
      QT_ARGUMENTS_LEFT,
      {
          {"-platform", "offscreen", "kpJOB", "1"},
          {"kpJOB", "--platform", "minimal", "1", "1 2"},
          {"-s", "report.txt", "-style", "fusion", "-stylesheet=x.qss"},
          {"-platform=offscreen", "-PLATFORM", "x", "---platform", "-sessionx", "-session=x"},
          {"--", "-qwindowtitle", "t", "-qwindowgeometry", "1x1", "b"},
          {"a", "-platformtheme"},
          {"a", "-plugin"},
          {"a", "-session"},
          {"a", "-style"},
          {"a", "-qmljsdebugger"},
          {"a", "-style", "-platform", "offscreen", "b"},
          {"a", "-qwindowtitle", "-platform", "offscreen", "b"},
          {"a", "-qmljsdebugger", "-style", "x", "b"},
          {"a", "-style", "-qmljsdebugger", "x", "b"},
          {"a", "-qmljsdebugger=port:1", "-session", "s", "-plugin", "p", "b"},
          {"a", "-reverse", "--widgetcount", "-testability", "x"},
          {"-geometry", "10x10", "-title", "t", "-icon", "i", "-name", "n", "-visual", "v", "-display", ":5",
           "-nograb", "b"},
          {"-geometry", "1", "-platform", "offscreen", "-name", "n"},
      });
}

}  // namespace

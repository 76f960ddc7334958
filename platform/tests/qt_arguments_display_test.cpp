// split_command_line against Qt itself on the xcb platform, where Qt takes
// the X options too ("-display", "-geometry", "-name").

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/tests/qt_arguments.hpp"
#include "platform/tests/scoped_env.hpp"
#include "tests/display/x_display.hpp"

namespace {

TEST(CommandLineAsQtReadsIt, OnXcbQtLeavesWhatTheSplitLeaves) {
  NEED_X_SERVER();
  const std::string display = std::getenv("DISPLAY");
  // The platform, Wayland and session-type variables are cleared so that nothing turns Qt away
  // from the X server, and Qt then takes the X options as its own.
  testing_support::ScopedEnv q("QT_QPA_PLATFORM", nullptr);
  testing_support::ScopedEnv w("WAYLAND_DISPLAY", nullptr);
  testing_support::ScopedEnv s("XDG_SESSION_TYPE", nullptr);
  // The lines include an X option given another option as its value, as "-name" followed by
  // "-title", and X options left at the end with no value.
  testing_support::ExpectSplitAsQtLeaves(
      QT_ARGUMENTS_LEFT,
      {
          {"-platform", "xcb", "kpJOB", "1"},
          {"kpJOB", "-display", display, "1", "-geometry", "10x10+0+0", "-title", "t"},
          {"-name", "n", "-visual", "v", "-nograb", "--dograb", "-icon", "i", "b"},
          {"a", "-name", "-title", "n", "b"},
          {"a", "-title", "-name", "n", "b"},
          {"a", "-visual", "-display", display, "b"},
          {"-geometry", "1", "-platform", "xcb", "-style", "fusion", "b"},
          {"a", "-display"},
          {"a", "-name"},
          {"a", "-geometry"},
      });
}

}  // namespace

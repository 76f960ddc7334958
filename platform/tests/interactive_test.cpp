#include "platform/processes/interactive.hpp"

#include <gtest/gtest.h>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets an environment variable for one case and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) ::setenv(name, value, 1); else ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1); else ::unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST(Interactive, DisplayPlatformAndSwitchDecideWhetherAProgramMayWait) {
  const struct {
    const char* display;
    const char* wayland;
    const char* noninteractive;
    const char* qt_platform;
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
    ScopedEnv d("DISPLAY", c.display);
    ScopedEnv w("WAYLAND_DISPLAY", c.wayland);
    ScopedEnv n("KURVO_NONINTERACTIVE", c.noninteractive);
    ScopedEnv q("QT_QPA_PLATFORM", c.qt_platform);
    EXPECT_EQ(platform::runs_interactive(), c.interactive)
        << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " "
        << (c.noninteractive ? c.noninteractive : "-") << " " << (c.qt_platform ? c.qt_platform : "-");
  }
}

#include "platform/interactive.hpp"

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

TEST(Interactive, DisplayAndSwitchDecideWhetherAProgramMayWait) {
  const struct {
    const char* display;
    const char* wayland;
    const char* noninteractive;
    bool interactive;
  } cases[] = {
      {nullptr, nullptr, nullptr, false},
      {"", "", nullptr, false},
      {":0", nullptr, nullptr, true},
      {nullptr, "wayland-0", nullptr, true},
      {":0", "wayland-0", "1", false},
      {":0", nullptr, "0", true},
      {nullptr, nullptr, "0", false},
  };
  for (const auto& c : cases) {
    ScopedEnv d("DISPLAY", c.display);
    ScopedEnv w("WAYLAND_DISPLAY", c.wayland);
    ScopedEnv n("KURVO_NONINTERACTIVE", c.noninteractive);
    EXPECT_EQ(platform::runs_interactive(), c.interactive)
        << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " "
        << (c.noninteractive ? c.noninteractive : "-");
  }
}

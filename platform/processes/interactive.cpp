#include "platform/processes/interactive.hpp"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace platform {

namespace {

// What the command line named, for the whole run.
std::string& noted_platform() {
  static std::string platform;
  return platform;
}

std::string& noted_display() {
  static std::string display;
  return display;
}

bool is_set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// True when the platform, as the one Qt tries first, shows nothing on any
// screen ("offscreen", "minimal", with or without options after a colon).
bool platform_shows_nothing() {
  std::string_view name = noted_platform();
  if (name.empty()) {
    const char* value = std::getenv("QT_QPA_PLATFORM");
    if (value == nullptr) return false;
    name = value;
  }
  name = name.substr(0, name.find(';'));
  name = name.substr(0, name.find(':'));
  return name == "offscreen" || name == "minimal";
}

}  // namespace

bool runs_interactive() {
  const char* off = std::getenv("KURVO_NONINTERACTIVE");
  if (off != nullptr && std::strcmp(off, "1") == 0) return false;
  if (platform_shows_nothing()) return false;
  return !noted_display().empty() || is_set("DISPLAY") || is_set("WAYLAND_DISPLAY");
}

void note_window_system(std::string platform, std::string display) {
  noted_platform() = std::move(platform);
  noted_display() = std::move(display);
}

}  // namespace platform

#include "platform/processes/interactive.hpp"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace platform {

namespace {

bool is_set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// True when QT_QPA_PLATFORM names, as the platform Qt tries first, one that
// shows nothing on any screen ("offscreen", "minimal", with or without
// options after a colon).
bool platform_shows_nothing() {
  const char* value = std::getenv("QT_QPA_PLATFORM");
  if (value == nullptr) return false;
  std::string_view name(value);
  name = name.substr(0, name.find(';'));
  name = name.substr(0, name.find(':'));
  return name == "offscreen" || name == "minimal";
}

}  // namespace

bool runs_interactive() {
  const char* off = std::getenv("KURVO_NONINTERACTIVE");
  if (off != nullptr && std::strcmp(off, "1") == 0) return false;
  if (platform_shows_nothing()) return false;
  return is_set("DISPLAY") || is_set("WAYLAND_DISPLAY");
}

}  // namespace platform

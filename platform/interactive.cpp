/*
 * Decides whether windows may open: false when KURVO_NONINTERACTIVE is exactly "1", else true only
 * when DISPLAY or WAYLAND_DISPLAY holds a non-empty value.
 */
#include "platform/interactive.hpp"

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

bool is_set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool runs_interactive() {
  const char* off = std::getenv("KURVO_NONINTERACTIVE");
  if (off != nullptr && std::strcmp(off, "1") == 0) return false;
  return is_set("DISPLAY") || is_set("WAYLAND_DISPLAY");
}

}  // namespace platform

/*
 * Implements the used-table queries, the session's status-bar helpers, a bridge that shows the
 * file module's waits in the status bar, and the reading of a set name from its identifier. What
 * the program asks of the user goes to part 2 of the status bar, and notices go to part 1.
 */
#include "plotdriver/core/app/session.hpp"

#include <filesystem>
#include <system_error>

#include "platform/files/direct_output.hpp"

namespace plotdriver::app {

bool UsedTable::any(int drawing) const { return count(drawing) > 0; }

bool UsedTable::no_drawing() const {
  for (int d = 1; d <= kDrawings; ++d)
    if (any(d)) return false;
  return true;
}

// A drawing outside 1 to 100 counts zero areas, so index 0 for the all-drawings box just gives 0.
int UsedTable::count(int drawing) const {
  if (drawing < 1 || drawing > kDrawings) return 0;
  int n = 0;
  for (int a = 1; a <= kAreas; ++a) n += used[static_cast<std::size_t>(drawing)][static_cast<std::size_t>(a)] ? 1 : 0;
  return n;
}

void Session::store_window_size() {
  window_width = kit.winfowindow(kit::WindowInfo::Width);
  window_height = kit.winfowindow(kit::WindowInfo::Height);
}

void Session::status(std::string_view text) { kit.windowoutstatusbar(2, text); }

void Session::notice(std::string_view text) { kit.windowoutstatusbar(1, text); }

WaitsInStatusLine::WaitsInStatusLine(Session& s) {
  // A non-empty line starts or continues a wait, and only its first line saves the status text, so
  // repeated lines keep the original text. An empty line ends the wait and restores it.
  platform::show_reader_wait_on([this, &s](const std::string& line) {
    if (line.empty()) {
      // The wait is over: the line says again what it said before.
      if (waiting_) s.kit.windowoutstatusbar(2, before_);
      waiting_ = false;
      return;
    }
    if (!waiting_) before_ = s.kit.windowstatustext(2);
    waiting_ = true;
    s.status(line);
    s.kit.windowshownow();
  });
}

// Clears the callback, which captured the session by reference.
WaitsInStatusLine::~WaitsInStatusLine() { platform::show_reader_wait_on({}); }

void Session::wrote(std::string_view what, const std::string& name) {
  std::error_code error;
  // When absolute() fails, the name is shown as it was given.
  const std::filesystem::path whole = std::filesystem::absolute(name, error);
  notice(std::string(what) + " written: " + (error ? name : whole.lexically_normal().string()));
}

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string set_name(std::string_view identifier) {
  // Takes characters 5 to 12, so "PLOTJOB     " gives "JOB". An identifier of four characters or
  // fewer gives an empty name.
  return identifier.size() > 4 ? trimmed(identifier.substr(4, 8)) : std::string();
}

std::string file_safe_set_name(std::string_view identifier) {
  std::string name = set_name(identifier);
  // The view of length three includes the NUL, which a plain literal would stop at.
  if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos) return {};
  return name;
}

}  // namespace plotdriver::app

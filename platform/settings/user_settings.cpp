/*
 * Finds the folder for per-user settings and keeps one INI file per application there. Reads go
 * straight to ini_string with a fallback. A save must first get Ok from check_path on the folder,
 * and only then rewrites the key through write_ini_string.
 */
#include "platform/settings/user_settings.hpp"

#include <cstdlib>

#include "platform/settings/folders.hpp"
#include "platform/settings/ini_file.hpp"
#include "platform/files/paths.hpp"

namespace platform {

// XDG_CONFIG_HOME wins when it is set and not empty; otherwise the home folder plus .config/kurvo;
// with neither, the result is empty.
std::string user_settings_folder() {
  if (std::string config = folder_from_environment("XDG_CONFIG_HOME"); !config.empty())
    return join_path(config, "kurvo");
  if (std::string home = home_folder(); !home.empty()) return join_path(home, ".config/kurvo");
  return {};
}

// An empty folder leaves file_ empty, which save reports as a failure before touching any path.
UserSettingsStore::UserSettingsStore(std::string app, std::string folder)
    : folder_(std::move(folder)), file_(folder_.empty() ? std::string() : join_path(folder_, app + ".ini")) {}

std::string UserSettingsStore::get(std::string_view section, std::string_view key, std::string_view fallback) const {
  return ini_string(file_, section, key, fallback);
}

FileResult UserSettingsStore::save(std::string_view section, std::string_view key, std::string_view value) const {
  if (file_.empty()) return FileResult{false, "no folder for the user's settings"};
  if (check_path(folder_) != CheckPathCode::Ok) return FileResult{false, "cannot create " + folder_};
  return write_ini_string(file_, section, key, value);
}

}  // namespace platform

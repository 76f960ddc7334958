#pragma once
// Per-user program settings: one INI file per application in
// $XDG_CONFIG_HOME/kurvo/ (default ~/.config/kurvo/), a text value per
// section and key, written through a temporary file and a rename.

#include <string>
#include <string_view>

#include "platform/files/safe_write.hpp"

namespace platform {

// The folder of the per-user settings files (empty when there is no home folder).
[[nodiscard]] std::string user_settings_folder();

class UserSettingsStore {
 public:
  // The store of application `app` ("KurvoEditor"), in `folder`.
  explicit UserSettingsStore(std::string app, std::string folder = user_settings_folder());

  [[nodiscard]] std::string get(std::string_view section, std::string_view key, std::string_view fallback) const;
  // Creates the folder and the file when missing.
  [[nodiscard]] FileResult save(std::string_view section, std::string_view key, std::string_view value) const;

  [[nodiscard]] const std::string& file() const { return file_; }

 private:
  std::string folder_;
  std::string file_;
};

}  // namespace platform

/*
 * Finds the running program's folder through the /proc/self/exe link, and the user data folder
 * under the home folder.
 */
#include "launcher/own_folders.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace launcher {

std::string installation_folder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // A link that cannot be read gives an empty string.
  return ec ? std::string() : exe.parent_path().string();
}

std::string default_data_folder() {
  const char* home = std::getenv("HOME");
  std::string h = (home != nullptr && *home != '\0') ? home : "";
  if (h.empty()) {
    // An unset or empty HOME falls back to the password entry's home folder.
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) h = pw->pw_dir;
  }
  return h.empty() ? std::string() : h + "/Kurvo";
}

}  // namespace launcher

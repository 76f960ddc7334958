/*
 * Builds and checks file-system names for Linux: joins folders and names with a single "/", trims
 * and swaps blanks, "?" and control characters, and looks names up with stat, opendir and the user
 * database. Every check that touches the file system first refuses an empty name or one holding a
 * control character. find_existing_nocase tries the exact spelling, then scans the name's folder
 * for a case-insensitive match. fixed_program_folder chains folder_from_environment and
 * home_folder, so a relative environment value is never used.
 */
#include "platform/files/paths.hpp"

#include "platform/files/internal.hpp"

#include <dirent.h>
#include <pwd.h>
#include <unistd.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>


namespace platform {

std::string with_trailing_slash(std::string_view folder) {
  std::string out(folder);
  // An empty folder stays empty; "a" becomes "a/", while "a/" is kept as is.
  if (!out.empty() && out.back() != '/') out.push_back('/');
  return out;
}

std::string join_path(std::string_view folder, std::string_view name) {
  // With no folder the name comes back untouched, leading "/" included.
  if (folder.empty()) return std::string(name);
  std::string out = with_trailing_slash(folder);
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  out.append(name);
  return out;
}

std::string_view trim_trailing_blanks(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return text.substr(0, end);
}

std::string trim_spaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

std::string question_to_blank(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '?', ' ');
  return out;
}

std::string blank_to_question(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), ' ', '?');
  return out;
}

namespace {
bool is_control(char c) {
  const auto u = static_cast<unsigned char>(c);
  // Bytes from 0x80 up, such as UTF-8 letters, are not control characters; the unsigned cast keeps
  // them out.
  return u < 0x20 || u == 0x7F;
}
}  // namespace

bool has_control_character(std::string_view name) {
  return std::any_of(name.begin(), name.end(), is_control);
}

std::string control_to_blank(std::string_view text) {
  std::string out(text);
  std::replace_if(out.begin(), out.end(), is_control, ' ');
  return out;
}

std::string owner_name(uid_t uid) {
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  // Any failure gives the number instead, e.g. "1000": no entry, an empty name, or an entry too
  // large for the buffer (getpwuid_r then returns ERANGE).
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_name != nullptr && found->pw_name[0] != '\0')
    return std::string(found->pw_name);
  return std::to_string(uid);
}

bool is_regular_file(const std::string& path) {
  struct stat st{};
  return !path.empty() && !has_control_character(path) && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string not_a_file_reason(const std::string& path) {
  // An empty name is reported as a missing file.
  if (path.empty()) return std::strerror(ENOENT);
  if (has_control_character(path)) return std::strerror(EINVAL);
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  return {};
}

bool is_directory(const std::string& path) {
  struct stat st{};
  return !path.empty() && !has_control_character(path) && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> find_existing_nocase(const std::string& path) {
  if (path.empty() || has_control_character(path)) return std::nullopt;
  struct stat st{};
  // The exact spelling wins even when it names a folder or another kind of file.
  if (::stat(path.c_str(), &st) == 0) return path;

  const size_t slash = path.rfind('/');
  // "docs/Read.me" splits into folder "docs/" and name "Read.me"; with no slash the current folder
  // is searched and the bare matching name comes back.
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A path ending in "/" has no name left to match.
  if (name.empty()) return std::nullopt;

  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::vector<std::string> matches;
  while (const dirent* entry = ::readdir(dir)) {
    // Every entry returned by readdir is compared, including "." and "..".
    if (same_nocase(entry->d_name, name)) matches.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  if (matches.empty()) return std::nullopt;
  // Sorting makes the choice independent of the order readdir returns entries in.
  std::sort(matches.begin(), matches.end());
  return slash == std::string::npos ? matches.front() : folder + matches.front();
}

std::string folder_from_environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::string home_folder() {
  if (std::string home = folder_from_environment("HOME"); !home.empty()) return home;
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  // The database folder must be absolute too, just as $HOME must be.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/')
    return found->pw_dir;
  return {};
}

std::string fixed_program_folder() {
  if (std::string apps = folder_from_environment("KURVO_APPS_DIR"); !apps.empty()) return apps;
  if (std::string data = folder_from_environment("XDG_DATA_HOME"); !data.empty()) return join_path(data, "kurvo");
  if (std::string home = home_folder(); !home.empty()) return join_path(home, ".local/share/kurvo");
  return {};
}

}  // namespace platform

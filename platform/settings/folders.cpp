#include "platform/settings/folders.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/files/file_access.hpp"
#include "platform/files/file_handle.hpp"
#include "platform/files/file_read.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/record_file.hpp"

namespace platform {

std::string installation_folder() {
  std::vector<char> buf(4096);
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= buf.size()) return {};
  const std::string exe(buf.data(), static_cast<std::size_t>(n));
  const std::size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : exe.substr(0, slash);
}

std::string default_data_folder() {
  const std::string home = home_folder();
  return home.empty() ? std::string() : join_path(home, "Kurvo");
}

std::string short_name(const std::string& path) { return path; }

std::string long_name(const std::string& path) {
  FileHandle found;
  return look_up(path, kFollowLast, found) ? path : std::string();
}

CheckPathCode check_path(const std::string& path, FolderKind kind, CheckPathFailure* failure) {
  const auto failed = [failure](CheckPathCode code, const std::string& folder, std::string reason) {
    if (failure != nullptr) *failure = CheckPathFailure{control_to_blank(folder), std::move(reason)};
    return code;
  };
  if (path.empty() || path.find('\0') != std::string::npos)
    return failed(CheckPathCode::Malformed, path, "the name is empty or holds a NUL");
  if (path.front() != '/') return failed(CheckPathCode::NotAbsolute, path, "the name is not a full path");
  std::string target = path;
  while (target.size() > 1 && target.back() == '/') target.pop_back();
  // The folders are made, or found, through the one look-up of each name
  // (a link only under the link rule); what stands under the name decides
  // once that has failed, looked at in the folder that holds it.
  if (const std::string reason = make_folder(target, kind); !reason.empty()) {
    FileHandle last;
    struct stat there{};
    if (look_up(target, kAsItStands, last) && !last.name().empty() &&
        ::fstatat(last.folder(), last.name().c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(there.st_mode)) {
      // A link that may not be followed is named with its owner.
      FileHandle followed;
      const FileResult led = look_up(target, kFollowLast, followed);
      const bool refused = S_ISLNK(there.st_mode) && !led && led.number != ENOENT;
      return failed(CheckPathCode::FileInTheWay, target, refused ? reason : "a file has that name");
    }
    // The message names the first folder on the way that is not there (or
    // is no folder): only what the user is told, which decides nothing.
    std::string built = target;
    for (std::size_t next = target.find('/', 1);; next = target.find('/', next + 1)) {
      built = target.substr(0, next);
      if (next == std::string::npos || !is_directory(built)) break;
    }
    struct stat seen{};
    const bool in_the_way = ::lstat(built.c_str(), &seen) == 0 && !S_ISDIR(seen.st_mode) && !S_ISLNK(seen.st_mode);
    // What is no folder on the way is named as such.
    return failed(CheckPathCode::CreateFailed, built, in_the_way ? "a file has that name" : reason);
  }
  return CheckPathCode::Ok;
}

namespace {

// The mode a folder of this kind is made with: a program folder never lets
// group or others write, even under umask 000.
mode_t folder_mode(FolderKind kind) { return (kind == FolderKind::Programs ? 0755 : 0777) & ~current_umask(); }

// The reason alone, without the name `path` the caller tells already.
std::string reason_of(const FileResult& made, const std::string& path) {
  if (made) return {};
  const std::string lead = "cannot make the folder " + control_to_blank(path) + ": ";
  return made.error.starts_with(lead) ? made.error.substr(lead.size()) : made.error;
}

}  // namespace

std::string make_folder(const std::string& path, FolderKind kind) {
  return reason_of(make_folders(path, folder_mode(kind)), path);
}

std::string make_folder(const FileHandle& in, const std::string& path, FolderKind kind) {
  return reason_of(make_folders(in, path, folder_mode(kind)), with_trailing_slash(in.path()) + path);
}

FolderUse hold_program_folder(const std::string& folder, FileHandle& held) {
  held = FileHandle{};
  if (folder.empty() || has_control_character(folder)) return FolderUse::Missing;
  struct stat st{};
  if (!look_up(with_trailing_slash(folder), kFollowLast, held) || ::fstat(held.folder(), &st) != 0 ||
      !S_ISDIR(st.st_mode))
    return FolderUse::Missing;
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return FolderUse::OthersCanWrite;
  if (st.st_uid != ::geteuid()) return FolderUse::OwnedByAnother;
  return FolderUse::Usable;
}

FolderUse program_folder_use(const std::string& folder, int* failure) {
  if (failure != nullptr) *failure = 0;
  // The folder is looked up once and judged on its descriptor; the test
  // file is made in that descriptor as an unnamed temporary, so that
  // nothing under any name (a probe a killed run left, a link) decides.
  FileHandle held;
  const FolderUse use = hold_program_folder(folder, held);
  if (use != FolderUse::Usable) return use;
  const FileResult tried = try_writing_in(held);
  if (tried) return FolderUse::Usable;
  if (failure != nullptr) *failure = tried.number;
  return FolderUse::NotWritable;
}

bool has_write_permission(const std::string& folder) { return program_folder_use(folder) == FolderUse::Usable; }

std::string refusal_reason(FolderUse use, int failure) {
  switch (use) {
    case FolderUse::Usable:
      return {};
    case FolderUse::Missing:
      return "the folder does not exist";
    case FolderUse::OthersCanWrite:
      return "group or others can write to the folder, so another user could put programs of his own there";
    case FolderUse::OwnedByAnother:
      return "the folder belongs to another user";
    case FolderUse::NotWritable:
      // Only a refusal of the folder itself is this user's lack of right;
      // a size limit or a full disk is said as it is.
      if (failure == 0 || failure == EACCES || failure == EPERM) return "this user cannot write to the folder";
      return "a file cannot be written there" + error_reason(failure, ": ");
  }
  return {};
}

ProgramFolder choose_program_folder(const std::string& installation, const std::string& fixed) {
  ProgramFolder choice;
  choice.installation_use = program_folder_use(installation);
  const bool installation_serves = choice.installation_use == FolderUse::Usable;
  FileHandle marked;
  const bool marker = static_cast<bool>(
      look_up(join_path(installation, kUseFixedFolderMarker), kFollowLast | kRegularFile, marked));
  if (installation_serves && !marker) {
    choice.folder = installation;
    return choice;
  }
  const FolderUse fixed_use = fixed.empty() ? FolderUse::Missing : program_folder_use(fixed);
  if (fixed.empty() || (fixed_use != FolderUse::Usable && fixed_use != FolderUse::Missing)) {
    choice.fixed_refused = true;
    if (installation_serves) choice.folder = installation;
    return choice;
  }
  choice.folder = fixed;
  choice.fixed = true;
  return choice;
}

}  // namespace platform

#pragma once
// The folders the system lives in on Linux, and the checks made on them:
// creating a folder with every missing parent, and telling whether a folder
// may hold programs that this user runs.

#include <string>

namespace platform {

// The folder that holds the running program file (from /proc/self/exe),
// without a trailing "/"; empty when it cannot be found.
[[nodiscard]] std::string installation_folder();

// The default user data folder: ~/Kurvo (empty when there is no home folder).
[[nodiscard]] std::string default_data_folder();

// The short form of a path. There are no short names here: the path itself.
[[nodiscard]] std::string short_name(const std::string& path);

// The long form of an existing folder or file: the path itself; empty when
// nothing of that name exists.
[[nodiscard]] std::string long_name(const std::string& path);

// The result of check_path, with the codes the settings object has always used.
enum class CheckPathCode : int {
  Ok = 0,            // the folder exists or has been created
  NotAbsolute = 1,   // the path does not start with "/"
  NoRoot = 2,        // (not met on Linux: every absolute path has its root)
  CreateFailed = 3,  // making one of the folders failed
  FileInTheWay = 4,  // something other than a folder has the path's name
  Malformed = 5,     // the path is empty or holds a NUL byte
};

// Makes the folder exist, with every missing parent. A trailing "/" makes
// no difference.
[[nodiscard]] CheckPathCode check_path(const std::string& path);

// True when this user may keep and run programs in the folder: a test file
// can be written there, read back and deleted, and nobody else can write to
// the folder (a folder that group or others can write is refused, because
// another user could put a program of his own there).
[[nodiscard]] bool has_write_permission(const std::string& folder);

// The name of the test file that has_write_permission writes and deletes.
inline constexpr const char* kWriteTestFileName = "tmp90517264.test";

}  // namespace platform

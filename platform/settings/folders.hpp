#pragma once
// The folders the system lives in on Linux, and the checks made on them:
// creating a folder with every missing parent, telling whether a folder may
// hold programs that this user runs, and the program folder that the engine
// and the front end both follow.

#include <string>

namespace platform {

class FileHandle;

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

// The modes folders are made with: a folder of the user's data follows the
// umask; a folder that programs run from never lets group or others write,
// whatever the umask.
enum class FolderKind { Data, Programs };

// Why check_path could not make a folder: the folder that could not be
// made (the path itself, or the parent on the way to it that failed) and
// the reason, as a user reads them ("/home/ann/Kurvo: Read-only file system").
struct CheckPathFailure {
  std::string folder;
  std::string reason;
};

// Makes the folder exist, with every missing parent. A trailing "/" makes
// no difference. On a failure, `failure` (when given) says where and why.
[[nodiscard]] CheckPathCode check_path(const std::string& path, FolderKind kind = FolderKind::Data,
                                       CheckPathFailure* failure = nullptr);

// Makes the folder `path` and those missing on its way, with the mode of
// its kind, through platform/files (a link on the way that another user may
// have planted is not followed). Empty when the folder is there; otherwise
// why it is not.
[[nodiscard]] std::string make_folder(const std::string& path, FolderKind kind = FolderKind::Data);
// The same for a relative `path` in the folder `in` holds, never through its
// name again.
[[nodiscard]] std::string make_folder(const FileHandle& in, const std::string& path, FolderKind kind);

// Whether this user may keep and run programs in a folder.
enum class FolderUse {
  Usable,          // the folder is this user's own, and only he can write to it
  Missing,         // no folder of that name
  OthersCanWrite,  // group or others can write to it: another user could put a program of his own there
  OwnedByAnother,  // it belongs to another user, who put there what it holds
  NotWritable,     // a test file cannot be written, read back and deleted there
};

// Judges the folder, looked up once, on its descriptor: a folder that group
// or others can write, or that belongs to another user, is refused;
// otherwise a test file made in it must be written and read back. The test
// file is an unnamed temporary (platform/files/file_access.hpp,
// try_writing_in): nothing is left in the folder, also by a run killed at
// any instant, and nothing under any name there changes the answer. For
// NotWritable, `failure` (when given) receives the error number of the step
// that failed.
[[nodiscard]] FolderUse program_folder_use(const std::string& folder, int* failure = nullptr);

// Looks the folder up once into `held` and judges it on that descriptor as
// program_folder_use does, but without its test file: Missing,
// OthersCanWrite, OwnedByAnother or Usable. A program is then started from
// the folder `held` holds (SpawnOptions::working_folder_fd), so that what
// was judged is what runs, whatever the folder's name comes to name.
[[nodiscard]] FolderUse hold_program_folder(const std::string& folder, FileHandle& held);

// Why a folder of this use is not taken as the program folder, as a user
// reads it, with the error number program_folder_use gave; empty for a
// usable folder.
[[nodiscard]] std::string refusal_reason(FolderUse use, int failure = 0);

// True when the folder is usable (program_folder_use).
[[nodiscard]] bool has_write_permission(const std::string& folder);

// The file whose presence in the installation folder sends the programs to
// the fixed program folder.
inline constexpr const char* kUseFixedFolderMarker = "use_c_apps";

// The program folder: where the engine's settings files lie and where the
// engine and the plot system run from. The installation folder, unless it
// holds a file "use_c_apps" or is not usable; then the fixed program folder
// (still to be made when it is missing), unless it exists and is not usable
// or cannot be named. In its place the installation folder serves only when
// it is usable; otherwise there is none: the programs never run from a
// folder that another user owns or can write to, nor read the settings
// another user wrote there. The front end writes the settings there and the
// engine looks for them there, so both follow this one rule.
struct ProgramFolder {
  std::string folder;  // empty: no folder may serve
  bool fixed = false;  // the folder is the fixed program folder
  // The installation folder's use (Usable when only "use_c_apps" sent the
  // programs away).
  FolderUse installation_use = FolderUse::Usable;
  // Set when the fixed program folder was wanted but is not usable or
  // cannot be named (no home folder).
  bool fixed_refused = false;
};
[[nodiscard]] ProgramFolder choose_program_folder(const std::string& installation, const std::string& fixed);

}  // namespace platform

#pragma once
// New content for a file, put in place whole, and the descriptors it holds
// (platform/files/file_access.hpp says how names are looked up).

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/files/file_result.hpp"

namespace platform {

struct HeldName;
class FileHandle;

// Who may write the file once it is written. A user's own work and outputs
// follow the umask (a replaced file keeps its permissions). Settings that
// name the folders other programs write to, and the programs they start,
// never let group or others write, whatever the umask and whatever the file
// allowed before.
enum class WriteAccess { FollowUmask, OwnerOnly };

// A descriptor that is closed with its owner.
class OwnedFd {
 public:
  OwnedFd() = default;
  explicit OwnedFd(int fd) : fd_(fd) {}
  ~OwnedFd() { reset(); }
  OwnedFd(OwnedFd&& other) noexcept : fd_(other.release()) {}
  OwnedFd& operator=(OwnedFd&& other) noexcept;
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;
  [[nodiscard]] int get() const { return fd_; }
  [[nodiscard]] bool valid() const { return fd_ >= 0; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void reset(int fd = -1);

 private:
  int fd_ = -1;
};

// New content for a file: written to a private temporary beside it, given
// its final mode (that of the file it replaces, or the umask's) and renamed
// into place only when whole. A pipe, device or stream of the caller is
// written directly, through the descriptor checked. An abandoned
// replacement removes its temporary and leaves the old file.
class Replacement {
 public:
  Replacement() = default;
  ~Replacement() { discard(); }
  Replacement(Replacement&& other) noexcept;
  Replacement& operator=(Replacement&& other) noexcept;
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // Makes the temporary (or opens the pipe, device or stream).
  [[nodiscard]] FileResult open(const std::string& path, WriteAccess access = WriteAccess::FollowUmask);
  // The same for the file a handle holds, without looking its name up again.
  [[nodiscard]] FileResult open(const FileHandle& file, WriteAccess access = WriteAccess::FollowUmask);
  [[nodiscard]] bool is_open() const { return fd_ >= 0; }
  // Where the content is written; the Replacement keeps it (see
  // release_fd for a caller that closes it itself, as fdopen's stream does).
  [[nodiscard]] int fd() const { return fd_; }
  int release_fd();
  // The temporary's name in folder() (empty when written in place).
  [[nodiscard]] const std::string& temporary_name() const { return temp_; }
  [[nodiscard]] int folder() const { return folder_.get(); }
  // True when the output is written in place (a pipe, a device or one of
  // the caller's streams, through the descriptor opened and judged), with no
  // file to put in place.
  [[nodiscard]] bool direct() const { return target_.empty(); }
  // The mode the file gets when placed, in place of the one open chose (a
  // copy of a program keeps the mode it was installed with).
  void set_mode(mode_t mode) { mode_ = mode & 07777; }

  // Everything of place() but the rename: syncs the content, gives the
  // final mode, closes it and gives the temporary a name of its own kind in
  // the folder. What fails here fails before anything is put in place, so
  // that files placed together (a plot-file set) are all made ready first
  // and then renamed; the temporary is then removed and the old file stays.
  [[nodiscard]] FileResult ready();
  // Makes each of `files` ready as ready() does, their contents synced all
  // at once (a disk takes syncs that come together in about the time of
  // one): the outcome of each, in their order.
  [[nodiscard]] static std::vector<FileResult> ready(const std::vector<Replacement*>& files);
  // Makes it ready (when not yet) and renames it into place. When that
  // fails the temporary is removed and the old file stays.
  [[nodiscard]] FileResult place();
  // Removes the temporary; the old file stays.
  void discard();

 private:
  friend class FileHandle;
  // The steps of open and place: 0, or an error number. begin_at starts
  // from the name looked up already.
  int begin_at(HeldName&& held, const std::string& path, WriteAccess access);
  int make_ready();
  int put_in_place();

  std::string path_;  // the name as given, for messages
  OwnedFd folder_;
  std::string temp_;    // the temporary's name in the folder
  std::string target_;  // the name it replaces
  int fd_ = -1;
  int held_fd_ = -1;  // a descriptor of the temporary kept to check it by
  bool released_ = false;
  bool ready_ = false;
  bool synced_ = false;  // its content is on the disk already
  mode_t mode_ = 0600;
  gid_t group_ = static_cast<gid_t>(-1);  // the group the file placed keeps (-1: whatever it gets)
};

// The folders a run puts its files into, each synced once when all of them
// are in place, instead of once for every file. While a FolderSyncs lives
// on a thread, every rename by which the module puts a file in place on
// that thread leaves the sync of its folder to it; sync() then syncs each
// of those folders once and says the first failure (a rename is on the disk
// only when its folder is). One made while another lives on the thread
// hands its folders to that one at its sync() (a plot-file set's files are
// placed together, and the run that writes the set syncs them with its
// others). Once synced, or without one, each file's folder is synced at
// once. A FolderSyncs destroyed before its sync() syncs its folders without
// a word.
class FolderSyncs {
 public:
  FolderSyncs();
  ~FolderSyncs();
  FolderSyncs(const FolderSyncs&) = delete;
  FolderSyncs& operator=(const FolderSyncs&) = delete;

  [[nodiscard]] FileResult sync();

 private:
  // The folder a file was put into is noted here by the module's sync of it
  // (an open descriptor of it, kept by the FolderSyncs); false when none
  // lives on this thread. `error` is set when the folder cannot be opened
  // to be synced (0 else).
  friend int sync_placed_folder(int folder);
  static bool note(int folder, int& error);
  struct Folder {
    OwnedFd fd;
    dev_t device = 0;
    ino_t inode = 0;
    std::string name;  // for a message
  };
  void leave();
  std::vector<Folder> folders_;
  FolderSyncs* outer_ = nullptr;
  bool active_ = true;
};

}  // namespace platform

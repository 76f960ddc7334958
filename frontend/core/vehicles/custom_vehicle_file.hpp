#pragma once
// The custom vehicle file of a user data folder, as one front end keeps it
// while another may change it (two desktops on one shared data folder, each
// with its own instance lock). The file itself is locked (flock) while it is
// read, shared, and while it is written, exclusive, and it is read through
// the descriptor that holds the lock. A save first looks whether the file
// still holds what was read or last written: when it does not, the user
// chooses between reading the other's vehicles in (and saving them together
// with the changes made here) and writing nothing. Where the file cannot be
// locked (a network folder that keeps no locks), the look is made all the
// same and the user is told once that the file was written unlocked.

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/application/ui.hpp"
#include "frontend/core/vehicles/vehicle_list.hpp"
#include "platform/files/file_handle.hpp"

namespace fecore {

inline constexpr std::string_view kCustomFileInUse = "The custom vehicle file is in use by another program:";
inline constexpr std::string_view kCustomFileNotReadYet =
    "Its vehicles could not be read yet, so the vehicle lists do not hold them for now. Kurvo tries again "
    "when the vehicles are next needed, and reads them in before any custom vehicle is saved.";
inline constexpr std::string_view kCustomFileNotLocked =
    "The custom vehicle file cannot be locked where it lies (a network folder that keeps no locks):";
inline constexpr std::string_view kSavedWithoutLock =
    "The custom vehicles have been saved, after a look that no other program had changed the file since "
    "Kurvo read it; but another program that writes it at the same moment is not kept out.";
inline constexpr std::string_view kCustomFileNotSaved =
    "Nothing has been written: the custom vehicles are saved when the vehicle editor is next closed, "
    "and Kurvo asks about them before it is closed.";
inline constexpr std::string_view kCustomFileReadOnly =
    "The custom vehicle file has been made read-only, so Kurvo does not replace it:";
inline constexpr std::string_view kCustomFileChanged =
    "The custom vehicle file has been changed by another program since Kurvo read it:";
inline constexpr std::string_view kReadInOrWriteNothing =
    "Yes: read in the vehicles it holds now, and save them together with the changes made here.\r"
    "No: write nothing now (the changes made here are saved when the vehicle editor is next closed, "
    "and Kurvo asks about them before it is closed).";
inline constexpr std::string_view kCustomFileChangedTitle = " Warning ";
inline constexpr std::string_view kChangedOnBothSides =
    "These vehicles were changed here and by the other program; they are kept as changed here:";
// Two different vehicles made under one name, one here and one by the other
// program: the user gives the one made here another name.
inline constexpr std::string_view kTwoNewVehiclesTitle = "Two new vehicles of one name";
[[nodiscard]] std::string TwoNewVehiclesPrompt(std::string_view name);
inline constexpr std::string_view kCustomFileNotWhole =
    "The custom vehicle file could not be read whole, so its vehicles have not been read in:";

// How the custom vehicle file is looked up: a link as its name followed
// (under the link rule), only a regular file.
inline constexpr unsigned kCustomFileLookUp = platform::kFollowLast | platform::kRegularFile;

// How long a read or a save waits for another program's lock on the file.
inline constexpr std::chrono::milliseconds kCustomFileLockPatience{5000};

// What Load made of the file.
enum class LoadResult {
  Whole,   // every line reached the list (also a file that is not there)
  InPart,  // lines were reported or vehicles left out
  NotYet,  // another program held the file: nothing was read
};

class CustomVehicleFile {
 public:
  explicit CustomVehicleFile(std::chrono::milliseconds patience = kCustomFileLockPatience,
                             platform::LockCall lock_call = nullptr)
      : patience_(patience), lock_call_(lock_call) {}

  // Called with true each time a read or a save finds the file held by
  // another program and waits on, with whose process holds it where that
  // can be told ("nobody's, held by process 1234"; else empty), and with
  // false when that wait is over.
  using WaitSign = std::function<void(bool waiting, const std::string& holder)>;
  void SetWaitSign(WaitSign sign) { wait_sign_ = std::move(sign); }

  // Reads the custom vehicles of `file` into the list (as LoadVehicleFile:
  // Whole or InPart), holding a shared lock while the bytes are read, and
  // keeps what was read. A file that is missing is kept as missing. When
  // another program holds the file longer than the patience, nothing is
  // read and the user is told: NotYet, and the file stays unread (Unread)
  // until ReadNow or a save reads it.
  LoadResult Load(const std::string& file, VehicleListObject& list, bool& unexpected_line, MessageUi& ui,
                  StatusLine& status);
  // The same for the file a caller looked up once (kCustomFileLookUp) and
  // decided on: its lock is taken, and it is read, in the folder that
  // look-up found, whatever the name has come to name since.
  LoadResult Load(platform::FileHandle& file, VehicleListObject& list, bool& unexpected_line, MessageUi& ui,
                  StatusLine& status);
  // When the file is unread, reads it now: as Load does into a list that
  // holds no custom vehicle, or else in among the list's custom vehicles
  // (made here meanwhile) as a save reads a changed file in. NotYet, with
  // the user told, when it still cannot be read; Whole when nothing was
  // left to read.
  LoadResult ReadNow(VehicleListObject& list, bool& unexpected_line, MessageUi& ui, StatusLine& status);
  // Load found the file held by another program, and it has not been read since.
  [[nodiscard]] bool Unread() const { return unread_; }

  // The file is taken as named without being read (one that may not be
  // written, for example): a save finds it changed when it holds anything.
  void NotRead(const std::string& file);

  // Writes the list's custom vehicles to the file (SaveVehicleFile) while
  // holding an exclusive lock, when the file still holds what was read or
  // last written. Otherwise the user is asked: Yes reads the file's vehicles
  // into the list (see ReadIn) and saves them with the list's, No writes
  // nothing. An unread file is read in first, without a question. True
  // when the file was written. Nothing is written either when
  // another program holds the lock longer than the patience (the user is
  // told), or a vehicle name cannot be written. A write that fails throws
  // FileError and leaves the old file.
  [[nodiscard]] bool Save(VehicleListObject& list, MessageUi& ui, StatusLine& status);
  // The same, starting from the file a caller looked up once
  // (kCustomFileLookUp) and decided on; when that file is missing, it is
  // made as above and looked up again.
  [[nodiscard]] bool Save(platform::FileHandle& file, VehicleListObject& list, MessageUi& ui, StatusLine& status);

  [[nodiscard]] const std::string& file() const { return file_; }

 private:
  // Brings the file's vehicles into the list, against the vehicles read
  // before: a vehicle changed, added or deleted only by the other program
  // takes the other's form; one changed here keeps the form it has here
  // (the user is told when the other changed it too); a vehicle the other
  // changed and this list deleted comes back. Two different vehicles that
  // were made under one name, here and by the other, are both kept: the
  // user gives the one made here another name. False, with the list as it
  // was and the reason shown (`then` after it), when the file is held by
  // another program or cannot be read whole, or the user gave no other name.
  [[nodiscard]] bool ReadIn(VehicleListObject& list, MessageUi& ui, StatusLine& status, std::string_view then);
  // Load's start: the file named, nothing known of it.
  void start(const std::string& file);
  // Load's reading of the file `held` (looked up by take when it is not
  // yet), into the list as it is.
  LoadResult read_into(platform::FileHandle& held, VehicleListObject& list, bool& unexpected_line, MessageUi& ui,
                       StatusLine& status);
  // Looks the file up into `file` (unless it holds a look-up already) and
  // takes its lock there, giving the wait sign while another program holds
  // it: what FileHandle::lock gives (kLockNotFreed when the other held it
  // longer than the patience), or the look-up's failure (ENOENT for a
  // missing file).
  [[nodiscard]] platform::FileResult take(platform::FileHandle& file, platform::LockMode mode);
  // Tells the user, once, that the file was written without a lock.
  void tell_unlocked(MessageUi& ui);
  // Keeps the bytes and the vehicles that the file now holds.
  void remember(std::optional<std::string> bytes, const VehicleListObject& list);

  std::chrono::milliseconds patience_;
  platform::LockCall lock_call_;
  WaitSign wait_sign_;
  std::string file_;
  // What the file held when it was last read or written (nothing: there was
  // no file); unknown when it could not be read.
  bool known_ = false;
  // The file is there, but another program held it when it was to be read.
  bool unread_ = false;
  bool told_unlocked_ = false;
  std::optional<std::string> bytes_;
  // The record text of each custom vehicle then, by its name in upper case.
  std::map<std::string, std::string> base_;
};

}  // namespace fecore

#include "frontend/core/vehicles/custom_vehicle_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <set>

#include "frontend/core/application/file_object.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "platform/files/file_access.hpp"
#include "platform/files/file_handle.hpp"
#include "platform/text/letter_case.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/record_file.hpp"
#include "platform/text/utf8_text.hpp"

namespace fecore {

namespace {

using platform::LockMode;

// The bytes of the file held, read through its lock: where locks are
// mandatory (CIFS), another descriptor may not read it, and where they are
// byte ranges (NFS), closing another descriptor of it would let go of it.
std::string read_held(platform::FileHandle& file) {
  platform::FileText read = file.read();
  if (!read) throw FileError("cannot read " + file.path() + platform::error_reason(read.number, ": "));
  return std::move(read.bytes);
}

// The mode of the file held when it may not be written (this user may not
// write it, or nobody may), in octal; nothing for one that may be written.
// Looked at through the descriptor held, never by the name again.
std::optional<std::string> read_only_mode(const platform::FileHandle& file) {
  struct stat st{};
  if (::fstat(file.fd(), &st) != 0) return std::nullopt;
  const std::string self = "/proc/self/fd/" + std::to_string(file.fd());
  if (::faccessat(AT_FDCWD, self.c_str(), W_OK, AT_EACCESS) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0)
    return std::nullopt;
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
  return std::string(mode);
}

// The holder of the file found held, as the messages name it: " (nobody's,
// held by process 1234)", or nothing when it cannot be told.
std::string held_by(const platform::FileHandle& file) {
  return file.holder().empty() ? std::string() : " (" + file.holder() + ")";
}

std::string key_of(const VehicleObject& vehicle) { return platform::to_upper(vehicle.VehicleName()); }

// The custom vehicles of a list by their keys: index and record text.
struct Indexed {
  int index = 0;
  std::string text;
};
std::map<std::string, Indexed> index_custom(const VehicleListObject& list) {
  std::map<std::string, Indexed> out;
  for (int i = 1; i <= list.NoOfCustomVehicles(); ++i) {
    const VehicleObject& v = *list.CustomVehicle(i);
    out.emplace(key_of(v), Indexed{i, VehicleRecordText(v)});
  }
  return out;
}

}  // namespace

std::string TwoNewVehiclesPrompt(std::string_view name) {
  const std::string vehicle = std::string(name);
  return "Another program has added a new vehicle " + vehicle + " to the custom vehicle file since Kurvo\r"
         "read it, and a different new vehicle " + vehicle + " has been made here. Both are kept.\r\r"
         "Enter another name for the vehicle " + vehicle + " made here\r(Cancel: write nothing now):";
}

LoadResult CustomVehicleFile::Load(const std::string& file, VehicleListObject& list, bool& unexpected_line,
                                   MessageUi& ui, StatusLine& status) {
  platform::FileHandle held;  // looked up when its lock is taken
  start(file);
  return read_into(held, list, unexpected_line, ui, status);
}

LoadResult CustomVehicleFile::Load(platform::FileHandle& file, VehicleListObject& list, bool& unexpected_line,
                                   MessageUi& ui, StatusLine& status) {
  start(file.path());
  return read_into(file, list, unexpected_line, ui, status);
}

void CustomVehicleFile::start(const std::string& file) {
  file_ = file;
  known_ = false;
  unread_ = false;
  told_unlocked_ = false;
  bytes_.reset();
  base_.clear();
}

platform::FileResult CustomVehicleFile::take(platform::FileHandle& file, LockMode mode) {
  // A handle the caller looked up is taken as it is: its lock is taken on
  // the file in the folder that look-up found.
  if (file.folder() < 0) {
    if (platform::FileResult found = platform::look_up(file_, kCustomFileLookUp, file); !found) return found;
  }
  bool waited = false;
  platform::FileResult got = file.lock(
      mode, patience_,
      [&] {
        waited = true;
        if (wait_sign_) wait_sign_(true, file.holder());
      },
      lock_call_);
  if (waited && wait_sign_) wait_sign_(false, {});
  return got;
}

LoadResult CustomVehicleFile::read_into(platform::FileHandle& held, VehicleListObject& list, bool& unexpected_line,
                                        MessageUi& ui, StatusLine& status) {
  if (const platform::FileResult taken = take(held, LockMode::Shared); !taken) {
    if (taken.number == ENOENT) {
      NotRead(file_);
      return LoadResult::Whole;
    }
    if (taken.number != platform::kLockNotFreed)
      throw FileError("cannot read " + file_ + platform::error_reason(taken.number, ": "));
    unread_ = true;
    ui.message(std::string(kCustomFileInUse) + "\r" + file_ + held_by(held) + "\r\r" +
                   std::string(kCustomFileNotReadYet),
               kCustomFileChangedTitle, Icon::Exclamation, Buttons::Ok);
    return LoadResult::NotYet;
  }
  std::string bytes = read_held(held);
  held.unlock();  // the lines are taken from the bytes read, with the file free
  const int before = list.NoOfCustomVehicles();
  const bool whole = LoadVehicleFile(file_, list, kCustomList, unexpected_line, ui, status, &bytes);
  unread_ = false;
  known_ = true;
  bytes_ = std::move(bytes);
  for (int i = before + 1; i <= list.NoOfCustomVehicles(); ++i) {
    const VehicleObject& v = *list.CustomVehicle(i);
    base_.emplace(key_of(v), VehicleRecordText(v));
  }
  return whole ? LoadResult::Whole : LoadResult::InPart;
}

LoadResult CustomVehicleFile::ReadNow(VehicleListObject& list, bool& unexpected_line, MessageUi& ui,
                                      StatusLine& status) {
  if (!unread_) return LoadResult::Whole;
  if (list.NoOfCustomVehicles() == 0) {
    platform::FileHandle held;
    return read_into(held, list, unexpected_line, ui, status);
  }
  return ReadIn(list, ui, status, kCustomFileNotReadYet) ? LoadResult::Whole : LoadResult::NotYet;
}

void CustomVehicleFile::NotRead(const std::string& file) {
  file_ = file;
  known_ = true;
  unread_ = false;
  told_unlocked_ = false;
  bytes_.reset();
  base_.clear();
}

void CustomVehicleFile::remember(std::optional<std::string> bytes, const VehicleListObject& list) {
  known_ = true;
  bytes_ = std::move(bytes);
  base_.clear();
  for (const auto& [key, vehicle] : index_custom(list)) base_.emplace(key, vehicle.text);
}

void CustomVehicleFile::tell_unlocked(MessageUi& ui) {
  if (told_unlocked_) return;
  told_unlocked_ = true;
  ui.message(std::string(kCustomFileNotLocked) + "\r" + file_ + "\r\r" + std::string(kSavedWithoutLock),
             kCustomFileChangedTitle, Icon::Exclamation, Buttons::Ok);
}

bool CustomVehicleFile::Save(VehicleListObject& list, MessageUi& ui, StatusLine& status) {
  platform::FileHandle held;  // looked up when its lock is taken
  return Save(held, list, ui, status);
}

bool CustomVehicleFile::Save(platform::FileHandle& held, VehicleListObject& list, MessageUi& ui, StatusLine& status) {
  if (file_.empty()) return false;
  // Vehicles that another program kept from being read are read in before
  // anything is written over them; there is nothing to ask.
  if (unread_ && !ReadIn(list, ui, status, kCustomFileNotSaved)) return false;
  for (;;) {
    if (const platform::FileResult taken = take(held, LockMode::Exclusive); !taken) {
      if (taken.number == platform::kLockNotFreed) {
        ui.message(std::string(kCustomFileInUse) + "\r" + file_ + held_by(held) + "\r\r" +
                       std::string(kCustomFileNotSaved),
                   kCustomFileChangedTitle, Icon::Exclamation, Buttons::Ok);
        return false;
      }
      if (taken.number != ENOENT)
        throw FileError("cannot lock " + file_ + platform::error_reason(taken.number, ": "));
      // No file (any more): it is made, empty and only when still missing,
      // and then looked up and written under its lock as any file is. A
      // desktop that made it at the same moment is found out by the look
      // that follows.
      held = platform::FileHandle();
      const platform::FileResult made = platform::create_file_exclusively(file_, {});
      if (!made && made.number != EEXIST) throw FileError(made.error);
      if (made) {
        known_ = true;
        bytes_ = std::string();
      }
      continue;
    }
    // What the user made read-only stays as it is, whether or not a lock can be had.
    if (const std::optional<std::string> mode = read_only_mode(held)) {
      ui.message(std::string(kCustomFileReadOnly) + "\r" + file_ + " (mode " + *mode + ")\r\r" +
                     std::string(kCustomFileNotSaved),
                 kCustomFileChangedTitle, Icon::Exclamation, Buttons::Ok);
      return false;
    }
    // The lock is held from this look until the new file is in its place,
    // which is written through the handle that holds it.
    if (known_ && bytes_ == read_held(held)) {
      if (!VehicleNamesFitFile(file_, list, kCustomList, ui)) return false;
      ShowStatus(status, kSavingVehicles);
      ShowPercentage(status, 0);
      std::string text = VehicleFileText(list, kCustomList, &status);
      if (const platform::FileResult written = held.replace(text); !written) throw FileError(written.error);
      ShowStatus(status, "");
      ShowPercentage(status, 100);
      remember(std::move(text), list);
      const bool locked = held.locked();
      held.unlock();
      if (!locked) tell_unlocked(ui);
      return true;
    }
    held.unlock();
    const std::string question =
        std::string(kCustomFileChanged) + "\r" + file_ + "\r\r" + std::string(kReadInOrWriteNothing);
    if (ui.message(question, kCustomFileChangedTitle, Icon::Question, Buttons::YesNo) != Answer::Yes) return false;
    if (!ReadIn(list, ui, status, kCustomFileNotSaved)) return false;
  }
}

bool CustomVehicleFile::ReadIn(VehicleListObject& list, MessageUi& ui, StatusLine& status, std::string_view then) {
  platform::FileHandle held;
  if (const platform::FileResult taken = take(held, LockMode::Shared); !taken) {
    if (taken.number == ENOENT) {  // gone: the next turn writes the list as it is
      unread_ = false;
      return true;
    }
    if (taken.number != platform::kLockNotFreed)
      throw FileError("cannot read " + file_ + platform::error_reason(taken.number, ": "));
    ui.message(std::string(kCustomFileInUse) + "\r" + file_ + held_by(held) + "\r\r" + std::string(then),
               kCustomFileChangedTitle, Icon::Exclamation, Buttons::Ok);
    return false;
  }
  std::string read = read_held(held);
  held.unlock();
  VehicleListObject theirs;
  bool unexpected = false;
  const bool whole = LoadVehicleFile(file_, theirs, kCustomList, unexpected, ui, status, &read);
  if (!whole || unexpected) {
    ui.message(std::string(kCustomFileNotWhole) + "\r" + file_ + "\r\r" + std::string(then),
               kCustomFileChangedTitle, Icon::Exclamation, Buttons::Ok);
    return false;
  }

  // The list changes only when the whole reading in has gone through.
  VehicleListObject merged;
  list.CopyDataTo(merged);
  const std::map<std::string, Indexed> other = index_custom(theirs);
  const std::map<std::string, Indexed> mine = index_custom(merged);
  std::vector<std::string> both_changed;
  std::vector<std::string> both_new;
  // The vehicles of this list, from the last: each may be replaced or deleted.
  for (int i = merged.NoOfCustomVehicles(); i >= 1; --i) {
    const std::string key = key_of(*merged.CustomVehicle(i));
    const std::string text = VehicleRecordText(*merged.CustomVehicle(i));
    const auto base = base_.find(key);
    const auto there = other.find(key);
    const bool unchanged_here = base != base_.end() && base->second == text;
    if (unchanged_here) {
      if (there == other.end()) {
        merged.DeleteCustomVehicle(i);
      } else if (there->second.text != text) {
        theirs.CustomVehicle(there->second.index)->CopyDataTo(*merged.CustomVehicle(i));
      }
    } else if (there != other.end() && there->second.text != text) {
      if (base == base_.end()) {
        both_new.push_back(key);
      } else if (there->second.text != base->second) {
        both_changed.push_back(merged.CustomVehicle(i)->VehicleName());
      }
    }
  }
  // The other's vehicles that this list does not hold: added there, or
  // deleted here (they come back when the other changed them meanwhile).
  for (int i = 1; i <= theirs.NoOfCustomVehicles(); ++i) {
    const VehicleObject& v = *theirs.CustomVehicle(i);
    const std::string key = key_of(v);
    if (mine.count(key) != 0) continue;
    const auto base = base_.find(key);
    if (base != base_.end() && base->second == other.at(key).text) continue;
    merged.AddCustomVehicle();
    v.CopyDataTo(*merged.CustomVehicle(merged.NoOfCustomVehicles()));
  }
  // A vehicle made here under the name of one the other made: the other's
  // keeps the name, this one takes the name the user gives it.
  for (auto it = both_new.rbegin(); it != both_new.rend(); ++it) {
    VehicleObject& made_here = *merged.CustomVehicle(index_custom(merged).at(*it).index);
    const std::string name = made_here.VehicleName();
    std::string proposal;
    for (int n = 2; proposal.empty() || !IsFreeVehicleName(merged, proposal); ++n) {
      const std::string suffix = std::string("-").append(std::to_string(n));
      proposal = std::string(platform::utf8_cut(name, kMaxVehicleNameLength - suffix.size())) + suffix;
    }
    for (;;) {
      const std::string answer = platform::trim_spaces(ui.input(TwoNewVehiclesPrompt(name), kTwoNewVehiclesTitle, proposal));
      if (answer.empty()) {
        ui.message(std::string(kCustomFileNotSaved), kCustomFileChangedTitle, Icon::Exclamation, Buttons::Ok);
        return false;
      }
      if (IsFreeVehicleName(merged, answer)) {
        made_here.SetVehicleName(answer);
        break;
      }
      ui.message(kVehicleNameRefused, kTwoNewVehiclesTitle, Icon::None, Buttons::Ok);
      proposal = answer;
    }
    merged.AddCustomVehicle();
    theirs.CustomVehicle(other.at(*it).index)->CopyDataTo(*merged.CustomVehicle(merged.NoOfCustomVehicles()));
  }
  merged.ReCodeCustomVehicles();
  merged.CopyDataTo(list);
  list.SetDataChanged(true);
  known_ = true;
  unread_ = false;
  bytes_ = std::move(read);
  base_.clear();
  for (const auto& [key, vehicle] : other) base_.emplace(key, vehicle.text);

  if (!both_changed.empty()) {
    std::string names;
    for (auto it = both_changed.rbegin(); it != both_changed.rend(); ++it) names += "\r" + *it;
    ui.message(std::string(kChangedOnBothSides) + names, kCustomFileChangedTitle, Icon::Information, Buttons::Ok);
  }
  return true;
}

}  // namespace fecore

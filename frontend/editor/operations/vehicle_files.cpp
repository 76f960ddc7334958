#include "frontend/editor/operations/vehicle_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "frontend/core/application/file_object.hpp"
#include "frontend/core/application/utilities.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "frontend/editor/operations/vehicle_names.hpp"
#include "frontend/editor/session/editor_session.hpp"

namespace feeditor {

namespace {

// Passes every message on and counts them: a reader that said anything
// dropped a line or was stopped.
class CountingUi : public fecore::MessageUi {
 public:
  explicit CountingUi(fecore::MessageUi& inner) : inner_(inner) {}
  int count = 0;

 protected:
  fecore::Answer show_message(std::string_view text, std::string_view title, fecore::Icon icon,
                              fecore::Buttons buttons) override {
    ++count;
    return inner_.message(text, title, icon, buttons);
  }
  std::string show_input(std::string_view prompt, std::string_view title, std::string_view proposal) override {
    return inner_.input(prompt, title, proposal);
  }

 private:
  fecore::MessageUi& inner_;
};

void refuse(fecore::MessageUi& ui, std::string_view text) {
  ui.message(text, kEditorTitle, fecore::Icon::Information, fecore::Buttons::Ok);
}

// What stands under the name a handle holds, in the folder it holds (or the
// caller's stream it stands for): false when nothing does.
bool found(const platform::FileHandle& file, struct stat& st) {
  if (file.stream() >= 0) return ::fstat(file.stream(), &st) == 0;
  if (file.folder() < 0 || file.name().empty()) return false;
  return ::fstatat(file.folder(), file.name().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace

bool IsFileInUse(const platform::FileHandle& file, const std::string& inUse) {
  platform::FileHandle own;
  struct stat chosen{};
  struct stat used{};
  if (found(file, chosen) && platform::look_up(inUse, platform::kFollowLast, own) && found(own, used))
    return chosen.st_dev == used.st_dev && chosen.st_ino == used.st_ino;
  return file.path() == inUse;
}

platform::FileHandle SelectExportFile(std::string& lastExport, const std::string& inUse, FilePicker& picker,
                                      fecore::MessageUi& ui) {
  for (;;) {
    FilePickerRequest request;
    request.title = EditorTitle("Select the destination file ");
    request.filter = "Custom Vehicle file (*.cus)";
    request.defaultSuffix = "cus";
    request.initialPath = lastExport.empty() ? inUse : lastExport;
    const std::string path = picker.pick(request);
    if (path.empty()) return {};
    // Only the file name counts: folders on this system often hold points.
    const std::string name = std::filesystem::path(path).filename().string();
    if (std::count(name.begin(), name.end(), '.') > 1) {
      refuse(ui, kUnexpectedExtension);
      continue;
    }
    platform::FileHandle chosen;
    // A name that cannot be looked up is given as it is: the write says so.
    static_cast<void>(platform::look_up(path, kExportFileLookUp, chosen));
    if (IsFileInUse(chosen, inUse)) {
      refuse(ui, kFileInUse);
      continue;
    }
    if (!fecore::IsWriteProtected(chosen, ui)) lastExport = path;
    return chosen;
  }
}

platform::FileHandle SelectImportFile(std::string& lastImport, const std::string& inUse, FilePicker& picker,
                                      fecore::MessageUi& ui) {
  for (;;) {
    FilePickerRequest request;
    request.title = EditorTitle("Select the source file ");
    request.filter = "Custom Vehicle files (*.cus)";
    request.defaultSuffix = "cus";
    request.initialPath = lastImport.empty() ? inUse : lastImport;
    request.mustExist = true;
    const std::string path = picker.pick(request);
    if (path.empty()) return {};
    platform::FileHandle chosen;
    // A file that is not there (any more), or is refused, is given as it
    // is: the import then fails.
    static_cast<void>(platform::look_up(path, kImportFileLookUp, chosen));
    if (IsFileInUse(chosen, inUse)) {
      refuse(ui, kFileInUse);
      continue;
    }
    if (fecore::IsWriteProtected(chosen, ui)) return {};
    lastImport = path;
    return chosen;
  }
}

bool EditorExportClass::ExportAsFile(const std::string& path, fecore::MessageUi& ui, fecore::StatusLine& status) {
  platform::FileHandle file;
  static_cast<void>(platform::look_up(path, kExportFileLookUp, file));  // a failure: the write says why
  return ExportAsFile(std::move(file), ui, status);
}

bool EditorExportClass::ExportAsFile(platform::FileHandle file, fecore::MessageUi& ui, fecore::StatusLine& status) {
  list_.Initialize();
  // The file read now is the one the vehicles are written to, in the folder
  // the look-up found, whatever the name comes to name meanwhile.
  file_ = std::move(file);
  if (file_.folder() < 0) return true;  // the write says why
  // Only a regular file there holds vehicles; anything else is written over
  // or refused when the vehicle is written.
  struct stat st{};
  if (file_.stream() >= 0 || !found(file_, st) || !S_ISREG(st.st_mode)) return true;
  CountingUi counting(ui);
  bool unexpected = false;
  try {
    fecore::LoadVehicleFile(file_, list_, fecore::kCustomList, unexpected, counting, status);
  } catch (const fecore::FileError&) {
    return false;
  }
  return !unexpected && counting.count == 0;
}

bool EditorExportClass::ExportVehicle(const fecore::VehicleObject& vehicle, fecore::MessageUi& ui,
                                      fecore::StatusLine& status) {
  list_.AddCustomVehicle();
  vehicle.CopyDataTo(*list_.CustomVehicle(list_.NoOfCustomVehicles()));
  list_.ReCodeCustomVehicles();
  if (fecore::IsWriteProtected(file_, ui)) return false;
  try {
    return fecore::SaveVehicleFile(file_, list_, fecore::kCustomList, ui, status);
  } catch (const fecore::FileError&) {
    return false;
  }
}

bool ImportVehicleFile(platform::FileHandle& file, fecore::VehicleListObject& list, fecore::MessageUi& ui,
                       fecore::StatusLine& status) {
  if (file.folder() < 0) return false;  // not found, or refused, when it was looked up
  bool unexpected = false;
  bool whole = false;
  try {
    // A vehicle read in part (a unit whose values could not be read is kept
    // as zeros) is not brought into the custom vehicles.
    whole = fecore::LoadVehicleFile(file, list, fecore::kCustomList, unexpected, ui, status);
  } catch (const fecore::FileError&) {
    return false;
  }
  return whole && !unexpected;
}

bool ImportVehicleFile(const std::string& path, fecore::VehicleListObject& list, fecore::MessageUi& ui,
                       fecore::StatusLine& status) {
  platform::FileHandle file;
  static_cast<void>(platform::look_up(path, kImportFileLookUp, file));
  return ImportVehicleFile(file, list, ui, status);
}

}  // namespace feeditor

#pragma once
// The custom vehicle files that an export writes to and an import reads
// from, chosen in file pickers, and the pickers themselves as the editor
// sees them.

#include <string>
#include <string_view>

#include "frontend/core/application/ui.hpp"
#include "frontend/core/vehicles/vehicle_list.hpp"
#include "platform/files/file_handle.hpp"

namespace feeditor {

// What a file picker is asked to show.
struct FilePickerRequest {
  std::string title;
  std::string filter;         // "Description (*.ext)"
  std::string defaultSuffix;  // without the point
  std::string initialPath;    // a file or a folder; empty for the picker's own choice
  bool mustExist = false;     // an open-file picker; otherwise a save-file picker
};

class FilePicker {
 public:
  virtual ~FilePicker() = default;
  // The chosen path, or empty when the picker was cancelled.
  virtual std::string pick(const FilePickerRequest& request) = 0;
};

inline constexpr std::string_view kFileInUse = "The selected file is in use by Kurvo. Please select another file!";
inline constexpr std::string_view kUnexpectedExtension = "Unexpected file extension. Please select another file!";

// True when `path` names the custom vehicle file in use: the same file
// (also through a link or another spelling of its path), or the same text
// when either does not exist.
[[nodiscard]] bool IsFileInUse(const std::string& path, const std::string& inUse);

// The destination of an export: the picker is shown again after a path
// whose file name holds more than one point or that names the file in use.
// A path that passes is remembered in `lastExport` when the file can be
// written to (or does not exist yet). Empty when the picker was cancelled.
std::string SelectExportFile(std::string& lastExport, const std::string& inUse, FilePicker& picker,
                             fecore::MessageUi& ui);

// The source of an import: the picker is shown again after the file in use.
// Empty when cancelled, or when the file cannot be accessed (after the
// access message); otherwise remembered in `lastImport`.
std::string SelectImportFile(std::string& lastImport, const std::string& inUse, FilePicker& picker,
                             fecore::MessageUi& ui);

// The destination file of one export and the vehicles it holds.
class EditorExportClass {
 public:
  // Reads the vehicles of an existing file, or starts an empty list for a
  // new one (the file is made only when written). False when the file
  // cannot be read, holds an unexpected line, or was not read whole (the
  // reader reported a line it dropped or was stopped): rewriting it would
  // lose vehicles. The name is looked up here, once: ExportVehicle writes
  // the file found now, in the folder found now.
  bool ExportAsFile(const std::string& path, fecore::MessageUi& ui, fecore::StatusLine& status);
  [[nodiscard]] const fecore::VehicleListObject& ExportVehicleList() const { return list_; }
  // Appends a copy of the vehicle and writes the whole list to the file
  // (through a temporary file and a rename). False, with nothing written,
  // when the file cannot be accessed, a name cannot be written, or writing
  // fails.
  bool ExportVehicle(const fecore::VehicleObject& vehicle, fecore::MessageUi& ui, fecore::StatusLine& status);

 private:
  // The destination, looked up once by ExportAsFile.
  platform::FileHandle file_;
  fecore::VehicleListObject list_;
};

// Reads a custom vehicle file into `list`. False when it cannot be read or
// holds an unexpected line.
bool ImportVehicleFile(const std::string& path, fecore::VehicleListObject& list, fecore::MessageUi& ui,
                       fecore::StatusLine& status);

}  // namespace feeditor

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

// How a chosen file is looked up, once, when it is chosen: a link as its
// name followed (under the link rule); an export's destination may be
// missing (it is made) or one of the caller's streams, an import's source
// is read as any file the user names is.
inline constexpr unsigned kExportFileLookUp = platform::kFollowLast | platform::kMayBeStream | platform::kCreate;
inline constexpr unsigned kImportFileLookUp = platform::kFollowLast | platform::kMayBeStream | platform::kRegularFile;

// True when the file that `file` looked up is the custom vehicle file in
// use: the same file (also through a link or another spelling of its path),
// or the same text when either does not exist.
[[nodiscard]] bool IsFileInUse(const platform::FileHandle& file, const std::string& inUse);

// The pickers give the file chosen looked up once, as it stood when it was
// chosen: whether it is the file in use and whether it may be written are
// judged on that look-up, and the export writes and the import reads
// through it, whatever the name comes to name meanwhile. Its path() is the
// name chosen; empty when the picker was cancelled. A look-up that failed
// (folder() < 0) is given as it is: the read or the write then fails.

// The destination of an export: the picker is shown again after a path
// whose file name holds more than one point or that names the file in use.
// A path that passes is remembered in `lastExport` when the file can be
// written to (or does not exist yet).
platform::FileHandle SelectExportFile(std::string& lastExport, const std::string& inUse, FilePicker& picker,
                                      fecore::MessageUi& ui);

// The source of an import: the picker is shown again after the file in use.
// Nothing is chosen when the file cannot be accessed (after the access
// message); otherwise the path is remembered in `lastImport`.
platform::FileHandle SelectImportFile(std::string& lastImport, const std::string& inUse, FilePicker& picker,
                                      fecore::MessageUi& ui);

// The destination file of one export and the vehicles it holds.
class EditorExportClass {
 public:
  // Reads the vehicles of an existing file, or starts an empty list for a
  // new one (the file is made only when written). False when the file
  // cannot be read, holds an unexpected line, or was not read whole (the
  // reader reported a line it dropped or was stopped): rewriting it would
  // lose vehicles. ExportVehicle writes the file `file` looked up, in the
  // folder found then.
  bool ExportAsFile(platform::FileHandle file, fecore::MessageUi& ui, fecore::StatusLine& status);
  // The same for a name, looked up here, once.
  bool ExportAsFile(const std::string& path, fecore::MessageUi& ui, fecore::StatusLine& status);
  [[nodiscard]] const fecore::VehicleListObject& ExportVehicleList() const { return list_; }
  // Appends a copy of the vehicle and writes the whole list to the file
  // (through a temporary file and a rename). False, with nothing written,
  // when the file cannot be accessed, a name cannot be written, or writing
  // fails.
  bool ExportVehicle(const fecore::VehicleObject& vehicle, fecore::MessageUi& ui, fecore::StatusLine& status);

 private:
  // The destination, looked up once.
  platform::FileHandle file_;
  fecore::VehicleListObject list_;
};

// Reads the custom vehicle file that `file` looked up into `list`. False
// when it was not found, cannot be read or holds an unexpected line.
bool ImportVehicleFile(platform::FileHandle& file, fecore::VehicleListObject& list, fecore::MessageUi& ui,
                       fecore::StatusLine& status);
// The same for a name, looked up here, once.
bool ImportVehicleFile(const std::string& path, fecore::VehicleListObject& list, fecore::MessageUi& ui,
                       fecore::StatusLine& status);

}  // namespace feeditor

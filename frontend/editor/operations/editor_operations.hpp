#pragma once
// The editor's vehicle and unit operations on its session: saving the
// loaded vehicle, saving it as a new custom vehicle, renaming, copying and
// deleting vehicles of the list, the unit clipboard, and export and import
// of custom vehicles.
//
// Every operation works on the session's working list and loaded vehicle.
// The caller's list receives the whole working list only after a save, a
// save as, a rename, a copy, a delete or an import that added a vehicle, and
// the custom vehicles are numbered by position before it does. The
// operations reach the window only through the session's views; the window
// owns them and calls in.

#include <string>
#include <string_view>

#include "frontend/core/application/ui.hpp"
#include "frontend/editor/operations/vehicle_files.hpp"
#include "frontend/editor/operations/vehicle_names.hpp"
#include "frontend/editor/session/editor_session.hpp"

namespace feeditor {

class EditorOperations {
 public:
  struct Parts {
    EditorSession& session;
    NameDialog& names;
    FilePicker& picker;
    fecore::StatusLine& status;
  };
  explicit EditorOperations(Parts parts);

  // The custom vehicle file the program works with: never an export's
  // destination nor an import's source.
  void SetCustomVehicleFile(std::string path) { custom_file_ = std::move(path); }

  // ---- Vehicles -----------------------------------------------------------

  // The loaded vehicle added as a new custom vehicle under a name and
  // description the user confirms (starting from these); true when added,
  // with the confirmed values handed back.
  bool SaveVehicleAsNew(std::string& name, std::string& description);
  // A custom vehicle goes back into its entry, a standard vehicle is saved
  // as a new custom vehicle. True when saved.
  bool SaveLoadedVehicle();
  // Asks whether to save the loaded vehicle's changes and saves on Yes.
  // False when the user cancelled.
  bool ConfirmSaveVehicle();
  // The "Save Vehicle" command: a changed custom vehicle back into its entry.
  void SaveCustomVehicle(std::string_view key);
  // A custom vehicle of the list renamed (name and description).
  void RenameVehicle(std::string_view key);
  // A copy of a standard or custom vehicle added as the last custom vehicle.
  // True when added.
  bool CopyVehicle(std::string_view key);
  // A custom vehicle deleted after a question. The vehicle loaded in the
  // editor is not deleted.
  void DeleteVehicle(std::string_view key);
  // The loaded vehicle takes the code of the list's vehicle of its name (or
  // of `name`); its key, or empty when nothing is loaded or no vehicle has
  // that name.
  std::string SyncLoadedVehicleCode();
  std::string SyncLoadedVehicleCodeByName(std::string_view name);

  // ---- Units of the loaded vehicle -----------------------------------------

  void CopyUnit(std::string_view key);
  void CutUnit(std::string_view key);
  // Inserts the recorded unit behind the unit of `key` and shows the
  // vehicle again.
  void PasteUnit(std::string_view key);
  void DeleteUnit(std::string_view key);

  // ---- Custom vehicle files -------------------------------------------------

  // A vehicle of the list added to a custom vehicle file the user chooses.
  void ExportSelectedVehicle(std::string_view key);
  // Vehicles of a custom vehicle file offered one at a time for adding.
  void ImportVehicles();

 private:
  [[nodiscard]] fecore::MessageUi& ui() const;
  // The loaded vehicle checked by the engine's rules before a save; a
  // refusal is said, and the save does not happen.
  bool CheckForEngine(std::string_view title);
  // The status line after a save: the list has the vehicle, the file
  // follows when the editor closes.
  void TellSaved(std::string_view name);
  // Whether `entry` is one of the working list's custom vehicles.
  [[nodiscard]] bool in_custom_list(const fecore::VehicleObject* entry) const;
  // The list's vehicle of that name takes over the loaded vehicle's code.
  std::string sync_code(std::string_view name);

  EditorSession& session_;
  NameDialog& names_;
  FilePicker& picker_;
  fecore::StatusLine& status_;
  std::string custom_file_;
  bool refused_by_engine_ = false;
};

}  // namespace feeditor

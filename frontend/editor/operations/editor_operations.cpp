/*
 * Carries out the editor's commands on custom vehicles (save, rename, copy, delete, export,
 * import) and on units (copy, cut, paste, delete), all against one EditorSession. Most vehicle
 * commands run in the same order: an engine check where one is needed, the name dialog wrapped in
 * RepaintOnOk, a change to WorkingVehicleList, then ReCodeCustomVehicles before the list is handed
 * to the caller and the tree is rebuilt around the code that SyncLoadedVehicleCode returns.
 * Messages go through the session's MessageUi. refused_by_engine_ is shared state: CheckForEngine
 * sets it, and ConfirmSaveVehicle reads it.
 */
#include "frontend/editor/operations/editor_operations.hpp"

#include <exception>
#include <utility>

#include "frontend/core/application/utilities.hpp"
#include "frontend/editor/operations/engine_check.hpp"
#include "frontend/editor/operations/unit_operations.hpp"

namespace feeditor {

namespace {

// Titles for the name dialogs and name checks, one for each operation.
constexpr std::string_view kSavingTitle = "Saving Vehicle ...";
constexpr std::string_view kRenamingTitle = "Renaming Vehicle ...";
constexpr std::string_view kCopyingTitle = "Copying Vehicle ...";
constexpr std::string_view kExportingTitle = "Exporting Vehicle ...";
constexpr std::string_view kImportingTitle = "Importing Vehicle ...";

// The name dialog whose OK also asks the editor to redraw its boards once it
// is uncovered.
class RepaintOnOk : public NameDialog {
 public:
  RepaintOnOk(NameDialog& dialog, EditorUpdateClass& update) : dialog_(dialog), update_(update) {}
  NameDialogEnd show(NameForm form, std::string_view title, std::string& name, std::string& description) override {
    const NameDialogEnd end = dialog_.show(form, title, name, description);
    // Only Ok sets the flag; Skip and Cancel leave the redraw request as it was.
    if (end == NameDialogEnd::Ok) update_.Update = true;
    return end;
  }

 private:
  NameDialog& dialog_;
  EditorUpdateClass& update_;
};

// Gathers the session's three clipboard fields for the free unit functions.
UnitClipboardFields clipboard(EditorSession& s) { return {s.CopiedUnitKey, s.CutUnitKey, s.ClipboardMode}; }

// The vehicle of the working list that a vehicle key names, or null.
const fecore::VehicleObject* list_vehicle(const fecore::VehicleListObject& list, std::string_view key) {
  // ParseVehicle splits the key into a list and a position; kStandard selects the standard list,
  // and every other list digit selects the custom list.
  const auto parts = EditorKey::ParseVehicle(key);
  if (!parts) return nullptr;
  return parts->list == EditorKey::kStandard ? list.StdVehicle(parts->position) : list.CustomVehicle(parts->position);
}

// Shows the busy pointer while in scope and clears it on any exit, including by exception; copying
// is disabled so it is cleared only once.
class BusyPointer {
 public:
  explicit BusyPointer(const EditorSession& session) : pointer_(session.views().pointer) { pointer_.SetBusy(true); }
  ~BusyPointer() { pointer_.SetBusy(false); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  PointerView& pointer_;
};

}  // namespace

EditorOperations::EditorOperations(Parts parts)
    : session_(parts.session), names_(parts.names), picker_(parts.picker), status_(parts.status) {}

fecore::MessageUi& EditorOperations::ui() const { return session_.views().ui; }

// Compares by address, over positions 1 to NoOfCustomVehicles; an entry that has been deleted no
// longer matches.
bool EditorOperations::in_custom_list(const fecore::VehicleObject* entry) const {
  const fecore::VehicleListObject& list = session_.WorkingVehicleList;
  for (int i = 1; i <= list.NoOfCustomVehicles(); ++i)
    if (list.CustomVehicle(i) == entry) return true;
  return false;
}

// ---- Vehicles ---------------------------------------------------------------

bool EditorOperations::CheckForEngine(std::string_view title) {
  // Keeps the refusal so that ConfirmSaveVehicle can tell an engine refusal apart from the other
  // ways a save ends.
  refused_by_engine_ = !CheckVehicleForEngine(session_.LoadedVehicle, EditorTitle(title), ui());
  return !refused_by_engine_;
}

// Uses the file part that GetFileNamePart takes from custom_file_ when one is set, and a general
// phrase otherwise.
void EditorOperations::TellSaved(std::string_view name) {
  std::string file = "the custom vehicle file";
  if (!custom_file_.empty()) {
    std::int32_t start = 1;
    std::string base;
    fecore::GetFileNamePart(custom_file_, start, base);
    file = base;
  }
  status_.set_status_text(std::string(name) + " saved in the vehicle list; " + file +
                          " is written when the editor closes.");
}

bool EditorOperations::SaveVehicleAsNew(std::string& name, std::string& description) {
  if (!CheckForEngine("Save Vehicle")) return false;
  RepaintOnOk dialog(names_, session_.EditorUpdate);
  fecore::VehicleListObject& working = session_.WorkingVehicleList;
  if (ShowVehicleNameDialog(working, NameForm::Save, kSavingTitle, name, description, dialog, ui()) ==
          NameDialogEnd::Ok &&
      CheckVehicleName(name, description, working, kSavingTitle, dialog, ui())) {
    // AddCustomVehicle appends, so the new entry is the one at position NoOfCustomVehicles.
    working.AddCustomVehicle();
    fecore::VehicleObject& added = *working.CustomVehicle(working.NoOfCustomVehicles());
    session_.LoadedVehicle.CopyDataTo(added);
    added.SetVehicleName(name);
    added.SetVehicleIdentifier(description);
    // Numbered before CopyBackToCaller, so the caller receives the new codes.
    working.ReCodeCustomVehicles();
    session_.CopyBackToCaller();
    TellSaved(name);
    return true;
  }
  // Shown when the dialog ends other than Ok or the name check fails; an engine refusal returns
  // earlier, without this message.
  ui().message("Unable to save the vehicle!\rOperation aborted!", EditorTitle("Save Vehicle"),
               fecore::Icon::Information, fecore::Buttons::Ok);
  return false;
}

bool EditorOperations::SaveLoadedVehicle() {
  // The thousands digit of the code picks the list; for example, a code of 2005 gives 2, which is
  // then compared with kStandard and kCustom.
  const int digit = session_.LoadedVehicle.VehicleCode() / 1000;
  if (digit == EditorKey::kStandard) {
    // A standard vehicle can't be overwritten, so it is saved as a new custom vehicle, with these
    // names offered in the dialog.
    std::string name = "New Vehicle";
    std::string description = "Description";
    const bool saved = SaveVehicleAsNew(name, description);
    // The redraw is requested whether or not the save succeeded.
    session_.EditorUpdate.Update = true;
    return saved;
  }
  // A custom vehicle goes back into the entry it was loaded from, and only
  // while that entry is still in the list.
  if (digit != EditorKey::kCustom || !in_custom_list(session_.Vehicle)) return false;
  if (!CheckForEngine("Save Vehicle")) return false;
  session_.LoadedVehicle.CopyDataTo(*session_.Vehicle);
  session_.WorkingVehicleList.ReCodeCustomVehicles();
  session_.CopyBackToCaller();
  TellSaved(session_.LoadedVehicle.VehicleName());
  return true;
}

bool EditorOperations::ConfirmSaveVehicle() {
  const std::string question = "Vehicle  " + session_.LoadedVehicle.VehicleName() +
                               "  has been changed.\rDo you want to save changes?";
  switch (ui().message(question, EditorTitle("Confirm Save"), fecore::Icon::Question, fecore::Buttons::YesNoCancel)) {
    case fecore::Answer::Yes:
      // Cleared first, because SaveLoadedVehicle can return before CheckForEngine, and an earlier
      // refusal must not be read here.
      refused_by_engine_ = false;
      SaveLoadedVehicle();
      // A vehicle the engine would refuse stays open for mending.
      return !refused_by_engine_;
    case fecore::Answer::No:
      return true;
    default:
      // Cancel, and any other answer, keeps the vehicle open.
      return false;
  }
}

void EditorOperations::SaveCustomVehicle(std::string_view key) {
  // Nothing is saved unless both change flags are set, the key names the custom list, and the
  // loaded entry is still in it.
  if (!session_.LoadedVehicle.DataChanged() || !session_.VehicleModified) return;
  if (EditorKey::ListDigit(key) != EditorKey::kCustom || !in_custom_list(session_.Vehicle)) return;
  if (!CheckForEngine("Save Vehicle")) return;
  session_.LoadedVehicle.CopyDataTo(*session_.Vehicle);
  session_.WorkingVehicleList.ReCodeCustomVehicles();
  session_.CopyBackToCaller();
  session_.BuildVehicleListTree(key);
  TellSaved(session_.LoadedVehicle.VehicleName());
}

void EditorOperations::RenameVehicle(std::string_view key) {
  const auto parts = EditorKey::ParseVehicle(key);
  if (!parts || parts->list != EditorKey::kCustom) return;
  fecore::VehicleListObject& working = session_.WorkingVehicleList;
  fecore::VehicleObject* entry = working.CustomVehicle(parts->position);
  if (entry == nullptr) return;
  RepaintOnOk dialog(names_, session_.EditorUpdate);
  std::string name = entry->VehicleName();
  std::string description = entry->VehicleIdentifier();
  // The vehicle's own name counts as taken: keeping it asks the name question.
  if (dialog.show(NameForm::Save, kRenamingTitle, name, description) != NameDialogEnd::Ok ||
      !CheckVehicleName(name, description, working, kRenamingTitle, dialog, ui()))
    return;
  entry->SetVehicleName(name);
  entry->SetVehicleIdentifier(description);
  working.ReCodeCustomVehicles();
  // Renaming does not touch the loaded vehicle's data, so only the working list is handed on.
  session_.CopyWorkingListToCaller();
  // After renumbering, the loaded vehicle's code is read again by name, so the tree is rebuilt
  // around its current key; that key is empty when nothing is loaded.
  session_.BuildVehicleListTree(SyncLoadedVehicleCode());
  session_.views().list_tree.EnsureVisible(std::string(key));
}

bool EditorOperations::CopyVehicle(std::string_view key) {
  fecore::VehicleListObject& working = session_.WorkingVehicleList;
  const fecore::VehicleObject* source = list_vehicle(working, key);
  if (source == nullptr) return false;
  // The copy is made into a standalone object, so the list is left unchanged if a dialog is
  // cancelled or the name check fails.
  fecore::VehicleObject copy;
  source->CopyDataTo(copy);
  std::string name = copy.VehicleName();
  std::string description = copy.VehicleIdentifier();
  RepaintOnOk dialog(names_, session_.EditorUpdate);
  if (ShowVehicleNameDialog(working, NameForm::Save, kCopyingTitle, name, description, dialog, ui()) !=
          NameDialogEnd::Ok ||
      !CheckVehicleName(name, description, working, kCopyingTitle, dialog, ui())) {
    // Shows the name as it was left in the dialog.
    ui().message("Unable to copy " + name + "\rOperation aborted!", EditorTitle("Copy Vehicle"),
                 fecore::Icon::Information, fecore::Buttons::Ok);
    return false;
  }
  copy.SetVehicleName(name);
  copy.SetVehicleIdentifier(description);
  working.AddCustomVehicle();
  fecore::VehicleObject& added = *working.CustomVehicle(working.NoOfCustomVehicles());
  copy.CopyDataTo(added);
  // Numbered before the caller sees it: the copy still has its source's code.
  working.ReCodeCustomVehicles();
  session_.CopyWorkingListToCaller();
  session_.BuildVehicleListTree(SyncLoadedVehicleCode());
  const std::string added_key = EditorKey::Vehicle(added);
  session_.views().list_tree.ShowNodeBlue(added_key);
  session_.views().list_tree.EnsureVisible(added_key);
  session_.views().list_tree.SelectNode(added_key);
  session_.views().hooks.ShowVehiclePanes();
  return true;
}

void EditorOperations::DeleteVehicle(std::string_view key) {
  const auto parts = EditorKey::ParseVehicle(key);
  if (!parts || parts->list != EditorKey::kCustom) return;
  fecore::VehicleListObject& working = session_.WorkingVehicleList;
  const int position = parts->position;
  const fecore::VehicleObject* entry = working.CustomVehicle(position);
  if (entry == nullptr) return;
  // Its later save would have no entry to go to.
  if (session_.DataLoaded && entry == session_.Vehicle) return;
  const std::string name = entry->VehicleName();
  if (ui().message("Are you sure you want to delete vehicle " + name + "?", EditorTitle("Confirm Vehicle Delete"),
                   fecore::Icon::Question, fecore::Buttons::YesNo) != fecore::Answer::Yes)
    return;
  BusyPointer busy(session_);
  // The session is told of the entry while the entry still exists, before DeleteCustomVehicle
  // removes it.
  session_.ForgetVehicle(entry);
  working.DeleteCustomVehicle(position);
  session_.CopyWorkingListToCaller();
  session_.BuildVehicleListTree(SyncLoadedVehicleCode());
  session_.views().hooks.ShowVehiclePanes();
  // The entry before the deleted one is brought into view; position 1 has none before it.
  if (position > 1) session_.views().list_tree.EnsureVisible(EditorKey::Vehicle(*working.CustomVehicle(position - 1)));
}

std::string EditorOperations::sync_code(std::string_view name) {
  // An empty string is returned when no data is loaded or the name is not in the working list.
  if (!session_.DataLoaded) return {};
  std::int16_t kind = 0;
  std::int16_t index = 0;
  const fecore::VehicleListObject& working = session_.WorkingVehicleList;
  // DoesVehicleExist fills kind and index, and these choose the standard or the custom list.
  if (!working.DoesVehicleExist(name, kind, index)) return {};
  const fecore::VehicleObject* entry =
      kind == fecore::kStandardList ? working.StdVehicle(index) : working.CustomVehicle(index);
  session_.LoadedVehicle.SetVehicleCode(entry->VehicleCode());
  return EditorKey::Vehicle(session_.LoadedVehicle);
}

std::string EditorOperations::SyncLoadedVehicleCode() { return sync_code(session_.LoadedVehicle.VehicleName()); }

std::string EditorOperations::SyncLoadedVehicleCodeByName(std::string_view name) { return sync_code(name); }

// ---- Units --------------------------------------------------------------------

void EditorOperations::CopyUnit(std::string_view key) { feeditor::CopyUnit(key, clipboard(session_)); }

void EditorOperations::CutUnit(std::string_view key) { feeditor::CutUnit(key, clipboard(session_)); }

void EditorOperations::PasteUnit(std::string_view key) {
  const PasteOutcome outcome =
      feeditor::PasteUnit(key, session_.LoadedVehicle, session_.WorkingVehicleList, clipboard(session_));
  // Nothing pasted: no reload. Inserted marks the vehicle as modified; every other outcome only
  // reloads it.
  if (outcome == PasteOutcome::Nothing) return;
  if (outcome == PasteOutcome::Inserted) session_.VehicleModified = true;
  BusyPointer busy(session_);
  session_.ReloadLoadedVehicle();
}

void EditorOperations::DeleteUnit(std::string_view key) {
  // A false result means nothing was deleted, so the vehicle is neither marked nor reloaded.
  if (!feeditor::DeleteUnit(key, session_.LoadedVehicle, ui())) return;
  session_.VehicleModified = true;
  BusyPointer busy(session_);
  session_.ReloadLoadedVehicle();
}

// ---- Files ----------------------------------------------------------------------

void EditorOperations::ExportSelectedVehicle(std::string_view key) {
  // The file chosen is looked up once, now: the vehicles are written into
  // it, whatever its name comes to name while the name dialogs are open.
  platform::FileHandle chosen = SelectExportFile(session_.LastExportFile, custom_file_, picker_, ui());
  const std::string path = chosen.path();
  // An empty path returns without any message.
  if (path.empty()) return;
  bool exported = false;
  try {
    if (const fecore::VehicleObject* source = list_vehicle(session_.WorkingVehicleList, key)) {
      fecore::VehicleObject copy;
      source->CopyDataTo(copy);
      std::string name = copy.VehicleName();
      std::string description = copy.VehicleIdentifier();
      RepaintOnOk dialog(names_, session_.EditorUpdate);
      // Nothing is added to the editor's list: the limit on custom vehicles
      // does not apply.
      EditorExportClass destination;
      // Short-circuit order: the name dialog, then opening the destination, then the name check
      // against the vehicles already in that file; each step runs only if the one before it
      // succeeded.
      if (dialog.show(NameForm::Save, kExportingTitle, name, description) == NameDialogEnd::Ok &&
          destination.ExportAsFile(std::move(chosen), ui(), status_) &&
          CheckVehicleName(name, description, destination.ExportVehicleList(), kExportingTitle, dialog, ui())) {
        copy.SetVehicleName(name);
        copy.SetVehicleIdentifier(description);
        exported = destination.ExportVehicle(copy, ui(), status_);
      }
    }
  } catch (const std::exception&) {
    exported = false;
  }
  // Reached also when the key names no vehicle or the name dialog is not ended with Ok, since
  // exported then stays false.
  if (!exported)
    ui().message("There was an error on exporting vehicles to " + path + "\rOperation aborted.",
                 EditorTitle("Export Vehicle"), fecore::Icon::Information, fecore::Buttons::Ok);
}

void EditorOperations::ImportVehicles() {
  const std::string title = EditorTitle("Import Vehicle");
  // Looked up once, when chosen: the file judged is the file read.
  platform::FileHandle chosen = SelectImportFile(session_.LastImportFile, custom_file_, picker_, ui());
  const std::string path = chosen.path();
  if (path.empty()) return;
  // Paths shorter than four characters get an empty ending and are rejected; only ".cus" and
  // ".CUS" pass, not mixed case.
  const std::string_view ending = path.size() >= 4 ? std::string_view(path).substr(path.size() - 4) : "";
  if (ending != ".cus" && ending != ".CUS") {
    ui().message("A vehicle file with *.cus extension is expected!\rError: Invalid file format.", title,
                 fecore::Icon::Information, fecore::Buttons::Ok);
    return;
  }
  fecore::VehicleListObject imported;
  bool read = false;
  {
    BusyPointer busy(session_);
    read = ImportVehicleFile(chosen, imported, ui(), status_);
  }
  if (!read) {
    ui().message("There was an error on importing the vehicle(s)\rOperation aborted!", title,
                 fecore::Icon::Information, fecore::Buttons::Ok);
    return;
  }
  std::int32_t start = 1;
  std::string file_name;
  fecore::GetFileNamePart(path, start, file_name);
  // The number added to this title is the vehicle's position in the file, so skipped and refused
  // vehicles still count.
  const std::string base_title = "Importing from  " + file_name + " - Vehicle No ";

  fecore::VehicleListObject& working = session_.WorkingVehicleList;
  RepaintOnOk dialog(names_, session_.EditorUpdate);
  int added = 0;
  bool failed = false;
  try {
    for (int i = 1; i <= imported.NoOfCustomVehicles(); ++i) {
      fecore::VehicleObject& vehicle = *imported.CustomVehicle(i);
      // A vehicle the engine refuses is not taken into the list the editor saves.
      if (!CheckVehicleForEngine(vehicle, title, ui(), "imported")) continue;
      std::string name = vehicle.VehicleName();
      std::string description = vehicle.VehicleIdentifier();
      const NameDialogEnd end = ShowVehicleNameDialog(working, NameForm::Import, base_title + std::to_string(i), name,
                                                      description, dialog, ui());
      // Cancel stops the vehicles not yet asked about; those already added are kept.
      if (end == NameDialogEnd::Cancel) break;
      if (end == NameDialogEnd::Skip) continue;
      if (!CheckVehicleName(name, description, working, kImportingTitle, dialog, ui())) {
        ui().message("There was an error on importing " + name + "!", title, fecore::Icon::Information,
                     fecore::Buttons::Ok);
        continue;
      }
      vehicle.SetVehicleName(name);
      vehicle.SetVehicleIdentifier(description);
      // Each accepted vehicle is appended, so the vehicles added in this run are the last added
      // entries of the list.
      working.AddCustomVehicle();
      vehicle.CopyDataTo(*working.CustomVehicle(working.NoOfCustomVehicles()));
      ++added;
    }
  } catch (const std::exception&) {
    // The vehicles added so far are kept, numbered and handed on below.
    failed = true;
  }
  if (added > 0) {
    // The list is numbered once, after every addition.
    working.ReCodeCustomVehicles();
    session_.CopyWorkingListToCaller();
    session_.BuildVehicleListTree(SyncLoadedVehicleCode());
    const int count = working.NoOfCustomVehicles();
    // With count 7 and added 3, entries 5, 6 and 7 are shown in blue, and entry 5 is brought into
    // view.
    for (int i = count - added + 1; i <= count; ++i)
      session_.views().list_tree.ShowNodeBlue(EditorKey::Vehicle(*working.CustomVehicle(i)));
    session_.views().list_tree.EnsureVisible(EditorKey::Vehicle(*working.CustomVehicle(count - added + 1)));
  }
  // The message comes after the vehicles added before the exception have been handed on.
  if (failed)
    ui().message("There was an error on importing the vehicle(s)\rOperation aborted!", title,
                 fecore::Icon::Information, fecore::Buttons::Ok);
}

}  // namespace feeditor

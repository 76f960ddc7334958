/*
 * Copies the program settings object's values into the plain structs the main window reads, and
 * hands job-file loading and saving to the core reader and writer. `folders()` and `values()` ask
 * the settings afresh on each call, so they always reflect the settings as they now stand. Saving
 * also passes the custom vehicle file, so the writer can name custom vehicles by it.
 */
#include "frontend/main/app_settings_source.hpp"

#include "frontend/core/jobs/job_file_reader.hpp"
#include "frontend/core/jobs/job_file_writer.hpp"
#include "frontend/core/application/startup.hpp"

namespace femain {

FolderSettings AppSettingsSource::folders() {
  FolderSettings f;
  f.text_editor = s_.TextEditor();
  f.plot_file_ext = s_.PlotFileExt();
  f.user_work_folder = s_.GetUserWorkFolder();
  f.user_data_folder = s_.KurvoDataFolder();
  f.user_plot_folder = s_.GetUserPlotFolder();
  f.plot_system_folder = s_.GetSystemAppOskaFolder();
  f.standard_vehicle_file = s_.GetStandardVehFile();
  f.custom_vehicle_file = s_.GetCustomVehFile();
  f.help_file = s_.GetKurvoHelpFILE();
  // Unlike `values()`, which gives the program folder as the settings hold it, this one goes
  // through `GetShortName`.
  f.program_folder = s_.GetShortName(s_.GetSystemAppKurvoFolder());
  f.no_program_folder = s_.NoProgramFolderReason();
  return f;
}

SettingsValues AppSettingsSource::values() {
  SettingsValues v;
  v.version_text = fecore::VersionText();
  v.user_data_folder = s_.KurvoDataFolder();
  v.user_plot_folder = s_.GetUserPlotFolder();
  v.user_work_folder = s_.GetUserWorkFolder();
  v.standard_vehicle_file = s_.GetStandardVehFile();
  v.custom_vehicle_file = s_.GetCustomVehFile();
  v.installation_folder = s_.InstallationFolder();
  // The write permission is checked on each call, so a folder whose rights changed since startup
  // shows its current state.
  v.installation_folder_writable = s_.HasWritePermission(s_.InstallationFolder());
  v.installation_folder_refusal = s_.InstallationFolderRefusal();
  v.kpmenu_ini_file = s_.GetKPmenuIniFILE();
  v.plot_system_folder = s_.GetSystemAppOskaFolder();
  v.plot_system_path_table = s_.GetOSKAPlotPathIniFILE();
  v.program_folder = s_.GetSystemAppKurvoFolder();
  v.no_program_folder = s_.NoProgramFolderReason();
  v.kurvo_ini_file = s_.GetKurvoIniFILE();
  v.engine_path_table = s_.GetPlotPathIniFILE();
  v.plot_file_ext = s_.PlotFileExt();
  v.plot_scale = s_.PlotScale();
  v.text_editor = s_.TextEditor();
  return v;
}

void AppSettingsSource::change_user_data_folder(const std::string& folder) {
  s_.ChangeKurvoDataFolder(folder);
}

bool AppJobFiles::load(const std::string& file, fecore::KurvoDataObject& job, fecore::VehicleListObject& list,
                       fecore::MessageUi& ui, fecore::StatusLine& status) {
  return fecore::LoadJobFile(file, job, list, ui, status);
}

void AppJobFiles::save(const std::string& file, const fecore::KurvoDataObject& job,
                       const fecore::VehicleListObject& list, fecore::MessageUi& ui, fecore::StatusLine& status) {
  // Only saving needs the custom vehicle file, and it is given by its short name, not its whole
  // path.
  fecore::SaveJobFile(file, job, list, s_.GetShortName(s_.GetCustomVehFile()), ui, status);
}

}  // namespace femain

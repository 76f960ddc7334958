#pragma once
// What the main window and the command-line modes take from the program's
// settings: the folders and files of one user, the editor and the plot file
// extension, and the values of the settings report. The program answers
// from its settings object; tests answer from a scratch folder.

#include <string>

namespace femain {

// The main window's copy of the settings, read in one go (LoadFolderSettings).
struct FolderSettings {
  std::string text_editor;
  std::string plot_file_ext;
  std::string user_work_folder;
  std::string user_data_folder;
  std::string user_plot_folder;
  std::string plot_system_folder;
  std::string standard_vehicle_file;
  std::string custom_vehicle_file;
  std::string help_file;
  // Where the engine and its settings files are; the engine runs there.
  std::string program_folder;
  // Why there is none, when program_folder is empty.
  std::string no_program_folder;
};

// Everything the settings report and the settings dialog show.
struct SettingsValues {
  std::string version_text;  // begins with a blank, " V3.0.3"
  std::string user_data_folder;
  std::string user_plot_folder;
  std::string user_work_folder;
  std::string standard_vehicle_file;
  std::string custom_vehicle_file;
  std::string installation_folder;
  bool installation_folder_writable = false;
  // Why the installation folder is refused as the program folder beyond
  // this user's lack of write permission (others can write to it); empty
  // otherwise.
  std::string installation_folder_refusal;
  std::string kpmenu_ini_file;
  std::string plot_system_folder;
  std::string plot_system_path_table;
  std::string program_folder;
  std::string no_program_folder;  // why program_folder is empty
  std::string kurvo_ini_file;
  std::string engine_path_table;
  std::string plot_file_ext;
  double plot_scale = 0;
  std::string text_editor;
};

class SettingsSource {
 public:
  virtual ~SettingsSource() = default;
  // The folders and files; folders that are missing are made again.
  virtual FolderSettings folders() = 0;
  virtual SettingsValues values() = 0;
  // The user data folder becomes `folder`; the front end's settings file and
  // the engine's and plot system's files are written again for it.
  virtual void change_user_data_folder(const std::string& folder) = 0;
  // The folder of the front end's own program file.
  virtual std::string installation_folder() = 0;
  // The default plot scale that new plot details start with.
  virtual double plot_scale() = 0;
};

}  // namespace femain

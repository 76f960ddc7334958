#pragma once
// The main window's commands without the window: the one job and vehicle
// list of an interactive run, the job file and the temporary command file,
// opening and closing, the job file commands, the engine run, the viewers,
// the plot preview and the properties. The window forwards its menus and
// toolbar here; tests drive the same calls with scripted answers.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "frontend/core/jobs/job_data.hpp"
#include "frontend/core/application/ui.hpp"
#include "frontend/core/vehicles/custom_vehicle_file.hpp"
#include "frontend/core/vehicles/vehicle_list.hpp"
#include "frontend/main/cad/cad_api.hpp"
#include "frontend/main/cad/cad_link.hpp"
#include "frontend/main/desktop.hpp"
#include "frontend/main/engine_run.hpp"
#include "frontend/main/job_dialogs.hpp"
#include "frontend/main/job_files.hpp"
#include "frontend/main/settings_source.hpp"

namespace femain {

inline constexpr std::string_view kCaption = "Kurvo";
inline constexpr std::string_view kWelcomeStatus = " Welcome to Kurvo ";
inline constexpr std::string_view kWelcomeOutput = "Welcome to Zelvo Way";
inline constexpr std::string_view kChangedPrompt = " File has been changed. Do you want to save the changes ";
inline constexpr std::string_view kWarningTitle = " Warning ";
// Asked, as for a changed job, before the window closes or another data
// folder is taken while custom vehicles are not saved; the file follows.
inline constexpr std::string_view kVehiclesNotSavedPrompt =
    " Custom vehicles have been changed and are not saved in:";
inline constexpr std::string_view kSaveVehiclesQuestion = " Do you want to save the changes ";
inline constexpr std::string_view kNoDataFile = "        No data filename has been supplied for input.           ";
// What to do about it, on the line after.
inline constexpr std::string_view kOpenOrMakeAJob =
    "Open a job with File / Load, or make one with File / New and Edit / Kurvo data, then run it.";
inline constexpr std::string_view kNoOutputFile = " No output file has been created to be viewed. ";
inline constexpr std::string_view kNoStatusFile = " No status file has been created to be viewed. ";
inline constexpr std::string_view kNoPlotProgram = " Oska plot program cannot be found. ";
inline constexpr std::string_view kNoPlotFiles = " Plot files cannot be found. ";
inline constexpr std::string_view kFileNotFoundTitle = " File not found ";
// Told instead of starting the plot driver on a set that holds no drawing;
// the set's name follows "The plot file ".
inline constexpr std::string_view kSetHoldsNoDrawing =
    " holds no drawing: the run drew nothing into it, as its listing tells (Options / View Output File). "
    "A run draws nothing for a steering path or template it refuses.";
inline constexpr std::string_view kNoAutoCad = " AutoCAD cannot be found.";
// The status line while another program holds the custom vehicle file.
inline constexpr std::string_view kWaitingForCustomFile =
    "Waiting for the custom vehicle file, which another program is using ...";
// Asked before the custom vehicles are written over a custom vehicle file
// that was not read whole; the file name follows the first line.
inline constexpr std::string_view kPartlyReadCustomFile =
    "Some lines of the custom vehicle file could not be read when it was loaded:";
inline constexpr std::string_view kReplacePartlyReadFile =
    "Saving the custom vehicles replaces that file, and what could not be read is lost.\r\r"
    "Do you want to save the custom vehicles ?";

// Whether the index beside a plot-file set's header marks a drawing as used
// (true too when the index cannot be read).
[[nodiscard]] bool SetHoldsADrawing(const std::string& header_file);

// What the CAD commands ask of the window: the pick dialogs and its place
// among the windows.
class CadWindow {
 public:
  virtual ~CadWindow() = default;
  // The pick dialogs; true when the user accepted (the values are then in
  // the link's pick settings).
  virtual bool show_path_details(fecad::CadLink& link, fecore::VehicleListObject& list) = 0;
  virtual bool show_template_details(fecad::CadLink& link, fecore::VehicleListObject& list) = 0;
  // On top of all windows and back into the normal order.
  virtual void bring_to_front() = 0;
  virtual void activate() = 0;
};

class MainCommands {
 public:
  struct Services {
    fecore::MessageUi& ui;
    fecore::StatusLine& status;
    fecore::OutputText& output;
    Desktop& desktop;
    JobDialogs& dialogs;
    JobFiles& job_files;
    SettingsSource& settings;
    // How long the custom vehicle file is waited for while another program holds it.
    std::chrono::milliseconds custom_file_patience = fecore::kCustomFileLockPatience;
  };

  explicit MainCommands(Services services);
  MainCommands(const MainCommands&) = delete;
  MainCommands& operator=(const MainCommands&) = delete;

  // The opening work of the window; what fails ends it with one message.
  void Open();
  // The window is about to close: asks about a changed job, then about
  // custom vehicles not saved. True when it closes; the temporary command
  // file is then deleted.
  [[nodiscard]] bool Close();

  void LoadFolderSettings();

  // Job file commands.
  void NewJob();
  void LoadJob();
  bool SaveJob();
  bool SaveJobAs();
  void ReloadJob();
  void EditJobData();

  // The engine run and its files.
  void RunKurvo();
  void ViewOutputFile();
  void ViewStatusFile();
  [[nodiscard]] std::string ListingFileName() const;
  [[nodiscard]] std::string StatusFileName() const;

  void PreviewPlot();

  // The CAD system the CAD commands reach (none: the commands are disabled).
  void SetCad(fecad::Connector* connector, CadWindow* window) {
    cad_ = connector;
    cad_window_ = window;
  }
  void SelectSteeringPath();
  void TurningTemplateFromAutoCAD();

  void ChooseDataFolder();
  void EditVehicles();
  // The help file at its top, or at the part named `topic` (an anchor of
  // the page, such as "vehicles").
  void ShowHelpContents(std::string_view topic = {});
  void ShowAbout();
  void ShowSettings();

  // A toolbar button by its key; unknown keys do nothing.
  void ToolbarButton(std::string_view key);
  // Enabling of the "&Options" and "&AutoCAD" menu items, asked when the menu opens.
  [[nodiscard]] bool PreviewPlotEnabled() const;
  [[nodiscard]] bool AutoCadEnabled() const;
  // Why the AutoCAD commands are not enabled (empty when they are): for
  // the status line and the tool tips of their greyed menu items and button.
  [[nodiscard]] std::string AutoCadDisabledReason() const;

  // What the dialogs and the drawing link ask of the window.
  [[nodiscard]] const std::string& GetDataDir_AutoCAD() const { return folders_.user_data_folder; }
  [[nodiscard]] const std::string& GetPlotDir() const { return folders_.user_plot_folder; }
  [[nodiscard]] std::string GetPlotFileExt() const;
  [[nodiscard]] fecore::VehicleListObject& GetVehicleList() { return *vehicles_; }
  [[nodiscard]] const std::string& CustomVehicleFile() const { return folders_.custom_vehicle_file; }
  [[nodiscard]] bool BreakFromFunction() const { return break_; }
  void SetBreakFromFunction(bool value) { break_ = value; }

  [[nodiscard]] fecore::KurvoDataObject& Job() { return *job_; }
  [[nodiscard]] const std::string& JobFile() const { return job_file_; }
  [[nodiscard]] const std::string& TempCommandFileName() const { return temp_.get(); }
  [[nodiscard]] const std::string& Caption() const { return caption_; }
  [[nodiscard]] const FolderSettings& Folders() const { return folders_; }

 private:
  // Asks the question with Yes, No and Cancel: Yes runs `save`. True when
  // the command may go on: No, or Yes and `save` gave True.
  bool may_discard(std::string_view question, const std::function<bool()>& save);
  // The change prompt: True when the command may go on.
  bool may_discard_changes();
  // The same for custom vehicles not saved: Yes saves them (with the other
  // program's, when it changed the file); True when the command may go on.
  bool may_discard_vehicle_changes();
  void set_caption(std::string caption);
  void caption_for_job_file();
  // A new temporary command file holding the job.
  void write_temp_command_file(std::string_view routine);
  // Writes the custom list to the custom vehicle file; a file that was not
  // read whole is replaced only when the user agrees.
  void save_custom_vehicles();
  // The standard vehicles and the custom vehicles of the user data folder,
  // read afresh into a new vehicle list.
  void load_vehicle_lists();
  // Custom vehicles that another program kept from being read are read now,
  // before a command uses the vehicle list.
  void read_unread_custom_vehicles();
  void view_file(const std::string& file, std::string_view missing_message);
  // Starts the program of `argv` (named `program` in what is said) on `file`
  // without waiting; when it cannot be started, or ends with a failure, the
  // file is shown in the program's own viewer instead (an HTML page at
  // `anchor`).
  void show_file_with(const std::vector<std::string>& argv, const std::string& file, const std::string& program,
                      ViewedAs kind, const std::string& anchor = {});
  // No program showed the file, for `reason`: the own viewer shows it, and
  // the status line says why and, when the desktop's opener ran, how to set
  // a program for its kind. A file that cannot be read is told in a message.
  void show_file_ourselves(const std::string& file, ViewedAs kind, const std::string& reason, bool opener_ran,
                           const std::string& anchor = {});
  // Lines added under the engine's output, on a line of their own.
  void tell_in_output(const std::string& lines);
  // "Error in <routine>" (with its colon where it has one), a line end and the description.
  void report_error(std::string_view head, std::string_view description);
  // Runs `work`; a failure in it is reported under `head` as report_error
  // does and gives false, so that the caller can stop or go on as it must.
  template <class Work>
  bool reported(std::string_view head, Work&& work);
  // The CAD commands: a steering path from a picked polyline, or a turning
  // template from a picked line.
  void cad_command(bool steering_path);

  Services s_;
  fecore::DefaultScale default_scale_;
  std::unique_ptr<fecore::KurvoDataObject> job_;
  std::unique_ptr<fecore::VehicleListObject> vehicles_;
  // The custom vehicle file whose lines did not all reach the list when it
  // was loaded (empty when it was read whole).
  std::string custom_file_read_in_part_;
  // The custom vehicle file as it was read or last written.
  fecore::CustomVehicleFile custom_file_;
  // The window shows that it waits for the custom vehicle file.
  bool waiting_shown_ = false;
  std::string waiting_text_;  // what the status line says while waiting
  FolderSettings folders_;
  std::string job_file_;
  std::string last_dialog_name_;
  TempCommandFile temp_;
  std::string caption_;
  bool break_ = false;
  fecad::Connector* cad_ = nullptr;
  CadWindow* cad_window_ = nullptr;
};

// The editor setting as a program and its arguments (quotes group words),
// with the file as one more argument of its own.
[[nodiscard]] std::vector<std::string> EditorArguments(const std::string& editor, const std::string& file);

}  // namespace femain

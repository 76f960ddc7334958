#pragma once
// AppSettings: where the front end, the engine and the plot system find
// their files. The program folder (the installation folder, or the fixed
// program folder when the installation cannot be written or holds a file
// "use_c_apps"; none when neither is the user's alone, and then nothing is
// read from or written to a program folder), its plot-system folder "OSKA",
// the user's data folder with "WORK" and "PLOT", the settings files and the
// vehicle library files.
// Constructing it makes every missing folder and file exist and writes the
// front end's settings file KPMENU.INI, the engine's KURVO.INI and both path
// tables. Each getter makes or copies again what it names when it is missing.
// Failures are shown through the message interface and the getter gives its
// fallback; nothing is thrown.

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "frontend/core/jobs/plot_details.hpp"
#include "frontend/core/application/ui.hpp"
#include "platform/settings/folders.hpp"

namespace platform {
class FileHandle;
}

namespace fecore {

// The folders the settings start from.
struct AppFolders {
  std::string installation;   // the folder of the running program, without a trailing "/"
  std::string fixed_program;  // used when the installation folder cannot be the program folder
  std::string default_data;   // the user data folder when KPMENU.INI names none

  // The folders of this process and user (platform/settings/folders.hpp, platform/files/paths.hpp).
  [[nodiscard]] static AppFolders FromSystem();
};

// Fixed names in the folders.
inline constexpr std::string_view kEngineProgram = "kurvo";
inline constexpr std::string_view kLauncherProgram = "OskaLaunch";
inline constexpr std::string_view kPlotSystemFolder = "OSKA";
inline constexpr std::string_view kWorkFolder = "WORK";
inline constexpr std::string_view kPlotFolder = "PLOT";
inline constexpr std::string_view kKurvoIniFile = "KURVO.INI";
inline constexpr std::string_view kPathTableFile = "PLPTHNAM.INI";
inline constexpr std::string_view kKpmenuIniFile = "KPMENU.INI";
inline constexpr std::string_view kHelpFile = "Kurvo.html";
// The engine's console help, the text its HELP command shows.
inline constexpr std::string_view kEngineHelpFile = "kurvo-help.txt";
inline constexpr std::string_view kStandardVehicleFile = "VEHICLES.STD";
inline constexpr std::string_view kCustomVehicleFile = "VEHICLES.CUS";
inline constexpr std::string_view kCustomExamplesFile = "CUSTOM_VEHICLE_EXAMPLES.CUS";

// The text editor that shows listings when the settings name none.
inline constexpr std::string_view kDefaultEditor = "xdg-open";
// The desktop's own opener: shows a file in the program the desktop has for
// it (the help file in the web browser).
inline constexpr std::string_view kDesktopOpener = "xdg-open";

// The longest user data folder that still leaves a whole plot-file name
// (folder "/PLOT/", "KP", six characters, ".", three characters) within the
// 255 characters of a path-table field. A longer choice is warned of.
inline constexpr std::size_t kDataFolderWarningLimit = 237;
inline constexpr std::string_view kDataFolderTooLong =
    "The selected path is longer than the recommended maximum (237).";

// Brings every file of the installation's folder `from` holds into the
// program folder's folder `to` holds, with its subfolders: missing files and
// files that differ from the installed ones are copied, each listed and
// looked up in the folders held, never by a whole name again (a folder
// swapped under its name meanwhile is not copied from or into). Programs and
// settings only from hands a run can trust; the path table is left alone.
// Throws std::runtime_error saying what was not copied and why.
void CopyFolderUpdating(const platform::FileHandle& from, const platform::FileHandle& to);

class AppSettings {
 public:
  // Runs the start-up sequence: program folder, plot-system folder, user
  // data folder, the files in them, and the settings files.
  explicit AppSettings(MessageUi& ui, AppFolders folders = AppFolders::FromSystem());
  AppSettings(const AppSettings&) = delete;
  AppSettings& operator=(const AppSettings&) = delete;

  // The start-up sequence again, messages included.
  void Initialize();

  [[nodiscard]] const std::string& KurvoDataFolder() const { return data_folder_; }
  // Makes `folder` the user data folder and writes the settings files that
  // name it (UpdateKPMENUiniFile, CreateINIFiles), each folder written into
  // synced once, when all of them are in place, as at the start. A folder
  // that cannot be made is told of again after a change, even when it was
  // told of before.
  void ChangeKurvoDataFolder(std::string folder);

  // True when a failure was shown (a stop message) since the start: a folder
  // or file that could not be made, copied or written.
  [[nodiscard]] bool StartFailed() const { return failed_; }

  // Read from KPMENU.INI on every call.
  [[nodiscard]] std::string TextEditor() const;
  [[nodiscard]] std::string PlotFileExt() const;
  // The default plot scale; 250 when the setting is not a number.
  [[nodiscard]] double PlotScale() const;
  // PlotScale as the source of the default scale of new jobs and plot details.
  [[nodiscard]] DefaultScale DefaultScaleSource() const {
    return [this] { return PlotScale(); };
  }

  // Worked out afresh on each call (the stored program folder is the one
  // worked out at construction).
  [[nodiscard]] std::string GetSystemAppKurvoFolder();
  [[nodiscard]] std::string GetSystemAppOskaFolder();
  [[nodiscard]] std::string GetUserWorkFolder();
  [[nodiscard]] std::string GetUserPlotFolder();
  [[nodiscard]] std::string GetKurvoIniFILE() const;
  [[nodiscard]] std::string GetPlotPathIniFILE() const;
  [[nodiscard]] std::string GetOSKAPlotPathIniFILE();
  [[nodiscard]] std::string GetKPmenuIniFILE() const;
  [[nodiscard]] std::string GetKurvoHelpFILE() const;
  // The text that the engine's HELP command shows (named in KURVO.INI); it
  // lies in the installation folder like the front end's help file.
  [[nodiscard]] std::string GetEngineHelpFILE() const;
  [[nodiscard]] std::string GetStandardVehFile();
  [[nodiscard]] std::string GetCustomVehFile();

  // Writes the fourteen keys of KPMENU.INI; other keys and sections stay.
  void UpdateKPMENUiniFile();
  // Writes KURVO.INI and both path tables afresh.
  void CreateINIFiles();

  [[nodiscard]] std::string GetShortName(const std::string& path) const;
  // True when the programs may run from the folder: this user can write
  // there and group and others cannot (platform::program_folder_use).
  [[nodiscard]] bool HasWritePermission(const std::string& folder) const;
  // Why the installation folder cannot be the program folder, when that is
  // more than that this user cannot write to it (others can, or it is
  // missing); empty otherwise.
  [[nodiscard]] std::string InstallationFolderRefusal() const;
  // Why there is no program folder: the fixed program folder cannot be made
  // or used, and the installation folder may not serve in its place. Empty
  // when there is one.
  [[nodiscard]] const std::string& NoProgramFolderReason() const { return no_program_folder_; }
  // Said once a start on standard error: why the programs do not run from
  // the installation folder, when that is not plain (empty otherwise).
  [[nodiscard]] const std::string& ProgramFolderNote() const { return program_folder_note_; }
  // 0 when the folder exists or has been made (platform::CheckPathCode).
  [[nodiscard]] int CheckPath(const std::string& path) const;

  [[nodiscard]] const std::string& InstallationFolder() const { return folders_.installation; }
  // The program folder fixed at construction; empty when there is none.
  [[nodiscard]] const std::string& ProgramFolder() const { return program_folder_; }

 private:
  void construct();
  // Runs `write`; each folder it puts files into is synced once, when all of
  // them are in place, and a sync that fails is shown under `routine`.
  void synced_once(std::string_view routine, const std::function<void()>& write);
  void CheckKurvoSystemFilesAndFolders();
  // Once a start: names written into the settings files that their readers
  // cannot use are shown in one message.
  void WarnOfUnusableNames();
  [[nodiscard]] std::string GetSpecialFolderLocation();
  // The fixed program folder cannot be made or used (`told`, shown once, and
  // `why_not_fixed` for NoProgramFolderReason): the installation folder in
  // its place when it is usable, else none (empty), which is told as well.
  [[nodiscard]] std::string instead_of_fixed(std::string_view routine, std::string told, const std::string& why_not_fixed);
  // The file in the program folder; empty without one.
  [[nodiscard]] std::string in_program_folder(std::string_view name) const;
  [[nodiscard]] std::string folder_below_data(std::string_view name, std::string_view routine);
  // The folder `name` of the user data folder as a getter gave it, or, when
  // it could not be made (the getter gave nothing), its name all the same:
  // the settings files always name the folders meant, so that the engine
  // reads every value where it belongs and says which folder is missing.
  [[nodiscard]] std::string intended(std::string made_folder, std::string_view name) const;
  // Makes the folder; a failure is shown as unable_to_create does. False then.
  [[nodiscard]] bool made(const std::string& folder, std::string_view routine,
                          platform::FolderKind kind = platform::FolderKind::Data);
  void error(std::string_view routine, std::string_view what);
  // "Unable to create:" the folder, with where and why making it failed.
  // The same failure (the same folder failing for the same reason, as when
  // the user data folder and each folder in it cannot be made) is shown
  // once: the first message names its cause.
  void unable_to_create(std::string_view routine, const std::string& folder, const platform::CheckPathFailure& why);
  [[nodiscard]] std::string setting(std::string_view section, std::string_view key, std::string_view fallback) const;

  MessageUi& ui_;
  AppFolders folders_;
  std::string program_folder_;
  std::string program_folder_note_;
  std::string no_program_folder_;
  std::string data_folder_;
  // The folder-making failures shown (folder and reason), each shown once.
  std::set<std::string> told_failures_;
  bool failed_ = false;
};

}  // namespace fecore

#include "frontend/core/application/app_settings.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "frontend/core/jobs/command_lines.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "platform/settings/folders.hpp"
#include "platform/settings/ini_file.hpp"
#include "platform/files/file_access.hpp"
#include "platform/files/file_handle.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/replacement.hpp"
#include "platform/files/safe_write.hpp"

namespace fecore {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kUnableToCreate = "Unable to create:";

std::string join(std::string_view folder, std::string_view name) { return platform::join_path(folder, name); }

// The file `path` names, looked up once (a pipe, device or folder under
// the name refused at once, a link only under the link rule): everything
// after is decided on what was found and done through the handle. Nothing
// when `path` is missing and `missing_ok`.
std::optional<platform::FileHandle> regular_file(const std::string& path, unsigned flags, bool missing_ok = false) {
  platform::FileHandle file;
  const platform::FileResult looked = platform::look_up(path, platform::kFollowLast | platform::kRegularFile | flags, file);
  if (looked) return file;
  if (looked.number == ENOENT && missing_ok) return std::nullopt;
  throw std::runtime_error(looked.number == ENOENT ? "File not found: " + path : looked.error);
}

// What stands under the name a handle holds, looked at in the folder it
// holds: false when nothing does.
bool found(const platform::FileHandle& file, struct stat& st) {
  return ::fstatat(file.folder(), file.name().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// True when the copy is missing or is not the same as the installed file any
// more: another size, or the installed file is newer. An upgraded
// installation thus reaches the fixed program folder.
bool stale(const platform::FileHandle& source, const platform::FileHandle& copy) {
  struct stat from{};
  struct stat to{};
  if (!found(copy, to)) return true;
  if (!found(source, from)) throw std::runtime_error("File not found: " + source.path());
  if (from.st_size != to.st_size) return true;
  return from.st_mtim.tv_sec > to.st_mtim.tv_sec ||
         (from.st_mtim.tv_sec == to.st_mtim.tv_sec && from.st_mtim.tv_nsec > to.st_mtim.tv_nsec);
}

// Copies a file through a private temporary file beside the target and a
// rename, so that a program being run from the target is replaced, not
// overwritten, and a copy that fails leaves nothing behind. The copy keeps
// the permission bits of the installed file, except that group and others
// may never write to it, however the installation was made.
// A program or a file that steers a run (`trust`, Steering) is copied only
// from hands a run can trust: another user who could have put it in the
// installation must not have it run, or read as the settings, in this
// user's name.
void copy_replacing(platform::FileHandle& source, platform::FileHandle& copy,
                    platform::Trust trust = platform::Trust::Named) {
  const platform::FileResult copied =
      copy.replace(source, platform::WriteAccess::OwnerOnly, platform::CopyMode::OfSource, trust);
  if (!copied) throw std::runtime_error(copied.error);
}

// Brings the installed program `from` to `to` when the copy is missing or stale.
void copy_updating(const std::string& from, const std::string& to) {
  std::optional<platform::FileHandle> source = regular_file(from, 0);
  std::optional<platform::FileHandle> copy = regular_file(to, platform::kCreate);
  if (stale(*source, *copy)) copy_replacing(*source, *copy, platform::Trust::Steering);
}

// Copies the installed file `from` to `to` when nothing stands under `to`;
// whatever does (the user's copy, or what another run made meanwhile) stays
// as it is. Without the installed file there is nothing to copy, which is
// an error only when it is `required`.
void copy_when_missing(const std::string& from, const std::string& to, bool required) {
  std::optional<platform::FileHandle> copy = regular_file(to, platform::kCreate);
  struct stat there{};
  if (found(*copy, there)) return;
  std::optional<platform::FileHandle> source = regular_file(from, 0, !required);
  if (source) copy_replacing(*source, *copy);
}

// The folder `path` names in the folder `in` holds, looked up there (never
// by a whole name again).
platform::FileHandle folder_in(const platform::FileHandle& in, const std::string& path) {
  platform::FileHandle folder;
  if (const platform::FileResult found = platform::look_up(in, path + "/", platform::kFollowLast, folder); !found)
    throw std::runtime_error(found.error);
  return folder;
}

// Where and why making a folder failed: the reason, after the folder on the
// way that failed when that is not the folder itself.
std::string cause_of(const std::string& folder, const platform::CheckPathFailure& why) {
  return (why.folder == folder || why.folder.empty() ? std::string() : why.folder + ": ") + why.reason;
}

// The message that the programs do not run from a folder of this use.
std::string cannot_run_from(const std::string& folder, platform::FolderUse use, int failure) {
  return "The programs cannot run from " + folder + ":" + std::string(kLineBreak) +
         platform::refusal_reason(use, failure) + ".";
}

// True when the handles hold one folder.
bool same_folder(const platform::FileHandle& one, const platform::FileHandle& other) {
  struct stat first{};
  struct stat second{};
  return ::fstat(one.folder(), &first) == 0 && ::fstat(other.folder(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The folder `path` names, looked up once under the link rule into `folder`.
bool look_up_folder(const std::string& path, platform::FileHandle& folder) {
  return !path.empty() && platform::look_up(platform::with_trailing_slash(path), platform::kFollowLast, folder);
}

// True when `a` and `b` name one folder, each looked up once under the link
// rule and compared by the folders' descriptors.
bool same_folder(const std::string& a, const std::string& b) {
  platform::FileHandle one;
  platform::FileHandle other;
  return look_up_folder(a, one) && look_up_folder(b, other) && same_folder(one, other);
}

// True when `path` names a folder, looked up under the link rule.
bool is_folder(const std::string& path) {
  platform::FileHandle folder;
  return look_up_folder(path, folder);
}

// True when `path` names a regular file, looked up under the link rule.
bool is_file(const std::string& path) {
  platform::FileHandle file;
  return static_cast<bool>(platform::look_up(path, platform::kFollowLast | platform::kRegularFile, file));
}

// The settings files name the folders the programs write to, the vehicle
// library and the text viewer to start: nobody but their owner may change
// them, whatever the umask.
platform::FileResult write_lines(const std::string& path, const std::vector<std::string>& lines) {
  return platform::write_file_safely(
      path,
      [&](std::ostream& out) {
        for (const std::string& line : lines) out << line << '\n';
      },
      platform::WriteAccess::OwnerOnly);
}

// The values the engine's settings file and the path tables name.
struct WrittenFolders {
  std::string work;
  std::string plot;
  std::string data;
  std::string oska;
  std::string standard_vehicles;
  std::string help;
};

std::vector<std::string> kurvo_ini_lines(const WrittenFolders& f) {
  return {
      "",
      "",
      "* Initialisation file for ZELVO",
      "",
      "",
      "* Initial input via form (f) or question/answer (q):",
      "q",
      "",
      "* Default Input device, keyboard (k) or file (f):",
      "f",
      "",
      "* Default data directory:",
      f.data,
      "",
      "* Allow the default data directory to be displayed prior to",
      "* asking for data file name (y or n)?",
      "n",
      "",
      "* Default output device/file:",
      join(f.work, "kpout.out"),
      "",
      "* Allow user to vary from the default output device/file (y or n)?",
      "* Note: With the Sun version of ZELVO, a temporary file based on",
      "* he process identification number will be set up in the directory used",
      "* used for the scratch work file, if the name of the output device/file",
      "* is specified as use_process_id.",
      "n",
      "",
      "* Directory to be used for scratch work file:",
      f.work,
      "",
      "* Name of file containing standard vehicle data:",
      f.standard_vehicles,
      "",
      "* Name of file containing data for the HELP command:",
      f.help,
      "",
      "* Default directory to be used for Autocad DXF files which are",
      "* generated:",
      f.data,
      "",
      "",
      "* Default directory to be used for AutoCAD Script (.scr) or AutoLISP (.lsp) files",
      "* which are generated:",
      f.data,
      "",
      "* Default directory to be used for MOSS GENIO (.crd) files which are",
      "* generated:",
      f.data,
      "",
      "Default X Dimension of plotter = 840  Default Y dimension = 594",
      "Default plot Scale = 250",
      "",
      "*Standard steering path and swept path colors",
      "*( red | yellow | green | cyan | blue | magenta | black | white )",
      "RED BLACK",
      "",
      "",
      "",
      "* Notes for compiling this file:",
      "",
      "* 1/ Blank lines and comment lines (start with *) can be used when required to",
      "*    improve readability.",
      "",
      "* 2/ Alphabetic data/parameters should start in column 1.",
      "",
      "* 3/ The order of the parameters is fixed.",
      "",
      "* 4/ 'Inline' alphabetic comments can only be used with the 'plot defaults'",
  };
}

const std::vector<std::string> kPathTableNotes = {
    "Note:",
    "",
    "This file contains pathnames.  Hence the path separator character ()",
    "at the end of each path name.",
    "",
    "This file is used to configure OSKA for this machine.",
    "",
    "The lines specify:-",
    "",
    "1. The path to the directory to contain the work files (i.e. spool and temp",
    "   files).",
    "",
    "2. The path to the directory to contain the PLOT files.",
};

std::vector<std::string> engine_path_table_lines(const WrittenFolders& f) {
  std::vector<std::string> lines = {platform::with_trailing_slash(f.work), platform::with_trailing_slash(f.plot), ""};
  lines.insert(lines.end(), kPathTableNotes.begin(), kPathTableNotes.end());
  return lines;
}

std::vector<std::string> plot_system_path_table_lines(const WrittenFolders& f) {
  std::vector<std::string> lines = {platform::with_trailing_slash(f.work), platform::with_trailing_slash(f.plot),
                                    platform::with_trailing_slash(f.oska), ""};
  lines.insert(lines.end(), kPathTableNotes.begin(), kPathTableNotes.end());
  lines.emplace_back("");
  lines.emplace_back("3. The path to the directory to contain the OSKA program files.");
  return lines;
}

// The longest name the engine and the plot system read from their settings
// files and path tables; a plot-file name adds 12 characters to its folder
// ("KP", six characters, ".", three characters).
constexpr std::size_t kNameField = 255;
constexpr std::size_t kPlotFileNameLength = 12;

// True when a reader would not find the file or folder under this name: too
// long for its field, or holding what the readers take for something else
// ("?" stands for a blank, trailing blanks are dropped, control characters
// make a name unusable).
bool unusable_name(std::string_view name, std::size_t extra = 0) {
  if (name.size() + extra > kNameField) return true;
  if (name.find('?') != std::string_view::npos || platform::has_control_character(name)) return true;
  return !name.empty() && (name.back() == ' ' || name.back() == '\t');
}

}  // namespace

// What is neither a file nor a folder (a pipe, a device) is passed over, as
// is a name gone since the listing.
void CopyFolderUpdating(const platform::FileHandle& from, const platform::FileHandle& to) {
  std::vector<std::string> names;
  if (const platform::FileResult listed = from.list(names); !listed) throw std::runtime_error(listed.error);
  for (const std::string& name : names) {
    platform::FileHandle source;
    const platform::FileResult file =
        platform::look_up(from, name, platform::kFollowLast | platform::kRegularFile, source);
    if (file) {
      if (platform::to_upper(name) == kPathTableFile) continue;
      platform::FileHandle copy;
      if (const platform::FileResult found = platform::look_up(
              to, name, platform::kFollowLast | platform::kRegularFile | platform::kCreate, copy);
          !found)
        throw std::runtime_error(found.error);
      if (stale(source, copy)) copy_replacing(source, copy, platform::Trust::Steering);
    } else if (file.number == EISDIR) {
      const platform::FileHandle installed = folder_in(from, name);
      if (const std::string why = platform::make_folder(to, name, platform::FolderKind::Programs); !why.empty())
        throw std::runtime_error("cannot make the folder " + platform::join_path(to.path(), name) + ": " + why);
      CopyFolderUpdating(installed, folder_in(to, name));
    } else if (file.number != ENOENT && file.number != platform::kNotRegularFile &&
               !platform::is_wrong_kind(file.number)) {
      throw std::runtime_error(file.error);
    }
  }
}

AppFolders AppFolders::FromSystem() {
  return AppFolders{platform::installation_folder(), platform::fixed_program_folder(),
                    platform::default_data_folder()};
}

AppSettings::AppSettings(MessageUi& ui, AppFolders folders) : ui_(ui), folders_(std::move(folders)) { construct(); }

void AppSettings::Initialize() { construct(); }

void AppSettings::synced_once(std::string_view routine, const std::function<void()>& write) {
  platform::FolderSyncs syncs;
  write();
  if (const platform::FileResult synced = syncs.sync(); !synced) error(routine, synced.error);
}

void AppSettings::construct() {
  told_failures_.clear();
  failed_ = false;
  no_program_folder_.clear();
  // The settings files and the copies into the program and plot-system
  // folders.
  synced_once("Error in AppSettings:Class_Initialize", [this] {
    try {
      program_folder_ = GetSystemAppKurvoFolder();
      program_folder_note_.clear();
      if (!same_folder(program_folder_, folders_.installation)) {
        if (const std::string why = InstallationFolderRefusal(); !why.empty())
          program_folder_note_ = "the installation folder " + folders_.installation +
                                 " is not the program folder: " + why + ".";
      }
      (void)GetSystemAppOskaFolder();
      CheckKurvoSystemFilesAndFolders();
    } catch (const std::exception& e) {
      error("Error in AppSettings:Class_Initialize", e.what());
    }
  });
}

void AppSettings::ChangeKurvoDataFolder(std::string folder) {
  data_folder_ = std::move(folder);
  told_failures_.clear();
  synced_once("Error in ChangeKurvoDataFolder:", [this] {
    UpdateKPMENUiniFile();
    CreateINIFiles();
  });
}

void AppSettings::error(std::string_view routine, std::string_view what) {
  failed_ = true;
  ui_.message(std::string(routine) + std::string(kLineBreak) + std::string(what), {}, Icon::Stop, Buttons::Ok);
}

void AppSettings::unable_to_create(std::string_view routine, const std::string& folder,
                                   const platform::CheckPathFailure& why) {
  failed_ = true;
  if (!told_failures_.insert(why.folder + '\n' + why.reason).second) return;
  const std::string cause = cause_of(folder, why);
  error(routine, std::string(kUnableToCreate) + std::string(kLineBreak) + folder +
                     (cause.empty() ? std::string() : std::string(kLineBreak) + cause));
}

bool AppSettings::made(const std::string& folder, std::string_view routine, platform::FolderKind kind) {
  platform::CheckPathFailure why;
  if (platform::check_path(folder, kind, &why) == platform::CheckPathCode::Ok) return true;
  unable_to_create(routine, folder, why);
  return false;
}

int AppSettings::CheckPath(const std::string& path) const { return static_cast<int>(platform::check_path(path)); }

bool AppSettings::HasWritePermission(const std::string& folder) const {
  return platform::has_write_permission(folder);
}

std::string AppSettings::InstallationFolderRefusal() const {
  const platform::FolderUse use = platform::program_folder_use(folders_.installation);
  // Another user's installation, which this user cannot write to, is the plain case.
  return use == platform::FolderUse::NotWritable || use == platform::FolderUse::OwnedByAnother
             ? std::string()
             : platform::refusal_reason(use);
}

std::string AppSettings::GetShortName(const std::string& path) const { return platform::short_name(path); }

std::string AppSettings::instead_of_fixed(std::string_view routine, std::string told, const std::string& why_not_fixed) {
  failed_ = true;
  const std::string& install = folders_.installation;
  int failure = 0;
  const platform::FolderUse use = platform::program_folder_use(install, &failure);
  std::string folder = install;
  if (use != platform::FolderUse::Usable) {
    const std::string reason = platform::refusal_reason(use, failure);
    told += std::string(kLineBreak) + "The installation folder " + install + " cannot serve in its place: " + reason +
            ". Neither the engine nor the plot system is run.";
    no_program_folder_ = "There is no program folder: " + why_not_fixed + ", and the installation folder " + install +
                         " cannot serve in its place: " + reason + ".";
    folder.clear();
  }
  if (told_failures_.insert(std::string(routine) + told).second) error(routine, told);
  return folder;
}

// The fixed program folder, made when it is missing; in its place, when it
// cannot be made or used, the installation folder if it is usable, else none.
std::string AppSettings::GetSpecialFolderLocation() {
  constexpr std::string_view routine = "Error in GetSpecialFolderLocation: ";
  const std::string& folder = folders_.fixed_program;
  const std::string unable = std::string(kUnableToCreate) + std::string(kLineBreak);
  if (folder.empty()) {
    return instead_of_fixed(routine, unable + "the fixed program folder: no home folder is known",
                            "no fixed program folder can be named, as no home folder is known");
  }
  platform::CheckPathFailure why;
  if (platform::check_path(folder, platform::FolderKind::Programs, &why) != platform::CheckPathCode::Ok) {
    const std::string cause = cause_of(folder, why);
    return instead_of_fixed(routine, unable + folder + std::string(kLineBreak) + cause,
                            folder + " cannot be made (" + cause + ")");
  }
  int failure = 0;
  if (const platform::FolderUse use = platform::program_folder_use(folder, &failure); use != platform::FolderUse::Usable) {
    return instead_of_fixed(routine, cannot_run_from(folder, use, failure),
                            "the programs cannot run from " + folder + " (" + platform::refusal_reason(use, failure) + ")");
  }
  return folder;
}

std::string AppSettings::GetSystemAppKurvoFolder() {
  const std::string& install = folders_.installation;
  std::string folder;
  try {
    const platform::ProgramFolder choice = platform::choose_program_folder(install, folders_.fixed_program);
    if (!choice.fixed && !choice.fixed_refused) return install;
    folder = GetSpecialFolderLocation();
    if (!folder.empty() && !same_folder(folder, install))
      copy_updating(join(install, kEngineProgram), join(folder, kEngineProgram));
    return folder;
  } catch (const std::exception& e) {
    return instead_of_fixed("Error in GetSystemAppKurvoFolder", e.what(),
                            "the engine cannot be put into " + folder + " (" + e.what() + ")");
  }
}

std::string AppSettings::GetSystemAppOskaFolder() {
  if (program_folder_.empty()) return {};
  const std::string folder = join(program_folder_, kPlotSystemFolder);
  const std::string installed = join(folders_.installation, kPlotSystemFolder);
  // The installation's plot-system folder serves in place of one that cannot
  // be made or used only when the installation may be the program folder.
  const auto instead = [&] { return platform::has_write_permission(folders_.installation) ? installed : std::string(); };
  try {
    if (!made(folder, "Error in GetSystemAppOskaFolder: ", platform::FolderKind::Programs)) return instead();
    // Each folder is looked up once: the folder judged is the one copied
    // into, and the installation's folder listed the one copied from.
    platform::FileHandle target;
    const platform::FolderUse use = platform::hold_program_folder(folder, target);
    if (use == platform::FolderUse::Missing) throw std::runtime_error("cannot find the folder " + folder);
    platform::FileHandle source;
    const bool installed_there = look_up_folder(installed, source);
    // The installation's own plot-system folder is never copied onto itself.
    if (installed_there && same_folder(source, target)) return folder;
    if (use == platform::FolderUse::OthersCanWrite) {
      error("Error in GetSystemAppOskaFolder: ", cannot_run_from(folder, platform::FolderUse::OthersCanWrite, 0));
      return instead();
    }
    if (installed_there) CopyFolderUpdating(source, target);
    return folder;
  } catch (const std::exception& e) {
    error("Error in GetSystemAppOskaFolder: ", e.what());
    return {};
  }
}

std::string AppSettings::folder_below_data(std::string_view name, std::string_view routine) {
  const std::string folder = join(data_folder_, name);
  try {
    return made(folder, std::string(routine) + ": ") ? folder : std::string();
  } catch (const std::exception& e) {
    error(routine, e.what());
    return {};
  }
}

std::string AppSettings::intended(std::string made_folder, std::string_view name) const {
  return made_folder.empty() ? join(data_folder_, name) : made_folder;
}

std::string AppSettings::GetUserWorkFolder() { return folder_below_data(kWorkFolder, "Error in GetUserWorkFolder"); }

std::string AppSettings::GetUserPlotFolder() { return folder_below_data(kPlotFolder, "Error in GetUserPlotFolder"); }

std::string AppSettings::in_program_folder(std::string_view name) const {
  return program_folder_.empty() ? std::string() : join(program_folder_, name);
}

std::string AppSettings::GetKurvoIniFILE() const { return in_program_folder(kKurvoIniFile); }

std::string AppSettings::GetPlotPathIniFILE() const { return in_program_folder(kPathTableFile); }

std::string AppSettings::GetOSKAPlotPathIniFILE() {
  const std::string oska = GetSystemAppOskaFolder();
  return oska.empty() ? std::string() : join(oska, kPathTableFile);
}

std::string AppSettings::GetKPmenuIniFILE() const { return in_program_folder(kKpmenuIniFile); }

std::string AppSettings::GetKurvoHelpFILE() const { return join(folders_.installation, kHelpFile); }

std::string AppSettings::GetEngineHelpFILE() const { return join(folders_.installation, kEngineHelpFile); }

std::string AppSettings::GetStandardVehFile() {
  const std::string installed = join(folders_.installation, kStandardVehicleFile);
  // Without a program folder the installed library is read where it lies.
  if (program_folder_.empty()) return installed;
  const std::string file = join(program_folder_, kStandardVehicleFile);
  try {
    copy_when_missing(installed, file, true);
    return file;
  } catch (const std::exception& e) {
    error("Error in GetStandardVehFile", e.what());
    return installed;
  }
}

std::string AppSettings::GetCustomVehFile() {
  const std::string file = join(data_folder_, kCustomVehicleFile);
  try {
    // Made new and whole, or not at all: a file under the name stays.
    if (!made(data_folder_, "Error in GetCustomVehFile: ")) return {};
    CreateCustomVehicleFile(file);
    copy_when_missing(join(folders_.installation, kCustomExamplesFile), join(data_folder_, kCustomExamplesFile),
                      false);
    return file;
  } catch (const std::exception& e) {
    error("Error in GetCustomVehFile", e.what());
    return {};
  }
}

std::string AppSettings::setting(std::string_view section, std::string_view key, std::string_view fallback) const {
  const std::string file = GetKPmenuIniFILE();
  return file.empty() ? std::string(fallback) : platform::ini_string(file, section, key, fallback);
}

std::string AppSettings::TextEditor() const { return setting("General", "Editor", kDefaultEditor); }

std::string AppSettings::PlotFileExt() const { return setting("AutoCAD_Interface", "PlotFile_Ext", "LSP"); }

double AppSettings::PlotScale() const {
  const std::string text = setting("PlotDetails", "Scale", "250");
  const std::string word = GetWord(text, 1);
  const auto value = CountWords(text) == 1 ? ReadNumber(word) : std::nullopt;
  return value ? *value : kFallbackPlotScale;
}

void AppSettings::CheckKurvoSystemFilesAndFolders() {
  const std::string& fallback = folders_.default_data;
  try {
    data_folder_ = fallback;
    // The settings file is read once; what it holds decides.
    const platform::IniLoad kpmenu = platform::load_ini_file(GetKPmenuIniFILE());
    if (kpmenu.file || !kpmenu.error.empty()) {
      // One that cannot be read names no folder.
      const std::string named = kpmenu.file ? kpmenu.file->get("Path", "Data_Default").value_or(fallback) : fallback;
      if (is_folder(named)) {
        data_folder_ = named;
      } else if (made(named, "Error in CheckKurvoSystemFilesAndFolders: ")) {
        data_folder_ = named;
      }
    } else if (made(fallback, "Error in CheckKurvoSystemFilesAndFolders: ")) {
      ui_.message("Using default user data folder:" + std::string(kLineBreak) + fallback,
                  "Kurvo: initialise file settings.", Icon::Information, Buttons::Ok);
    }
  } catch (const std::exception& e) {
    error("Error in CheckKurvoSystemFilesAndFolders:", e.what());
  }
  UpdateKPMENUiniFile();
  CreateINIFiles();
  (void)GetUserPlotFolder();
  (void)GetUserWorkFolder();
  (void)GetCustomVehFile();
  (void)GetStandardVehFile();
  (void)GetSystemAppOskaFolder();
  const std::string oska_table = GetOSKAPlotPathIniFILE();
  if (!program_folder_.empty() &&
      (!is_file(GetKurvoIniFILE()) || !is_file(GetPlotPathIniFILE()) || !is_file(oska_table)))
    CreateINIFiles();
  WarnOfUnusableNames();
}

void AppSettings::WarnOfUnusableNames() {
  const std::string work = GetUserWorkFolder();
  const std::string plot = platform::with_trailing_slash(GetUserPlotFolder());
  std::string list;
  for (const std::string& name : {data_folder_, work, join(work, "kpout.out"), GetStandardVehFile(),
                                  GetEngineHelpFILE(), GetSystemAppOskaFolder(), GetCustomVehFile()})
    if (unusable_name(name)) list += std::string(kLineBreak) + name;
  if (unusable_name(plot, kPlotFileNameLength)) list += std::string(kLineBreak) + plot;
  if (list.empty()) return;
  ui_.message("The engine and the plot system cannot use these folders and files under their names. A name must "
              "keep within 255 characters (the plot folder with a plot-file name of 12 characters) and hold no "
              "\"?\", no control character and no trailing blank:" +
                  list,
              {}, Icon::Exclamation, Buttons::Ok);
}

void AppSettings::UpdateKPMENUiniFile() {
  // Without a program folder there is nowhere to write (the start said why).
  if (program_folder_.empty()) return;
  try {
    const std::string file = GetKPmenuIniFILE();
    const std::string data = GetShortName(data_folder_);
    const std::pair<const char*, const char*> names[] = {
        {"General", "Editor"},       {"AutoCAD_Interface", "PlotFile_Ext"}, {"Path", "Application"},
        {"Path", "Oska"},            {"Path", "Work"},                      {"Path", "Plot"},
        {"Path", "Data_Default"},    {"Path", "Data_Autocad"},              {"Path", "Data_AutoCAD_Script"},
        {"Path", "Data_Moss"},       {"Help", "HelpFileName"},              {"Vehicles", "StdVehicle"},
        {"Vehicles", "CustomVehicle"}, {"PlotDetails", "Scale"},
    };
    const std::string values[] = {
        std::string(kDefaultEditor),
        "LSP",
        GetShortName(folders_.installation),
        GetShortName(GetSystemAppOskaFolder()),
        GetShortName(intended(GetUserWorkFolder(), kWorkFolder)),
        GetShortName(intended(GetUserPlotFolder(), kPlotFolder)),
        data,
        data,
        data,
        data,
        GetShortName(GetKurvoHelpFILE()),
        GetShortName(GetStandardVehFile()),
        GetShortName(GetCustomVehFile()),
        "250",
    };
    platform::IniLoad loaded = platform::load_ini_file(file);
    if (!loaded.error.empty()) throw std::runtime_error(loaded.error);
    platform::IniFile ini = loaded.file ? *loaded.file : platform::IniFile();
    for (std::size_t i = 0; i < std::size(names); ++i) ini.set(names[i].first, names[i].second, values[i]);
    const platform::FileResult written = platform::write_file_safely(GetKPmenuIniFILE(), ini.bytes(), platform::WriteAccess::OwnerOnly);
    if (!written) throw std::runtime_error(written.error);
  } catch (const std::exception& e) {
    error("Error in UpdateKPMENUiniFile:", e.what());
  }
}

void AppSettings::CreateINIFiles() {
  if (program_folder_.empty()) return;
  try {
    // Without a user data folder the files could only name folders relative
    // to wherever a program is started.
    if (data_folder_.empty()) throw std::runtime_error("No user data folder is known: there is no home folder.");
    WrittenFolders f;
    f.work = GetShortName(intended(GetUserWorkFolder(), kWorkFolder));
    f.plot = GetShortName(intended(GetUserPlotFolder(), kPlotFolder));
    f.data = GetShortName(data_folder_);
    f.oska = GetShortName(GetSystemAppOskaFolder());
    f.standard_vehicles = GetShortName(GetStandardVehFile());
    f.help = GetShortName(GetEngineHelpFILE());
    const std::pair<std::string, std::vector<std::string>> files[] = {
        {GetKurvoIniFILE(), kurvo_ini_lines(f)},
        {GetPlotPathIniFILE(), engine_path_table_lines(f)},
        {GetOSKAPlotPathIniFILE(), plot_system_path_table_lines(f)},
    };
    for (const auto& [name, lines] : files) {
      if (name.empty()) throw std::runtime_error("The plot-system folder is not known.");
      const platform::FileResult written = write_lines(name, lines);
      if (!written) throw std::runtime_error(written.error);
    }
  } catch (const std::exception& e) {
    error("Error in CreateINIFiles:", e.what());
  }
}

}  // namespace fecore

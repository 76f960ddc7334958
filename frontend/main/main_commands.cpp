#include "frontend/main/main_commands.hpp"

#include <QProcess>
#include <QString>
#include <QUrl>

#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "frontend/core/application/app_settings.hpp"
#include "frontend/core/application/program_runner.hpp"
#include "frontend/core/application/utilities.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "frontend/main/cad/cad_commands.hpp"
#include "frontend/main/settings_report.hpp"
#include "platform/files/file_access.hpp"
#include "platform/files/file_handle.hpp"
#include "platform/files/file_read.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/record_file.hpp"
#include "platform/processes/process.hpp"
#include "platform/text/letter_case.hpp"
#include "plotfiles/plot_file_set.hpp"

namespace femain {

namespace {

using fecore::Answer;
using fecore::Buttons;
using fecore::Icon;

constexpr std::string_view kLineEnd = "\r\n";

FileDialogRequest job_file_dialog(std::string title, const std::string& start_folder) {
  FileDialogRequest r;
  r.title = std::move(title);
  r.filters = {{"All Files (*.*)", "*.*"}, {"Kurvo Files(*.*)", "*.*"}};
  r.selected_filter = 1;
  r.start_folder = start_folder;
  return r;
}

// The listing and status file of an earlier run go; in a work folder others
// share, only the files that are still those names'.
void remove_if_file(const std::string& path) {
  // A pipe or a device there holds nothing of an earlier run: the engine
  // writes it in place, or says why not.
  if (const platform::FileResult removed = platform::remove_file(path);
      !removed && removed.number != platform::kNotRegularFile)
    throw std::runtime_error(removed.error);
}

// The kind of file a viewer shows, as the desktop names it and as a user
// knows it.
struct FileKind {
  std::string_view mime;
  std::string_view files;
};

FileKind kind_of(ViewedAs kind) {
  return kind == ViewedAs::Html ? FileKind{"text/html", "HTML files"} : FileKind{"text/plain", "text files"};
}

// Why the program `path`, named `program`, did not show a file of `kind`,
// from its wait status; one line for the status line.
std::string ProgramEndText(const std::string& program, const std::string& path, int status, ViewedAs kind) {
  if (WIFSIGNALED(status)) return program + " was stopped by signal " + std::to_string(WTERMSIG(status));
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The desktop's opener says what went wrong by its exit code. Without a
  // desktop it ends with 3 when it knows no program for the file, and with
  // 4 when the one it knows cannot be started (an editor that needs a
  // terminal program where there is none).
  if (std::filesystem::path(path).filename() == fecore::kDesktopOpener) {
    const std::string files(kind_of(kind).files);
    switch (code) {
      case 1: return program + " did not understand its command line";
      case 2: return program + " found no such file";
      case 3: return "No program is set up for " + files;
      // A program it knew of that needs what is not here (a terminal), or
      // none it could start: either way no program could show the file.
      case 4: return "No program could be started for " + files;
      default: break;
    }
  }
  return program + " ended with exit code " + std::to_string(code);
}

// The whole text of a file, only read, through the system's file layer;
// nothing, with `error` set, when it cannot be read.
std::optional<std::string> WholeText(const std::string& path, int& error) {
  platform::RecordFile file;
  if (const platform::FileResult opened = file.open(path, platform::Form::Text, platform::Intent::Read); !opened) {
    error = opened.number;
    return std::nullopt;
  }
  std::string text;
  std::string line;
  for (;;) {
    const platform::FileResult read = file.read_line(line, std::numeric_limits<std::size_t>::max());
    if (read.at_end()) break;
    if (!read) {
      error = read.number;
      return std::nullopt;
    }
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace

std::vector<std::string> EditorArguments(const std::string& editor, const std::string& file) {
  std::vector<std::string> argv;
  for (const QString& word : QProcess::splitCommand(QString::fromLocal8Bit(editor.c_str())))
    argv.push_back(word.toLocal8Bit().toStdString());
  argv.push_back(file);
  return argv;
}

MainCommands::MainCommands(Services services)
    : s_(services),
      default_scale_([this] { return s_.settings.plot_scale(); }),
      job_(std::make_unique<fecore::KurvoDataObject>(default_scale_)),
      vehicles_(std::make_unique<fecore::VehicleListObject>()),
      custom_file_(services.custom_file_patience),
      caption_(kCaption) {
  custom_file_.SetWaitSign([this](bool waiting, const std::string& holder) {
    // The status line names whose process holds the file, once that can be told.
    const std::string text =
        waiting ? std::string(kWaitingForCustomFile) + (holder.empty() ? "" : " (" + holder + ")") : std::string();
    if (waiting != waiting_shown_ || text != waiting_text_) {
      if (waiting != waiting_shown_) s_.desktop.set_busy_pointer(waiting);
      waiting_shown_ = waiting;
      waiting_text_ = text;
      fecore::ShowStatus(s_.status, text);
    }
    if (waiting) s_.desktop.show_now();
  });
}

void MainCommands::report_error(std::string_view head, std::string_view description) {
  s_.ui.message(std::string(head) + std::string(kLineEnd) + std::string(description), {}, Icon::Stop, Buttons::Ok);
}

template <class Work>
bool MainCommands::reported(std::string_view head, Work&& work) {
  try {
    std::forward<Work>(work)();
    return true;
  } catch (const std::exception& e) {
    report_error(head, e.what());
    return false;
  }
}

void MainCommands::set_caption(std::string caption) {
  caption_ = std::move(caption);
  s_.desktop.set_caption(caption_);
}

void MainCommands::caption_for_job_file() {
  set_caption(job_file_.empty() ? std::string(kCaption) : std::string(kCaption) + " - " + job_file_);
}

void MainCommands::LoadFolderSettings() { folders_ = s_.settings.folders(); }

void MainCommands::load_vehicle_lists() {
  vehicles_ = std::make_unique<fecore::VehicleListObject>();
  bool unexpected = false;
  if (!folders_.standard_vehicle_file.empty()) {
    fecore::LoadVehicleFile(folders_.standard_vehicle_file, *vehicles_, fecore::kStandardList, unexpected, s_.ui,
                            s_.status);
  } else {
    s_.ui.message("No standard vehicles loaded. File containing standard vehicles has not been specified.",
                  "Standard vehicle file not specified", Icon::None, Buttons::Ok);
  }
  custom_file_read_in_part_.clear();
  // The name is looked up once: the file found there and judged is the one read.
  platform::FileHandle custom;
  if (platform::look_up(folders_.custom_vehicle_file, fecore::kCustomFileLookUp, custom) &&
      !fecore::IsWriteProtected(custom, s_.ui)) {
    // Until the read has gone through, the file counts as read in part.
    custom_file_read_in_part_ = folders_.custom_vehicle_file;
    if (custom_file_.Load(custom, *vehicles_, unexpected, s_.ui, s_.status) != fecore::LoadResult::InPart)
      custom_file_read_in_part_.clear();
  } else {
    custom_file_.NotRead(folders_.custom_vehicle_file);
  }
  // Numbering the vehicles is no change of the library.
  fecore::ReCodeAllVehicles(*vehicles_);
  vehicles_->SetDataChanged(false);
}

void MainCommands::read_unread_custom_vehicles() {
  if (!custom_file_.Unread() || custom_file_.file() != folders_.custom_vehicle_file) return;
  reported("Error in LoadVehicleFile:", [this] {
    // Reading the file in is no change of the library.
    const bool changed = vehicles_->DataChanged();
    bool unexpected = false;
    custom_file_read_in_part_ = folders_.custom_vehicle_file;
    if (custom_file_.ReadNow(*vehicles_, unexpected, s_.ui, s_.status) != fecore::LoadResult::InPart)
      custom_file_read_in_part_.clear();
    fecore::ReCodeAllVehicles(*vehicles_);
    vehicles_->SetDataChanged(changed);
  });
}

void MainCommands::Open() {
  // The window opens all the same, with what was done so far.
  reported("Error in Form_Load:", [this] {
    break_ = false;
    job_ = std::make_unique<fecore::KurvoDataObject>(default_scale_);
    vehicles_ = std::make_unique<fecore::VehicleListObject>();
    job_file_.clear();
    caption_for_job_file();
    temp_.set({});
    job_->SetDataChanged(false);

    LoadFolderSettings();
    load_vehicle_lists();
    remove_if_file(femain::ListingFileName({}, folders_.user_work_folder));
    remove_if_file(femain::StatusFileName(folders_.user_work_folder));
  });
  s_.status.set_status_text(kWelcomeStatus);
  s_.output.remove_front(s_.output.length());
  s_.output.insert_at_end(kWelcomeOutput);
  s_.output.caret_to_end();
  s_.output.redraw();
}

bool MainCommands::Close() {
  if (!may_discard_changes() || !may_discard_vehicle_changes()) return false;
  temp_.set({});
  return true;
}

bool MainCommands::may_discard(std::string_view question, const std::function<bool()>& save) {
  switch (s_.ui.message(question, kWarningTitle, Icon::None, Buttons::YesNoCancel)) {
    case Answer::Yes:
      return save();
    case Answer::No:
      return true;
    default:
      return false;
  }
}

bool MainCommands::may_discard_changes() {
  return !job_->DataChanged() || may_discard(kChangedPrompt, [this] { return SaveJob(); });
}

bool MainCommands::may_discard_vehicle_changes() {
  if (!vehicles_->DataChanged()) return true;
  return may_discard(std::string(kVehiclesNotSavedPrompt) + "\r" + folders_.custom_vehicle_file + "\r\r" +
                         std::string(kSaveVehiclesQuestion),
                     [this] {
                       save_custom_vehicles();
                       return !vehicles_->DataChanged();
                     });
}

void MainCommands::NewJob() {
  if (may_discard_changes()) {
    s_.status.set_status_text(" Creating new file ... ");
    job_file_.clear();
    caption_for_job_file();
    temp_.set({});
    ReloadJob();
    EditJobData();
  }
  s_.status.set_status_text({});
}

void MainCommands::LoadJob() {
  if (!may_discard_changes()) return;
  std::string chosen;
  const bool asked = reported("Error in LoadJob:", [&] {
    FileDialogRequest request = job_file_dialog("Load Kurvo File", folders_.user_data_folder);
    request.proposed_name = "*.*";
    request.must_exist = true;
    chosen = s_.desktop.open_file(request);
  });
  if (!asked || chosen.empty()) return;
  last_dialog_name_ = chosen;
  s_.status.set_status_text(" Loading File ... ");
  job_file_ = chosen;
  caption_for_job_file();
  ReloadJob();
  s_.status.set_status_text({});
}

bool MainCommands::SaveJob() {
  bool saved = false;
  if (!job_file_.empty()) {
    s_.status.set_status_text(" Saving File ... ");
    caption_for_job_file();
    // A job that could not be saved stays changed, so that closing still asks.
    saved = reported("Error in SaveJob:", [this] {
      s_.job_files.save(job_file_, *job_, *vehicles_, s_.ui, s_.status);
      job_->SetDataChanged(false);
    });
  } else {
    saved = SaveJobAs();
  }
  s_.status.set_status_text({});
  return saved;
}

bool MainCommands::SaveJobAs() {
  std::string chosen;
  const bool asked = reported("Error in SaveJobAs:", [&] {
    FileDialogRequest request = job_file_dialog("Save Kurvo File", folders_.user_data_folder);
    request.proposed_name = last_dialog_name_;
    chosen = s_.desktop.save_file(request);
  });
  if (!asked || chosen.empty()) return false;
  last_dialog_name_ = chosen;
  job_file_ = chosen;
  return SaveJob();
}

void MainCommands::ReloadJob() {
  job_ = std::make_unique<fecore::KurvoDataObject>(default_scale_);
  if (!job_file_.empty()) {
    read_unread_custom_vehicles();
    bool loaded = false;
    reported("Error in ReloadJob:",
             [this, &loaded] { loaded = s_.job_files.load(job_file_, *job_, *vehicles_, s_.ui, s_.status); });
    if (loaded) {
      write_temp_command_file("Error in ReloadJob:");
    } else {
      // No command file of an earlier job is left for the next run.
      job_file_.clear();
      caption_for_job_file();
      temp_.set({});
    }
    if (vehicles_->DataChanged()) save_custom_vehicles();
  }
  job_->SetDataChanged(false);
}

void MainCommands::EditJobData() {
  read_unread_custom_vehicles();
  s_.dialogs.EditJobData(*job_, *vehicles_);
  write_temp_command_file("Error in EditJobData:");
}

void MainCommands::write_temp_command_file(std::string_view routine) {
  temp_.set(NextTempFileName(folders_.user_work_folder, kTempExtension));
  if (temp_.get().empty()) return;
  if (!reported(routine, [this] { s_.job_files.save(temp_.get(), *job_, *vehicles_, s_.ui, s_.status); }))
    temp_.set({});
}

void MainCommands::save_custom_vehicles() {
  const std::string& file = folders_.custom_vehicle_file;
  // The name is looked up once: the file judged here is the one replaced
  // (a missing one is made and looked up by the save).
  platform::FileHandle custom;
  if (platform::look_up(file, fecore::kCustomFileLookUp, custom) && fecore::IsWriteProtected(custom, s_.ui))
    return;  // stays changed: saved at the next chance
  if (!file.empty() && file == custom_file_read_in_part_) {
    const std::string question = std::string(kPartlyReadCustomFile) + "\r" + file + "\r" +
                                 std::string(kReplacePartlyReadFile);
    // Not agreed: the list stays changed and the question comes again at the next save.
    if (s_.ui.message(question, kWarningTitle, Icon::Question, Buttons::YesNo) != Answer::Yes) return;
  }
  if (custom_file_.file() != file) custom_file_.NotRead(file);
  reported("Error in SaveVehicleFile:", [this, &custom] {
    // Another Kurvomnu on the same data folder may have saved its vehicles
    // since: they are read in, or nothing is written, as the user chooses.
    if (custom_file_.Save(custom, *vehicles_, s_.ui, s_.status)) {
      vehicles_->SetDataChanged(false);
      custom_file_read_in_part_.clear();
    }
  });
}

std::string MainCommands::ListingFileName() const {
  return femain::ListingFileName(job_file_, folders_.user_work_folder);
}

std::string MainCommands::StatusFileName() const { return femain::StatusFileName(folders_.user_work_folder); }

void MainCommands::RunKurvo() {
  reported("Error in RunKurvo", [this] {
    std::string folder = folders_.program_folder;
    if (folder.empty() && !folders_.no_program_folder.empty()) throw std::runtime_error(folders_.no_program_folder);
    // Looked up once: the engine judged there is the engine run.
    platform::FileHandle held;
    if (const std::string why = HoldProgramFolder(folder, held); !why.empty()) throw std::runtime_error(why);
    if (temp_.get().empty()) {
      s_.ui.message(std::string(kNoDataFile) + std::string(kLineEnd) + std::string(kOpenOrMakeAJob), {}, Icon::None,
                    Buttons::Ok);
      return;
    }
    ScreenTextFilter shown(s_.output);
    std::vector<RunOutput> outputs{{"the listing", ListingFileName()}, {"the exit-status file", StatusFileName()}};
    if (auto plot = PlotOutput(job_->PlotFileName(), job_->PlotFileNameType(), folders_.user_data_folder,
                               folders_.user_plot_folder))
      outputs.push_back(std::move(*plot));
    const WrittenFiles written(std::move(outputs));
    int wait_status = -1;
    if (fecore::RunWithOutput(EngineArguments(folder, ListingFileName(), StatusFileName(), temp_.get()), shown,
                              s_.ui, held, std::string(fecore::kEngineProgram), &wait_status) !=
        fecore::RunOutcome::Ended)
      return;
    // A run that rejected commands or was abandoned must not look like a
    // clean one: its end is told under the engine's own last lines and in
    // the status line.
    // Read without waiting: a pipe put under the status file's name in a
    // shared work folder is refused at once, never waited on in the window's thread.
    const platform::FileText status_file = platform::read_file(StatusFileName());
    std::string end = RunEndText(wait_status, status_file.bytes);
    if (!status_file && status_file.number != ENOENT) end += (end.empty() ? "" : "; ") + status_file.error;
    fecore::ShowStatus(s_.status, end);
    // Where the run's files went, by their whole names, under the engine's
    // own lines (which name the plot or CAD file as the job does).
    const std::string files = written.text();
    if (end.empty() && files.empty()) return;
    std::string told = end.empty() ? std::string() : end + "\n";
    if (!files.empty()) told += files + "\n";
    tell_in_output(told);
  });
}

void MainCommands::tell_in_output(const std::string& lines) {
  const std::size_t length = s_.output.length();
  const bool at_line_start = length == 0 || s_.output.head(length).back() == '\n';
  s_.output.insert_at_end((at_line_start ? "" : "\n") + lines);
  s_.output.caret_to_end();
  s_.output.redraw();
}

void MainCommands::show_file_with(const std::vector<std::string>& argv, const std::string& file,
                                  const std::string& program, ViewedAs kind, const std::string& anchor) {
  const platform::Spawned started =
      argv.size() < 2 ? platform::Spawned{-1, ENOENT} : platform::start_watched(argv);
  if (!started) {
    show_file_ourselves(file, kind, program + " cannot be started (" + std::strerror(started.error) + ")", false,
                        anchor);
    return;
  }
  s_.desktop.watch_program(started.pid, [this, file, program, kind, anchor, path = argv.front()](int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    show_file_ourselves(file, kind, ProgramEndText(program, path, status, kind),
                        std::filesystem::path(path).filename() == fecore::kDesktopOpener, anchor);
  });
}

void MainCommands::show_file_ourselves(const std::string& file, ViewedAs kind, const std::string& reason,
                                       bool opener_ran, const std::string& anchor) {
  int error = 0;
  std::optional<std::string> text = WholeText(file, error);
  if (!text) {
    s_.ui.message(file + " cannot be opened." + std::string(kLineEnd) + reason + "." + std::string(kLineEnd) +
                      "Kurvo cannot read it either" + platform::error_reason(error, ": ") + ".",
                  {}, Icon::Exclamation, Buttons::Ok);
    return;
  }
  s_.desktop.show_file({file, std::move(*text), kind, anchor});
  // What is so, in one line that fits the status line; how to set a
  // program on the line after, which its tool tip shows.
  std::string said = reason + ": " + std::filesystem::path(file).filename().string() + " is shown in Kurvo's own viewer.";
  if (opener_ran) said += "\nTo set a program: xdg-mime default <program>.desktop " + std::string(kind_of(kind).mime);
  s_.status.set_status_text(said);
}

void MainCommands::view_file(const std::string& file, std::string_view missing_message) {
  if (!fecore::DoesFileExist(file)) {
    s_.ui.message(missing_message, kWarningTitle, Icon::None, Buttons::Ok);
    return;
  }
  show_file_with(EditorArguments(folders_.text_editor, file), file, "The text editor " + folders_.text_editor,
                 ViewedAs::Text);
}

void MainCommands::ViewOutputFile() { view_file(ListingFileName(), kNoOutputFile); }

void MainCommands::ViewStatusFile() { view_file(StatusFileName(), kNoStatusFile); }

bool SetHoldsADrawing(const std::string& header_file) {
  const std::string stem = header_file.substr(0, header_file.size() - std::string_view(".hdr").size());
  const std::optional<std::string> index = platform::find_existing_nocase(stem + ".idx");
  // An index that cannot be read (a pipe put in its place among them, which
  // is refused at once) is the plot driver's to tell of.
  const platform::FileText text = platform::read_file(index ? *index : stem + ".idx");
  if (!text || text.bytes.empty()) return true;
  std::string drawings = text.bytes.substr(0, text.bytes.find('\n'));
  if (!drawings.empty() && drawings.back() == '\r') drawings.pop_back();
  plotfiles::IndexFlags flags;
  flags.set_row(0, drawings);
  return flags.row(0).find(plotfiles::kFlagUsed) != std::string::npos;
}

void MainCommands::PreviewPlot() {
  const std::string plot = platform::trim_spaces(job_->PlotFileName());
  const std::string launcher = platform::join_path(folders_.plot_system_folder, fecore::kLauncherProgram);
  // Without a plot-system folder there is no launcher, whatever the current folder holds.
  if (folders_.plot_system_folder.empty() || !fecore::DoesFileExist(launcher)) {
    s_.ui.message(kNoPlotProgram, kWarningTitle, Icon::None, Buttons::Ok);
    return;
  }
  // The engine writes the set's names in upper case; a name with a folder
  // in it is no set the engine wrote.
  std::optional<std::string> header;
  if (plot.find('/') == std::string::npos && !platform::has_control_character(plot))
    header = platform::find_existing_nocase(platform::join_path(folders_.user_plot_folder, "kp" + plot + ".hdr"));
  if (!header || !fecore::DoesFileExist(*header)) {
    s_.ui.message(kNoPlotFiles, kFileNotFoundTitle, Icon::None, Buttons::OkCancel);
    return;
  }
  if (!SetHoldsADrawing(*header)) {
    s_.ui.message("The plot file KP" + platform::to_upper(plot) + std::string(kSetHoldsNoDrawing), kWarningTitle,
                  Icon::Exclamation, Buttons::Ok);
    return;
  }
  const int error = platform::start_detached({launcher, "kp" + plot, "1"}, folders_.plot_system_folder);
  if (error != 0) {
    s_.ui.message("Unable to start the plot program." + std::string(kLineEnd) + std::strerror(error), kWarningTitle,
                  Icon::Exclamation, Buttons::Ok);
  }
}

void MainCommands::ChooseDataFolder() {
  reported("Error in ChooseDataFolder:", [this] {
    const std::string chosen = s_.desktop.browse_folder("Select Kurvo Data Folder", folders_.user_data_folder);
    if (chosen.empty()) return;
    if (chosen.size() > fecore::kDataFolderWarningLimit) {
      const std::string question = std::string(fecore::kDataFolderTooLong) + std::string(kLineEnd) +
                                   "You may encounter some file handling issues with Kurvo plot files....." +
                                   std::string(kLineEnd) + "Continue with using this path?";
      if (s_.ui.message(question, "Kurvo: select data folder", Icon::Question, Buttons::YesNo) != Answer::Yes)
        return;
    }
    if (chosen == folders_.user_data_folder) return;
    // The vehicle lists are read afresh from the new folder.
    if (!may_discard_vehicle_changes()) return;
    const std::string old_custom_file = folders_.custom_vehicle_file;
    const bool had_custom_vehicles = vehicles_->NoOfCustomVehicles() > 0;
    s_.settings.change_user_data_folder(chosen);
    LoadFolderSettings();
    // The vehicle lists are those of the folder in use: the standard
    // vehicles and the new folder's custom vehicles.
    load_vehicle_lists();
    if (had_custom_vehicles && old_custom_file != folders_.custom_vehicle_file) {
      s_.ui.message("The custom vehicles of the previous data folder stay in its file:" + std::string(kLineEnd) +
                        old_custom_file + std::string(kLineEnd) + std::string(kLineEnd) +
                        "The vehicle lists now hold the custom vehicles of:" + std::string(kLineEnd) +
                        folders_.custom_vehicle_file,
                    "Kurvo: select data folder", Icon::Information, Buttons::Ok);
    }
  });
}

void MainCommands::EditVehicles() {
  read_unread_custom_vehicles();
  s_.desktop.set_busy_pointer(true);
  s_.desktop.edit_vehicles(*vehicles_);
  s_.desktop.set_busy_pointer(false);
  if (vehicles_->DataChanged()) save_custom_vehicles();
}

void MainCommands::ShowHelpContents(std::string_view topic) {
  const std::string& help = folders_.help_file;
  if (!fecore::DoesFileExist(help)) {
    s_.ui.message(help + " cannot be opened." + std::string(kLineEnd) + "The help file does not exist.", {},
                  Icon::Exclamation, Buttons::Ok);
    return;
  }
  // A part of the page is reached through its address; the page alone by its name.
  std::string opened = help;
  if (!topic.empty()) {
    QUrl address = QUrl::fromLocalFile(QString::fromLocal8Bit(help.c_str()));
    address.setFragment(QString::fromUtf8(topic.data(), static_cast<qsizetype>(topic.size())));
    opened = address.toString(QUrl::FullyEncoded).toStdString();
  }
  show_file_with({std::string(fecore::kDesktopOpener), opened}, help, std::string(fecore::kDesktopOpener),
                 ViewedAs::Html, std::string(topic));
}

void MainCommands::ShowAbout() { s_.desktop.show_about(); }

void MainCommands::ShowSettings() { s_.desktop.show_settings(SettingsText(s_.settings.values())); }

void MainCommands::ToolbarButton(std::string_view key) {
  if (key == "FileNew") {
    NewJob();
  } else if (key == "FileLoad") {
    LoadJob();
  } else if (key == "FileSave") {
    (void)SaveJob();
  } else if (key == "ACADSelectSPath") {
    if (const std::string why = AutoCadDisabledReason(); why.empty()) {
      SelectSteeringPath();
    } else {
      s_.ui.message(std::string(kNoAutoCad) + std::string(kLineEnd) + why + ".", {}, Icon::None, Buttons::Ok);
    }
  } else if (key == "OptionsRunKurvo") {
    RunKurvo();
  } else if (key == "OptionsPreviewPlot") {
    PreviewPlot();
  } else if (key == "OptionsViewOutputFile") {
    ViewOutputFile();
  } else if (key == "OptionsViewStatusFile") {
    ViewStatusFile();
  }
}

bool MainCommands::PreviewPlotEnabled() const { return job_->PlotFileNameType() == fecore::kPlotFileOska; }

bool MainCommands::AutoCadEnabled() const { return AutoCadDisabledReason().empty(); }

std::string MainCommands::AutoCadDisabledReason() const {
  if (cad_ == nullptr || cad_window_ == nullptr) return "this window has no CAD link";
  return fecad::WhyAutoCADIsNotRunning(*cad_);
}

std::string MainCommands::GetPlotFileExt() const {
  const std::string version = cad_ != nullptr ? fecad::GetAutoCADVersion(*cad_) : std::string();
  return fecad::GetPlotFileExt(version, folders_.plot_file_ext);
}

namespace {

// The main window as the CAD commands see it.
class CadSide final : public fecad::CadHost, public fecad::CadJobHost {
 public:
  CadSide(MainCommands& c, fecore::StatusLine& status, CadWindow& window, std::function<void()> reset,
          std::function<void(const std::string&)> load, std::function<void(const std::string&)> tell)
      : c_(c),
        status_(status),
        window_(window),
        reset_(std::move(reset)),
        load_(std::move(load)),
        tell_(std::move(tell)) {}

  void bring_to_front() override { window_.bring_to_front(); }
  void activate_main_window() override { window_.activate(); }
  std::string data_dir() override { return c_.GetDataDir_AutoCAD(); }
  std::string plot_dir() override { return c_.GetPlotDir(); }
  std::string plot_file_ext_setting() override { return c_.Folders().plot_file_ext; }

  bool job_changed() override { return c_.Job().DataChanged(); }
  bool save_job() override { return c_.SaveJob(); }
  void reset_job() override { reset_(); }
  void load_job_file(const std::string& path) override { load_(path); }
  void run_engine() override { c_.RunKurvo(); }
  void set_status(std::string_view text) override { status_.set_status_text(text); }
  void tell(const std::string& lines) override { tell_(lines); }
  bool show_path_details(fecad::CadLink& link) override { return window_.show_path_details(link, c_.GetVehicleList()); }
  bool show_template_details(fecad::CadLink& link) override {
    return window_.show_template_details(link, c_.GetVehicleList());
  }

 private:
  MainCommands& c_;
  fecore::StatusLine& status_;
  CadWindow& window_;
  std::function<void()> reset_;
  std::function<void(const std::string&)> load_;
  std::function<void(const std::string&)> tell_;
};

}  // namespace

void MainCommands::cad_command(bool steering_path) {
  if (cad_ == nullptr || cad_window_ == nullptr) return;
  read_unread_custom_vehicles();
  CadSide side(
      *this, s_.status, *cad_window_,
      [this] {
        // A new, empty job, as "New" makes it, without its dialog.
        s_.status.set_status_text(" Creating new file ... ");
        job_file_.clear();
        caption_for_job_file();
        temp_.set({});
        ReloadJob();
      },
      [this](const std::string& path) {
        job_file_ = path;
        caption_for_job_file();
        ReloadJob();
      },
      [this](const std::string& lines) { tell_in_output(lines); });
  fecad::CadLink link(*cad_, side, s_.ui);
  fecad::CadCommands commands(link, side, side, s_.ui);
  if (steering_path) {
    commands.SelectSteeringPath();
  } else {
    commands.TurningTemplateFromAutoCAD();
  }
}

void MainCommands::SelectSteeringPath() { cad_command(true); }

void MainCommands::TurningTemplateFromAutoCAD() { cad_command(false); }

}  // namespace femain

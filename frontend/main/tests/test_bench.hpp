#pragma once
// A scratch installation and user data folder for the main window's tests,
// with scripted answers for everything the commands ask of the desktop.

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "frontend/core/application/app_settings.hpp"
#include "frontend/core/jobs/job_data.hpp"
#include "frontend/core/jobs/job_file_reader.hpp"
#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/core/vehicles/vehicle_list.hpp"
#include "frontend/main/app_settings_source.hpp"
#include "frontend/main/desktop.hpp"
#include "frontend/main/job_dialogs.hpp"
#include "frontend/main/job_files.hpp"
#include "frontend/main/main_commands.hpp"
#include "frontend/main/settings_source.hpp"
#include "platform/processes/process.hpp"
#include "platform/files/safe_write.hpp"
#include "platform/tests/temp_dir.hpp"

namespace femain::testing {

// folders() returns current by value, so a test changes current directly and every later call sees
// the change. change_user_data_folder both records the folder and applies it. plot_scale is fixed
// at 250.
class ScriptedSettings final : public SettingsSource {
 public:
  FolderSettings current;
  SettingsValues report;
  // Every folder passed to change_user_data_folder, in call order, duplicates included.
  std::vector<std::string> data_folder_changes;

  FolderSettings folders() override { return current; }
  SettingsValues values() override { return report; }
  void change_user_data_folder(const std::string& folder) override {
    data_folder_changes.push_back(folder);
    current.user_data_folder = folder;
  }
  // Comes from report, not current, so both must be set; Bench fills report.installation_folder
  // separately.
  std::string installation_folder() override { return report.installation_folder; }
  double plot_scale() override { return 250; }
};

// Every request and display call is appended to a field or counted. open_file, save_file and
// browse_folder take their answers from the front of their own queues.
class ScriptedDesktop final : public Desktop {
 public:
  std::deque<std::string> open_answers, save_answers, folder_answers;
  std::vector<FileDialogRequest> opened, saved;
  std::vector<std::string> captions, settings_texts;
  int vehicle_edits = 0;
  std::vector<bool> busy;
  int shown_now = 0;
  std::vector<ViewedFile> viewed;  // what the program's own viewer showed
  // Optional; edit_vehicles calls it with the list after raising vehicle_edits, and when unset the
  // list is left as it was.
  std::function<void(fecore::VehicleListObject&)> vehicle_editor;

  std::string open_file(const FileDialogRequest& r) override {
    opened.push_back(r);
    return next(open_answers);
  }
  std::string save_file(const FileDialogRequest& r) override {
    saved.push_back(r);
    return next(save_answers);
  }
  std::string browse_folder(std::string_view, const std::string&) override { return next(folder_answers); }
  void show_about() override {}
  void show_settings(const std::string& text) override { settings_texts.push_back(text); }
  void set_caption(const std::string& caption) override { captions.push_back(caption); }
  void set_busy_pointer(bool on) override { busy.push_back(on); }
  void show_now() override { ++shown_now; }
  // The program is waited for at once, so that a test sees its end.
  void watch_program(pid_t pid, std::function<void(int)> ended) override {
    // Blocks until the child exits and then calls ended with the result, so watch_program returns
    // only after the callback has run.
    const int status = platform::wait_for_exit(pid);
    if (ended) ended(status);
  }
  void show_file(const ViewedFile& file) override { viewed.push_back(file); }
  void edit_vehicles(fecore::VehicleListObject& list) override {
    ++vehicle_edits;
    if (vehicle_editor) vehicle_editor(list);
  }

 private:
  // An exhausted queue gives an empty string instead of failing, so a test queues only the answers
  // it checks. For example, one queued path answers the first open_file, and a second open_file
  // then gets an empty string.
  static std::string next(std::deque<std::string>& answers) {
    if (answers.empty()) return {};
    std::string a = answers.front();
    answers.pop_front();
    return a;
  }
};

class RecordingDialogs final : public JobDialogs {
 public:
  // Number of EditJobData calls; the edit hook, when set, may change the job, and the vehicle list
  // is ignored.
  int opened = 0;
  std::function<void(fecore::KurvoDataObject&)> edit;
  void EditJobData(fecore::KurvoDataObject& job, fecore::VehicleListObject&) override {
    ++opened;
    if (edit) edit(job);
  }
};

// A job file of one line "plot <name>"; any other content is refused.
class OneLineJobFiles final : public JobFiles {
 public:
  // A missing file or a first word other than "plot" returns false. Otherwise the next word
  // becomes the plot file name, so "plot SITE1\n" sets SITE1. When no second word follows, the
  // name is set empty and load still returns true.
  bool load(const std::string& file, fecore::KurvoDataObject& job, fecore::VehicleListObject&, fecore::MessageUi&,
            fecore::StatusLine&) override {
    std::ifstream in(file);
    std::string word, name;
    if (!(in >> word) || word != "plot") return false;
    in >> name;
    job.SetPlotFileName(name);
    return true;
  }
  void save(const std::string& file, const fecore::KurvoDataObject& job, const fecore::VehicleListObject&,
            fecore::MessageUi&, fecore::StatusLine&) override {
    // Writes the same "plot <name>" form that load reads back; a failed write is thrown with its
    // error text.
    const platform::FileResult r = platform::write_file_safely(file, "plot " + job.PlotFileName() + "\n");
    if (!r) throw std::runtime_error(r.error);
  }
};

// Job files read by the front end's own job-file reader; saving writes nothing.
class ReaderJobFiles final : public JobFiles {
 public:
  bool load(const std::string& file, fecore::KurvoDataObject& job, fecore::VehicleListObject& list,
            fecore::MessageUi& ui, fecore::StatusLine& status) override {
    // Delegates to the front end's reader, so loading goes through the same checks and messages as
    // the application.
    return fecore::LoadJobFile(file, job, list, ui, status);
  }
  void save(const std::string&, const fecore::KurvoDataObject&, const fecore::VehicleListObject&, fecore::MessageUi&,
            fecore::StatusLine&) override {}
};

// Data folder with WORK and PLOT, program folder with the stand-in as kurvo,
// its OSKA folder with the stand-in as OskaLaunch.
struct Bench {
  testing_support::TempDir dir;
  ScriptedSettings settings;
  fecore::ScriptedMessageUi ui;
  fecore::RecordingStatusLine status;
  fecore::RecordingOutputText output;
  ScriptedDesktop desktop;
  RecordingDialogs dialogs;
  OneLineJobFiles job_files;

  // Folders are created before the symlinks, which go inside apps, and VEHICLES.STD is written
  // empty so the standard vehicle file exists. The environment is process-wide, so every
  // FAKE_TOOL_ setting a previous test left is cleared here, and only the log path is set.
  Bench() {
    namespace fs = std::filesystem;
    for (const char* f : {"Kurvo/WORK", "Kurvo/PLOT", "apps/OSKA", "install"}) fs::create_directories(dir.file(f));
    fs::create_symlink(FAKE_TOOL, dir.file("apps/kurvo"));
    fs::create_symlink(FAKE_TOOL, dir.file("apps/OSKA/OskaLaunch"));
    FolderSettings& f = settings.current;
    f.text_editor = std::string(FAKE_TOOL) + " --wait";
    f.plot_file_ext = "dxf";
    f.user_data_folder = dir.file("Kurvo");
    f.user_work_folder = dir.file("Kurvo/WORK");
    f.user_plot_folder = dir.file("Kurvo/PLOT");
    f.plot_system_folder = dir.file("apps/OSKA");
    f.program_folder = dir.file("apps");
    f.standard_vehicle_file = dir.file("install/VEHICLES.STD");
    f.custom_vehicle_file = dir.file("Kurvo/VEHICLES.CUS");
    f.help_file = dir.file("install/kurvo.html");
    dir.write("install/VEHICLES.STD", "");
    settings.report.program_folder = f.program_folder;
    settings.report.installation_folder = dir.file("install");
    ::setenv("FAKE_TOOL_LOG", log().c_str(), 1);
    ::unsetenv("FAKE_TOOL_LINES");
    ::unsetenv("FAKE_TOOL_WRITE");
    ::unsetenv("FAKE_TOOL_WRITE_FROM");
    ::unsetenv("FAKE_TOOL_EXIT");
    ::unsetenv("FAKE_TOOL_WAIT");
  }

  MainCommands::Services services() { return {ui, status, output, desktop, dialogs, job_files, settings}; }
  [[nodiscard]] std::string work(const std::string& name) const { return dir.file("Kurvo/WORK/" + name); }
  [[nodiscard]] std::string log() const { return dir.file("tool.log"); }

  // The stand-in's log once it holds `runs` complete runs (a detached
  // program may take a moment, long on a busy machine); what is there after
  // five minutes otherwise (a limit that only guards a hang).
  [[nodiscard]] std::string wait_for_log(int runs = 1) const {
    // Polls every 10 ms for up to 30000 tries, which is five minutes.
    for (int i = 0; i < 30000; ++i) {
      const std::string text = testing_support::TempDir::read_file(log());
      int ends = 0;
      // Counts each occurrence of "end\n" by searching again one byte past the last match; with
      // runs = 2 and a log holding one "end\n", it keeps polling.
      for (std::size_t at = text.find("end\n"); at != std::string::npos; at = text.find("end\n", at + 1)) ++ends;
      if (ends >= runs) return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // After the limit, whatever the log holds is returned, so the caller's checks fail instead of
    // hanging.
    return testing_support::TempDir::read_file(log());
  }
};

// The desktop's opener of a test: a script named like it first in PATH,
// ending with the given exit code; with `remove`, it removes the file first.
class FakeOpener {
 public:
  // Saves PATH, or an empty string when it is unset, before prepending the script's folder, so
  // that the script is found before any other xdg-open. The script writes its arguments to
  // "opened" beside itself, removes its first argument when remove is set, and exits with code.
  // chmod 0755 makes it runnable.
  explicit FakeOpener(int code, bool remove = false) : path_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    dir_.write("xdg-open", "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/opened\"\n" +
                               std::string(remove ? "rm -f \"$1\"\n" : "") + "exit " + std::to_string(code) + "\n");
    ::chmod(dir_.file("xdg-open").c_str(), 0755);
    ::setenv("PATH", (dir_.path() + ":" + path_).c_str(), 1);
  }
  // Restores the saved PATH; copying is deleted so only the one object that changed PATH restores
  // it.
  ~FakeOpener() { ::setenv("PATH", path_.c_str(), 1); }
  FakeOpener(const FakeOpener&) = delete;
  FakeOpener& operator=(const FakeOpener&) = delete;
  // The script overwrites "opened" on each call, so this holds the arguments of the last call
  // only.
  [[nodiscard]] std::string opened() const { return dir_.read("opened"); }

 private:
  testing_support::TempDir dir_;
  std::string path_;
};

// An installation folder with the engine and the standard vehicles; the
// user's data folder beside it.
struct Installation {
  testing_support::TempDir dir;
  fecore::ScriptedMessageUi ui;
  fecore::RecordingStatusLine status;
  fecore::RecordingOutputText output;
  ScriptedDesktop desktop;
  RecordingDialogs dialogs;
  // source and job_files are built from *settings; members are destroyed in reverse order, so both
  // go before the settings they refer to.
  std::unique_ptr<fecore::AppSettings> settings;
  std::unique_ptr<AppSettingsSource> source;
  std::unique_ptr<AppJobFiles> job_files;

  Installation() {
    namespace fs = std::filesystem;
    fs::create_directories(dir.file("install/OSKA"));
    fs::copy_file(KURVO_BIN_DIR "/kurvo", dir.file("install/kurvo"));
    fs::copy_file(KURVO_BIN_DIR "/VEHICLES.STD", dir.file("install/VEHICLES.STD"));
    fs::create_directories(dir.file("home"));
    ::setenv("HOME", dir.file("home").c_str(), 1);
    settings = std::make_unique<fecore::AppSettings>(
        ui, fecore::AppFolders{dir.file("install"), dir.file("apps"), dir.file("home/Kurvo")});
    source = std::make_unique<AppSettingsSource>(*settings);
    job_files = std::make_unique<AppJobFiles>(*settings);
    // Clears anything shown while the settings were set up, so that tests checking ui.shown is
    // empty see only their own messages.
    ui.shown.clear();
  }
  MainCommands::Services services() { return {ui, status, output, desktop, dialogs, *job_files, *source}; }
  [[nodiscard]] std::string work(const std::string& name) const { return dir.file("home/Kurvo/WORK/" + name); }
};

}  // namespace femain::testing

#pragma once
// A scratch installation of the whole system, laid out as the build lays it
// out (the engine, Kurvomnu, the standard vehicles, the plot system in OSKA/),
// with a home folder of its own, and the helpers the end-to-end tests share:
// running a program, waiting for a detached one, and the main window's
// desktop answered by the test.

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "frontend/core/application/app_settings.hpp"
#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/core/application/startup.hpp"
#include "frontend/main/app_settings_source.hpp"
#include "frontend/main/desktop.hpp"
#include "frontend/main/dialogs/edit_job.hpp"
#include "frontend/main/qt/main_window.hpp"
#include "platform/text/letter_case.hpp"
#include "platform/processes/process.hpp"
#include "platform/tests/captured_run.hpp"
#include "platform/tests/run_program.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/time_left.hpp"

namespace e2e {

namespace fs = std::filesystem;
using testing_support::TempDir;

// The application of the in-process windows, offscreen.
inline QApplication& application() {
  // A test on an X server has made its application already.
  if (auto* made = qobject_cast<QApplication*>(QCoreApplication::instance())) return *made;
  static int argc = 1;
  static char name[] = "e2e_tests";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

struct Installation {
  TempDir dir;

  // `plot_driver`: the program put in place of oskaplot (the scripted form,
  // which the launcher then starts as it starts the plot driver).
  explicit Installation(const std::string& plot_driver) {
    // The settings files are left behind: a run of the built programs may
    // have written them there, naming folders outside this test.
    fs::create_directories(install());
    for (const auto& entry : fs::recursive_directory_iterator(KURVO_BIN_DIR)) {
      const fs::path to = install() / fs::relative(entry.path(), KURVO_BIN_DIR);
      const std::string ending = platform::to_lower(entry.path().extension().string());
      if (entry.is_directory()) {
        fs::create_directories(to);
      } else if (ending != ".ini") {
        // A file that another test puts into the build folder for a moment
        // (the installation test's strays) may be gone by now.
        std::error_code failed;
        if (!fs::copy_file(entry.path(), to, failed) && failed && fs::exists(entry.path()))
          throw fs::filesystem_error("cannot copy the installation", entry.path(), to, failed);
      }
    }
    fs::copy_file(plot_driver, install("OSKA/oskaplot"), fs::copy_options::overwrite_existing);
    for (const char* f : {"home", "run", "apps", "jobs", "out"}) fs::create_directories(dir.file(f));
    fs::permissions(dir.file("run"), fs::perms::owner_all);
    ::setenv("HOME", dir.file("home").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", dir.file("run").c_str(), 1);
    ::setenv("KURVO_APPS_DIR", dir.file("apps").c_str(), 1);
    // The programs started here have no one to answer them.
    ::setenv("KURVO_NONINTERACTIVE", "1", 1);
  }

  [[nodiscard]] std::string install(const std::string& name = {}) const { return dir.file("install/" + name); }
  [[nodiscard]] std::string data(const std::string& name = {}) const { return dir.file("home/Kurvo/" + name); }
  [[nodiscard]] std::string out(const std::string& name) const { return dir.file("out/" + name); }

  // Kurvomnu from the installation, as a user starts it.
  [[nodiscard]] testing_support::CapturedRun kurvomnu(const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv{install("Kurvomnu")};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return testing_support::run_captured(argv, dir.path());
  }

  // Kurvomnu's first start, which writes the settings of every program: a
  // start that writes the settings report, so that it ends with 0 once all
  // is in place (a start without a command line and without a display does
  // nothing else and ends with 1).
  [[nodiscard]] testing_support::CapturedRun first_start() const {
    return kurvomnu({"-s" + dir.file("out/first-start-settings.txt")});
  }
};

// Waits for `done`; the limit only guards a hang.
inline bool wait_for(const std::function<bool()>& done) { return testing_support::PollUntil(done); }

// Runs `act` on the next modal dialog once it is shown (a dialog the window
// opens with exec()). Calls it at most once.
inline void on_next_modal(std::function<void(QWidget&)> act) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act)] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    act(*dialog);
  });
  timer->start(20);
}

// The desktop of the main window: the file dialogs answer from a queue, the
// Vehicles command opens what the test gives it; the rest is ignored.
class AnsweringDesktop final : public femain::Desktop {
 public:
  std::deque<std::string> open_answers, save_answers;
  std::function<void(fecore::VehicleListObject&)> vehicle_editor;

  std::string open_file(const femain::FileDialogRequest&) override { return next(open_answers); }
  std::string save_file(const femain::FileDialogRequest&) override { return next(save_answers); }
  std::string browse_folder(std::string_view, const std::string&) override { return {}; }
  void show_about() override {}
  void show_settings(const std::string&) override {}
  void set_caption(const std::string&) override {}
  void set_busy_pointer(bool) override {}
  void show_now() override {}
  void watch_program(pid_t pid, std::function<void(int)>) override { (void)platform::wait_for_exit(pid); }
  void show_file(const femain::ViewedFile&) override {}
  void edit_vehicles(fecore::VehicleListObject& list) override {
    if (vehicle_editor) vehicle_editor(list);
  }

 private:
  static std::string next(std::deque<std::string>& answers) {
    if (answers.empty()) return {};
    std::string a = answers.front();
    answers.pop_front();
    return a;
  }
};

// Kurvomnu's main window as its start-up builds it, on the installation's
// settings and the message boxes `Ui`, shown; its file dialogs answer from
// the desktop's queue, its job dialogs are the real ones.
template <class Ui>
struct MainWindowOf {
  explicit MainWindowOf(const Installation& i)
      : settings(ui, fecore::AppFolders{i.dir.file("install"), i.dir.file("apps"), i.dir.file("home/Kurvo")}),
        source(settings),
        job_files(settings),
        dialogs(ui),
        window(femain::MainWindow::Parts{source, job_files, dialogs, fecore::VersionText(), &ui, &desktop, {}}) {
    dialogs.set_parent(&window);
    window.show();
  }

  QApplication& app = application();
  Ui ui;
  fecore::AppSettings settings;
  femain::AppSettingsSource source;
  femain::AppJobFiles job_files;
  fedialogs::QtJobDialogs dialogs;
  AnsweringDesktop desktop;
  femain::MainWindow window;
};

// Offscreen in the test's process, its message boxes answered by the test.
struct KurvomnuWindow : MainWindowOf<fecore::ScriptedMessageUi> {
  explicit KurvomnuWindow(const Installation& i) : MainWindowOf(i) {
    QApplication::processEvents();  // the window's opening work, as after a start
  }
};

// The window's command of that caption or object name; null when it has none.
inline QAction* action(QWidget& window, const QString& text) {
  for (QAction* a : window.findChildren<QAction*>())
    if (a->text() == text || a->objectName() == text) return a;
  return nullptr;
}

// Where a test leaves what a person should look at.
inline std::string artefact(const std::string& name) {
  fs::create_directories(KURVO_ARTIFACTS_DIR);
  return std::string(KURVO_ARTIFACTS_DIR) + "/" + name;
}

}  // namespace e2e

// Where Kurvomnu's start-up hands over: the main window of an interactive
// run, or the command-line modes.

#include <QApplication>

#include <memory>

#include "frontend/app/entry.hpp"
#include "frontend/core/application/startup.hpp"
#include "frontend/editor/window/vehicle_editor.hpp"
#include "frontend/main/app_settings_source.hpp"
#include "frontend/main/command_line_modes.hpp"
#include "frontend/main/dialogs/edit_job.hpp"
#include "frontend/main/qt/main_window.hpp"
#include "frontend/main/qt/qt_message_ui.hpp"

namespace kurvomnu {

int ShowMainWindow(fecore::AppSettings& settings, fecore::MessageUi& ui, QWidget* splash) {
  femain::AppSettingsSource source(settings);
  femain::AppJobFiles job_files(settings);
  fedialogs::QtJobDialogs dialogs(ui);
  // The vehicle editor is made at its first opening and lives as long as the
  // main window: what it keeps between openings survives.
  std::unique_ptr<feeditor::VehicleEditor> editor;
  femain::MainWindow* owner = nullptr;
  auto edit_vehicles = [&](fecore::VehicleListObject& list) {
    if (!editor) {
      feeditor::VehicleEditor::Parts parts(ui);
      // The editor's help is the vehicle library's part of the help.
      parts.help = [&] { owner->commands().ShowHelpContents("vehicles"); };
      parts.about = [&] { owner->commands().ShowAbout(); };
      parts.custom_vehicle_file = [&] { return settings.GetCustomVehFile(); };
      editor = std::make_unique<feeditor::VehicleEditor>(std::move(parts), owner);
    }
    editor->Edit(list);
  };
  femain::MainWindow window(
      femain::MainWindow::Parts{source, job_files, dialogs, fecore::VersionText(), &ui, nullptr, edit_vehicles});
  owner = &window;
  dialogs.set_parent(&window);
  if (auto* boxes = dynamic_cast<femain::QtMessageUi*>(&ui)) boxes->set_owner(&window);
  window.set_splash(splash);
  window.show();
  const int code = QApplication::exec();
  editor.reset();  // its window is a child of the main window
  if (auto* boxes = dynamic_cast<femain::QtMessageUi*>(&ui)) boxes->set_owner(nullptr);
  return code;
}

int RunKurvoFromCommandLine(fecore::AppSettings& settings, const std::vector<std::string>& arguments,
                            fecore::MessageUi& ui) {
  femain::AppSettingsSource source(settings);
  return femain::RunKurvoFromCommandLine(arguments, source, ui);
}

}  // namespace kurvomnu

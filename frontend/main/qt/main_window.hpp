#pragma once
// The main window of Kurvomnu: menus, toolbar, the engine's output and the
// status line over the commands of MainCommands. Everything a command asks
// of the user goes through the parts given, so that tests can answer.

#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>

#include "frontend/core/application/ui.hpp"
#include "frontend/main/desktop.hpp"
#include "frontend/main/job_dialogs.hpp"
#include "frontend/main/job_files.hpp"
#include "frontend/main/main_commands.hpp"
#include "frontend/main/qt/output_area.hpp"
#include "frontend/main/settings_source.hpp"
#include "platform/qt/elided_label.hpp"

class QMenu;
class QPlainTextEdit;
class QProgressBar;

namespace femain {

class MainWindow final : public QMainWindow, public fecore::StatusLine {
 public:
  struct Parts {
    SettingsSource& settings;
    JobFiles& job_files;
    JobDialogs& dialogs;
    std::string version_text;  // " V3.0.3"
    // Message boxes and the desktop; null: Qt's, owned by this window.
    fecore::MessageUi* ui = nullptr;
    Desktop* desktop = nullptr;
    // The vehicle library editor; none: the command changes nothing.
    std::function<void(fecore::VehicleListObject&)> vehicle_editor;
    // The CAD system; null: the one the environment names (KURVO_CAD_SESSION).
    fecad::Connector* cad = nullptr;
  };

  explicit MainWindow(Parts parts, QWidget* parent = nullptr);
  ~MainWindow() override;

  MainCommands& commands() { return *commands_; }
  // The splash window, closed when the opening work is done.
  void set_splash(QWidget* splash) { splash_ = splash; }

  void set_status_text(std::string_view text) override;
  void set_percentage(std::int16_t percentage) override;
  void show_progress_bar(bool shown) override;

  [[nodiscard]] QPlainTextEdit* output_area() const { return output_area_; }
  // The output area as the program runner writes into it.
  [[nodiscard]] const OutputArea& output_text() const { return *output_; }
  // The status line: a text too long for it shortens its paths from their
  // start, keeping the file names whole; its first line is shown.
  [[nodiscard]] platform::ElidedLabel* status_label() const { return status_label_; }
  [[nodiscard]] QMenu* options_menu() const { return options_menu_; }
  [[nodiscard]] QMenu* autocad_menu() const { return autocad_menu_; }

  // Showing the window the first time also does its opening work, once the
  // window is on the screen, so that a wait in it can be seen there.
  void setVisible(bool visible) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  class WindowDesktop;
  class WindowCad;

  void build_menus();
  void build_toolbar();
  // The AutoCAD menu items and toolbar button alike: enabled while a CAD
  // session answers, else greyed with the reason on their tool tips; the
  // reason, when there is one.
  QString update_autocad_state();

  Parts parts_;
  std::unique_ptr<fecore::MessageUi> own_ui_;
  std::unique_ptr<Desktop> own_desktop_;
  std::unique_ptr<WindowDesktop> desktop_;
  std::unique_ptr<fecad::Connector> own_cad_;
  std::unique_ptr<WindowCad> cad_window_;
  std::unique_ptr<OutputArea> output_;
  std::unique_ptr<MainCommands> commands_;
  QPlainTextEdit* output_area_ = nullptr;
  platform::ElidedLabel* status_label_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QMenu* options_menu_ = nullptr;
  QMenu* autocad_menu_ = nullptr;
  QList<QAction*> autocad_actions_;  // the menu's items, then the toolbar button
  QWidget* splash_ = nullptr;
  bool placed_ = false;
  bool opened_ = false;
};

}  // namespace femain

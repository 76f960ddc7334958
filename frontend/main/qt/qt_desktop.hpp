#pragma once
// The desktop on Qt: file dialogs, the folder browser, the about box, the
// settings dialog and the watch over the viewers, owned by a window.

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <string>

#include "frontend/main/desktop.hpp"

namespace femain {

class QtDesktop final : public Desktop {
 public:
  QtDesktop(QWidget* owner, std::string version_text,
            std::function<void(fecore::VehicleListObject&)> vehicle_editor)
      : owner_(owner), version_text_(std::move(version_text)), vehicle_editor_(std::move(vehicle_editor)) {}

  std::string open_file(const FileDialogRequest& request) override;
  std::string save_file(const FileDialogRequest& request) override;
  std::string browse_folder(std::string_view prompt, const std::string& start) override;
  void show_about() override;
  void show_settings(const std::string& text) override;
  void set_caption(const std::string& caption) override;
  void set_busy_pointer(bool busy) override;
  void show_now() override;
  void watch_program(pid_t pid, std::function<void(int status)> ended) override;
  void show_file(const ViewedFile& file) override;
  void edit_vehicles(fecore::VehicleListObject& list) override;

 private:
  QPointer<QWidget> owner_;
  std::string version_text_;
  std::function<void(fecore::VehicleListObject&)> vehicle_editor_;
  // The viewers open, by the file they show.
  std::map<std::string, QPointer<QWidget>> viewers_;
};

// The fixed-pitch font of the texts the windows show as the engine wrote
// them (the output area, the settings, the listing).
[[nodiscard]] QFont fixed_pitch_font();

// The settings dialog "Kurvo Settings." holding `text`; not shown yet.
[[nodiscard]] QDialog* make_settings_dialog(QWidget* owner, const std::string& text);

}  // namespace femain

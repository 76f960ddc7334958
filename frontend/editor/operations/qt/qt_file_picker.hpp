#pragma once
// The editor's file pickers as Qt file dialogs. Without a display no
// picker is shown: it counts as cancelled.

#include "frontend/editor/operations/vehicle_files.hpp"

class QWidget;

namespace feeditor {

class QtFilePicker : public FilePicker {
 public:
  explicit QtFilePicker(QWidget* parent) : parent_(parent) {}
  std::string pick(const FilePickerRequest& request) override;

 private:
  QWidget* parent_;
};

}  // namespace feeditor

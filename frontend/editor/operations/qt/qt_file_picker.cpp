#include "frontend/editor/operations/qt/qt_file_picker.hpp"

#include <QFileDialog>
#include <QFileInfo>
#include <cstdio>

#include "platform/processes/interactive.hpp"

namespace feeditor {

std::string QtFilePicker::pick(const FilePickerRequest& request) {
  // Without a display nobody could answer the picker: it counts as cancelled.
  if (!platform::runs_interactive()) {
    std::fputs("Kurvo Graphical Editor: no file picker without a display; nothing is chosen.\n", stderr);
    return {};
  }
  QFileDialog dialog(parent_, QString::fromStdString(request.title));
  dialog.setNameFilter(QString::fromStdString(request.filter));
  dialog.setDefaultSuffix(QString::fromStdString(request.defaultSuffix));
  // An existing file is the normal destination: no question about replacing it.
  dialog.setOptions(QFileDialog::DontConfirmOverwrite);
  if (request.mustExist) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  }
  if (!request.initialPath.empty()) {
    const QFileInfo start(QString::fromStdString(request.initialPath));
    dialog.setDirectory(start.isDir() ? start.absoluteFilePath() : start.absolutePath());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace feeditor

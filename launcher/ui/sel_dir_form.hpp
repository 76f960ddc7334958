#pragma once
// The folder picker: the description above a folder tree and an entry field
// that follows the folder chosen in the tree. OK takes the entry field's text
// as it stands; Cancel keeps the folder the picker was opened on.

#include <QDialog>
#include <QString>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace launcher {

class SelDirForm final : public QDialog {
 public:
  // `start` is an existing folder (see picker_start_folder).
  SelDirForm(const QString& description, const QString& start, QWidget* parent = nullptr);

  [[nodiscard]] QString destinationPath() const { return destination_; }

  QLabel* labMsg = nullptr;
  QTreeView* Dir1 = nullptr;
  QLineEdit* txtPath = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 private:
  void show_start();

  QFileSystemModel* folders_ = nullptr;
  QString destination_;
  QString start_;
};

}  // namespace launcher

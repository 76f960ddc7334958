#include "launcher/ui/sel_dir_form.hpp"

#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "launcher/setup_wizard.hpp"

namespace launcher {

SelDirForm::SelDirForm(const QString& description, const QString& start, QWidget* parent)
    : QDialog(parent), destination_(start) {
  setWindowTitle(QString::fromStdString(std::string(kPickerCaption)));
  labMsg = new QLabel(description, this);
  labMsg->setWordWrap(true);

  folders_ = new QFileSystemModel(this);
  folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  folders_->setRootPath(QStringLiteral("/"));
  Dir1 = new QTreeView(this);
  Dir1->setModel(folders_);
  for (int column = 1; column < folders_->columnCount(); ++column) Dir1->hideColumn(column);
  Dir1->header()->hide();
  Dir1->setMinimumSize(420, 300);

  txtPath = new QLineEdit(start, this);
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(labMsg);
  layout->addWidget(Dir1, 1);
  layout->addWidget(txtPath);
  layout->addLayout(buttons);

  connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid()) txtPath->setText(folders_->filePath(current));
          });
  // The tree opens at the starting folder. The model reads folders in the
  // background: the folder's node exists at once, the lists of the folders
  // above it come later, and each one that comes may move the folder down.
  start_ = QDir::cleanPath(start);
  show_start();
  connect(folders_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
    // Until the user has chosen another folder.
    const QModelIndex current = Dir1->currentIndex();
    if (start_.startsWith(loaded) && (!current.isValid() || folders_->filePath(current) == start_)) show_start();
  });
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    destination_ = txtPath->text();
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SelDirForm::show_start() {
  if (start_.isEmpty()) return;
  // Loads the starting folder's own list, and makes the nodes of the
  // folders above it, so that its index is valid now.
  folders_->setRootPath(start_);
  const QModelIndex at = folders_->index(start_);
  if (!at.isValid()) return;
  for (QModelIndex up = at.parent(); up.isValid(); up = up.parent()) Dir1->expand(up);
  if (Dir1->currentIndex() != at) Dir1->setCurrentIndex(at);
  Dir1->scrollTo(at, QAbstractItemView::PositionAtCenter);
}

}  // namespace launcher

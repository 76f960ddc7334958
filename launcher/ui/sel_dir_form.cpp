#include "launcher/ui/sel_dir_form.hpp"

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

  const QModelIndex at = folders_->index(start);
  if (at.isValid()) {
    Dir1->setCurrentIndex(at);
    Dir1->scrollTo(at);
  }
  connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid()) txtPath->setText(folders_->filePath(current));
          });
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    destination_ = txtPath->text();
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace launcher

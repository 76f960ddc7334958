#include "frontend/main/qt/qt_desktop.hpp"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QVBoxLayout>

#include "frontend/main/qt/file_viewer.hpp"
#include "frontend/main/qt/qt_message_ui.hpp"
#include "platform/processes/process.hpp"

#include <unistd.h>

#include <thread>

namespace femain {

namespace {

// The patterns of a filter as Qt matches them here. "*.*" means every file,
// as it does where the job files come from; taken literally it would need a
// point in the name and hide jobs such as "KurvoInt", the CAD link's.
QString qt_patterns(const std::string& pattern) {
  QStringList patterns = ui_text(pattern).split(';', Qt::SkipEmptyParts);
  for (QString& p : patterns) {
    p = p.trimmed();
    if (p == "*.*") p = "*";
  }
  return patterns.join(' ');
}

// Qt takes the patterns from the last parentheses and, with the filters'
// details hidden, shows what stands before them: the name as it is (with its
// own pattern, which is added when the name lacks one).
QString filter_text(const FileFilter& f) {
  const QString name = ui_text(f.name);
  const QString shown = name.contains('(') ? name : name + " (" + ui_text(f.pattern) + ")";
  return shown + " (" + qt_patterns(f.pattern) + ")";
}

std::string run_file_dialog(QWidget* owner, const FileDialogRequest& r, bool save) {
  QFileDialog dialog(owner, ui_text(r.title), ui_text(r.start_folder));
  QStringList filters;
  for (const FileFilter& f : r.filters) filters << filter_text(f);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters(filters);
  if (r.selected_filter >= 0 && r.selected_filter < filters.size()) dialog.selectNameFilter(filters[r.selected_filter]);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(r.must_exist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::ReadOnly, false);
  if (!r.proposed_name.empty() && r.proposed_name != "*.*") dialog.selectFile(ui_text(r.proposed_name));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front().toLocal8Bit().toStdString();
}

}  // namespace

QFont fixed_pitch_font() {
  QFont font("Courier New");
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

std::string QtDesktop::open_file(const FileDialogRequest& request) { return run_file_dialog(owner_, request, false); }

std::string QtDesktop::save_file(const FileDialogRequest& request) { return run_file_dialog(owner_, request, true); }

std::string QtDesktop::browse_folder(std::string_view prompt, const std::string& start) {
  return QFileDialog::getExistingDirectory(owner_, ui_text(prompt), ui_text(start)).toLocal8Bit().toStdString();
}

void QtDesktop::show_about() {
  QDialog about(owner_);
  about.setWindowTitle("About Kurvo");
  auto* layout = new QVBoxLayout(&about);
  auto* title = new QLabel("Kurvo" + ui_text(version_text_), &about);
  QFont big = title->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  title->setFont(big);
  layout->addWidget(title);
  layout->addWidget(new QLabel("Swept paths of road vehicles.", &about));
  // Closed by OK or Esc: a window manager that draws no close control (or
  // none at all) leaves no other way out.
  auto* ok = new QPushButton("OK", &about);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &about, &QDialog::accept);
  layout->addWidget(ok, 0, Qt::AlignRight);
  about.exec();
}

QDialog* make_settings_dialog(QWidget* owner, const std::string& text) {
  auto* dialog = new QDialog(owner);
  dialog->setWindowTitle("Kurvo Settings.");
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(new QLabel("Program settings:", dialog));
  auto* settings = new QPlainTextEdit(dialog);
  settings->setObjectName("txtSettings");
  settings->setReadOnly(true);
  settings->setLineWrapMode(QPlainTextEdit::NoWrap);
  settings->setFont(fixed_pitch_font());
  settings->setPlainText(ui_text(text));
  settings->setMinimumSize(640, 380);
  layout->addWidget(settings);
  auto* ok = new QPushButton("OK", dialog);
  ok->setToolTip("Close this window.");
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  layout->addWidget(ok, 0, Qt::AlignRight);
  return dialog;
}

void QtDesktop::show_settings(const std::string& text) {
  QDialog* dialog = make_settings_dialog(owner_, text);
  dialog->exec();
  delete dialog;
}

void QtDesktop::set_caption(const std::string& caption) {
  if (owner_) owner_->setWindowTitle(ui_text(caption));
}

void QtDesktop::set_busy_pointer(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void QtDesktop::show_now() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void QtDesktop::watch_program(pid_t pid, std::function<void(int status)> ended) {
  const int fd = platform::end_descriptor(pid);
  if (fd < 0 || owner_ == nullptr) {
    // Without a descriptor to watch, the program is only reaped.
    std::thread([pid] { (void)platform::wait_for_exit(pid); }).detach();
    return;
  }
  // The notifier lives with the window: a program still running when the
  // window goes is left to the system.
  auto* watch = new QSocketNotifier(static_cast<qintptr>(fd), QSocketNotifier::Read, owner_);
  QObject::connect(watch, &QSocketNotifier::activated, watch, [watch, fd, pid, ended = std::move(ended)] {
    watch->setEnabled(false);
    ::close(fd);
    const int status = platform::exit_status_if_ended(pid);
    watch->deleteLater();
    if (status != -1 && ended) ended(status);
  });
}

void QtDesktop::show_file(const ViewedFile& file) {
  QPointer<QWidget>& open = viewers_[file.path];
  if (auto* viewer = dynamic_cast<FileViewer*>(open.data()); viewer != nullptr && viewer->isVisible()) {
    viewer->show_file(file);
  } else {
    // Over a modal window (the vehicle editor's help), the viewer belongs to
    // it, so that it takes input while that window is open.
    QWidget* modal = QApplication::activeModalWidget();
    open = new FileViewer(modal != nullptr ? modal : owner_.data(), file);
  }
  open->show();
  open->raise();
  open->activateWindow();
}

void QtDesktop::edit_vehicles(fecore::VehicleListObject& list) {
  if (vehicle_editor_) vehicle_editor_(list);
}

}  // namespace femain

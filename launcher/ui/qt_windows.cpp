/*
 * Implements LauncherWindows with modal Qt dialogs. Each call builds its window on the stack, runs
 * exec() and returns only once that window is closed.
 */
#include "launcher/ui/qt_windows.hpp"

#include <QMessageBox>
#include <QString>

#include "launcher/ui/sel_dir_form.hpp"
#include "launcher/ui/setup_form.hpp"
#include "platform/qt/window_fit.hpp"

namespace launcher {

namespace {

// Converts by explicit length, so the string_view need not end in a null character.
QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

void QtWindows::message(std::string_view text, std::string_view title) {
  platform::TitledMessageBox box(QMessageBox::NoIcon, q(title), q(text), QMessageBox::Ok);
  box.exec();
}

bool QtWindows::ask_yes_no(std::string_view text, std::string_view title) {
  platform::TitledMessageBox box(QMessageBox::Question, q(title), q(text), QMessageBox::Yes | QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

std::string QtWindows::pick_folder(std::string_view description, const std::string& start) {
  SelDirForm picker(q(description), QString::fromStdString(start));
  picker.exec();
  // On Cancel this is the start folder, since the picker replaces its destination only on OK.
  return picker.destinationPath().toStdString();
}

void QtWindows::run_wizard(SetupWizard& wizard) {
  SetupForm form(wizard);
  form.exec();
}

}  // namespace launcher

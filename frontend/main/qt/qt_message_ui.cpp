/*
 * Shows the front end's message and input boxes with Qt. Texts go to Qt through ui_text as the
 * user's 8-bit encoding. The core's Icon and Buttons become QMessageBox icons and buttons, and the
 * clicked button comes back as an fecore::Answer. Each box runs modally with exec() on the owner
 * window; owner_ is a QPointer, so it reads as null once that window is gone. The input box
 * returns the typed text, or an empty string when it is cancelled.
 */
#include "frontend/main/qt/qt_message_ui.hpp"

#include <QAbstractButton>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/window_fit.hpp"

namespace femain {

// The size is passed explicitly because a string_view need not end in a null character.
QString ui_text(std::string_view text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

fecore::Answer QtMessageUi::show_message(std::string_view text, std::string_view title, fecore::Icon icon,
                                         fecore::Buttons buttons) {
  platform::TitledMessageBox box(owner_);
  box.setWindowTitle(ui_text(title));
  // Message texts from the core may carry CRLF line breaks, as the tests' messages do; they pass
  // through with_lf_line_breaks before Qt shows them.
  box.setText(ui_text(fecore::with_lf_line_breaks(text)));
  switch (icon) {
    case fecore::Icon::Information: box.setIcon(QMessageBox::Information); break;
    case fecore::Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case fecore::Icon::Question: box.setIcon(QMessageBox::Question); break;
    case fecore::Icon::Stop: box.setIcon(QMessageBox::Critical); break;
    // With Icon::None no icon is set, so the box keeps QMessageBox's default of no icon.
    case fecore::Icon::None: break;
  }
  switch (buttons) {
    case fecore::Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case fecore::Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case fecore::Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case fecore::Buttons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
    case fecore::Buttons::CancelTryAgainContinue: {
      // Qt has no standard Try Again and Continue buttons: three of the
      // box's own, of one role so that they stand in this order; Esc and
      // Enter take the first, Cancel.
      QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::ActionRole);
      const QAbstractButton* again = box.addButton(QStringLiteral("Try Again"), QMessageBox::ActionRole);
      box.addButton(QStringLiteral("Continue"), QMessageBox::ActionRole);
      box.setDefaultButton(cancel);
      box.setEscapeButton(cancel);
      box.exec();
      // clickedButton() is null when the box closes without a button, for example from the
      // window's close control; that counts as Cancel.
      if (box.clickedButton() == cancel || box.clickedButton() == nullptr) return fecore::Answer::Cancel;
      return box.clickedButton() == again ? fecore::Answer::TryAgain : fecore::Answer::Continue;
    }
  }
  switch (box.exec()) {
    case QMessageBox::Yes: return fecore::Answer::Yes;
    case QMessageBox::No: return fecore::Answer::No;
    case QMessageBox::Cancel: return fecore::Answer::Cancel;
    // Ok, and any other result, maps to Ok, except under YesNoCancel, where anything that is not
    // Yes or No counts as Cancel.
    default: return buttons == fecore::Buttons::YesNoCancel ? fecore::Answer::Cancel : fecore::Answer::Ok;
  }
}

std::string QtMessageUi::show_input(std::string_view prompt, std::string_view title, std::string_view proposal) {
  bool ok = false;
  const QString typed = QInputDialog::getText(owner_, ui_text(title), ui_text(fecore::with_lf_line_breaks(prompt)),
                                              QLineEdit::Normal,
                                              ui_text(proposal), &ok);
  // ok is false when the dialog is cancelled, so the result is empty; an accepted empty entry is
  // also empty, and callers cannot tell the two apart.
  return ok ? typed.toLocal8Bit().toStdString() : std::string();
}

}  // namespace femain

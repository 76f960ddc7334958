#include "frontend/main/dialogs/field_binder.hpp"

#include <QFocusEvent>
#include <QPointer>
#include <QTimer>

namespace fedialogs {

FieldBinder::FieldBinder(FieldForm& form, QLabel* status, QObject* parent, Hooks hooks)
    : QObject(parent), form_(form), status_(status), hooks_(std::move(hooks)) {
  if (!hooks_.type) hooks_.type = [this](int field, const std::string& text) { form_.Type(field, text); };
  if (!hooks_.leave) hooks_.leave = [this] { return form_.Leave(); };
}

void FieldBinder::Bind(int field, QLineEdit* edit) {
  edits_[field] = edit;
  const std::size_t limit = form_.rule(field).max_length;
  if (limit != 0) edit->setMaxLength(static_cast<int>(limit));
  edit->installEventFilter(this);
  connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) { hooks_.type(field, FromQt(text)); });
}

void FieldBinder::Refresh() {
  for (const auto& [field, edit] : edits_) {
    const QString text = ToQt(form_.text(field));
    if (edit->text() != text) edit->setText(text);
  }
  if (status_ != nullptr) status_->setText(ToQt(form_.status()));
}

bool FieldBinder::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
  int field = -1;
  QLineEdit* edit = nullptr;
  for (const auto& [f, e] : edits_) {
    if (e == watched) {
      field = f;
      edit = e;
    }
  }
  if (edit == nullptr) return false;
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  // A message box or another window taking the focus is no leaving.
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
  if (event->type() == QEvent::FocusIn) {
    form_.Enter(field);
    Refresh();
    QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    return false;
  }
  if (form_.focused() != field) return false;
  const bool accepted = hooks_.leave();
  if (hooks_.changed) hooks_.changed();
  Refresh();
  if (!accepted) {
    QPointer<QLineEdit> back(edit);
    QTimer::singleShot(0, edit, [back] {
      if (back) back->setFocus(Qt::OtherFocusReason);
    });
  }
  return false;
}

}  // namespace fedialogs

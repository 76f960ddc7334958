#include "frontend/main/dialogs/field_binder.hpp"

#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QValidator>

namespace fedialogs {
namespace {

// A text field whose text the job file keeps in so many bytes takes no
// keystroke or paste beyond them, so that nothing shown is later cut away.
class ByteLimit : public QValidator {
 public:
  ByteLimit(std::size_t bytes, QObject* parent) : QValidator(parent), bytes_(bytes) {}
  State validate(QString& input, int&) const override {
    return static_cast<std::size_t>(input.toUtf8().size()) <= bytes_ ? Acceptable : Invalid;
  }

 private:
  std::size_t bytes_;
};

}  // namespace

FieldBinder::FieldBinder(FieldForm& form, QLabel* status, QObject* parent, Hooks hooks)
    : QObject(parent), form_(form), status_(status), hooks_(std::move(hooks)) {
  if (!hooks_.type) hooks_.type = [this](int field, const std::string& text) { form_.Type(field, text); };
  if (!hooks_.leave) hooks_.leave = [this] { return form_.Leave(); };
}

void FieldBinder::Bind(int field, QLineEdit* edit) {
  edits_[field] = edit;
  const std::size_t limit = form_.rule(field).max_length;
  if (limit != 0) edit->setValidator(new ByteLimit(limit, edit));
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

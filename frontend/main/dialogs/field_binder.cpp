#include "frontend/main/dialogs/field_binder.hpp"

#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QValidator>

namespace fedialogs {
namespace {

std::size_t utf8_bytes(QStringView text) { return static_cast<std::size_t>(text.toUtf8().size()); }

}  // namespace

FittedEdit FitEdit(const QString& before, const QString& after, std::size_t limit) {
  // The inserted text lies between what the two texts share at their start
  // and at their end.
  qsizetype start = 0;
  while (start < before.size() && start < after.size() && before[start] == after[start]) ++start;
  qsizetype end_shared = 0;
  while (end_shared < before.size() - start && end_shared < after.size() - start &&
         before[before.size() - 1 - end_shared] == after[after.size() - 1 - end_shared])
    ++end_shared;
  // A surrogate pair is never split between the shared start and the insert.
  if (start > 0 && start < after.size() && after[start].isLowSurrogate()) --start;
  QString inserted = after.mid(start, after.size() - start - end_shared);
  const QString head = after.left(start);
  const QString tail = after.right(end_shared);
  FittedEdit fitted;
  fitted.inserted_characters = static_cast<std::size_t>(inserted.toUcs4().size());
  fitted.inserted_bytes = utf8_bytes(inserted);
  const std::size_t total = utf8_bytes(after);
  while (!inserted.isEmpty() && utf8_bytes(head) + utf8_bytes(inserted) + utf8_bytes(tail) > limit)
    inserted.chop(inserted.size() >= 2 && inserted.back().isLowSurrogate() ? 2 : 1);
  fitted.text = head + inserted + tail;
  fitted.cursor = static_cast<int>(head.size() + inserted.size());
  fitted.left_out = total - utf8_bytes(fitted.text);
  return fitted;
}

namespace {

// A text field whose text the job file keeps in so many bytes takes no
// keystroke beyond them, so that nothing shown is later cut away. Of a
// paste (or a drop) that does not fit, the field keeps what fits and tells
// how many bytes it left out.
class ByteLimit : public QValidator {
 public:
  using LeftOut = std::function<void(std::size_t pasted, std::size_t left_out)>;
  ByteLimit(std::size_t bytes, LeftOut told, QObject* parent)
      : QValidator(parent), bytes_(bytes), told_(std::move(told)) {}
  State validate(QString& input, int& pos) const override {
    if (utf8_bytes(input) <= bytes_) {
      last_ = input;
      return Acceptable;
    }
    // Every change of the text is validated, so the last text accepted is
    // the one this change was made to.
    const FittedEdit fitted = FitEdit(last_, input, bytes_);
    if (fitted.inserted_characters <= 1) return Invalid;  // one key too many: dropped, as always
    input = fitted.text;
    pos = fitted.cursor;
    last_ = input;
    // Told once the edit is done, not from within it.
    QTimer::singleShot(0, parent(), [told = told_, fitted] { told(fitted.inserted_bytes, fitted.left_out); });
    return Acceptable;
  }

 private:
  std::size_t bytes_;
  LeftOut told_;
  mutable QString last_;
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
  if (limit != 0)
    edit->setValidator(new ByteLimit(
        limit, [this, field](std::size_t pasted, std::size_t left_out) { form_.TellLeftOut(field, pasted, left_out); },
        edit));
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

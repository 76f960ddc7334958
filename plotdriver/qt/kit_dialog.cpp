/*
 * Builds a Qt dialog from a kit::DialogSpec, one widget per field placed on a grid by row and
 * column, and keeps each widget with a nonzero id so the kit can put and get its value. What the
 * user does becomes messages queued through QtKit: FieldChanged for an edit, and PushButton for a
 * button in a modeless dialog, while a modal dialog instead ends exec with the button's id. The
 * putting_ flag is raised while the program writes a list, line edit or text so that changes it
 * causes are not reported as the user's. Number fields are read in the user's locale, and any
 * button but cancel is refused while an enabled number field fails to read.
 */
#include "plotdriver/qt/kit_dialog.hpp"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

#include "platform/qt/shown_numbers.hpp"
#include "plotdriver/qt/number_field.hpp"
#include "plotdriver/qt/qt_kit.hpp"

namespace plotdriver::qt {

namespace {

// A read-only text as large as the text it holds and no larger (room for a
// number while it is empty): the dialog around it then takes the size its
// contents need.
void fit_to_text(QPlainTextEdit& text) {
  // The width is at least twelve zeros wide, widened to the widest line, and the height is one
  // line spacing per line; an empty text splits into one empty line, so it keeps one line's
  // height.
  const QFontMetrics metrics(text.font());
  const QStringList lines = text.toPlainText().split(QLatin1Char('\n'));
  int width = metrics.horizontalAdvance(QStringLiteral("000000000000"));
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  // Example: a frame of 1 and a document margin of 3.5 (ceiled to 4) give 2 * (1 + 4) + 4 = 14
  // pixels, added to both width and height.
  const int margins =
      2 * (text.frameWidth() + static_cast<int>(std::ceil(text.document()->documentMargin()))) + 4;
  text.setFixedSize(width + margins, metrics.lineSpacing() * static_cast<int>(lines.size()) + margins);
}

using kit::FieldKind;

QString dialog_text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string bytes_of(const QString& text) { return text.toUtf8().toStdString(); }

// The front picture, drawn here.
QPixmap front_picture(std::string_view caption) {
  // A 300 by 200 dark blue picture with the caption centred in white bold 64-pixel type.
  QPixmap picture(300, 200);
  picture.fill(QColor(0, 0, 96));
  QPainter painter(&picture);
  painter.setPen(Qt::white);
  QFont font("DejaVu Sans");
  font.setPixelSize(64);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(picture.rect(), Qt::AlignCenter, dialog_text(caption));
  return picture;
}

}  // namespace

KitDialog::KitDialog(const kit::DialogSpec& spec, QtKit& kit, QWidget* parent)
    : QDialog(parent), spec_(spec), kit_(kit) {
  setWindowTitle(dialog_text(spec.title));
  // Fields are likewise named "f" and their id, so each widget can be found by name.
  setObjectName(QStringLiteral("d%1").arg(spec.id));
  // The close box stands for the cancel button. A dialog without one (the
  // front picture) is shown without a frame, so without a close box that
  // would do nothing.
  if (spec.cancel_button == 0) setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  build();
}

void KitDialog::build() {
  auto* grid = new QGridLayout(this);
  for (const kit::FieldSpec& f : spec_.fields) {
    QWidget* w = nullptr;
    const QString text = dialog_text(f.text);
    switch (f.kind) {
      case FieldKind::Label:
        w = new QLabel(text, this);
        break;
      case FieldKind::Group: {
        auto* label = new QLabel(text, this);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        w = label;
        break;
      }
      case FieldKind::Picture: {
        auto* label = new QLabel(this);
        label->setPixmap(front_picture(f.text));
        w = label;
        break;
      }
      case FieldKind::ListBox: {
        auto* list = new QListWidget(this);
        // currentRowChanged also fires when put_list or clear_field refills the list, so putting_
        // keeps those from passing as the user's choice.
        connect(list, &QListWidget::currentRowChanged, this, [this, id = f.id] {
          if (!putting_) user_changed(id);
        });
        w = list;
        break;
      }
      case FieldKind::CheckBox: {
        auto* box = new QCheckBox(text, this);
        box->setChecked(f.checked);
        // clicked fires only on the user's click, not on setChecked, so put_check needs no
        // putting_ guard here.
        connect(box, &QCheckBox::clicked, this, [this, id = f.id] { user_changed(id); });
        w = box;
        break;
      }
      case FieldKind::RadioButton: {
        auto* radio = new QRadioButton(text, this);
        // Radio buttons share one QButtonGroup per group number, and it is exclusive, so checking
        // one unchecks the rest; the button whose id equals the group number starts checked.
        QButtonGroup*& group = radio_groups_[f.group];
        if (group == nullptr) group = new QButtonGroup(this);
        group->addButton(radio, f.id);
        radio->setChecked(f.id == f.group);
        connect(radio, &QRadioButton::clicked, this, [this, id = f.id] { user_changed(id); });
        w = radio;
        break;
      }
      case FieldKind::TextField:
      case FieldKind::RealField:
      case FieldKind::IntegerField: {
        // A number field's first contents, written in the dialog tables in
        // the ASCII form ("1.00"), as the user's locale shows numbers ("1,00").
        auto* edit = new QLineEdit(
            f.kind == FieldKind::TextField ? text : dialog_text(platform::shown_in_locale(f.text, QLocale())), this);
        // textEdited fires only on the user's typing, not on setText.
        connect(edit, &QLineEdit::textEdited, this, [this, id = f.id] { user_changed(id); });
        w = edit;
        break;
      }
      case FieldKind::ReadOnlyText: {
        auto* t = new QPlainTextEdit(this);
        t->setReadOnly(true);
        t->setLineWrapMode(QPlainTextEdit::NoWrap);
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fit_to_text(*t);
        w = t;
        break;
      }
      case FieldKind::Button: {
        // Enter presses OK, or the button that has the focus.
        auto* button = new QPushButton(text, this);
        button->setAutoDefault(true);
        // Only a button whose text is exactly "OK" is the default.
        button->setDefault(f.text == "OK");
        connect(button, &QPushButton::clicked, this, [this, id = f.id] { pressed(id); });
        w = button;
        break;
      }
    }
    int column = f.column;
    // A caption takes the field's own column and pushes the widget one to the right: at column 2
    // the caption sits in 2 and the widget in 3.
    if (!f.caption.empty()) grid->addWidget(new QLabel(dialog_text(f.caption), this), f.row, column++);
    grid->addWidget(w, f.row, column, f.row_span, f.column_span);
    // A field with id 0 is laid out but cannot be reached by field().
    if (f.id != 0) {
      w->setObjectName(QStringLiteral("f%1").arg(f.id));
      fields_[f.id] = w;
    }
  }
}

QWidget* KitDialog::field(int id) const {
  const auto it = fields_.find(id);
  return it != fields_.end() ? it->second : nullptr;
}

const kit::FieldSpec* KitDialog::spec(int id) const {
  for (const kit::FieldSpec& f : spec_.fields)
    if (f.id == id) return &f;
  return nullptr;
}

// Both field numbers of the message are the changed field, and the last value is the dialog's id,
// so the program can tell which dialog changed.
void KitDialog::user_changed(int id) { kit_.queue({kit::MessageKind::FieldChanged, id, id, 0, 0, spec_.id}); }

// Checks number fields in spec order and stops at the first enabled one that does not read;
// disabled fields are skipped even if they hold nonsense.
bool KitDialog::numbers_taken() {
  for (const kit::FieldSpec& f : spec_.fields) {
    if (f.kind != FieldKind::RealField && f.kind != FieldKind::IntegerField) continue;
    auto* edit = qobject_cast<QLineEdit*>(field(f.id));
    if (edit == nullptr || !edit->isEnabled()) continue;
    const FieldNumber number = read_field_number(f, edit->text(), QLocale());
    if (number.value) continue;
    // The refusal text comes from read_field_number; the user is shown it, and the bad text is
    // focused and selected for retyping.
    kit_.wmessagebox(kit::BoxButtons::Ok, kit::BoxIcon::Exclamation, 1, number.refusal, spec_.title);
    edit->setFocus();
    edit->selectAll();
    return false;
  }
  return true;
}

void KitDialog::pressed(int button) {
  // Cancel is never held back by a bad number, so the user can always leave.
  if (button != spec_.cancel_button && !numbers_taken()) return;
  if (modal_) {
    done(button);
    return;
  }
  kit_.queue({kit::MessageKind::PushButton, button, 0, 0, 0, spec_.id});
}

// Esc and the window's close box arrive here.
void KitDialog::reject() {
  // Without a cancel button (the window manager's close, Esc) the dialog
  // simply closes.
  if (spec_.cancel_button == 0) {
    if (modal_) done(0);
    else hide();
    return;
  }
  // With a cancel button, a modeless dialog stays open and only reports the cancel press; the
  // program decides whether it closes.
  if (modal_) done(spec_.cancel_button);
  else kit_.queue({kit::MessageKind::PushButton, spec_.cancel_button, 0, 0, 0, spec_.id});
}

// modal_ makes pressed end exec through done, and exec returns the value given to done: a button's
// id, or 0 when there is no cancel button.
int KitDialog::run_modal() {
  modal_ = true;
  setWindowModality(Qt::ApplicationModal);
  const int button = exec();
  modal_ = false;
  return button;
}

void KitDialog::show_modeless() {
  modal_ = false;
  setWindowModality(Qt::NonModal);
  show();
  raise();
}

void KitDialog::put_string(int id, std::string_view text) {
  QWidget* w = field(id);
  if (w == nullptr) return;
  putting_ = true;
  const QString t = dialog_text(text);
  if (auto* label = qobject_cast<QLabel*>(w)) label->setText(t);
  else if (auto* button = qobject_cast<QAbstractButton*>(w)) button->setText(t);
  else if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setText(t);
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
    // Windows line ends are folded to "\n" so that fit_to_text counts each line once.
    plain->setPlainText(QString(t).replace("\r\n", "\n"));
    fit_to_text(*plain);
  }
  putting_ = false;
}

std::string KitDialog::get_string(int id) const {
  QWidget* w = field(id);
  if (auto* label = qobject_cast<QLabel*>(w)) return bytes_of(label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return bytes_of(button->text());
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return bytes_of(edit->text());
  if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return bytes_of(plain->toPlainText());
  return {};
}

void KitDialog::put_check(int id, bool checked) {
  if (auto* box = qobject_cast<QAbstractButton*>(field(id))) box->setChecked(checked);
}

bool KitDialog::get_check(int id) const {
  auto* box = qobject_cast<QAbstractButton*>(field(id));
  return box != nullptr && box->isChecked();
}

void KitDialog::put_radio(int id) { put_check(id, true); }

// The answer is the 1-based position of the checked button among its group's buttons in spec
// order: with buttons 10, 11 and 12 and 11 checked it is 2; a field that is not a radio button, or
// a group with none checked, gives 0.
int KitDialog::get_radio(int id) const {
  const kit::FieldSpec* f = spec(id);
  if (f == nullptr || f->kind != FieldKind::RadioButton) return 0;
  int position = 0;
  for (const kit::FieldSpec& other : spec_.fields) {
    if (other.kind != FieldKind::RadioButton || other.group != f->group) continue;
    ++position;
    if (get_check(other.id)) return position;
  }
  return 0;
}

double KitDialog::get_number(int id) const {
  const kit::FieldSpec* f = spec(id);
  auto* edit = qobject_cast<QLineEdit*>(field(id));
  if (f == nullptr || edit == nullptr) return 0;
  // A text that does not read as a number gives 0.
  return read_field_number(*f, edit->text(), QLocale()).value.value_or(0);
}

void KitDialog::put_list(int id, const std::vector<std::string>& names, int selected) {
  auto* list = qobject_cast<QListWidget*>(field(id));
  if (list == nullptr) return;
  putting_ = true;
  list->clear();
  for (const std::string& name : names) list->addItem(dialog_text(name));
  // selected is 1-based, so 0 sets row -1 and leaves nothing selected; get_list maps back, giving
  // 0 for no selection.
  list->setCurrentRow(selected - 1);
  putting_ = false;
}

int KitDialog::get_list(int id) const {
  auto* list = qobject_cast<QListWidget*>(field(id));
  return list != nullptr ? list->currentRow() + 1 : 0;
}

// An unknown id finds no widget and clears nothing; a read-only text shrinks back to its empty
// size.
void KitDialog::clear_field(int id) {
  QWidget* w = field(id);
  putting_ = true;
  if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->clear();
  else if (auto* list = qobject_cast<QListWidget*>(w)) list->clear();
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
    plain->clear();
    fit_to_text(*plain);
  }
  else if (auto* label = qobject_cast<QLabel*>(w)) label->clear();
  putting_ = false;
}

}  // namespace plotdriver::qt

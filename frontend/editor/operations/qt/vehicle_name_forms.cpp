/*
 * Builds the Qt dialog that confirms a custom vehicle's name and description, and the NameDialog
 * that shows it modally. The constructor lays out a header, a title label, the two line edits and
 * the buttons, and it connects the textChanged handlers before it fills the fields. So the
 * starting values go through the same editing rules as typed text, and they may already bring up a
 * length warning. Each change goes through EditName or EditDescription, and apply writes the
 * returned text back while adjusting_ is set, so that the handler does not run again on its own
 * change. The end_ field records which button closed the dialog, and QtNameDialog::show copies the
 * values out only when it is Ok.
 */
#include "frontend/editor/operations/qt/vehicle_name_forms.hpp"

#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "frontend/editor/session/editor_session.hpp"
#include "platform/processes/interactive.hpp"
#include "platform/text/utf8_text.hpp"

namespace feeditor {

namespace {

// Names are UTF-8; a byte of an older single-byte file shows as its Latin-1 character.
QString q(std::string_view s) { return QString::fromStdString(platform::utf8_from_bytes(s)); }
std::string s(const QString& text) { return text.toStdString(); }

}  // namespace

// The form only decides the object name, whether the title is passed through SaveFormTitleLabel,
// and whether a Skip button exists; everything else is shared by both forms.
VehicleNameForm::VehicleNameForm(NameForm form, std::string_view title, const std::string& name,
                                 const std::string& description, fecore::MessageUi& ui, QWidget* parent)
    : QDialog(parent), ui_(ui) {
  setWindowTitle(q(kEditorTitle));
  setObjectName(form == NameForm::Import ? "EditorImportForm" : "EditorSaveForm");

  auto* header = new QLabel("Custom Vehicle", this);
  header->setObjectName("lblHeader");
  QFont header_font("Arial", 10);
  header_font.setBold(true);
  header_font.setItalic(true);
  header->setFont(header_font);
  auto* rule = new QFrame(this);
  rule->setObjectName("Line1");
  rule->setFrameShape(QFrame::HLine);

  // The import form shows the title exactly as the caller gives it.
  auto* title_label = new QLabel(q(form == NameForm::Import ? std::string(title) : SaveFormTitleLabel(title)), this);
  title_label->setObjectName("lbltitle");
  QFont title_font = title_label->font();
  title_font.setPointSize(7);
  title_label->setFont(title_font);
  title_label->setStyleSheet("color: #0000ff");

  txtname_ = new QLineEdit(this);
  txtname_->setObjectName("txtname");
  txtid_ = new QLineEdit(this);
  txtid_->setObjectName("txtid");
  auto* fields = new QGridLayout;
  auto* name_label = new QLabel("Name:", this);
  name_label->setObjectName("lblName");
  auto* description_label = new QLabel("Description:", this);
  description_label->setObjectName("lbDes");
  fields->addWidget(name_label, 0, 0);
  fields->addWidget(txtname_, 0, 1);
  // Said before anyone types one: the space key seems to do nothing there.
  auto* no_blanks = new QLabel(q(kNameHoldsNoBlanks), this);
  no_blanks->setObjectName("lblNoBlanks");
  no_blanks->setWordWrap(true);
  fields->addWidget(no_blanks, 1, 1);
  fields->addWidget(description_label, 2, 0);
  fields->addWidget(txtid_, 2, 1);
  // Fifty average characters give the description field room for a typical description without
  // scrolling.
  txtid_->setMinimumWidth(fontMetrics().averageCharWidth() * 50);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("cmdOK");
  // As the default button, OK is what Enter in either field triggers, so Enter goes through ok()
  // and its name check.
  ok->setDefault(true);
  buttons->addWidget(ok);
  if (form == NameForm::Import) {
    auto* skip = new QPushButton("Skip", this);
    skip->setObjectName("cmdSkip");
    buttons->addWidget(skip);
    // Skip and Cancel both reject the dialog; only end_ tells the caller which of the two it was.
    connect(skip, &QPushButton::clicked, this, [this] {
      end_ = NameDialogEnd::Skip;
      done(QDialog::Rejected);
    });
  }
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("cmdCancel");
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addWidget(rule);
  layout->addWidget(title_label);
  layout->addLayout(fields);
  layout->addLayout(buttons);

  connect(ok, &QPushButton::clicked, this, &VehicleNameForm::ok);
  connect(cancel, &QPushButton::clicked, this, [this] {
    end_ = NameDialogEnd::Cancel;
    done(QDialog::Rejected);
  });
  connect(txtname_, &QLineEdit::textChanged, this, &VehicleNameForm::name_changed);
  connect(txtid_, &QLineEdit::textChanged, this, &VehicleNameForm::description_changed);
  // One filter serves both fields: it handles focus changes for both and notes typed blanks for
  // the name field.
  txtname_->installEventFilter(this);
  txtid_->installEventFilter(this);

  // These calls come after the connections above, so the starting values are edited and warned
  // about like typed text.
  txtname_->setText(q(name));
  txtid_->setText(q(description));

  // The top-left corner goes a third of the way across and down the primary screen; a 1920x1080
  // screen puts it at (640, 360).
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move(area.left() + area.width() / 3, area.top() + area.height() / 3);
  }
}

bool VehicleNameForm::eventFilter(QObject* watched, QEvent* event) {
  auto* field = qobject_cast<QLineEdit*>(watched);
  if (field != nullptr && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Only focus moving to or from another window or a popup counts as lent, such as a message box
    // shown over the dialog.
    const bool other_window = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    if (event->type() == QEvent::FocusOut) {
      // A message box over the dialog takes the focus for a while: the
      // field gets it back as it was, caret and all.
      lent_focus_ = other_window ? field : nullptr;
    } else if (other_window && lent_focus_ == field) {
      // The field that lent its focus takes it back without selectAll, so its selection and caret
      // stay as they were.
      lent_focus_ = nullptr;
    } else {
      // After the focus change itself, which would place the caret.
      QTimer::singleShot(0, field, &QLineEdit::selectAll);
    }
  }
  // Only a key press whose text is a single space counts; name_changed reads the flag on the next
  // change and then clears it.
  if (watched == txtname_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->text() == QStringLiteral(" ")) {
    blank_typed_ = true;
  }
  // The event is never consumed, so the fields still handle every key press and focus change
  // themselves.
  return QDialog::eventFilter(watched, event);
}

void VehicleNameForm::name_changed() {
  // This is set while apply writes the edited text back, so the textChanged signal that setText
  // emits ends here.
  if (adjusting_) return;
  // EditName is told whether the warning was already given, so the too-long warning comes only
  // once.
  const FieldEdit edit = EditName(s(txtname_->text()), blank_typed_, name_warned_);
  blank_typed_ = false;
  apply(*txtname_, edit, name_warned_, NameTooLongText(), kNameTooLongTitle);
}

void VehicleNameForm::description_changed() {
  if (adjusting_) return;
  apply(*txtid_, EditDescription(s(txtid_->text()), description_warned_), description_warned_,
        DescriptionTooLongText(), kDescriptionTooLongTitle);
}

void VehicleNameForm::apply(QLineEdit& field, const FieldEdit& edit, bool& warned, const std::string& warning,
                            std::string_view title) {
  // The warning is shown before the field is changed, and warned stays true for the rest of this
  // showing.
  if (edit.warn) {
    warned = true;
    ui_.message(warning, title, fecore::Icon::None, fecore::Buttons::Ok);
  }
  // A negative caret means the edit leaves the typed text as it is, and the field is not touched.
  if (edit.caret >= 0) {
    adjusting_ = true;
    field.setText(q(edit.text));
    // The caret is a place in the text's bytes; the field counts characters.
    const std::string_view before = std::string_view(edit.text).substr(0, static_cast<std::size_t>(edit.caret));
    // For example, a text of "éa b" with a caret of 3 bytes takes "éa" as the text before it,
    // which is 2 characters, so the cursor goes to 2.
    field.setCursorPosition(static_cast<int>(q(before).size()));
    adjusting_ = false;
  }
}

void VehicleNameForm::ok() {
  std::string name;
  std::string description;
  ConfirmedNames(s(txtname_->text()), s(txtid_->text()), name, description);
  // A name that would break the vehicle file keeps the dialog open with the focus on the name, and
  // nothing is recorded.
  if (NameBreaksVehicleFile(name)) {
    ui_.message(NameBreaksFileText(name), EditorTitle("Check Name"), fecore::Icon::Information, fecore::Buttons::Ok);
    txtname_->setFocus();
    return;
  }
  name_ = std::move(name);
  description_ = std::move(description);
  end_ = NameDialogEnd::Ok;
  done(QDialog::Accepted);
}

NameDialogEnd QtNameDialog::show(NameForm form, std::string_view title, std::string& name, std::string& description) {
  // Without a display nobody could close the dialog: it counts as cancelled.
  if (!platform::runs_interactive()) {
    std::fputs("Kurvo Graphical Editor: no name dialog without a display; the operation is cancelled.\n", stderr);
    return NameDialogEnd::Cancel;
  }
  // A new dialog for each showing starts with the warned flags false and end_ at Skip.
  VehicleNameForm dialog(form, title, name, description, ui_, parent_);
  dialog.exec();
  // The caller's strings change only when OK was pressed; Skip and Cancel leave them as they were.
  if (dialog.end() == NameDialogEnd::Ok) {
    name = dialog.name();
    description = dialog.description();
  }
  return dialog.end();
}

}  // namespace feeditor

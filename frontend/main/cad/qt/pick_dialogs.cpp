/*
 * Builds the Qt window for the pick details, in one of two forms: a steering path or a turning
 * template. The dialog keeps the widgets in step with a PickDetails object. show_details copies
 * the object into the controls after load. An event filter on the number boxes sends each focus
 * change through enter_box or leave_box and writes the result back. OK copies the controls back
 * with take_controls before calling ok. ShowPathDetails and ShowTemplateDetails create, load and
 * run the dialog, then hand its values to the link's pick settings.
 */
#include "frontend/main/cad/qt/pick_dialogs.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "platform/text/utf8_text.hpp"


namespace fecad {
namespace {

// Vehicle and layer names are UTF-8; a byte of an older single-byte file shows as its Latin-1 character.
QString q(const std::string& s) { return QString::fromStdString(platform::utf8_from_bytes(s)); }
// Qt gives the text as UTF-8, the same encoding q reads back.
std::string s(const QString& t) { return t.toStdString(); }

}  // namespace

PickDetailsDialog::PickDetailsDialog(PickDetails::Kind kind, fecore::MessageUi& ui, QWidget* parent)
    : QDialog(parent), details_(kind), ui_(ui) {
  const bool path = kind == PickDetails::Kind::Path;
  setWindowTitle(path ? "Kurvo Details" : "Turning Template Details");
  // The system locale replaces the C locale of PickDetails, so number boxes show and read the
  // user's decimal sign.
  details_.locale = QLocale();
  auto* form = new QFormLayout;
  vehicle_box_ = new QComboBox(this);
  vehicle_box_->setObjectName("cboVName");
  form->addRow("Vehicle Name : ", vehicle_box_);
  auto make_box = [&](const char* name, const char* caption) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    // Every number box goes through this dialog's eventFilter, which checks the text as the focus
    // enters and leaves.
    box->installEventFilter(this);
    form->addRow(caption, box);
    return box;
  };
  if (path) {
    left_ = new QRadioButton("Set vehicle on the LHS of the Steering Path", this);
    right_ = new QRadioButton("Set vehicle on the RHS of the Steering Path", this);
    left_->setObjectName("optSSideLeft");
    right_->setObjectName("optSSideRight");
    form->addRow(left_);
    form->addRow(right_);
    // Tab enters the side that is chosen, as it enters any group of options;
    // the arrow keys move to the other one.
    const auto side_focus = [this] {
      // Only the checked option keeps tab focus; the other can still take focus by click or arrow
      // key.
      left_->setFocusPolicy(left_->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
      right_->setFocusPolicy(right_->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    connect(left_, &QRadioButton::toggled, this, side_focus);
    connect(right_, &QRadioButton::toggled, this, side_focus);
    interval_ = make_box("txtPltInt", "Nominal Plot Interval : ");
  } else {
    radius_ = make_box("txtRadius", "Radius : ");
  }
  friction_ = make_box("txtCoef", "Coefficient of Friction : ");
  layer_box_ = new QComboBox(this);
  layer_box_->setObjectName("cboACADLayer");
  form->addRow("AutoCAD layer : ", layer_box_);
  if (!path) {
    draw_box_ = new QCheckBox("Draw vehicle at the start of the Turning Template", this);
    draw_box_->setObjectName("chkDrawVeh");
    form->addRow(draw_box_);
  }
  label_box_ = new QCheckBox("Include label in plotted output", this);
  label_box_->setObjectName("chkLabel");
  form->addRow(label_box_);

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("cmdOK");
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("cmdCancel");
  // Without auto-default, Enter in a number box does not press OK past the box's check.
  ok->setAutoDefault(false);
  cancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);

  connect(ok, &QPushButton::clicked, this, [this] {
    // The controls are copied first, since ok reads only the PickDetails texts and flags, not the
    // widgets.
    take_controls();
    details_.ok();
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  if (path) {
    // A focus order per kind; Qt chains each setTabOrder pair after the one before.
    setTabOrder(interval_, friction_);
    setTabOrder(friction_, ok);
    setTabOrder(ok, left_);
    setTabOrder(left_, right_);
    setTabOrder(right_, vehicle_box_);
    setTabOrder(vehicle_box_, layer_box_);
    setTabOrder(layer_box_, cancel);
    setTabOrder(cancel, label_box_);
  } else {
    setTabOrder(vehicle_box_, ok);
    setTabOrder(ok, friction_);
    setTabOrder(friction_, radius_);
    setTabOrder(radius_, draw_box_);
    setTabOrder(draw_box_, layer_box_);
    setTabOrder(layer_box_, cancel);
    setTabOrder(cancel, label_box_);
  }
}

QLineEdit* PickDetailsDialog::box(PickDetails::Box b) const {
  // Boxes of the other kind are null, so asking for them returns null; friction, and any unknown
  // value, gives the friction box.
  switch (b) {
    case PickDetails::Box::PlotInterval: return interval_;
    case PickDetails::Box::Radius: return radius_;
    case PickDetails::Box::Friction: break;
  }
  return friction_;
}

bool PickDetailsDialog::load(const fecore::VehicleListObject& vehicles, CadLink& link) {
  // When a list is empty the message has already been shown; the dialog stays hidden, and the
  // caller still hands over.
  if (!details_.load(vehicles, link, ui_)) return false;
  show_details();
  // Centred on the screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    adjustSize();
    const QRect r = screen->geometry();
    // The absolute value keeps the position from going negative when the dialog is larger than the
    // screen.
    move(std::abs(r.width() - width()) / 2, std::abs(r.height() - height()) / 2);
  }
  // The first control of the focus order takes the focus, shown as keyboard focus.
  (details_.kind() == PickDetails::Kind::Path ? static_cast<QWidget*>(interval_) : vehicle_box_)
      ->setFocus(Qt::TabFocusReason);
  return true;
}

void PickDetailsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  setAttribute(Qt::WA_KeyboardFocusChange);  // the control with the focus shows it from the start
}

void PickDetailsDialog::show_details() {
  vehicle_box_->clear();
  for (const std::string& n : details_.vehicle_names) vehicle_box_->addItem(q(n));
  vehicle_box_->setCurrentIndex(details_.vehicle_index);
  layer_box_->clear();
  for (const std::string& n : details_.layer_names) layer_box_->addItem(q(n));
  layer_box_->setCurrentIndex(details_.layer_index);
  // The right side is always checked at the start, matching the default steering side of 2.
  if (right_) right_->setChecked(true);
  if (draw_box_) draw_box_->setChecked(details_.draw_vehicle);
  label_box_->setChecked(details_.label);
  if (interval_) interval_->setText(q(details_.interval_text));
  if (radius_) radius_->setText(q(details_.radius_text));
  friction_->setText(q(details_.friction_text));
}

void PickDetailsDialog::take_controls() {
  details_.vehicle_text = s(vehicle_box_->currentText());
  details_.layer_text = s(layer_box_->currentText());
  details_.left_side = left_ && left_->isChecked();
  details_.draw_vehicle = draw_box_ && draw_box_->isChecked();
  details_.label = label_box_->isChecked();
  if (interval_) details_.interval_text = s(interval_->text());
  if (radius_) details_.radius_text = s(radius_->text());
  details_.friction_text = s(friction_->text());
}

bool PickDetailsDialog::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  const bool focus = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
  // Focus events that arrive while a box is being checked pass straight through, as do events for
  // any other object.
  if (!edit || !focus || checking_) return QDialog::eventFilter(watched, event);
  const PickDetails::Box b = edit == interval_ ? PickDetails::Box::PlotInterval
                             : edit == radius_ ? PickDetails::Box::Radius
                                               : PickDetails::Box::Friction;
  // The widget text is copied in before each step, since the box may have been typed in since the
  // last copy.
  details_.text(b) = s(edit->text());
  if (event->type() == QEvent::FocusIn) {
    details_.enter_box(b);
    edit->setText(q(details_.text(b)));
    // The select-all is queued so that it runs after the focus change has been fully handled.
    QTimer::singleShot(0, edit, &QLineEdit::selectAll);
  } else {
    // The message box takes the focus from the box; that is no second leaving.
    checking_ = true;
    const bool good = details_.leave_box(b, ui_);
    checking_ = false;
    edit->setText(q(details_.text(b)));
    // After a refused text, the focus is handed back to the box once the current focus change has
    // finished.
    if (!good) QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
  }
  return QDialog::eventFilter(watched, event);
}

namespace {

bool show_details(PickDetails::Kind kind, QWidget* parent, CadLink& link, const fecore::VehicleListObject& vehicles,
                  fecore::MessageUi& ui) {
  PickDetailsDialog dialog(kind, ui, parent);
  if (dialog.load(vehicles, link)) dialog.exec();
  // Runs whether or not the dialog was shown or accepted. On Cancel, or after a failed load, ok
  // never ran, so the pick settings receive the PickDetails defaults set by load, and the result
  // is false.
  return dialog.details().hand_over(link.settings());
}

}  // namespace

bool ShowPathDetails(QWidget* parent, CadLink& link, const fecore::VehicleListObject& vehicles, fecore::MessageUi& ui) {
  return show_details(PickDetails::Kind::Path, parent, link, vehicles, ui);
}

bool ShowTemplateDetails(QWidget* parent, CadLink& link, const fecore::VehicleListObject& vehicles,
                         fecore::MessageUi& ui) {
  return show_details(PickDetails::Kind::Template, parent, link, vehicles, ui);
}

}  // namespace fecad

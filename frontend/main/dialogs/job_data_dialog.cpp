/*
 * Builds the "Kurvo Data" window over a JobDataForm, which holds the state and makes the
 * decisions; the widgets pass the user's actions in and show the result. A FieldBinder ties the
 * five line edits and the status label to the form's FieldForm, routing typing and focus loss
 * through hooks. The type list and buttons call the form's commands. After each action Refresh
 * copies the form's kind and layer availability back into the widgets.
 */
#include "frontend/main/dialogs/job_data_dialog.hpp"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include "frontend/main/dialogs/edit_job.hpp"
#include "frontend/main/dialogs/steering_path_dialog.hpp"

namespace fedialogs {
JobDataDialog::JobDataDialog(fecore::KurvoDataObject& job, const fecore::VehicleListObject& vehicles,
                             fecore::MessageUi& ui, QWidget* parent, WizardOpener* wizard)
    : QDialog(parent) {
  // A given opener must outlive the dialog. A missing one is made here and kept in own_wizard_,
  // and the form's reference then points into it.
  if (wizard == nullptr) {
    own_wizard_ = std::make_unique<QtWizardOpener>(ui, this);
    wizard = own_wizard_.get();
  }
  form_ = std::make_unique<JobDataForm>(job, vehicles, ui, *wizard);
  setWindowTitle(QStringLiteral("Kurvo Data"));
  setModal(true);
  status_ = new QLabel;
  status_->setFrameShape(QFrame::StyledPanel);
  status_->setMinimumHeight(20);
  FieldBinder::Hooks hooks;
  // The hooks route each edit's typing and focus loss into the form, and any change back through
  // Refresh.
  hooks.type = [this](int f, const std::string& text) { form_->Type(f, text); };
  hooks.leave = [this] { return form_->Leave(); };
  hooks.changed = [this] { Refresh(); };
  binder_ = new FieldBinder(form_->fields(), status_, this, hooks);
  std::array<QLineEdit*, 5> edits{};
  // The loop index is the field's JobDataField value, so edits[kPlotFileName] and the others below
  // are the edits bound to those fields.
  for (int f = 0; f < 5; ++f) {
    auto* e = new QLineEdit;
    binder_->Bind(f, e);
    edits[static_cast<std::size_t>(f)] = e;
  }
  types_ = new QComboBox;
  types_->setEditable(false);
  // Entries are added in kPlotFileTypes order, so a list position is the kind the form keeps in
  // type_.
  for (const std::string_view entry : kPlotFileTypes) {
    types_->addItem(QString::fromLatin1(entry.data(), static_cast<qsizetype>(entry.size())));
  }

  auto* top = new QVBoxLayout(this);
  auto* description = new QHBoxLayout;
  description->addWidget(new QLabel(QStringLiteral("Job Description : ")));
  description->addWidget(edits[kJobDescription], 1);
  top->addLayout(description);

  auto* plot_file = new QGroupBox(QStringLiteral("Plot File Details"));
  auto* pf = new QGridLayout(plot_file);
  pf->addWidget(new QLabel(QStringLiteral("Plot Filename : ")), 0, 0);
  pf->addWidget(edits[kPlotFileName], 0, 1);
  pf->addWidget(new QLabel(QStringLiteral("Plot File Type : ")), 0, 2);
  pf->addWidget(types_, 0, 3);
  top->addWidget(plot_file);

  layer_frame_ = new QGroupBox(QStringLiteral("AutoCAD Layer"));
  auto* lf = new QVBoxLayout(layer_frame_);
  lf->addWidget(edits[kAutoCADLayer]);
  lf->addWidget(new QLabel(QStringLiteral("(Kurvo will allocate new layers if this field is left blank)")));
  top->addWidget(layer_frame_);

  auto* plotter = new QGroupBox(QStringLiteral("Plotter Size"));
  auto* ps = new QGridLayout(plotter);
  ps->addWidget(new QLabel(QStringLiteral("X (major) dimension of the plotter (mm) : ")), 0, 0);
  ps->addWidget(edits[kPlotterSizeX], 0, 1);
  ps->addWidget(new QLabel(QStringLiteral("Y (minor) dimension of the plotter (mm) : ")), 1, 0);
  ps->addWidget(edits[kPlotterSizeY], 1, 1);
  top->addWidget(plotter);

  data_sets_ = MakeButton("Insert / Edit   Zelvo Way Data Sets ...");
  ok_ = MakeButton("OK");
  cancel_ = MakeButton("Cancel");
  // Enter presses OK, or the button that has the focus.
  for (QPushButton* b : {data_sets_, ok_, cancel_}) b->setAutoDefault(true);
  ok_->setDefault(true);
  top->addWidget(data_sets_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  top->addLayout(buttons);
  top->addWidget(status_);

  // The refreshing_ test keeps a choice that arrives while Refresh runs away from the form.
  connect(types_, &QComboBox::activated, this, [this](int position) {
    if (refreshing_) return;
    form_->ChooseType(position);
    Refresh();
  });
  connect(data_sets_, &QPushButton::clicked, this, [this] {
    form_->DataSets();
    Refresh();
  });
  connect(ok_, &QPushButton::clicked, this, [this] {
    if (form_->Ok()) {
      accept();
    } else if (const std::optional<int> field = form_->fields().focused()) {
      // The refused name is selected, so that what the user types replaces it.
      QLineEdit* edit = binder_->edit(*field);
      // The form names the refused field; here Qt's keyboard focus is moved to it.
      edit->setFocus(Qt::OtherFocusReason);
      edit->selectAll();
    }
    Refresh();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    // A refused focused field keeps the dialog open even on Cancel.
    if (form_->Cancel()) reject();
    Refresh();
  });

  // Focus order: top to bottom, left to right; the focus starts in the job description.
  QWidget* previous = nullptr;
  for (QWidget* w : {static_cast<QWidget*>(edits[kJobDescription]), static_cast<QWidget*>(edits[kPlotFileName]),
                     static_cast<QWidget*>(types_), static_cast<QWidget*>(edits[kAutoCADLayer]),
                     static_cast<QWidget*>(edits[kPlotterSizeX]), static_cast<QWidget*>(edits[kPlotterSizeY]),
                     static_cast<QWidget*>(data_sets_), static_cast<QWidget*>(ok_), static_cast<QWidget*>(cancel_)}) {
    if (previous != nullptr) setTabOrder(previous, w);
    previous = w;
  }
  // Refresh comes first, so the type list and layer frame show the kind read from the job before
  // the dialog appears.
  Refresh();
  edits[kJobDescription]->setFocus(Qt::TabFocusReason);
  // The dialog is centred on the primary screen after being sized to its contents; without a
  // primary screen Qt places it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    adjustSize();
    move(screen->availableGeometry().center() - rect().center());
  }
}

JobDataDialog::~JobDataDialog() = default;

void JobDataDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  setAttribute(Qt::WA_KeyboardFocusChange);  // the control with the focus shows it from the start
}

void JobDataDialog::Refresh() {
  if (refreshing_) return;
  // A Refresh called while one runs, e.g. through the binder's changed hook, returns at once
  // instead of recursing.
  refreshing_ = true;
  binder_->Refresh();
  types_->setCurrentIndex(form_->type());
  // The layer frame is enabled only for positions 2 to 4: DXF, AutoCAD Script and AutoLISP.
  layer_frame_->setEnabled(form_->layer_enabled());
  refreshing_ = false;
}

void QtWizardOpener::ShowWizard(fecore::KurvoDataObject& job, const fecore::VehicleListObject& vehicles) {
  SteeringPathDialog dialog(job, vehicles, ui_, parent_);
  // exec blocks until the wizard closes; the wizard commits its own changes to the job.
  dialog.exec();
}

void EditJobData(QWidget* parent, fecore::KurvoDataObject& job, const fecore::VehicleListObject& vehicles,
                 fecore::MessageUi& ui) {
  JobDataDialog dialog(job, vehicles, ui, parent);
  // The result of exec is not read: by the time OK is accepted, Ok has already written the job.
  dialog.exec();
}

}  // namespace fedialogs

/*
 * Shows a SetupWizard and passes each button to it. press copies the entry field into the wizard,
 * runs the wizard's action, redraws from the wizard's state, and ends the dialog once the wizard
 * is closed. All state lives in the wizard, and the form only mirrors it.
 */
#include "launcher/ui/setup_form.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "launcher/setup_wizard.hpp"

namespace launcher {

SetupForm::SetupForm(SetupWizard& wizard, QWidget* parent) : QDialog(parent), wizard_(wizard) {
  setWindowTitle(QString::fromStdString(std::string(kWizardCaption)));
  labDescription = new QLabel(this);
  labDescription->setWordWrap(true);
  txtData = new QLineEdit(this);
  txtData->setMinimumWidth(420);
  cmdBrowse = new QPushButton(QStringLiteral("Browse"), this);
  // The captions follow the order of the Button enum, which also indexes cmdSetup.
  const char* captions[] = {"<<  Back", "Next  >>", "Exit", "Finish"};
  for (size_t i = 0; i < cmdSetup.size(); ++i) {
    cmdSetup[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
    // No button is auto-default, so Enter in the entry field does not press one.
    cmdSetup[i]->setAutoDefault(false);
  }
  cmdBrowse->setAutoDefault(false);

  auto* entry = new QHBoxLayout;
  entry->addWidget(txtData, 1);
  entry->addWidget(cmdBrowse);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (auto* b : cmdSetup) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(labDescription);
  layout->addLayout(entry);
  layout->addStretch(1);
  layout->addLayout(buttons);

  connect(cmdSetup[Back], &QPushButton::clicked, this, [this] { press(&SetupWizard::back); });
  connect(cmdSetup[Next], &QPushButton::clicked, this, [this] { press(&SetupWizard::next); });
  connect(cmdSetup[Exit], &QPushButton::clicked, this, [this] { press(&SetupWizard::exit); });
  connect(cmdSetup[Finish], &QPushButton::clicked, this, [this] { press(&SetupWizard::finish); });
  connect(cmdBrowse, &QPushButton::clicked, this, [this] { press(&SetupWizard::browse); });
  refresh();
}

void SetupForm::press(void (SetupWizard::*action)()) {
  // The typed text is handed over before every action, Exit and Browse included, so the wizard
  // acts on what is in the field now.
  wizard_.set_entry(txtData->text().toStdString());
  (wizard_.*action)();
  refresh();
  // Accepted only when the wizard finished; Exit ends the dialog as Rejected.
  if (wizard_.closed()) QDialog::done(wizard_.finished() ? QDialog::Accepted : QDialog::Rejected);
}

void SetupForm::refresh() {
  labDescription->setText(QString::fromStdString(wizard_.description()));
  txtData->setText(QString::fromStdString(wizard_.entry()));
  cmdSetup[Back]->setEnabled(wizard_.back_enabled());
  cmdSetup[Next]->setEnabled(wizard_.next_enabled());
  cmdSetup[Exit]->setEnabled(true);
  cmdSetup[Finish]->setEnabled(wizard_.finish_enabled());
}

void SetupForm::reject() {
  // Escape and closing by the frame come through reject, so the wizard records an exit. done()
  // from press does not pass through here.
  wizard_.exit();
  QDialog::reject();
}

}  // namespace launcher

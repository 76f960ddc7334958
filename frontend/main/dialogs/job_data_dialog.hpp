/*
 * Declares the "Kurvo Data" window and QtWizardOpener. The window's accessors hand out its form
 * and widgets, so callers can drive and inspect the dialog. QtWizardOpener is the opener the
 * window uses when given none, and it shows the steering-path wizard as a modal dialog.
 */
#pragma once
// "Kurvo Data": the job data dialog's window over JobDataForm.

#include <memory>

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "frontend/main/dialogs/field_binder.hpp"
#include "frontend/main/dialogs/job_data_form.hpp"

namespace fedialogs {

class JobDataDialog : public QDialog {
 public:
  // The steering-path wizard opens through `wizard` (a Qt dialog when null).
  JobDataDialog(fecore::KurvoDataObject& job, const fecore::VehicleListObject& vehicles, fecore::MessageUi& ui,
                QWidget* parent = nullptr, WizardOpener* wizard = nullptr);
  ~JobDataDialog() override;

  [[nodiscard]] JobDataForm& form() { return *form_; }
  // The edit bound to field f, as the binder returns it.
  [[nodiscard]] QLineEdit* field(int f) const { return binder_->edit(f); }
  [[nodiscard]] QComboBox* type_list() const { return types_; }
  [[nodiscard]] QGroupBox* layer_frame() const { return layer_frame_; }
  [[nodiscard]] QPushButton* data_sets_button() const { return data_sets_; }
  [[nodiscard]] QPushButton* ok_button() const { return ok_; }
  [[nodiscard]] QPushButton* cancel_button() const { return cancel_; }
  [[nodiscard]] QLabel* status() const { return status_; }

  void Refresh();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Declared before form_, so it is destroyed after the form that holds a reference to it.
  std::unique_ptr<WizardOpener> own_wizard_;
  std::unique_ptr<JobDataForm> form_;
  FieldBinder* binder_ = nullptr;
  QComboBox* types_ = nullptr;
  QGroupBox* layer_frame_ = nullptr;
  QPushButton* data_sets_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QLabel* status_ = nullptr;
  // Set while Refresh runs, so that calls and type list choices arriving meanwhile are ignored.
  bool refreshing_ = false;
};

// Shows the steering-path wizard modally.
class QtWizardOpener : public WizardOpener {
 public:
  // Keeps references to ui and parent, so both must outlive the opener.
  QtWizardOpener(fecore::MessageUi& ui, QWidget* parent) : ui_(ui), parent_(parent) {}
  void ShowWizard(fecore::KurvoDataObject& job, const fecore::VehicleListObject& vehicles) override;

 private:
  fecore::MessageUi& ui_;
  QWidget* parent_;
};

}  // namespace fedialogs

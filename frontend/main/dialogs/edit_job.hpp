#pragma once
// The main window's door to the job dialogs.

#include <QWidget>

#include "frontend/core/jobs/job_data.hpp"
#include "frontend/core/application/ui.hpp"
#include "frontend/core/vehicles/vehicle_list.hpp"
#include "frontend/main/job_dialogs.hpp"

namespace fedialogs {

// Shows "Kurvo Data" modally on the job, which it edits in place (and,
// through it, the steering-path wizard and the plot details dialog).
// Returns when the dialog has been closed, however it was closed.
void EditJobData(QWidget* parent, fecore::KurvoDataObject& job, const fecore::VehicleListObject& vehicles,
                 fecore::MessageUi& ui);

// The main window's job dialogs on Qt.
class QtJobDialogs final : public femain::JobDialogs {
 public:
  explicit QtJobDialogs(fecore::MessageUi& ui, QWidget* parent = nullptr) : ui_(ui), parent_(parent) {}
  // The window the dialogs are centred over and modal to.
  void set_parent(QWidget* parent) { parent_ = parent; }
  void EditJobData(fecore::KurvoDataObject& job, fecore::VehicleListObject& list) override {
    fedialogs::EditJobData(parent_, job, list, ui_);
  }

 private:
  fecore::MessageUi& ui_;
  QWidget* parent_;
};

}  // namespace fedialogs

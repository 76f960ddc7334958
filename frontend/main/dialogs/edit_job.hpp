#pragma once
// The main window's door to the job dialogs.

#include <QWidget>

#include "frontend/core/job_data.hpp"
#include "frontend/core/ui.hpp"
#include "frontend/core/vehicle_list.hpp"

namespace fedialogs {

// Shows "Kurvo Data" modally on the job, which it edits in place (and,
// through it, the steering-path wizard and the plot details dialog).
// Returns when the dialog has been closed, however it was closed.
void EditJobData(QWidget* parent, fecore::KurvoDataObject& job, const fecore::VehicleListObject& vehicles,
                 fecore::MessageUi& ui);

}  // namespace fedialogs

#pragma once
// The dialogs the main window opens on its job: the job data dialog (and
// through it the steering-path wizard). The windows implement it with Qt;
// tests record the calls.

namespace fecore {
class KurvoDataObject;
class VehicleListObject;
}  // namespace fecore

namespace femain {

class JobDialogs {
 public:
  virtual ~JobDialogs() = default;
  // Shows the job data dialog on `job` modally; returns when it has been
  // closed, however it was closed. The dialog edits the job in place.
  virtual void EditJobData(fecore::KurvoDataObject& job, fecore::VehicleListObject& list) = 0;
};

// Until the dialogs exist: nothing is shown and the job stays as it is.
class NoJobDialogs final : public JobDialogs {
 public:
  void EditJobData(fecore::KurvoDataObject&, fecore::VehicleListObject&) override {}
};

}  // namespace femain

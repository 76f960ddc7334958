#pragma once
// Reading and writing a job file, as the main window's commands need it.

#include <string>

namespace fecore {
class KurvoDataObject;
class MessageUi;
class StatusLine;
class VehicleListObject;
}  // namespace fecore

namespace femain {

class JobFiles {
 public:
  virtual ~JobFiles() = default;
  // Reads the job file into `job` (and new vehicles into `list`), reporting
  // bad lines itself; False when the file could not be read as a job.
  virtual bool load(const std::string& file, fecore::KurvoDataObject& job, fecore::VehicleListObject& list,
                    fecore::MessageUi& ui, fecore::StatusLine& status) = 0;
  // Writes the job as a whole file; throws (std::exception with the
  // reason) when the file cannot be written, leaving the old one.
  virtual void save(const std::string& file, const fecore::KurvoDataObject& job,
                    const fecore::VehicleListObject& list, fecore::MessageUi& ui, fecore::StatusLine& status) = 0;
};

}  // namespace femain

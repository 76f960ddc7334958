// The front end's job-file reader on arbitrary bytes, with the standard
// vehicles loaded: every question answered Yes (for odd sizes the first one
// No), inline vehicles left unnamed. What it read is written, and the written
// file is read and written once more.
#include <cstdint>
#include <string>

#include "frontend/core/jobs/job_file_reader.hpp"
#include "frontend/core/jobs/job_file_writer.hpp"
#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "platform/tests/temp_dir.hpp"

namespace {

const fecore::VehicleListObject& standard_vehicles() {
  static fecore::VehicleListObject* list = [] {
    auto* l = new fecore::VehicleListObject;
    fecore::ScriptedMessageUi ui;
    fecore::RecordingStatusLine status;
    bool unexpected = false;
    fecore::LoadVehicleFile(KURVO_SOURCE_DIR "/engine/data/VEHICLES.STD", *l, fecore::kStandardList, unexpected, ui,
                            status);
    return l;
  }();
  return *list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const testing_support::TempDir dir;
  dir.write("in.job", std::string(reinterpret_cast<const char*>(data), size));
  fecore::VehicleListObject list;
  standard_vehicles().CopyDataTo(list);
  fecore::ScriptedMessageUi ui;
  if (size % 2 == 1) ui.answers = {fecore::Answer::No};
  fecore::RecordingStatusLine status;
  fecore::KurvoDataObject job;
  (void)fecore::LoadJobFile(dir.file("in.job"), job, list, ui, status);
  fecore::SaveJobFile(dir.file("a.job"), job, list, "my vehicles/custom.cus", ui, status);
  fecore::KurvoDataObject again;
  (void)fecore::LoadJobFile(dir.file("a.job"), again, list, ui, status);
  fecore::SaveJobFile(dir.file("b.job"), again, list, "my vehicles/custom.cus", ui, status);
  return 0;
}

// The front end's vehicle library reader on arbitrary bytes: the library is
// read with every message answered Yes (and, for odd sizes, the first one
// answered No), written back, and the written file must read back as the
// same list without a message.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "frontend/core/jobs/command_lines.hpp"
#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "platform/tests/temp_dir.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const testing_support::TempDir dir;
  dir.write("in.cus", std::string(reinterpret_cast<const char*>(data), size));
  fecore::ScriptedMessageUi ui;
  if (size % 2 == 1) ui.answers = {fecore::Answer::No};
  fecore::RecordingStatusLine status;
  fecore::VehicleListObject list;
  bool unexpected = false;
  try {
    fecore::LoadVehicleFile(dir.file("in.cus"), list, fecore::kCustomList, unexpected, ui, status);
  } catch (const fecore::NumberOverflow&) {
    return 0;  // a unit count beyond 16 bits ends the load as an unexpected error
  }
  fecore::ScriptedMessageUi save_ui;
  if (!fecore::SaveVehicleFile(dir.file("out.cus"), list, fecore::kCustomList, save_ui, status)) return 0;

  fecore::ScriptedMessageUi again_ui;
  fecore::VehicleListObject again;
  fecore::LoadVehicleFile(dir.file("out.cus"), again, fecore::kCustomList, unexpected, again_ui, status);
  if (again.NoOfCustomVehicles() != list.NoOfCustomVehicles()) std::abort();
  for (int i = 1; i <= list.NoOfCustomVehicles(); ++i)
    if (again.CustomVehicle(i)->NoofVehicleUnits() != list.CustomVehicle(i)->NoofVehicleUnits()) std::abort();
  return 0;
}

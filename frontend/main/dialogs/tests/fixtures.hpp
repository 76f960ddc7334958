#pragma once
// Small vehicle libraries and test doubles for the dialog tests.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/core/vehicles/vehicle_list.hpp"
#include "frontend/main/dialogs/job_data_form.hpp"
#include "frontend/main/dialogs/steering_path_wizard.hpp"

namespace fedialogs::testing {

// A vehicle of `units` units whose overall length is `length`.
inline void fill_vehicle(fecore::VehicleObject& v, const std::string& name, int units, double length) {
  v.SetVehicleName(name);
  for (int u = 0; u < units; ++u) v.AddVehicleUnit();
  v.VehicleUnit(units)->SetLR(length);
}

struct LibraryVehicle {
  std::string name;
  int units = 1;
  double length = 10.0;
};

inline void fill_library(fecore::VehicleListObject& list, const std::vector<LibraryVehicle>& standard,
                         const std::vector<LibraryVehicle>& custom = {}) {
  for (const LibraryVehicle& v : standard) {
    list.AddStdVehicle();
    fill_vehicle(*list.StdVehicle(list.NoOfStdVehicles()), v.name, v.units, v.length);
  }
  for (const LibraryVehicle& v : custom) {
    list.AddCustomVehicle();
    fill_vehicle(*list.CustomVehicle(list.NoOfCustomVehicles()), v.name, v.units, v.length);
  }
}

// Records each opening of the plot details dialog.
class RecordingPlotDetails : public PlotDetailsOpener {
 public:
  struct Opening {
    std::string vehicle;
    int units = 0;
    fecore::PlotDetailsObject* details = nullptr;
  };
  std::vector<Opening> openings;
  // What the user does in the dialog, if anything.
  std::function<void(fecore::PlotDetailsObject&)> edit;

  void ShowPlotDetails(const fecore::VehicleObject& vehicle, fecore::PlotDetailsObject& details) override {
    openings.push_back({vehicle.VehicleName(), vehicle.NoofVehicleUnits(), &details});
    if (edit) edit(details);
  }
};

}  // namespace fedialogs::testing

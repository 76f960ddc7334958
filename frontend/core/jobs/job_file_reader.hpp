#pragma once
// Reading a job file (engine commands) into a job: the title and plot file,
// the steering paths and turning templates with their segments, the
// vehicles on each path with their plot settings, and vehicles defined in
// place, which are matched against the library or named by the user and
// added to the custom vehicles. Each line that does not fit is shown with a
// question whether to go on.

#include <string>
#include <string_view>

#include "frontend/core/jobs/job_data.hpp"
#include "frontend/core/application/ui.hpp"
#include "frontend/core/vehicles/vehicle_list.hpp"

namespace fecore {

inline constexpr std::string_view kLoadingJob = "Loading data from file ...";
inline constexpr std::string_view kJobNoFileName = "Error: Cannot load data. File name not specified.";
inline constexpr std::string_view kUnexpectedLoadError = "An Unexpected error has occured while loading a file.";
inline constexpr std::string_view kDataFileErrorTitle = "Error detected in data file";

// Reads the file into `job`, which is emptied first (it keeps its default
// scale). True when the file was read to its end or to END, lines reported
// and skipped included; False, with an empty job, when the user stopped the
// reading or an unexpected failure ended it. An empty file name leaves the
// job as it was and gives False. Vehicles defined in the file and added to
// the custom vehicles stay in `list` whatever the result.
[[nodiscard]] bool LoadJobFile(const std::string& file_name, KurvoDataObject& job, VehicleListObject& list,
                               MessageUi& ui, StatusLine& status);

}  // namespace fecore

#pragma once
// Writing a job as a job file: engine commands in a fixed layout, long
// keyword forms only, fixed number formats, vehicles by name (a custom
// vehicle with the custom vehicle file named before it). The engine runs the
// file and the job-file reader reads it back to the same job.

#include <optional>
#include <string>
#include <string_view>

#include "frontend/core/jobs/job_data.hpp"
#include "frontend/core/application/ui.hpp"
#include "frontend/core/vehicles/vehicle_list.hpp"

namespace fecore {

inline constexpr std::string_view kSavingJob = "Saving data to file ...";
inline constexpr std::string_view kJobNoSaveFileName = "Error: Cannot save data. File name not specified.";

// Writes the job into the file, replacing it whole when every line is
// written. `custom_vehicle_file` is the name written on the STANDARD/VEHICLE
// FILE line before each custom vehicle. An empty file name writes nothing
// (after a message); a failure to write throws FileError and leaves the old
// file as it was.
void SaveJobFile(const std::string& file_name, const KurvoDataObject& job, const VehicleListObject& list,
                 std::string_view custom_vehicle_file, MessageUi& ui, StatusLine& status);

// Three decimals, halves away from zero, at least one digit before the point
// (plotter sizes); the other numbers of a job file take FormatFourDecimals
// and FormatGeneral of the vehicle library files.
[[nodiscard]] std::string FormatThreeDecimals(double value);

// The forms of the numbers of a job line: plotter sizes, the other fixed
// values, and the coefficient of friction and stationery scale.
enum class JobNumberForm { ThreeDecimals, FourDecimals, General };

// A number as the job file carries it: in its form (FormatThreeDecimals,
// FormatFourDecimals, FormatGeneral), or, where that would run past 22
// characters (1E17 and beyond), with the 15 significant digits a dialog
// shows and an exponent ("9.99E299"), which every line has room for.
[[nodiscard]] std::string FormatJobNumber(double value, JobNumberForm form);

// What the engine reads of the number as the job file carries it; nothing
// when it refuses it (too large, or too near to zero, for its numbers).
[[nodiscard]] std::optional<float> EngineReadsJobNumber(double value, JobNumberForm form);
// The same for a value of the start position, which it reads in double
// precision.
[[nodiscard]] std::optional<double> EngineReadsStartValue(double value);

// The start position a job may carry, as far as the engine's outputs write
// it: coordinates (metres) within plus or minus StartCoordinateLimit(), a
// bearing (degrees) within plus or minus StartBearingLimit().
[[nodiscard]] bool StartCoordinateFits(double metres);
[[nodiscard]] bool StartBearingFits(double degrees);
[[nodiscard]] double StartCoordinateLimit();
[[nodiscard]] double StartBearingLimit();

}  // namespace fecore

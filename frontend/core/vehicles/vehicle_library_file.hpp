#pragma once
// The vehicle library files: the standard file VEHICLES.STD and custom
// ".cus" files, engine command records per vehicle (name line,
// VEHICLE/IDENT, VEHICLE/TYPE, one VEHICLE/UNIT record a unit) ended by
// END-OF-VEHICLES. Written through a temporary file and a rename.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/core/application/ui.hpp"
#include "frontend/core/vehicles/vehicle_list.hpp"

namespace platform {
class FileHandle;
}  // namespace platform

namespace fecore {

inline constexpr std::string_view kLoadingVehicles = "Loading Vehicles from file ...";
inline constexpr std::string_view kSavingVehicles = "Saving vehicles to file ...";
inline constexpr std::string_view kNoFileName = "Error: Cannot load data. File name not specified.";
inline constexpr std::string_view kSyntaxErrorTitle = "Syntax Error";
inline constexpr std::string_view kContinueLoading = " Do you to continue loading ? ";
inline constexpr std::string_view kUnexpectedCommand = "Unexpected command detected";
inline constexpr std::string_view kEndOfVehicles = "END-OF-VEHICLES";

// Reads the file into the standard list (kind 0) or the custom list (any
// other kind), reporting each bad line; `unexpected_line` is set (never
// cleared) when a line of a kind that has no place in a vehicle file is met.
// An empty file is an empty library. A file that cannot be read throws FileError.
// True when the whole file reached the list: no line was reported and no
// vehicle left out. A list read from a file that was not taken whole would
// lose what was left out (a unit whose values could not be read is kept as
// zeros) if it were written back, so a caller writes such a file back only
// when the user has agreed.
// `bytes` (when given) are the file's bytes as the caller has read them
// (through a lock it holds on the file), which are then read in place of
// the file.
bool LoadVehicleFile(const std::string& file_name, VehicleListObject& list, std::int16_t kind,
                     bool& unexpected_line, MessageUi& ui, StatusLine& status, const std::string* bytes = nullptr);
// The same, reading the file that `file` holds: a caller that looked the
// name up once and decided on what it found reads that file, whatever the
// name has come to name since.
bool LoadVehicleFile(platform::FileHandle& file, VehicleListObject& list, std::int16_t kind, bool& unexpected_line,
                     MessageUi& ui, StatusLine& status);

// Writes the standard (kind 0) or custom list as a whole file. An empty file
// name writes nothing. A vehicle whose name the file could not hold (see
// VehicleNameBreaksFile) is shown and nothing is written: False. A write
// failure throws FileError and leaves the old file.
[[nodiscard]] bool SaveVehicleFile(const std::string& file_name, const VehicleListObject& list, std::int16_t kind,
                                   MessageUi& ui, StatusLine& status);
// The same, writing the file that `file` holds (looked up with
// platform::kCreate where it may be missing): in the folder the look-up
// found, whatever the name has come to name since.
[[nodiscard]] bool SaveVehicleFile(platform::FileHandle& file, const VehicleListObject& list, std::int16_t kind,
                                   MessageUi& ui, StatusLine& status);

// True when every vehicle name of the list (kind as SaveVehicleFile takes
// it) can be kept in a vehicle file; otherwise the first that cannot is
// shown, saying that `file_name` has not been written.
[[nodiscard]] bool VehicleNamesFitFile(const std::string& file_name, const VehicleListObject& list, std::int16_t kind,
                                       MessageUi& ui);

// The bytes SaveVehicleFile writes for the list; `status` (when given)
// shows the progress as SaveVehicleFile does.
[[nodiscard]] std::string VehicleFileText(const VehicleListObject& list, std::int16_t kind,
                                          StatusLine* status = nullptr);
// The records of one vehicle as a library file holds them (name line,
// VEHICLE/IDENT, VEHICLE/TYPE and its units): two vehicles with the same
// text are the same vehicle to every reader of the file.
[[nodiscard]] std::string VehicleRecordText(const VehicleObject& vehicle);

// Makes a new custom file that holds no vehicle; a file already there is
// left as it is. Throws FileError when the file cannot be made.
void CreateCustomVehicleFile(const std::string& file_name);

// True when a name line holding this name would not read back as the name
// of a vehicle: empty, starting with a blank, a tab or "*", taken for a
// command, the end marker, or holding a line break.
[[nodiscard]] bool VehicleNameBreaksFile(std::string_view name);

// The longest vehicle name (its bytes).
inline constexpr std::size_t kMaxVehicleNameLength = 20;
// Said when a name typed into an input box cannot be taken (IsFreeVehicleName).
inline constexpr std::string_view kVehicleNameRefused =
    "Vehicle name already exists in the available list and/or contains more than 20 characters and/or contains "
    "spaces, try again with a new name.";
// Whether a new vehicle of `list` can take the name: at most 20 bytes, no
// blank or tab, a name the file can hold, and no vehicle of the list
// (standard or custom, any letter case) has it.
[[nodiscard]] bool IsFreeVehicleName(const VehicleListObject& list, std::string_view name);

// Numbers as the library files write them: general form (up to 15
// significant digits, never an exponent) and four decimals.
[[nodiscard]] std::string FormatGeneral(double value);
[[nodiscard]] std::string FormatFourDecimals(double value);

// A number these formats wrote, as the engine reads it back (the one rule
// of platform/text/job_numbers, in single precision); nothing when the
// engine refuses it (too large, or too near to zero, for its numbers).
[[nodiscard]] std::optional<float> EngineReads(std::string_view written);

}  // namespace fecore

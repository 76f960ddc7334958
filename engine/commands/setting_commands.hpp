#pragma once
// Messages of the commands that set the job title, the plot, the tolerances,
// the plot file and the start position.

#include <string_view>

namespace engine {

inline constexpr std::string_view kJobAlreadyDefined = " JOB ALREADY DEFINED: COMMAND IGNORED";
inline constexpr std::string_view kStationeryActive = "       STATIONERY COMMAND IS ACTIVE; COMMAND IGNORED";
inline constexpr std::string_view kInvalidScale = " ERROR: INVALID SCALE. 1:";  // + F6.1 + " ASSUMED"
inline constexpr std::string_view kInvalidDimension = " ERROR: INVALID DIMENSION. PLOTTER SIZE OF ";
inline constexpr std::string_view kAssumed = " ASSUMED";
inline constexpr std::string_view kStationeryScale = " ERROR: SCALE <= 0";
// + the drawing size as given, "840 X -594": a sheet with a side of zero or
// less, on which nothing could be drawn.
inline constexpr std::string_view kStationerySize = " ERROR: SHEET SIZE (MM) <= 0: ";
inline constexpr std::string_view kStationeryDiscontinued = "       CURRENT SWEPT PATH STATIONERY DISCONTINUED";
inline constexpr std::string_view kMinimumInterval = " WARNING: MINIMUM INTERVAL IS 1.0m";
inline constexpr std::string_view kFileAlreadyOpened = "       FILE ALREADY OPENED; COMMAND IGNORED";
inline constexpr std::string_view kAlreadyProcessed =
    "       VEHICLE/STEERING PATH  ALREADY PRCESSED; COMMAND IGNORED";
inline constexpr std::string_view kNoHelpFile = " ERROR: UNABLE TO OPEN HELP FILE";

// The iteration limits a job may set with TOLERANCES, about three times the
// defaults (30 and 150). A step whose iterations all run to their limits
// costs their product for each unit; beyond these bounds a computation that
// does not converge could run for minutes without a word before it says so.
inline constexpr int kMostOuterIterations = 100;
inline constexpr int kMostSearchSteps = 500;

}  // namespace engine

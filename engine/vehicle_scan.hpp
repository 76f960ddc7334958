#pragma once
// Record reading for the vehicle library; its numbers are scanned by the
// engine's shared NUMLIST (engine/records.hpp).

#include <span>
#include <string>
#include <string_view>

#include "engine/records.hpp"
#include "engine/vehicle_context.hpp"
#include "platform/record_file.hpp"

namespace engine {

// Width of a library record as it is read: longer lines are cut there.
inline constexpr int kLibraryRecordWidth = 256;

// The next record of the library that is neither blank nor a comment ("*"),
// blank-padded to kLibraryRecordWidth. False at the end of the file. A read
// error abandons the run.
[[nodiscard]] bool GETREC(platform::RecordFile& file, std::string& record, VehicleContext& ctx);

}  // namespace engine

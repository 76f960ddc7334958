#pragma once
// Record reading and number scanning for the vehicle library. These stand in
// for the engine's shared record helpers (GETREC, NUMLIST) and take their
// shape, so that the library reader moves onto them unchanged.

#include <span>
#include <string>
#include <string_view>

#include "engine/vehicle_context.hpp"
#include "platform/record_file.hpp"

namespace engine {

// Width of a library record as it is read: longer lines are cut there.
inline constexpr int kLibraryRecordWidth = 256;

// The next record of the library that is neither blank nor a comment ("*"),
// blank-padded to kLibraryRecordWidth. False at the end of the file. A read
// error abandons the run.
[[nodiscard]] bool GETREC(platform::RecordFile& file, std::string& record, VehicleContext& ctx);

// Appends the numbers of text columns `column` to `last` to `values` until
// `count` reaches `required`; `column` comes back as the column where the
// scan stopped.
void NUMLIST(std::string_view text, int& column, int last, std::span<float> values, int& count,
             int required);

}  // namespace engine

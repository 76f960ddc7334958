#include "engine/vehicle_scan.hpp"

#include "platform/record_file.hpp"

namespace engine {

namespace {
constexpr std::string_view kReadError = "GETREC: ERROR READING UNIT 11";
}  // namespace

bool GETREC(platform::RecordFile& file, std::string& record, VehicleContext& ctx) {
  for (;;) {
    const platform::IoStatus st = file.read_text(record, kLibraryRecordWidth);
    if (st == platform::IoStatus::EndOfFile) return false;
    if (st == platform::IoStatus::Error) ctx.abandon(kReadError);
    if (record.find_first_not_of(' ') == std::string::npos) continue;
    if (record[0] == '*') continue;
    return true;
  }
}

}  // namespace engine

#include "engine/vehicle_library.hpp"

#include <array>

#include "engine/vehicle_checks.hpp"
#include "engine/vehicle_print.hpp"
#include "engine/vehicle_scan.hpp"
#include "platform/paths.hpp"
#include "plotfiles/fields.hpp"

namespace engine {

namespace {

constexpr int kTypeValues = 3;
constexpr int kUnitValues = 17;

// The file name as it is opened: without leading and trailing blanks.
std::string library_name(const VehicleLibrary& library) {
  const std::string_view name = platform::trim_trailing_blanks(library.VEHFIL);
  const size_t first = name.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string() : std::string(name.substr(first));
}

[[noreturn]] void cannot_open(const std::string& name, VehicleContext& ctx) {
  const std::string message = std::string(kUnableToOpenLibrary) + name;
  ctx.NEWLINES(2);
  ctx.to_listing(" " + message);
  ctx.to_listing(kRunAbandoned);
  ctx.abandon(message);
}

[[noreturn]] void ends_early(const std::string& name, VehicleContext& ctx) {
  ctx.NEWLINES(2);
  ctx.to_listing(std::string(kLibraryEndsEarly) + " - ");
  ctx.to_listing(" " + name);
  ctx.to_listing(kRunAbandoned);
  ctx.abandon(kLibraryEndsEarly);
}

[[noreturn]] void corrupt(const std::string& name, const std::string& record, VehicleContext& ctx) {
  const std::string shown = " " + std::string(platform::trim_trailing_blanks(record));
  ctx.NEWLINES(3);
  ctx.to_listing(kLibraryCorrupt);
  ctx.to_listing(shown);
  ctx.to_listing(" ");
  ctx.to_screen(" ");
  ctx.to_screen(kLibraryCorrupt);
  ctx.to_screen(shown);
  ctx.to_screen(" ");
  const std::string message = std::string(kErrorInLibrary) + name;
  ctx.NEWLINES(2);
  ctx.to_listing(" " + message);
  ctx.to_listing(kRunAbandoned);
  ctx.abandon(message);
}

bool has_keyword(const std::string& record, std::string_view keyword) {
  return platform::to_upper(record.substr(0, keyword.size())) == keyword;
}

// Reads one vehicle after its name record; abandons the run on a damaged one.
class VehicleReader {
 public:
  VehicleReader(platform::RecordFile& file, std::string name, VehicleContext& ctx)
      : file_(file), name_(std::move(name)), ctx_(ctx) {}

  void read(Vehicle& vehicle) {
    next();
    if (!has_keyword(record_, "VEHICLE/IDENT")) corrupt(name_, record_, ctx_);
    const std::string ident(plotfiles::column_field(record_, 15, 66));

    bool error = false;
    std::array<float, kUnitValues> values{};
    next();
    if (!has_keyword(record_, "VEHICLE/TYPE")) corrupt(name_, record_, ctx_);
    numbers(values, kTypeValues);
    vehicle.VIDENT = std::string(platform::trim_trailing_blanks(ident));
    CHKTYPE(values, vehicle, error, ctx_);
    if (error) corrupt(name_, record_, ctx_);

    for (int u = 1; u <= vehicle.NUNITS; ++u) {
      next();
      if (!has_keyword(record_, "VEHICLE/UNIT")) corrupt(name_, record_, ctx_);
      values.fill(0.0f);
      numbers(values, kUnitValues);
      CHKUNIT(u, values, vehicle, error, ctx_);
      if (error) corrupt(name_, record_, ctx_);
    }
  }

 private:
  void next() {
    if (!GETREC(file_, record_, ctx_)) ends_early(name_, ctx_);
  }

  // The numbers of a keyword record from column 13, continued from column 1
  // of the following records.
  void numbers(std::array<float, kUnitValues>& values, int required) {
    int count = 0;
    int column = 13;
    for (;;) {
      NUMLIST(record_, column, kLibraryRecordWidth, values, count, required);
      if (count >= required) return;
      next();
      column = 1;
    }
  }

  platform::RecordFile& file_;
  std::string name_;
  VehicleContext& ctx_;
  std::string record_;
};

}  // namespace

std::string vehicle_key(std::string_view name) {
  return platform::to_upper(plotfiles::format_a(name, kVehicleNameWidth));
}

bool is_end_of_vehicles(std::string_view found) { return vehicle_key(found) == vehicle_key(kEndOfVehicles); }

std::string STDVEH(LibraryMode mode, std::string_view name, VehicleLibrary& library, Vehicle& vehicle,
                   VehicleContext& ctx) {
  if (mode == LibraryMode::Close) {
    (void)library.file.close();
    return {};
  }
  const std::string file_name = library_name(library);
  if (!library.file.is_open()) {
    if (file_name.empty() || file_name.size() > kLibraryNameWidth) cannot_open(file_name, ctx);
    const auto path = platform::find_existing_nocase(file_name);
    if (!path || !platform::is_regular_file(*path) ||
        library.file.open(*path, platform::Form::Text, platform::Intent::Read) != platform::IoStatus::Ok)
      cannot_open(file_name, ctx);
  }

  const std::string wanted = vehicle_key(name);
  std::string found = plotfiles::format_a(kEndOfVehicles, kVehicleNameWidth);
  std::string record;
  while (GETREC(library.file, record, ctx)) {
    const std::string vehicle_name = record.substr(0, kVehicleNameWidth);
    if (is_end_of_vehicles(vehicle_name)) break;
    VehicleReader(library.file, file_name, ctx).read(vehicle);
    const bool match = mode == LibraryMode::Match && vehicle_key(vehicle_name) == wanted;
    if (mode == LibraryMode::List || match) print_vehicle(vehicle, vehicle_name, ctx);
    if (mode == LibraryMode::Name || match) {
      found = vehicle_name;
      break;
    }
  }
  if (mode != LibraryMode::Name) (void)library.file.close();
  if (mode == LibraryMode::Match && !is_end_of_vehicles(found)) vehicle.VEHLEN = vehicle_length(vehicle);
  return found;
}

}  // namespace engine

namespace engine {

void SETVEHFILE(std::string_view rest, VehicleLibrary& library, VehicleContext& ctx) {
  if (rest.find_first_not_of(" \t") == std::string_view::npos) {
    ctx.NEWLINES(1);
    ctx.to_listing(" " + std::string(kNoLibraryName));
    ctx.count_error();
    return;
  }
  library.VEHFIL = platform::question_to_blank(rest);
}

}  // namespace engine

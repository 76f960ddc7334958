#include "engine/vehicles/vehicle_library.hpp"

#include <array>
#include <cerrno>
#include <cstring>

#include "engine/engine.hpp"
#include "engine/getrec.hpp"
#include "engine/records.hpp"
#include "engine/vehicles/vehicle_checks.hpp"
#include "engine/vehicles/vehicle_print.hpp"
#include "platform/files/paths.hpp"
#include "platform/text/utf8_text.hpp"
#include "platform/text/vehicle_name.hpp"
#include "plotfiles/fields.hpp"

namespace engine {

namespace {

constexpr int kTypeValues = 3;
constexpr int kUnitValues = 17;

// The library's name as it is opened and named in messages: without leading
// and trailing blanks.
std::string library_name(const JobState& job) {
  const std::string_view name = platform::trim_trailing_blanks(job.VEHFIL);
  const size_t first = name.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string() : std::string(name.substr(first));
}

// Writes the listing lines of a fatal condition, then ends the run.
[[noreturn]] void abandon(Engine& run, std::initializer_list<std::string_view> lines, int reserved,
                          std::string_view message) {
  run.listing.NEWLINES(reserved, run.job.TITLE);
  for (const std::string_view line : lines) run.listing.record(line);
  run.listing.record(kRunAbandoned);
  run.ENDRUN(EndStatus::Abort, message);
}

// `reason` says why, in the system's words.
[[noreturn]] void cannot_open(Engine& run, const std::string& name, const std::string& reason) {
  const std::string message = std::string(kUnableToOpenLibrary) + name + ": " + reason;
  abandon(run, {" " + message}, 2, message);
}

[[noreturn]] void ends_early(Engine& run, const std::string& name) {
  abandon(run, {std::string(kLibraryEndsEarly) + " - ", " " + name}, 2, kLibraryEndsEarly);
}

[[noreturn]] void corrupt(Engine& run, const std::string& name, const std::string& record) {
  const std::string shown = " " + std::string(trimmed(record));
  run.listing.NEWLINES(3, run.job.TITLE);
  run.screen.line("");
  for (const std::string_view line : {kLibraryCorrupt, std::string_view(shown), std::string_view(" ")}) {
    run.listing.record(line);
    run.screen.record(line);
  }
  const std::string message = std::string(kErrorInLibrary) + name;
  abandon(run, {" " + message}, 2, message);
}

// A record longer than a record can be would be read cut, its last numbers
// taken from the records after it: the run ends naming the line instead.
void check_length(Engine& run, const std::string& name) {
  if (!run.vehicle_library.overlong()) return;
  const std::string message = library_line_too_long(run.vehicle_library.line(), name);
  abandon(run, {" " + message}, 2, message);
}

bool has_keyword(const std::string& record, std::string_view keyword) {
  return platform::to_upper(record.substr(0, keyword.size())) == keyword;
}

// Reads one vehicle after its name record into the job's vehicle; abandons
// the run on a damaged one.
class VehicleReader {
 public:
  VehicleReader(Engine& run, std::string name) : run_(run), name_(std::move(name)) {}

  void read() {
    Vehicle& vehicle = run_.job.vehicle;
    next();
    if (!has_keyword(record_, "VEHICLE/IDENT")) corrupt(run_, name_, record_);
    const std::string ident = platform::control_to_blank(trimmed(columns(record_, 15, 80)));

    bool error = false;
    std::array<float, kUnitValues> values{};
    next();
    if (!has_keyword(record_, "VEHICLE/TYPE")) corrupt(run_, name_, record_);
    numbers(values, kTypeValues);
    vehicle.VIDENT = ident;
    CHKTYPE(run_, values, error);
    if (error) corrupt(run_, name_, record_);

    for (int u = 1; u <= vehicle.NUNITS; ++u) {
      next();
      if (!has_keyword(record_, "VEHICLE/UNIT")) corrupt(run_, name_, record_);
      values.fill(0.0f);
      numbers(values, kUnitValues);
      CHKUNIT(run_, u, values, error);
      if (error) corrupt(run_, name_, record_);
    }
  }

 private:
  void next() {
    if (!GETREC(run_, run_.vehicle_library, kLibraryUnit, record_, false, kRecordWidth)) ends_early(run_, name_);
    check_length(run_, name_);
  }

  // The numbers of a keyword record from column 13, continued from column 1
  // of the following records.
  void numbers(std::array<float, kUnitValues>& values, int required) {
    int count = 0;
    int column = 13;
    for (;;) {
      if (const auto refused = NUMLIST(record_, column, kRecordWidth, values, count, required)) {
        // Said like the checks of a value, before the record is shown.
        run_.report(" ERROR: " + refusal_reason(*refused), Counted::Yes);
        corrupt(run_, name_, record_);
      }
      if (count >= required) return;
      next();
      column = 1;
    }
  }

  Engine& run_;
  std::string name_;
  std::string record_;
};

}  // namespace

std::string library_line_too_long(long line, std::string_view file) {
  return "STDVEH: LINE " + std::to_string(line) + " OF " + platform::control_to_blank(file) + " IS LONGER THAN " +
         std::to_string(kRecordWidth) + " CHARACTERS";
}

std::string vehicle_key(std::string_view name) {
  return plotfiles::format_a(platform::vehicle_name_key(name), kVehicleNameWidth);
}

bool is_end_of_vehicles(std::string_view found) { return vehicle_key(found) == vehicle_key(kEndOfVehicles); }

std::string STDVEH(Engine& run, LibraryMode mode, std::string_view name) {
  FileRecords& library = run.vehicle_library;
  if (mode == LibraryMode::Close) {
    library.close();
    return {};
  }
  const std::string file_name = library_name(run.job);
  if (!library.is_open()) {
    if (file_name.empty()) cannot_open(run, file_name, std::strerror(ENOENT));
    if (file_name.size() > kLibraryNameWidth) cannot_open(run, file_name, std::strerror(ENAMETOOLONG));
    const std::string named = run.resolve(file_name);
    const auto path = platform::find_existing_nocase(named);
    if (!path) cannot_open(run, file_name, platform::not_a_file_reason(named));
    if (!platform::is_regular_file(*path)) cannot_open(run, file_name, platform::not_a_file_reason(*path));
    if (!library.open(*path)) cannot_open(run, file_name, platform::error_reason(library.last_error(), ""));
  }

  const std::string wanted = vehicle_key(name);
  std::string found = plotfiles::format_a(kEndOfVehicles, kVehicleNameWidth);
  std::string record;
  while (GETREC(run, library, kLibraryUnit, record, false, kRecordWidth)) {
    check_length(run, file_name);
    const std::string vehicle_name(platform::utf8_cut(record, static_cast<size_t>(kVehicleNameWidth)));
    if (is_end_of_vehicles(vehicle_name)) break;
    VehicleReader(run, file_name).read();
    const bool match = mode == LibraryMode::Match && vehicle_key(vehicle_name) == wanted;
    if (mode == LibraryMode::List || match) print_vehicle(run, vehicle_name);
    if (mode == LibraryMode::Name || match) {
      found = vehicle_name;
      break;
    }
  }
  if (mode != LibraryMode::Name) library.close();
  if (mode == LibraryMode::Match && !is_end_of_vehicles(found)) run.job.vehicle.VEHLEN = vehicle_length(run.job.vehicle);
  return found;
}

void SETVEHFILE(Engine& run, std::string_view rest) {
  if (rest.find_first_not_of(" \t") == std::string_view::npos) {
    run.listing.NEWLINES(1, run.job.TITLE);
    run.listing.record(" " + std::string(kNoLibraryName));
    ++run.job.NERR;
    return;
  }
  run.job.VEHFIL = platform::question_to_blank(rest);
}

}  // namespace engine

#include "engine/vehicle_names.hpp"

#include <vector>

#include "platform/paths.hpp"
#include "plotfiles/fields.hpp"

namespace engine {

namespace {

constexpr int kNamesPerLine = 3;
constexpr size_t kScreenColumns = 78;

// The names of the library in order (STDVEH NAME until the end, then CLOSE).
std::vector<std::string> library_names(VehicleLibrary& library, Vehicle& vehicle, VehicleContext& ctx) {
  std::vector<std::string> names;
  for (;;) {
    std::string found = STDVEH(LibraryMode::Name, {}, library, vehicle, ctx);
    if (is_end_of_vehicles(found)) break;
    names.push_back(std::move(found));
  }
  (void)STDVEH(LibraryMode::Close, {}, library, vehicle, ctx);
  return names;
}

void names_line(const std::string& line, VehicleContext& ctx) {
  ctx.NEWLINES(1);
  ctx.to_listing(line);
  ctx.to_screen(line.substr(0, kScreenColumns + 1));
}

[[noreturn]] void abandon_list(const std::string& message, VehicleContext& ctx) {
  ctx.NEWLINES(2);
  ctx.to_listing(" " + message);
  ctx.to_listing(kRunAbandoned);
  ctx.abandon(message);
}

}  // namespace

std::string unable_to_open_name_list(std::string_view file_name) {
  return "CADD_LIST: UNABLE TO OPEN " + std::string(platform::trim_trailing_blanks(file_name)) +
         " FOR LISTING VEHICLE NAMES";
}

void list_vehicle_names(VehicleLibrary& library, Vehicle& vehicle, VehicleContext& ctx) {
  plotfiles::Line line;
  int on_line = 0;
  for (const std::string& name : library_names(library, vehicle, ctx)) {
    line.x(on_line == 0 ? 9 : 5).a(name, kVehicleNameWidth);
    if (++on_line == kNamesPerLine) {
      names_line(line.str(), ctx);
      line = plotfiles::Line();
      on_line = 0;
    }
  }
  if (on_line > 0) names_line(line.str(), ctx);
}

void CADD_LIST(NameListKind kind, std::string_view rest, std::string_view RUNDAT, VehicleLibrary& library,
               Vehicle& vehicle, VehicleContext& ctx) {
  const size_t start = rest.find_first_not_of(" \t");
  if (start == std::string_view::npos) abandon_list(std::string(kNoNameListFile), ctx);
  const size_t end = rest.find_first_of(" \t", start);
  const std::string file_name(rest.substr(start, end == std::string_view::npos ? end : end - start));

  platform::RecordFile out;
  if (file_name.size() > kLibraryNameWidth ||
      out.open(file_name, platform::Form::Text, platform::Intent::Write) != platform::IoStatus::Ok)
    abandon_list(unable_to_open_name_list(file_name), ctx);

  std::vector<std::string> records;
  if (kind == NameListKind::Moss) {
    records.push_back(std::string(kMossListHeader) + std::string(RUNDAT));
    records.emplace_back("*");
    records.emplace_back("*");
  }
  int number = 0;
  for (const std::string& name : library_names(library, vehicle, ctx)) {
    ++number;
    if (kind == NameListKind::Moss)
      records.push_back(plotfiles::Line().a("VEH").i(number, 2, 2).a("$").x(14).a(name, kVehicleNameWidth).str());
    else
      records.push_back(plotfiles::format_a(name, kVehicleNameWidth));
  }
  for (const std::string& record : records) {
    if (out.write_text(record) != platform::IoStatus::Ok) abandon_list(unable_to_open_name_list(file_name), ctx);
  }
  if (out.close() != platform::IoStatus::Ok) abandon_list(unable_to_open_name_list(file_name), ctx);
}

}  // namespace engine

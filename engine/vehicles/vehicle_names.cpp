#include "engine/vehicles/vehicle_names.hpp"

#include <vector>

#include "engine/engine.hpp"
#include "engine/records.hpp"
#include "engine/vehicles/vehicle_library.hpp"
#include "platform/files/safe_write.hpp"
#include "plotfiles/fields.hpp"
#include "platform/text/utf8_text.hpp"

namespace engine {

namespace {

constexpr int kNamesPerLine = 3;
constexpr size_t kScreenColumns = 78;

// The names of the library in order (STDVEH NAME until the end, then CLOSE).
std::vector<std::string> library_names(Engine& run) {
  std::vector<std::string> names;
  for (;;) {
    std::string found = STDVEH(run, LibraryMode::Name);
    if (is_end_of_vehicles(found)) break;
    names.push_back(std::move(found));
  }
  (void)STDVEH(run, LibraryMode::Close);
  return names;
}

void names_line(Engine& run, const std::string& line) {
  run.listing.NEWLINES(1, run.job.TITLE);
  run.listing.record(line);
  run.screen.record(platform::utf8_cut(line, kScreenColumns + 1));
}

[[noreturn]] void abandon_list(Engine& run, const std::string& message) {
  run.listing.NEWLINES(2, run.job.TITLE);
  run.listing.record(" " + message);
  run.listing.record(kRunAbandoned);
  run.ENDRUN(EndStatus::Abort, message);
}

}  // namespace

std::string unable_to_open_name_list(std::string_view file_name) {
  return "CADD_LIST: UNABLE TO OPEN " + std::string(trimmed(file_name)) + " FOR LISTING VEHICLE NAMES";
}

void list_vehicle_names(Engine& run) {
  plotfiles::Line line;
  int on_line = 0;
  for (const std::string& name : library_names(run)) {
    line.x(on_line == 0 ? 9 : 5).a(name, kVehicleNameWidth);
    if (++on_line == kNamesPerLine) {
      names_line(run, line.str());
      line = plotfiles::Line();
      on_line = 0;
    }
  }
  if (on_line > 0) names_line(run, line.str());
}

void CADD_LIST(Engine& run, NameListKind kind, std::string_view rest) {
  const size_t start = rest.find_first_not_of(" \t");
  if (start == std::string_view::npos) abandon_list(run, std::string(kNoNameListFile));
  const size_t end = rest.find_first_of(" \t", start);
  const std::string file_name(rest.substr(start, end == std::string_view::npos ? end : end - start));

  if (file_name.size() > kLibraryNameWidth) abandon_list(run, unable_to_open_name_list(file_name));

  // The names are read before the list is written, and the list replaces its
  // file only once it is written whole: a list named like the library it
  // lists (or any file of the user's) is never emptied before it is read or
  // left half written.
  std::string content;
  auto add = [&content](const std::string& record) { content.append(record).push_back('\n'); };
  if (kind == NameListKind::Moss) {
    add(std::string(kMossListHeader) + run.job.RUNDAT);
    add("*");
    add("*");
  }
  int number = 0;
  for (const std::string& name : library_names(run)) {
    ++number;
    if (kind == NameListKind::Moss)
      add(plotfiles::Line().a("VEH").i(number, 2, 2).a("$").x(14).a(name, kVehicleNameWidth).str());
    else
      add(plotfiles::format_a(name, kVehicleNameWidth));
  }
  if (!platform::write_file_safely(run.resolve(file_name), content))
    abandon_list(run, unable_to_open_name_list(file_name));
}

}  // namespace engine

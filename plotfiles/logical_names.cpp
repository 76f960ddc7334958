/*
 * Maps a logical name to its row in a fixed table of names, naming classes and default units, and
 * builds the extension and logical name of an area file from drawing and area numbers. A lookup
 * tries the three prefixes that carry data after them, then compares six-character keys. The
 * sheetcut profile moves console output to its own unit.
 */
#include "plotfiles/logical_names.hpp"

#include <algorithm>

#include "plotfiles/fields.hpp"

namespace plotfiles {

namespace {

// Rows share units (HEADER, DRWIDX and DRAW all use 91), so a unit does not identify a row.
constexpr LogicalName kTable[] = {
    {"STDIN", NameClass::ConsoleInput, 5},
    {"STDOUT", NameClass::ConsoleOutput, 6},  // 66 in sheetcut
    {"SWITCH", NameClass::WorkText, 1},
    {"LOGFIL", NameClass::WorkText, 2},
    {"IPRNT", NameClass::WorkText, 3},
    {"SPOOL", NameClass::Spool, 17},
    {"CONFIG", NameClass::Config, 90},
    {"HEADER", NameClass::Header, 91},
    {"DRWIDX", NameClass::Index, 91},
    {"DRAW", NameClass::Area, 91},
    {"PLOT", NameClass::DevicePath, 17},
    {"PLTMNG", NameClass::WorkText, 90},
    {"PLTSRT", NameClass::WorkBinary, 92},
    {"COGO", NameClass::Breakup, 93},
    {"FLBK", NameClass::Breakup, 93},
    {"CALC", NameClass::Breakup, 93},
    {"CONT", NameClass::Breakup, 93},
    {"PLNV", NameClass::Breakup, 93},
    {"LITE", NameClass::Breakup, 93},
    {"LSLS", NameClass::Breakup, 93},
    {"LGLG", NameClass::Breakup, 93},
    {"LTLT", NameClass::Breakup, 93},
    {"LPLP", NameClass::Breakup, 93},
    {"MDMD", NameClass::Breakup, 93},
    {"TRAF", NameClass::Breakup, 93},
    {"SORT1", NameClass::WorkBinary, 94},
    {"SORT2", NameClass::WorkBinary, 95},
    {"SORT3", NameClass::WorkBinary, 96},
    {"SORT4", NameClass::WorkBinary, 97},
    {"OZHELP", NameClass::SystemFile, 47},
    {"DOGLIN", NameClass::SystemFile, 48},
};

const LogicalName* row_named(std::string_view name) {
  for (const auto& row : kTable) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

std::string blanks_to_zeros(std::string text) {
  std::replace(text.begin(), text.end(), ' ', '0');
  return text;
}

}  // namespace

std::optional<LogicalName> find_logical_name(std::string_view name, BuildProfile profile) {
  const LogicalName* row = nullptr;
  // These names carry data after the prefix, as in DRAW007AREA03, so only their start is compared.
  if (name.starts_with("CONFIG")) row = row_named("CONFIG");
  else if (name.starts_with("DRAW")) row = row_named("DRAW");
  else if (name.starts_with("PLOT")) row = row_named("PLOT");
  else {
    // Both sides are padded or cut to six bytes, so "SORT1" matches its row and "LOGFILX" matches
    // LOGFIL by its first six characters.
    const std::string key = format_a(name, 6);
    for (const auto& r : kTable) {
      if (format_a(r.name, 6) == key) {
        row = &r;
        break;
      }
    }
  }
  if (row == nullptr) return std::nullopt;
  LogicalName found = *row;
  if (found.name_class == NameClass::ConsoleOutput && profile == BuildProfile::Sheetcut)
    found.unit = kSheetcutConsoleUnit;
  return found;
}

std::string area_extension(int drawing, int area) {
  // Values too wide for their columns become 0, so the extension never holds the asterisks that
  // format_i writes for them.
  if (drawing >= 100) drawing = 0;
  if (area >= 10) area = 0;
  return blanks_to_zeros(format_i(drawing, 2) + format_i(area, 1));
}

std::string area_logical_name(int drawing, int area) {
  return "DRAW" + blanks_to_zeros(format_i(drawing, 3)) + "AREA" + blanks_to_zeros(format_i(area, 2));
}

}  // namespace plotfiles

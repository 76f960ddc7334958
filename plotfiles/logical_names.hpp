#pragma once
// The logical-name table of the logical-file service: every file a program
// opens is asked for by a six-character logical name, whose row gives the
// naming class (which folder and suffix complete the name, text or binary)
// and the default unit.

#include <optional>
#include <string>
#include <string_view>

namespace plotfiles {

enum class BuildProfile { Sheetcut, Engine, PlotDriver };

// Naming classes; the numbers are the table's own.
enum class NameClass : int {
  ConsoleInput = 1,   // no file
  ConsoleOutput = 2,  // a work file in sheetcut, no file elsewhere
  WorkText = 3,       // work folder + name + "." + job extension, text
  WorkBinary = 4,     // as WorkText, binary
  Config = 5,         // name from character 7 + ".CFG", current folder
  Header = 6,         // set prefix + "HDR"
  Index = 7,          // set prefix + "IDX"
  Area = 8,           // set prefix + area extension
  DevicePath = 9,     // name from character 5 taken as a full path
  Breakup = 10,       // work folder + name(1:4) + "PF." + job extension, binary
  Spool = 11,         // as WorkText
  SystemFile = 13,    // system folder + name
};

// The unit sheetcut's console output goes to once STDOUT is open.
inline constexpr int kSheetcutConsoleUnit = 66;

struct LogicalName {
  std::string_view name;  // up to six characters
  NameClass name_class;
  int unit;  // default unit
};

// The row a logical name selects: names beginning with "CONFIG", "DRAW" or
// "PLOT" take those rows; any other name the row equal to its first six
// characters. Nothing when no row matches.
[[nodiscard]] std::optional<LogicalName> find_logical_name(std::string_view name, BuildProfile profile);

// The three-character extension of an area file: the drawing in two columns
// and the area in one, blanks as "0"; drawing 100 or more counts as 0 and
// area 10 or more as 0 (drawing 7 area 3 gives "073", drawing 100 area 10 "000").
[[nodiscard]] std::string area_extension(int drawing, int area);

// The logical name by which an area file is asked for: "DRAW" + the drawing
// in three columns + "AREA" + the area in two, blanks as "0" (DRAW007AREA03).
[[nodiscard]] std::string area_logical_name(int drawing, int area);

}  // namespace plotfiles

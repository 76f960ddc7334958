/*
 * Command words are mapped to numbers here, and each number leads to its table entry. The table
 * holds 36 entries, and the position of each entry, counted from one, is its command number in
 * cmdno. Each short form gives the number of its long form in its second field and runs the same
 * handler. find_command turns a typed word into a number. The command loop can then use KEYTAB
 * with that number to read the parameter count, the parameter kind, the per-unit flag and the
 * handler.
 */
#include "engine/commands/command_table.hpp"

#include <array>

#include "engine/commands/command_handlers.hpp"
#include "platform/files/paths.hpp"

namespace engine {

namespace {

using enum ParamType;

// Order is meaning here: entry i is cmdno number i+1 (for example "PF" sits at index 25, which is
// cmdno::PF, 26), so inserting a row shifts every later number. PLOT/POINTS and PP ask for 3 words
// for each vehicle unit.
constexpr std::array<CommandEntry, cmdno::kCount> kTable = {{
    {"$JOB", 0, 0, Words, false, job_command},
    {"$END", 0, 0, Words, false, end_command},
    {"PRINT", 0, 0, Words, false, print_command},
    {"SCALE", 0, 1, Numbers, false, scale_command},
    {"PLOT/FILE", 0, 1, Words, false, plot_file_command},
    {"STANDARD/VEH", 0, 1, Words, false, standard_vehicle_command},
    {"VEHICLE/IDEN", 0, 0, Words, false, vehicle_ident_command},
    {"VEHICLE/TYPE", 0, 3, Numbers, false, vehicle_type_command},
    {"VEHICLE/UNIT", 0, 17, Numbers, false, vehicle_unit_command},
    {"TOLERANCES", 0, 7, Numbers, false, tolerances_command},
    {"PLOTTER/SIZE", 0, 2, Numbers, false, plotter_size_command},
    {"STATIONERY", 0, 11, Numbers, false, stationery_command},
    {"PLOT/SWEPT/P", 0, 0, Words, false, plot_swept_path_command},
    {"STEERING/PAT", 0, 3, Words, false, steering_path_command},
    {"STEERING/SEG", 0, 3, Numbers, false, steering_segment_command},
    {"INTERVAL", 0, 2, Numbers, false, interval_command},
    {"TEMPLATE", 0, 2, Numbers, false, template_command},
    {"PLOT/VEHICLE", 0, 1, Numbers, false, plot_vehicle_command},
    {"DEFAULT/STAT", 0, 0, Words, false, default_stationery_command},
    {"PLOT/POINTS", 0, 3, Words, true, plot_points_command},
    {"PLOT/LABEL", 0, 0, Words, false, plot_label_command},
    {"HELP", 0, 0, Words, false, help_command},
    {"H", 22, 0, Words, false, help_command},
    {"JOB", 1, 0, Words, false, job_command},
    {"END", 2, 0, Words, false, end_command},
    {"PF", 5, 1, Words, false, plot_file_command},
    {"SV", 6, 1, Words, false, standard_vehicle_command},
    {"SIZE", 11, 2, Numbers, false, plotter_size_command},
    {"PSP", 13, 0, Words, false, plot_swept_path_command},
    {"SP", 14, 3, Words, false, steering_path_command},
    {"SS", 15, 3, Numbers, false, steering_segment_command},
    {"TP", 17, 2, Numbers, false, template_command},
    {"PV", 18, 1, Numbers, false, plot_vehicle_command},
    {"PP", 20, 3, Words, true, plot_points_command},
    {"START/POSITI", 0, 3, Words, false, start_position_command},
    {"STP", 35, 3, Words, false, start_position_command},
}};

// Longer words are matched by their first 12 characters only, so "PLOT/SWEPT/PATH" finds
// "PLOT/SWEPT/P".
constexpr size_t kCompared = 12;

}  // namespace

// The index is one less than the number, and at() throws std::out_of_range for numbers outside 1
// to 36, including the 0 that find_command returns when nothing matches.
const CommandEntry& KEYTAB(int no) { return kTable.at(static_cast<size_t>(no - 1)); }

int find_command(std::string_view word) {
  std::string key = platform::to_upper(word.substr(0, std::min(word.size(), kCompared)));
  // Both sides are padded with blanks to 12 characters, so only whole words match: "PLOT" matches
  // neither "PLOT/FILE" nor "PLOT/LABEL".
  key.resize(kCompared, ' ');
  for (size_t i = 0; i < kTable.size(); ++i) {
    std::string entry(kTable[i].entry);
    entry.resize(kCompared, ' ');
    // The first equal entry wins, and its position plus one is the command number.
    if (entry == key) return static_cast<int>(i + 1);
  }
  return 0;
}

}  // namespace engine
